// The search filter that Find takes: clauses [Property] = "value" joined by
// " And ", on the properties Subject, Location and Start. Texts compare without
// regard to case; a start compares as the wall-clock time it shows. Any text
// this cannot read is refused, so a mistyped filter never matches by accident.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace calendar {

// What a filter can look at in a calendar item. `start` is the wall-clock time
// the item shows, with Qt::UTC as its spec and no zone meant. The rest tells
// Tavelor's own appointments from the user's look-alikes; no filter reads it.
struct ItemFields {
    QString subject;
    QString location;
    QDateTime start;
    QStringList categories{};
    bool allDay = false;     // starts on a date rather than at a time
    int days = 0;            // the whole days an all-day item covers
    bool recurring = false;  // a series, or one occurrence of a series
    bool marked = false;     // carries the mark Tavelor writes into its appointments
};

class Filter {
public:
    // Throws CalendarError, naming the filter, when `text` is not a filter.
    static Filter parse(const QString& text);

    bool matches(const ItemFields& item) const;

    // The day every match starts on, when the filter names one; lets a store
    // look only at the items of that day.
    std::optional<QDate> startDay() const;

private:
    enum class Property { Subject, Location, Start };
    struct Clause {
        Property property;
        QString text;
        QDateTime start;
    };

    bool clauseMatches(const Clause& clause, const ItemFields& item) const;

    std::vector<Clause> clauses;
};

}  // namespace calendar
