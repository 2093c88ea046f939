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
    Ending ending = Ending::Finished;
    int written = 0;   // new appointments
    int replaced = 0;  // appointments written in the place of their twins
    int kept = 0;      // twins left as they were
    int removed = 0;   // appointments deleted by a removal
    // What the calendar did not confirm when the run ended (it fell silent,
    // refused a write, or the user stopped the run while it was awaited), in
    // the calendar's own words; empty when it confirmed everything.
    QString unconfirmed;
};

}  // namespace update
