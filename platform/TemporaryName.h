// The names of the temporary files that the calendar file and the settings
// file are written to before they take the file's place: a prefix of the
// file's own, then a random suffix, so that a temporary an interrupted write
// left behind is recognised, and nothing else is.
#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringView>
#include <algorithm>

namespace platform {

inline constexpr int TemporarySuffixLength = 6;

// A new random suffix.
inline QString temporarySuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < TemporarySuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return suffix;
}

// Whether `name` is `prefix` followed by a suffix that temporarySuffix makes.
inline bool isTemporaryName(const QString& name, const QString& prefix)
{
    if (name.size() != prefix.size() + TemporarySuffixLength || !name.startsWith(prefix))
        return false;
    const QStringView suffix = QStringView(name).mid(prefix.size());
    return std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); });
}

}  // namespace platform
