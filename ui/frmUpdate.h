// The progress window of the update run: which pass runs, which appointment is
// being written, the percentage done, and a Cancel button that asks before it
// raises CancelRequested. Constructing it is loading it (CancelRequested is
// reset); closing it from its title bar deletes it, as unloading does.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class PercentPanel;

class frmUpdate : public QWidget {
    Q_OBJECT
public:
    frmUpdate(bool& cancelRequested, QWidget* owner);

    // Sets a caption of lblUpdate(1) or lblUpdate(2); lblUpdate(1) sizes itself to it.
    void setLblUpdate(int index, const QString& caption);
    // Shows the window modeless, centred on its owner.
    void showModeless();
    // Says that the holidays are being taken out rather than written.
    void showRemoval();

    QLabel* lblCaption = nullptr;
    std::array<QLabel*, 3> lblUpdate{};  // 1..2
    PercentPanel* pnlUpdate = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void CancelButton_Click();
    void centreOnOwner();

    bool& m_cancelRequested;
};
