// The calendar service's list of calendars (its source registry), as both the
// store and the wizard's list of calendars open it.
#pragma once

#include "calendar/eds/GLibCalls.h"

#include <libedataserver/libedataserver.h>

namespace calendar::eds {

// Opens the registry; throws ConnectionError when the service does not answer
// in time or cannot be reached. Call inside a Scope of `calls`.
GRef<ESourceRegistry> openRegistry(MainContextCalls& calls);

// Whether the calendar's events are kept on this computer (not on a server).
bool storedOnThisComputer(ESource* source);

}  // namespace calendar::eds
