#include "platform/ShortDate.h"

#include <QLocale>
#include <QTime>
#include <optional>

namespace platform {

namespace {

// Two-digit years are read in [first year, first year + 99].
int windowFirstYear() { return QDate::currentDate().year() - 50; }

bool inWindow(int year) { return year >= windowFirstYear() && year < windowFirstYear() + 100; }

// The positions of a run of exactly two 'y' outside quoted literals, or -1.
qsizetype twoDigitYearAt(const QString& format)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted || c != QLatin1Char('y'))
            continue;
        qsizetype end = i;
        while (end < format.size() && format.at(end) == QLatin1Char('y'))
            ++end;
        if (end - i == 2)
            return i;
        i = end - 1;
    }
    return -1;
}

QString shortFormat() { return QLocale().dateFormat(QLocale::ShortFormat); }

// Reads `count` digits at `at`; -1 when they are not all there.
int digitsAt(QStringView text, qsizetype at, qsizetype count)
{
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The month whose short name, as the locale writes it, stands at `at`, moving
// `at` past it; -1 when none does.
int monthNamedAt(QStringView text, qsizetype& at)
{
    const QLocale locale;
    for (int month = 1; month <= 12; ++month) {
        const QString name = locale.monthName(month, QLocale::ShortFormat);
        if (!name.isEmpty() && text.mid(at).startsWith(name)) {
            at += name.size();
            return month;
        }
    }
    return -1;
}

// Reads text in a format made only of the numeric fields d, dd, M, MM, yy and
// yyyy, the short month name MMM and separators that are no letters, as
// QLocale::toDate reads it ("yy" as 19yy), without its general parser, which
// costs a search per appointment.
// Nothing when the format or the text is not that simple or names no date:
// the general parser then decides.
std::optional<QDate> readNumericDate(QStringView text, QStringView format)
{
    int day = -1, month = -1, year = -1;
    qsizetype at = 0;
    for (qsizetype f = 0; f < format.size();) {
        const QChar field = format[f];
        qsizetype width = 1;
        while (f + width < format.size() && format[f + width] == field)
            ++width;
        f += width;
        if (!field.isLetter() && field != QLatin1Char('\'')) {
            for (qsizetype i = 0; i < width; ++i, ++at) {
                if (at >= text.size() || text[at] != field)
                    return std::nullopt;
            }
            continue;
        }
        if (field == QLatin1Char('y') && (width == 2 || width == 4)) {
            year = digitsAt(text, at, width);
            if (year < 0)
                return std::nullopt;
            year += width == 2 ? 1900 : 0;
            at += width;
            continue;
        }
        if (field == QLatin1Char('M') && width == 3) {
            month = monthNamedAt(text, at);
            if (month < 0)
                return std::nullopt;
            continue;
        }
        if ((field != QLatin1Char('d') && field != QLatin1Char('M')) || width > 2)
            return std::nullopt;
        // One letter takes one or two digits; two letters exactly two.
        int value = digitsAt(text, at, 2);
        qsizetype used = 2;
        if (width == 1 && (value < 0 || text[at] == QLatin1Char('0'))) {
            value = digitsAt(text, at, 1);
            used = 1;
            if (at + 1 < text.size() && text[at + 1].isDigit())
                return std::nullopt;
        }
        if (value < 0)
            return std::nullopt;
        (field == QLatin1Char('d') ? day : month) = value;
        at += used;
    }
    if (at != text.size() || day < 0 || month < 0 || year < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate readDate(const QString& text, const QString& format)
{
    if (const std::optional<QDate> date = readNumericDate(text, format))
        return *date;
    return QLocale().toDate(text, format);
}

QString withFourDigitYear(QString format)
{
    const qsizetype at = twoDigitYearAt(format);
    if (at >= 0)
        format.replace(at, 2, QStringLiteral("yyyy"));
    return format;
}

QDate intoWindow(const QDate& date)
{
    const int yearInCentury = date.year() % 100;
    int year = windowFirstYear() - windowFirstYear() % 100 + yearInCentury;
    if (year < windowFirstYear())
        year += 100;
    return QDate(year, date.month(), date.day());
}

// The date in the locale's own short format, which may not read back: some
// locales write digits that Qt's parser does not take.
QString localeShortText(const QDate& date)
{
    const QString format = shortFormat();
    if (twoDigitYearAt(format) < 0 || inWindow(date.year()))
        return QLocale().toString(date, format);
    return QLocale().toString(date, withFourDigitYear(format));
}

QDate dateFromLocaleShortText(const QString& text)
{
    const QString format = shortFormat();
    const QString trimmed = text.trimmed();
    if (twoDigitYearAt(format) < 0)
        return readDate(trimmed, format);
    const QDate twoDigit = readDate(trimmed, format);
    if (twoDigit.isValid())
        return intoWindow(twoDigit);
    // Qt reads "00" as 1900, which has no 29 February.
    const QDate leapDay(2000, 2, 29);
    if (inWindow(leapDay.year()) && trimmed == QLocale().toString(leapDay, format))
        return leapDay;
    return readDate(trimmed, withFourDigitYear(format));
}

}  // namespace

QString shortDateText(const QDate& date)
{
    const QString text = localeShortText(date);
    if (dateFromLocaleShortText(text) == date)
        return text;
    return date.toString(Qt::ISODate);
}

QDate dateFromShortText(const QString& text)
{
    const QDate date = dateFromLocaleShortText(text);
    if (date.isValid())
        return date;
    // Where the locale's own text does not read back, dates are written as
    // ISO dates; such a text is read only where it is what would be written.
    const QDate iso = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (iso.isValid() && shortDateText(iso) == text.trimmed())
        return iso;
    return QDate();
}

QDateTime dateTimeFromFilterText(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return QDateTime();
    const QDate date = dateFromShortText(trimmed.left(space));
    const QStringView timeText = QStringView(trimmed).mid(space + 1);
    const int hour = digitsAt(timeText, 0, 2), minute = digitsAt(timeText, 3, 2);
    const QTime time = timeText.size() == 5 && timeText[2] == QLatin1Char(':') && hour >= 0 && minute >= 0
                           ? QTime(hour, minute)
                           : QTime::fromString(timeText.toString(), QStringLiteral("HH:mm"));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace platform
