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
// - the text is UTF-8.
#pragma once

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

}  // namespace platform
