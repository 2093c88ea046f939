// Whether this session offers the desktop's calendar service (Evolution Data
// Server): the session bus answers, and the bus names of its source registry
// and calendar factory are owned or can be started by the bus. The check never
// starts a bus (no autolaunch) and gives up after the time it is given.
#pragma once

#include <QString>
#include <chrono>

namespace calendar::eds {

// The names of the libecal version we are built with.
inline constexpr const char* SourcesBusName = "org.gnome.evolution.dataserver.Sources5";
inline constexpr const char* CalendarBusName = "org.gnome.evolution.dataserver.Calendar8";

struct ServiceCheck {
    bool available = false;
    QString problem;  // why not, in words for the user
};

ServiceCheck checkCalendarService(std::chrono::milliseconds limit);

}  // namespace calendar::eds
