// One Tavelor.conf, read as people write it by hand. The rule, which the
// installed file repeats in its comments:
// - a setting is a line "Key=value"; the value is everything after the first
//   '=' up to the end of the line, without the spaces and tabs around it.
//   Nothing inside it is special: quotes, backslashes, ',' ';' '=' '#' and
//   any other characters are part of the value as written;
// - a line whose first character other than a space or tab is ';' or '#' is
//   a comment;
// - "[Name]" starts a section; only settings before any section and in
//   [General] count;
// - the text is UTF-8; other bytes are kept as they are when the file is
//   written.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform {

// The largest settings file read; a hand-written one has a few lines.
inline constexpr qint64 MaxSettingsFileSize = qint64(1) << 20;

// The settings of `path` by key (a key given twice keeps its last value);
// empty when there is no such file. Throws std::runtime_error naming the file
// when it is there but is not a regular file of at most MaxSettingsFileSize
// bytes, or cannot be read: settings that were written but not read would
// quietly give another database or calendar.
QHash<QString, QString> readSettingsFile(const QString& path);

// The bytes of a settings file with `key` set to `value` where the reader
// above takes it from: the last line that sets it before any section or in
// [General] gets the new value, else the line is added at the end of the first
// [General] section (or of the settings before any section when the file has
// no sections), else a [General] section with it is added at the end. Only
// that line is new (in UTF-8); every other byte stays exactly as it was,
// whatever its encoding: comments, other lines, line endings, a byte order mark.
QByteArray withSetting(const QByteArray& file, const QString& key, const QString& value);

// Writes `key`=`value` into the file at `path` by withSetting, creating it (and
// its folder) when missing, as the user's file (FileRewrite.h): through a link
// into the file it leads to, with its owner, group and mode, replaced whole or
// not at all, and never over a change that another program made meanwhile.
// Throws std::runtime_error with a text for the user.
void writeSettingToFile(const QString& path, const QString& key, const QString& value);

}  // namespace platform
