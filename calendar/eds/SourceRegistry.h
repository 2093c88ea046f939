// The calendar service's list of calendars (its source registry), as both the
// store and the wizard's list of calendars open it.
#pragma once

#include "calendar/eds/GLibCalls.h"

#include <libedataserver/libedataserver.h>

namespace calendar::eds {

// Opens the registry; throws ConnectionError when the service is silent for
// `limit` or cannot be reached.
GRef<ESourceRegistry> openRegistry(std::chrono::milliseconds limit);

// Whether the calendar's events are kept on this computer (not on a server).
bool storedOnThisComputer(ESource* source);

}  // namespace calendar::eds
