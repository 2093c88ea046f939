#include "data/JetDateLiterals.h"

#include "data/DatabaseError.h"
#include "data/OleDate.h"

#include <QDateTime>
#include <QRegularExpression>

namespace data {

namespace {

QTime timeOfDay(const QRegularExpressionMatch& match)
{
    if (!match.hasCaptured(QStringLiteral("hour")))
        return QTime(0, 0);
    const int seconds = match.hasCaptured(QStringLiteral("second")) ? match.captured(QStringLiteral("second")).toInt() : 0;
    return QTime(match.captured(QStringLiteral("hour")).toInt(), match.captured(QStringLiteral("minute")).toInt(),
                 seconds);
}

// The date and time a literal's text names, or an invalid QDateTime.
QDateTime literalValue(const QString& text)
{
    static const QRegularExpression usOrder(QStringLiteral(
        R"(^\s*(?<month>\d{1,2})/(?<day>\d{1,2})/(?<year>\d{4})(?:\s+(?<hour>\d{1,2}):(?<minute>\d{2})(?::(?<second>\d{2}))?)?\s*$)"));
    static const QRegularExpression isoOrder(QStringLiteral(
        R"(^\s*(?<year>\d{4})-(?<month>\d{1,2})-(?<day>\d{1,2})(?:\s+(?<hour>\d{1,2}):(?<minute>\d{2})(?::(?<second>\d{2}))?)?\s*$)"));
    for (const QRegularExpression* form : {&usOrder, &isoOrder}) {
        const QRegularExpressionMatch match = form->match(text);
        if (!match.hasMatch())
            continue;
        const QDate date(match.captured(QStringLiteral("year")).toInt(), match.captured(QStringLiteral("month")).toInt(),
                         match.captured(QStringLiteral("day")).toInt());
        const QTime time = timeOfDay(match);
        if (!date.isValid() || !time.isValid())
            return {};
        return QDateTime(date, time, Qt::UTC);
    }
    return {};
}

// Where the quoted part that opens at `from` ends (the index after its
// closing quote), or -1 when it is left open; a doubled quote stays inside.
qsizetype endOfQuoted(const QString& query, qsizetype from, QChar close)
{
    for (qsizetype i = from + 1; i < query.size(); ++i) {
        if (query[i] != close)
            continue;
        if (close != QLatin1Char(']') && i + 1 < query.size() && query[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

}  // namespace

QString withDateLiteralsAsNumbers(const QString& query)
{
    if (!query.contains(QLatin1Char('#')))
        return query;
    QString result;
    result.reserve(query.size());
    qsizetype i = 0;
    while (i < query.size()) {
        const QChar c = query[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const qsizetype end = endOfQuoted(query, i, c == QLatin1Char('[') ? QChar(u']') : c);
            // A quote left open is the engine's to refuse, with its own message.
            const qsizetype upTo = end < 0 ? query.size() : end;
            result += QStringView(query).mid(i, upTo - i);
            i = upTo;
            continue;
        }
        if (c != QLatin1Char('#')) {
            result += c;
            ++i;
            continue;
        }
        const qsizetype close = query.indexOf(QLatin1Char('#'), i + 1);
        if (close < 0)
            fail(QStringLiteral("Syntax error in date in query expression: the date that begins with \"%1\" has no "
                                "closing # (in \"%2\").")
                     .arg(query.mid(i, 12), query));
        const QString text = query.mid(i + 1, close - i - 1);
        const QDateTime value = literalValue(text);
        if (!value.isValid())
            fail(QStringLiteral("Syntax error in date in query expression: #%1# is not a date (in \"%2\").")
                     .arg(text, query));
        result += QString::number(dateTimeToOleDate(value), 'g', 17);
        i = close + 1;
    }
    return result;
}

}  // namespace data
