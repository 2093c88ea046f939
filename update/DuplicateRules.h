// What a pass does with an appointment whose twin the calendar already holds:
// ask the user unless a Yes to All or No to All stands, then replace, skip or
// end the pass by the stored answer (0 Yes, 1 Yes to All, 2 No, 3 No to All,
// 4 Cancel).
#pragma once

#include <QtGlobal>
#include <functional>

namespace update {

enum class DuplicateAction {
    Replace,  // delete the found appointment, then write the new one
    Skip,     // leave the found appointment, write nothing
    EndPass,  // leave the found appointment, write nothing, end the pass
};

// `prompt` shows the question and leaves its answer in `answer`; it runs only
// when the stored answer is 0 or 2. A prompt closed without an answer leaves
// the stored value, which then decides.
DuplicateAction resolveDuplicate(const qint16& answer, const std::function<void()>& prompt);

}  // namespace update
