#include "app/modMain.h"

#include "app/UpdateForms.h"
#include "ui/WaitingEvents.h"
#include "update/CalendarUpdate.h"

namespace modMain {

void RunCalendarUpdate()
{
    const ui::WaitingEvents waiting;  // windows stay alive while the calendar is awaited
    UpdateForms forms(wizard(), state());
    update::runCalendarUpdate(forms, state());
}

}  // namespace modMain
