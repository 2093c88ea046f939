// The About box's launcher of the system information tool: GetKeyValue reads
// one value from the registry, StartSysInfo starts the tool that the registry
// names, or says that it is unavailable.
#pragma once

#include <QString>
#include <stdexcept>

#include "platform/registry/Registry.h"

class QWidget;

// A value GetKeyValue cannot read as text (a value of size 0, a dword too
// large for 64 bits). StartSysInfo turns it into its unavailable message.
class KeyValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the value SubKeyRef of the key KeyName under KeyRoot, opened for
// reading only, into KeyVal, and returns true. A text (REG_SZ) gives its text;
// a REG_DWORD gives its number as unsigned decimal digits ("42"); a value of
// any other type leaves KeyVal as it was. When the key or the value cannot be
// read (missing, larger than 1024 bytes) KeyVal becomes empty and the result
// is false. Throws KeyValueError for a value of size 0.
bool GetKeyValue(platform::registry::Registry& registry, platform::registry::HKEY KeyRoot,
                 const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

// Starts the tool named by the registry of the RegistryPath setting: the
// command line in HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO
// "PATH", else MSINFO32.EXE in the folder in
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools Location "MSINFO" when it
// is an ordinary file there that is not hidden, or a link to one. Programs
// are started directly, never through a shell. When neither works the message
// box "System Information Is Unavailable At This Time" shows, owned by `parent`.
void StartSysInfo(QWidget* parent = nullptr);
