#include "platform/ShortDate.h"

#include <QLocale>
#include <QTime>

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

}  // namespace

QString shortDateText(const QDate& date)
{
    const QString format = shortFormat();
    if (twoDigitYearAt(format) < 0 || inWindow(date.year()))
        return QLocale().toString(date, format);
    return QLocale().toString(date, withFourDigitYear(format));
}

QDate dateFromShortText(const QString& text)
{
    const QString format = shortFormat();
    const QString trimmed = text.trimmed();
    if (twoDigitYearAt(format) < 0)
        return QLocale().toDate(trimmed, format);
    const QDate twoDigit = QLocale().toDate(trimmed, format);
    if (twoDigit.isValid())
        return intoWindow(twoDigit);
    // Qt reads "00" as 1900, which has no 29 February.
    const QDate leapDay(2000, 2, 29);
    if (inWindow(leapDay.year()) && trimmed == QLocale().toString(leapDay, format))
        return leapDay;
    return QLocale().toDate(trimmed, withFourDigitYear(format));
}

QDateTime dateTimeFromFilterText(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return QDateTime();
    const QDate date = dateFromShortText(trimmed.left(space));
    const QTime time = QTime::fromString(trimmed.mid(space + 1), QStringLiteral("HH:mm"));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace platform
