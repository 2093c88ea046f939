#include "calendar/Filter.h"

#include "calendar/CalendarStore.h"
#include "platform/ShortDate.h"

namespace calendar {

namespace {

// Reads one filter text from left to right; every fault names the filter.
class FilterReader {
public:
    explicit FilterReader(const QString& text) : text(text) {}

    [[noreturn]] void fail(const QString& reason) const
    {
        throw CalendarError(QStringLiteral("The search filter %1 cannot be used: %2.")
                                .arg(text, reason)
                                .toStdString());
    }

    bool atEnd() const { return pos >= text.size(); }

    void skipSpaces()
    {
        while (!atEnd() && text.at(pos).isSpace())
            ++pos;
    }

    void expect(QChar c, const char* what)
    {
        skipSpaces();
        if (atEnd() || text.at(pos) != c)
            fail(QString::fromLatin1(what));
        ++pos;
    }

    QString propertyName()
    {
        expect(QLatin1Char('['), "a property in square brackets is expected");
        const qsizetype close = text.indexOf(QLatin1Char(']'), pos);
        if (close < 0)
            fail(QStringLiteral("a closing square bracket is missing"));
        const QString name = text.mid(pos, close - pos).trimmed();
        pos = close + 1;
        return name;
    }

    QString quotedValue()
    {
        expect(QLatin1Char('"'), "a value in double quotes is expected");
        QString value;
        while (!atEnd()) {
            const QChar c = text.at(pos++);
            if (c != QLatin1Char('"')) {
                value.append(c);
                continue;
            }
            if (atEnd() || text.at(pos) != QLatin1Char('"'))
                return value;
            value.append(c);
            ++pos;
        }
        fail(QStringLiteral("a closing double quote is missing"));
    }

    // True when another clause follows (" And "), false at the end of the text.
    bool andFollows()
    {
        const qsizetype before = pos;
        skipSpaces();
        if (atEnd())
            return false;
        const bool spaced = pos > before;
        if (!spaced || text.mid(pos, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("\" And \" or the end is expected after a value"));
        pos += 3;
        if (atEnd() || !text.at(pos).isSpace())
            fail(QStringLiteral("\" And \" or the end is expected after a value"));
        return true;
    }

private:
    const QString& text;
    qsizetype pos = 0;
};

// iCalendar readers drop the spaces at the end of a text value, so an
// appointment whose subject ends in a space (an empty holiday name) must still
// be found after the calendar was read back.
QStringView withoutTrailingSpace(QStringView text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

bool sameText(const QString& a, const QString& b)
{
    return withoutTrailingSpace(a).compare(withoutTrailingSpace(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

Filter Filter::parse(const QString& text)
{
    FilterReader reader(text);
    Filter filter;
    do {
        const QString name = reader.propertyName();
        reader.expect(QLatin1Char('='), "an equals sign is expected after a property");
        Clause clause{Property::Subject, reader.quotedValue(), QDateTime()};
        if (name.compare(QLatin1String("Subject"), Qt::CaseInsensitive) == 0) {
            clause.property = Property::Subject;
        } else if (name.compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0) {
            clause.property = Property::Location;
        } else if (name.compare(QLatin1String("Start"), Qt::CaseInsensitive) == 0) {
            clause.property = Property::Start;
            clause.start = platform::dateTimeFromFilterText(clause.text);
            if (!clause.start.isValid())
                reader.fail(QStringLiteral("\"%1\" is not a date and time").arg(clause.text));
        } else {
            reader.fail(QStringLiteral("the property [%1] is not known").arg(name));
        }
        filter.clauses.push_back(clause);
    } while (reader.andFollows());
    return filter;
}

bool Filter::matches(const ItemFields& item) const
{
    for (const Clause& clause : clauses) {
        if (!clauseMatches(clause, item))
            return false;
    }
    return true;
}

bool Filter::clauseMatches(const Clause& clause, const ItemFields& item) const
{
    switch (clause.property) {
    case Property::Subject:
        return sameText(item.subject, clause.text);
    case Property::Location:
        return sameText(item.location, clause.text);
    case Property::Start:
        return item.start.isValid() && item.start.date() == clause.start.date() &&
               item.start.time() == clause.start.time();
    }
    return false;
}

std::optional<QDate> Filter::startDay() const
{
    for (const Clause& clause : clauses) {
        if (clause.property == Property::Start)
            return clause.start.date();
    }
    return std::nullopt;
}

}  // namespace calendar
