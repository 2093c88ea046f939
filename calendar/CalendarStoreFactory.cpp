#include "calendar/CalendarStore.h"
#include "calendar/IcsFileStore.h"
#include "platform/Settings.h"

#include <QUrl>

namespace calendar {

namespace {

// A calendar this version cannot reach: connecting reports why.
class UnreachableStore : public CalendarStore {
public:
    explicit UnreachableStore(QString reason) : reason(std::move(reason)) {}
    void connect() override { throw ConnectionError(reason.toStdString()); }
    void GetNamespace(const QString&) override { connect(); }
    void GetDefaultFolder(int) override { connect(); }
    std::optional<FoundItem> Find(const QString&) override { connect(); return std::nullopt; }
    void Delete(const FoundItem&) override { connect(); }
    void Save(const AppointmentItem&) override { connect(); }
    void close() override {}

private:
    QString reason;
};

}  // namespace

std::unique_ptr<CalendarStore> createCalendarStore(const QString& calendarUrl)
{
    if (calendarUrl.trimmed().isEmpty())
        return std::make_unique<IcsFileStore>(platform::defaultCalendarPath());
    const QUrl url(calendarUrl);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return std::make_unique<UnreachableStore>(
            QStringLiteral("The calendar %1 is on a server, which this version cannot reach.")
                .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    }
    if (scheme == QLatin1String("file"))
        return std::make_unique<IcsFileStore>(url.toLocalFile());
    return std::make_unique<IcsFileStore>(calendarUrl);
}

}  // namespace calendar
