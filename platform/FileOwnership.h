// Who may give a file which owner and group: the checks that the calendar file
// and the settings file share before they replace a file of the user's.
#pragma once

#include <QByteArray>
#include <sys/types.h>

namespace platform {

// Whether this process belongs to `group` (its own group or a supplementary one).
bool isMemberOf(gid_t group);

// Whether a new file in `folder` can be given `group`: root can give any, a
// user the groups they belong to, and a folder with the set-group-ID bit gives
// its own group to every new file.
bool canGiveGroup(const QByteArray& folder, gid_t group);

}  // namespace platform
