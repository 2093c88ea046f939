// Reads a registry export in the REGEDIT4 text format: the header line
// "REGEDIT4", keys in brackets, then "name"="text", "name"=dword:0000002a and
// "name"=hex(n):xx,xx,... values (hex: alone is binary), @= for a key's default
// value, lines continued with a trailing "\", and ";" comments. The text is
// read as UTF-8, this system's code page; text values keep it in their data.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "platform/registry/RegistryTypes.h"

namespace platform::registry {

struct Value {
    DWORD type = REG_NONE;
    QByteArray data;  // as the registry returns it: a text ends with its NUL, a dword is 4 bytes, low byte first
};

// The keys of a registry by their folded path ("HKEY_LOCAL_MACHINE\software\..."),
// each with its values by folded name ("" is the default value). Every key
// named in the file exists, and so do the keys above it.
using KeyTable = QHash<QString, QHash<QString, Value>>;

// Reads a REGEDIT4 text. Without the header nothing is read; a line that
// cannot be read is skipped, as are values under a key being deleted ([-...]).
KeyTable parseRegFile(const QByteArray& text);

// The name of a root key ("HKEY_LOCAL_MACHINE"), or empty when `key` is none.
QString rootName(HKEY key);

// A key's path in the form KeyTable uses: the root's name, then the folded
// names below it. Empty when a name between the separators is empty.
QString foldedKeyPath(const QString& root, const QString& subKey);

}  // namespace platform::registry
