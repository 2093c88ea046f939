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
    // Closes the calendar: waits until it confirmed every write, and throws
    // the failures among them.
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
        lines << QCoreApplication::translate("update", "%n appointment(s) had been written before the failure.", nullptr,
                                             summary.written + summary.replaced);
    }
    lines << QCoreApplication::translate("update", "%n holiday(s) were not tried.", nullptr, summary.untried);
    if (!summary.internationalPassStarted && internationalChosen)
        lines << QCoreApplication::translate("update", "The international countries were not tried either.");
    return QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

// Throws `failure` again, of the same kind, with where the run stopped below it.
[[noreturn]] void rethrowWithWhereItStopped(const calendar::CalendarError& failure, const RunSummary& summary,
                                            UpdateWindows& windows)
{
    const std::string text =
        (QString::fromUtf8(failure.what()) + whereItStopped(summary, !windows.lstDates3Entries().isEmpty()))
            .toStdString();
    if (const auto* replacing = dynamic_cast<const calendar::ReplaceError*>(&failure))
        throw calendar::ReplaceError(text, replacing->replacementStored());
    throw calendar::CalendarError(text);
}

// Keeps what the calendar did not confirm for the wizard's last page, and
// writes it where a terminal or a script sees it.
void noteUnconfirmed(RunSummary& summary, const calendar::CalendarError& failure)
{
    std::fprintf(stderr, "Tavelor: %s\n", failure.what());
    if (!summary.unconfirmed.isEmpty())
        summary.unconfirmed += QLatin1Char('\n');
    summary.unconfirmed += QString::fromUtf8(failure.what());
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

// Connects to the calendar; on any failure shows the connection message and
// gives nothing. A connection the user stopped with Cancel while it was
// awaited gives nothing without a message.
std::unique_ptr<calendar::CalendarStore> connect(UpdateWindows& windows, const RunState& state,
                                                 const StoreFactory& openStore)
{
    std::unique_ptr<calendar::CalendarStore> store;
    try {
        store = openStore();
        store->connect();
        store->GetNamespace(QStringLiteral("MAPI"));
        return store;
    } catch (const std::exception& e) {
        if (state.CancelRequested)
            releaseUnconnected(store.get());
        else
            refuseConnection(windows, store.get(), e.what());
    } catch (...) {
        refuseConnection(windows, store.get(), "the calendar could not be reached (an unknown failure).");
    }
    return nullptr;
}

// Writes the passes into the open calendar. A failure of the calendar while
// the user confirms Cancel (a wait given up for the question's Yes) ends the
// run as cancelled, naming what was not confirmed.
void runPasses(RunContext& context, int homeTotal)
{
    try {
        if (runHomePass(context, homeTotal) == PassEnd::CancelRequested ||
            runInternationalPass(context) == PassEnd::CancelRequested)
            context.summary.ending = RunSummary::Ending::Cancelled;
    } catch (const calendar::CalendarError& e) {
        if (!context.state.CancelRequested)
            rethrowWithWhereItStopped(e, context.summary, context.windows);
        context.summary.ending = RunSummary::Ending::Cancelled;
        noteUnconfirmed(context.summary, e);
    }
}

RunSummary run(RunKind kind, UpdateWindows& windows, const RunState& state, const StoreFactory& openStore)
{
    RunSummary summary;
    summary.kind = kind;
    summary.year = state.year();
    const int homeTotal = setUp(windows, state);
    std::unique_ptr<calendar::CalendarStore> store = connect(windows, state, openStore);
    if (!store) {
        summary.ending = state.CancelRequested ? RunSummary::Ending::Cancelled : RunSummary::Ending::NotConnected;
        if (state.CancelRequested)
            windows.unloadUpdate();
        return summary;
    }
    StoreSession session(std::move(store));
    RunContext context{windows, state, session.store(), kind, summary};
    runPasses(context, homeTotal);
    // The progress window stays until the calendar has confirmed every write,
    // and goes with nothing processed before the wizard's last page shows, so
    // that the user's next click or key reaches that page.
    windows.showWaitingForCalendar();
    try {
        session.close();
    } catch (const calendar::CalendarError& e) {
        noteUnconfirmed(summary, e);
    }
    windows.unloadUpdate();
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
