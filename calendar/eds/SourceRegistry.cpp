// GLib's headers come before Qt's: Qt's keyword macros (signals) break them.
#include "calendar/eds/SourceRegistry.h"

#include "calendar/CalendarStore.h"

#include <QStringList>
#include <vector>

using namespace std::chrono_literals;

namespace calendar::eds {

namespace {

[[noreturn]] void refuseConnection(const QString& text) { throw ConnectionError(text.toStdString()); }

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString listed(ESourceRegistry* registry, const std::vector<ESource*>& sources)
{
    QStringList lines;
    for (ESource* source : sources)
        lines << QStringLiteral("  ") + described(registry, source);
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

GRef<ESourceRegistry> openRegistry(std::chrono::milliseconds limit)
{
    GRef<GAsyncResult> result = waitForCall(
        [](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            e_source_registry_new(cancellable, done, data);
        },
        limit);
    if (!result)
        refuseConnection(QStringLiteral("The desktop's calendar service did not answer within %1.").arg(inSeconds(limit)));
    GError* error = nullptr;
    GRef<ESourceRegistry> registry(e_source_registry_new_finish(result.get(), &error));
    if (!registry)
        refuseConnection(QStringLiteral("The desktop's calendar service cannot be reached: %1").arg(takeMessage(error)));
    return registry;
}

bool storedOnThisComputer(ESource* source)
{
    auto* backend = static_cast<ESourceBackend*>(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
    const QString name = QString::fromUtf8(e_source_backend_get_backend_name(backend));
    return name == QLatin1String("local") || name == QLatin1String("contacts");
}

QString described(ESourceRegistry* registry, ESource* source)
{
    QString text = QStringLiteral("\"%1\" (UID %2").arg(fromUtf8(e_source_get_display_name(source)),
                                                       fromUtf8(e_source_get_uid(source)));
    if (const char* parentUid = e_source_get_parent(source)) {
        GRef<ESource> parent(e_source_registry_ref_source(registry, parentUid));
        if (parent)
            text += QStringLiteral(", ") + fromUtf8(e_source_get_display_name(parent.get()));
    }
    return text + QLatin1Char(')');
}

GRef<ESource> chooseSource(ESourceRegistry* registry, const QString& wanted)
{
    if (wanted.isEmpty()) {
        GRef<ESource> source(e_source_registry_ref_default_calendar(registry));
        if (!source)
            refuseConnection(QStringLiteral("The desktop's calendar service has no default calendar."));
        return source;
    }
    if (GRef<ESource> source{e_source_registry_ref_source(registry, wanted.toUtf8().constData())})
        return source;
    SourceList calendars{e_source_registry_list_sources(registry, E_SOURCE_EXTENSION_CALENDAR)};
    std::vector<ESource*> all;
    std::vector<ESource*> named;
    for (GList* item = calendars.list; item; item = item->next) {
        ESource* source = E_SOURCE(item->data);
        all.push_back(source);
        if (fromUtf8(e_source_get_display_name(source)).compare(wanted, Qt::CaseInsensitive) == 0)
            named.push_back(source);
    }
    if (named.size() == 1)
        return GRef<ESource>(E_SOURCE(g_object_ref(named.front())));
    if (named.empty())
        refuseConnection(QStringLiteral("The desktop's calendar service has no calendar \"%1\". Its calendars:\n%2")
                             .arg(wanted, listed(registry, all)));
    refuseConnection(QStringLiteral("Several of the desktop's calendars are named \"%1\"; choose one by its UID "
                                    "(CalendarUrl=eds:<UID>):\n%2")
                         .arg(wanted, listed(registry, named)));
}

void requireEventCalendar(ESourceRegistry* registry, ESource* source)
{
    if (!e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
        refuseConnection(QStringLiteral("The desktop's %1 is not a calendar of events.").arg(described(registry, source)));
    if (!e_source_registry_check_enabled(registry, source))
        refuseConnection(QStringLiteral("The desktop's calendar %1 is disabled.").arg(described(registry, source)));
}

QString defaultCalendarUid(ESourceRegistry* registry)
{
    GRef<ESource> preferred(e_source_registry_ref_default_calendar(registry));
    return preferred ? fromUtf8(e_source_get_uid(preferred.get())) : QString();
}

DesktopCalendar desktopCalendar(ESourceRegistry* registry, ESource* source, const QString& defaultUid)
{
    DesktopCalendar calendar;
    calendar.uid = fromUtf8(e_source_get_uid(source));
    calendar.name = fromUtf8(e_source_get_display_name(source));
    calendar.onThisComputer = storedOnThisComputer(source);
    if (!calendar.onThisComputer) {
        if (const char* parentUid = e_source_get_parent(source)) {
            GRef<ESource> parent(e_source_registry_ref_source(registry, parentUid));
            if (parent)
                calendar.account = fromUtf8(e_source_get_display_name(parent.get()));
        }
    }
    calendar.isDefault = calendar.uid == defaultUid;
    return calendar;
}

}  // namespace calendar::eds
