// For tests that run the program in a child process: every modal window is
// answered at once instead of waiting for a person. A message box is answered
// with its default button (OK when it has none) after it is written to
// standard error as "[modal] <title>: <text> [<icon>; <buttons>]", for instance
// "[modal] Cancel Tavelor: ... [question; Yes, No]", and its details, when it
// has any, as "[details] <text>"; any other modal window is
// rejected after its title is written. Only the test programs built
// here install it; the installed program never answers for the user.
#pragma once

namespace testanswers {

void install();

}  // namespace testanswers
