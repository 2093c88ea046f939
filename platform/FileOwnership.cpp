#include "platform/FileOwnership.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

bool isMemberOf(gid_t group)
{
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
    if (count <= 0 || ::getgroups(count, groups.data()) != count)
        return false;
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool canGiveGroup(const QByteArray& folder, gid_t group)
{
    if (::geteuid() == 0 || isMemberOf(group))
        return true;
    struct stat st;
    return ::stat(folder.constData(), &st) == 0 && (st.st_mode & S_ISGID) && st.st_gid == group;
}

}  // namespace platform
