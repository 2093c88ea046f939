#include "app/modMain.h"

namespace modMain {

// Placeholder until the update run is wired to the windows.
void RunCalendarUpdate() {}

}  // namespace modMain
