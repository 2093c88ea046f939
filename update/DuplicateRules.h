// What a pass does with an appointment whose twin the calendar already holds:
// ask the user unless a Yes to All or No to All stands, then replace, skip or
// end the pass by the answer (0 Yes, 1 Yes to All, 2 No, 3 No to All,
// 4 Cancel).
#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

namespace update {

enum class DuplicateAction {
    Replace,  // write the new appointment in the place of the found one
    Skip,     // leave the found appointment, write nothing
    EndPass,  // leave the found appointment, write nothing, end the pass
};

struct DuplicateDecision {
    qint16 answer;  // the answer that now stands, to be stored for the next duplicate
    DuplicateAction action;
};

// Shows the question and returns the button pressed, or nothing when the
// prompt was closed from its title bar.
using DuplicatePrompt = std::function<std::optional<qint16>()>;

// `prompt` runs only when the stored answer is 0 or 2; a prompt closed without
// an answer leaves the stored one, which then decides.
DuplicateDecision resolveDuplicate(qint16 storedAnswer, const DuplicatePrompt& prompt);

}  // namespace update
