#include "update/CalendarUpdate.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariant>
#include <cstdio>
#include <exception>

#include "calendar/CalendarStore.h"
#include "data/DataSource.h"
#include "platform/ErrorReport.h"
#include "update/HomePass.h"
#include "update/InternationalPass.h"
#include "update/Queries.h"
#include "update/RunContext.h"
#include "update/UpdateWindows.h"

namespace update {

namespace {

const char* const connectionMessage =
    QT_TRANSLATE_NOOP("update", "Error connecting to the calendar. Please ensure it is available and try again!");
const char* const connectionTitle = QT_TRANSLATE_NOOP("update", "Error connecting to the calendar");

// Holds the calendar for the run: closes it however the run ends, and lets the
// error report flush it while the run is under way.
class StoreSession {
public:
    explicit StoreSession(std::unique_ptr<calendar::CalendarStore> store) : m_store(std::move(store))
    {
        calendar::CalendarStore* raw = m_store.get();
        m_hook = platform::addFlushHook([raw] { raw->close(); });
    }
    ~StoreSession()
    {
        platform::removeFlushHook(m_hook);
        try {
            m_store->close();
        } catch (...) {
            // Only reached while another failure is already on its way to the error report.
        }
    }
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    calendar::CalendarStore& store() { return *m_store; }
    // Closes the calendar; a failure to make it durable is reported like any other.
    void close() { m_store->close(); }

private:
    std::unique_ptr<calendar::CalendarStore> m_store;
    int m_hook = 0;
};

// Everything before the calendar is contacted; returns the home record total.
int setUp(UpdateWindows& windows, const RunState& state)
{
    windows.setWizardWaitCursor();
    windows.setLblUpdate(1, QString());
    windows.showUpdateModeless();
    data::DataSource& dtaDates = windows.dtaDates();
    dtaDates.setRecordSource(homeQuery(windows.lblHomeCaption(), state.year()));
    dtaDates.Refresh();
    const int total = countRecords(dtaDates);
    windows.processEvents();
    return total;
}

// What a run that a calendar failure stopped had done, and what it never
// tried, as lines below the failure.
QString whereItStopped(const RunSummary& summary, bool internationalChosen)
{
    QStringList lines;
    if (summary.kind == RunKind::Update) {
        lines << QCoreApplication::translate("update", "Appointments written before the failure: %1.")
                     .arg(summary.written + summary.replaced);
    }
    lines << QCoreApplication::translate("update", "Holidays not tried: %1.").arg(summary.untried);
    if (!summary.internationalPassStarted && internationalChosen)
        lines << QCoreApplication::translate("update", "The international countries were not tried either.");
    return QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

std::string withWhereItStopped(const calendar::CalendarError& failure, const RunSummary& summary,
                               UpdateWindows& windows)
{
    return (QString::fromUtf8(failure.what()) + whereItStopped(summary, !windows.lstDates3Entries().isEmpty()))
        .toStdString();
}

void releaseUnconnected(calendar::CalendarStore* store)
{
    if (!store)
        return;
    try {
        store->close();
    } catch (...) {
        // Nothing was written; the connection message says what went wrong.
    }
}

void refuseConnection(UpdateWindows& windows, calendar::CalendarStore* store, const char* reason)
{
    // The message box has a fixed text; the reason is its details, and goes
    // where a terminal or a script sees it.
    std::fprintf(stderr, "Tavelor: %s\n", reason);
    releaseUnconnected(store);
    windows.showCriticalMessage(QCoreApplication::translate("update", connectionTitle),
                                QCoreApplication::translate("update", connectionMessage), QString::fromUtf8(reason));
}

// Connects to the calendar; on any failure shows the connection message and gives nothing.
std::unique_ptr<calendar::CalendarStore> connect(UpdateWindows& windows, const StoreFactory& openStore)
{
    std::unique_ptr<calendar::CalendarStore> store;
    try {
        store = openStore();
        store->connect();
        store->GetNamespace(QStringLiteral("MAPI"));
        return store;
    } catch (const std::exception& e) {
        refuseConnection(windows, store.get(), e.what());
    } catch (...) {
        refuseConnection(windows, store.get(), "the calendar could not be reached (an unknown failure).");
    }
    return nullptr;
}

RunSummary run(RunKind kind, UpdateWindows& windows, const RunState& state, const StoreFactory& openStore)
{
    RunSummary summary;
    summary.kind = kind;
    summary.year = state.year();
    const int homeTotal = setUp(windows, state);
    std::unique_ptr<calendar::CalendarStore> store = connect(windows, openStore);
    if (!store) {
        summary.ending = RunSummary::Ending::NotConnected;
        return summary;
    }
    StoreSession session(std::move(store));
    RunContext context{windows, state, session.store(), kind, summary};
    try {
        if (runHomePass(context, homeTotal) == PassEnd::CancelRequested ||
            runInternationalPass(context) == PassEnd::CancelRequested)
            summary.ending = RunSummary::Ending::Cancelled;
        summary.untried = 0;
        session.close();
    } catch (const calendar::ReplaceError& e) {
        throw calendar::ReplaceError(withWhereItStopped(e, summary, windows), e.replacementStored());
    } catch (const calendar::CalendarError& e) {
        throw calendar::CalendarError(withWhereItStopped(e, summary, windows));
    }
    return summary;
}

}  // namespace

RunSummary runCalendarUpdate(UpdateWindows& windows, const RunState& state, const StoreFactory& openStore)
{
    return run(RunKind::Update, windows, state, openStore);
}

RunSummary runCalendarRemoval(UpdateWindows& windows, const RunState& state, const StoreFactory& openStore)
{
    return run(RunKind::Remove, windows, state, openStore);
}

}  // namespace update
