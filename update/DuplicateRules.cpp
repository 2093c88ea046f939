#include "update/DuplicateRules.h"

namespace update {

namespace {

DuplicateAction actionFor(DuplicateAnswer answer)
{
    switch (answer) {
    case DuplicateAnswer::Yes:
    case DuplicateAnswer::YesToAll:
        return DuplicateAction::Replace;
    case DuplicateAnswer::Cancel:
        return DuplicateAction::EndPass;
    case DuplicateAnswer::No:
    case DuplicateAnswer::NoToAll:
        break;
    }
    return DuplicateAction::Skip;
}

}  // namespace

DuplicateDecision resolveDuplicate(DuplicateAnswer storedAnswer, const DuplicatePrompt& prompt)
{
    DuplicateAnswer answer = storedAnswer;
    if (answer == DuplicateAnswer::Yes || answer == DuplicateAnswer::No)
        answer = prompt().value_or(storedAnswer);
    return {answer, actionFor(answer)};
}

}  // namespace update
