// The five answers of the duplicate prompt, in the order of its buttons. The
// program's module state keeps the last one as a 16-bit number.
#pragma once

#include <QtGlobal>

namespace update {

enum class DuplicateAnswer : qint16 {
    Yes = 0,
    YesToAll = 1,
    No = 2,
    NoToAll = 3,
    Cancel = 4,
};

}  // namespace update
