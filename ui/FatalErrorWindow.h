// The window side of the error report (platform/ErrorReport.h): the critical
// message box that shows a failure which ends the program.
#pragma once

#include <QString>

namespace ui {

// Shows `text`, with `details` behind its "Show Details..." button, in a
// critical message box, when the program has windows at all.
void showFatalError(const QString& text, const QString& details);

}  // namespace ui
