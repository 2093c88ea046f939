// What a pass does with an appointment whose twin the calendar already holds:
// ask the user unless a Yes to All or No to All stands, then replace, skip or
// end the pass by the answer.
#pragma once

#include "update/DuplicateAnswer.h"
#include <functional>
#include <optional>

namespace update {

enum class DuplicateAction {
    Replace,  // write the new appointment in the place of the found one
    Skip,     // leave the found appointment, write nothing
    EndPass,  // leave the found appointment, write nothing, end the pass
};

struct DuplicateDecision {
    DuplicateAnswer answer;  // the answer that now stands, to be stored for the next duplicate
    DuplicateAction action;
};

// Shows the question and returns the button pressed, or nothing when the
// prompt was closed from its title bar.
using DuplicatePrompt = std::function<std::optional<DuplicateAnswer>()>;

// `prompt` runs only when the stored answer is Yes or No; a prompt closed
// without an answer leaves the stored one, which then decides.
DuplicateDecision resolveDuplicate(DuplicateAnswer storedAnswer, const DuplicatePrompt& prompt);

}  // namespace update
