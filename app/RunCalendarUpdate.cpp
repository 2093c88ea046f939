#include "app/modMain.h"

#include "app/UpdateForms.h"
#include "update/CalendarUpdate.h"

namespace modMain {

void RunCalendarUpdate()
{
    UpdateForms forms(wizard(), state());
    update::runCalendarUpdate(forms, state());
}

}  // namespace modMain
