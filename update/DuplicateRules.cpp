#include "update/DuplicateRules.h"

namespace update {

DuplicateAction resolveDuplicate(const qint16& answer, const std::function<void()>& prompt)
{
    if (answer == 0 || answer == 2)
        prompt();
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

}  // namespace update
