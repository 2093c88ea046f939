// While the program waits on a calendar server, the windows keep painting and
// the progress window's Cancel button can still ask its question (whose answer
// only sets CancelRequested). No other handler runs meanwhile: user input to
// every other widget is dropped. Installed for the lifetime of an object.
#pragma once

namespace ui {

class WaitingEvents {
public:
    WaitingEvents();
    ~WaitingEvents();
    WaitingEvents(const WaitingEvents&) = delete;
    WaitingEvents& operator=(const WaitingEvents&) = delete;
};

}  // namespace ui
