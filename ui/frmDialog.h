// The duplicate prompt: the notice, the appointment in question, and five
// answers (Yes, Yes to All, No, No to All, Cancel). A click closes the prompt
// with the button's answer; closing it from its title bar gives no answer. Constructing it is loading it.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "update/DuplicateAnswer.h"

class QLabel;
class QPushButton;
class RichTextBox;

class frmDialog : public QDialog {
    Q_OBJECT
public:
    frmDialog(const QString& duplicateNotice, QWidget* owner);

    // The answer of the button that closed the prompt, none while it is open
    // or when it was closed from its title bar.
    std::optional<update::DuplicateAnswer> answer() const { return m_answer; }

    RichTextBox* rtbDuplicate = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblSubject = nullptr;
    std::array<QPushButton*, 5> cmdDuplicate{};  // in the order of the answers, Yes first

protected:
    // Esc presses Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdDuplicate_Click(update::DuplicateAnswer answer);

    std::optional<update::DuplicateAnswer> m_answer;
};
