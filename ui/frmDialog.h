// The duplicate prompt: the notice, the appointment in question, and five
// answers (Yes, Yes to All, No, No to All, Cancel). A click stores the button's
// index in DuplicateAnswer and closes the prompt; closing it from its title bar
// leaves DuplicateAnswer as it was. Constructing it is loading it.
#pragma once

#include <QDialog>
#include <array>

#include "platform/ModuleState.h"

class QLabel;
class QPushButton;
class RichTextBox;

class frmDialog : public QDialog {
    Q_OBJECT
public:
    frmDialog(platform::ModuleState& state, QWidget* owner);

    RichTextBox* rtbDuplicate = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblSubject = nullptr;
    std::array<QPushButton*, 5> cmdDuplicate{};

protected:
    // Enter presses the button that has the focus, Esc presses Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdDuplicate_Click(int index);

    platform::ModuleState& m_state;
};
