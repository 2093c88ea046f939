// The About box: logo, sponsor text, title, program and data versions, the
// licence text, and a button that starts the system information tool.
#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class RichTextBox;
namespace data {
class DataSource;
}

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Load runs in the constructor: each showing is a new box.
    frmAbout(const QString& sponsorText, const RichTextBox& wizardLicense, const data::DataSource& dtaMaster,
             QWidget* parent = nullptr);

    // Controls; the object names are these names ("lblVersion(0)" for groups).
    QLabel* imgLogo = nullptr;
    RichTextBox* rtbSponsor = nullptr;
    std::array<QFrame*, 2> Line1{};  // 0: white, 1: grey
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    std::array<QLabel*, 2> lblVersion{};  // 0: the program, 1: the holiday data
    RichTextBox* rtbLicense = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void Load(const QString& sponsorText, const RichTextBox& wizardLicense, const data::DataSource& dtaMaster);
    void centreOnScreen();
};
