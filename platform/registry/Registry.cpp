#include "platform/registry/Registry.h"

#include "platform/RegularFile.h"

#include <cstring>
#include <stdexcept>

namespace platform::registry {

namespace {
// The rights a read-only key grants; the WOW64 flags only choose a view.
constexpr REGSAM GrantedRights = KEY_READ | KEY_WOW64_32KEY | KEY_WOW64_64KEY;
}  // namespace

Registry::Registry(KeyTable keys) : m_keys(std::move(keys)) {}

Registry Registry::fromFile(const QString& path)
{
    if (path.isEmpty())
        return Registry();
    const FileRead file = readRegularFile(path, MaxRegistryFileSize);
    if (file.missing)
        return Registry();
    if (!file.read()) {
        throw std::runtime_error(QStringLiteral("The registry file %1 cannot be read: %2.")
                                     .arg(printablePath(path), file.refusal)
                                     .toStdString());
    }
    return Registry(parseRegFile(file.bytes));
}

QString Registry::pathOf(HKEY key) const
{
    const QString root = rootName(key);
    return root.isEmpty() ? m_open.value(key) : root;
}

LONG Registry::RegOpenKeyEx(HKEY key, const QString& subKey, DWORD, REGSAM samDesired, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = 0;
    const QString base = pathOf(key);
    if (base.isEmpty())
        return ERROR_INVALID_HANDLE;
    const QString path = foldedKeyPath(base, subKey);
    const bool isRoot = path == base && !rootName(key).isEmpty();
    if (path.isEmpty() || (!isRoot && !m_keys.contains(path)))
        return ERROR_FILE_NOT_FOUND;
    if (samDesired & ~GrantedRights)
        return ERROR_ACCESS_DENIED;
    const HKEY opened = m_nextHandle++;
    m_open.insert(opened, path);
    *result = opened;
    return ERROR_SUCCESS;
}

LONG Registry::RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, char* data, DWORD* size) const
{
    const QString path = pathOf(key);
    if (path.isEmpty())
        return ERROR_INVALID_HANDLE;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    const auto values = m_keys.constFind(path);
    if (values == m_keys.cend() || !values->contains(valueName.toCaseFolded()))
        return ERROR_FILE_NOT_FOUND;
    const Value& value = (*values)[valueName.toCaseFolded()];
    if (type)
        *type = value.type;
    const DWORD needed = DWORD(value.data.size());
    const DWORD room = size ? *size : 0;
    if (size)
        *size = needed;
    if (!data)
        return ERROR_SUCCESS;
    if (room < needed)
        return ERROR_MORE_DATA;
    std::memcpy(data, value.data.constData(), needed);
    return ERROR_SUCCESS;
}

LONG Registry::RegCloseKey(HKEY key)
{
    if (m_open.remove(key) || !rootName(key).isEmpty())
        return ERROR_SUCCESS;
    return ERROR_INVALID_HANDLE;
}

}  // namespace platform::registry
