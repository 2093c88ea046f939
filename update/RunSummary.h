// What an update or a removal did, for the wizard's closing page.
#pragma once

#include <QString>

namespace update {

enum class RunKind {
    Update,  // writes the holidays of the selection
    Remove,  // deletes the appointments the same selection's update would write
};

struct RunSummary {
    enum class Ending {
        Finished,      // every pass ran to its end (a Cancel answer in the prompt ends only its pass)
        Cancelled,     // the user confirmed Cancel in the progress window
        NotConnected,  // the calendar could not be reached; nothing was written or removed
    };
    RunKind kind = RunKind::Update;
    int year = 0;  // the year whose holidays it wrote or removed
    Ending ending = Ending::Finished;
    int written = 0;   // new appointments
    int replaced = 0;  // appointments written in the place of their twins
    int kept = 0;      // twins left as they were
    int keptRecurring = 0;  // of those, the ones that are part of a series, kept without asking
    int removed = 0;   // appointments deleted by a removal
    // While a pass runs, the holidays it has not come to yet, so that a
    // failure can say what was never tried.
    int untried = 0;
    bool internationalPassStarted = false;
    // What the calendar did not confirm when the run ended (it fell silent,
    // refused a write, or the user stopped the run while it was awaited), in
    // the calendar's own words; empty when it confirmed everything.
    QString unconfirmed;
};

}  // namespace update
