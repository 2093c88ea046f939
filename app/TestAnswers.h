// For tests that run the real program in a child process: with the environment
// variable TAVELOR_TEST_ANSWER_MODALS=1 every modal window is answered at once
// instead of waiting for a person. A message box is answered with its default
// button (OK when it has none) after its title and text are written to standard
// error as "[modal] <title>: <text>"; any other modal window is rejected after
// its title is written.
#pragma once

namespace app {

void installTestAnswers();

}  // namespace app
