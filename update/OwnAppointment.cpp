#include "update/OwnAppointment.h"

#include <QSet>

namespace update {

namespace {

QStringView withoutTrailingSpace(QStringView text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

bool sameText(const QString& found, const QString& written)
{
    return found == written || found == withoutTrailingSpace(written);
}

QSet<QString> categorySet(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& name : names) {
        if (!name.trimmed().isEmpty())
            set.insert(name.trimmed());
    }
    return set;
}

}  // namespace

bool isWrittenAppointment(const calendar::ItemFields& found, const calendar::AppointmentItem& item)
{
    if (!found.marked || found.recurring || !found.start.isValid())
        return false;
    if (item.AllDayEvent) {
        if (!found.allDay || found.days != 1 || found.start.date() != item.Start.date())
            return false;
    } else if (found.allDay || found.start != item.Start) {
        return false;
    }
    return sameText(found.subject, item.Subject) && sameText(found.location, item.Location) &&
           categorySet(found.categories) == categorySet(item.Categories.split(QLatin1Char(',')));
}

std::optional<calendar::FoundItem> writtenAmong(const std::vector<calendar::FoundItem>& found,
                                                const calendar::AppointmentItem& item)
{
    for (const calendar::FoundItem& candidate : found) {
        if (isWrittenAppointment(candidate.fields, item))
            return candidate;
    }
    return std::nullopt;
}

}  // namespace update
