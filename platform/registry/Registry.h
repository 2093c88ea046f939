// A read-only registry: keys and typed values read from a REGEDIT4 file (the
// RegistryPath setting), reached through the calls programs make on the
// platform's registry. Keys can be opened for reading only: asking for any
// right to change them is refused with ERROR_ACCESS_DENIED, as a read-only key
// refuses it. Key and value names compare case-insensitively.
#pragma once

#include <QHash>
#include <QString>

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryTypes.h"

namespace platform::registry {

// The largest registry file read, far above the few keys the program reads.
inline constexpr qint64 MaxRegistryFileSize = qint64(16) << 20;

class Registry {
public:
    Registry() = default;  // only the root keys, without values
    explicit Registry(KeyTable keys);

    // A missing file (or none named) gives a registry without keys. Throws
    // std::runtime_error naming the file when it is there but is not a
    // regular file of at most MaxRegistryFileSize bytes, or cannot be read.
    static Registry fromFile(const QString& path);

    // Opens `subKey` under `key` (a root key or an open key; an empty subKey
    // opens `key` itself). `options` is not used. On success *result is the
    // new key; on failure it is 0 and the result is ERROR_FILE_NOT_FOUND,
    // ERROR_ACCESS_DENIED (a right beyond KEY_READ) or ERROR_INVALID_HANDLE.
    LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM samDesired, HKEY* result);

    // Reads the value `valueName` ("" is the default value) of an open key:
    // its type into *type and its data into `data`, *size bytes long. *size
    // is set to the data's size in bytes (a text counts its terminating NUL).
    // ERROR_MORE_DATA when the data does not fit (nothing copied); without
    // `data` only the type and size are given. ERROR_FILE_NOT_FOUND when there
    // is no such value.
    LONG RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, char* data, DWORD* size) const;

    // Closes an open key; closing a root key does nothing.
    LONG RegCloseKey(HKEY key);

private:
    QString pathOf(HKEY key) const;

    KeyTable m_keys;
    QHash<HKEY, QString> m_open;
    HKEY m_nextHandle = 1;
};

}  // namespace platform::registry
