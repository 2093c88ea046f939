#include "update/DuplicateRules.h"

namespace update {

namespace {

DuplicateAction actionFor(qint16 answer)
{
    switch (answer) {
    case 0:
    case 1:
        return DuplicateAction::Replace;
    case 4:
        return DuplicateAction::EndPass;
    default:
        return DuplicateAction::Skip;
    }
}

}  // namespace

DuplicateDecision resolveDuplicate(qint16 storedAnswer, const DuplicatePrompt& prompt)
{
    qint16 answer = storedAnswer;
    if (answer == 0 || answer == 2)
        answer = prompt().value_or(storedAnswer);
    return {answer, actionFor(answer)};
}

}  // namespace update
