/*
 * Serves calendar searches and edits from two parallel views of one file: the document holds the
 * text to be written back, and the event cache answers searches. A cache entry's place is the
 * document segment with its text, so adding or removing an event has to touch both. connect()
 * fills them and must come first. An edit passes through requireConnected() and flushIfDue()
 * before it changes anything, then changed() opens a batch that a later edit, the timer or close()
 * writes.
 */
#include "calendar/IcsFileStore.h"

#include "calendar/EventFormat.h"
#include "calendar/Filter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace calendar {

namespace {

QString canonicalOrGiven(const QString& path)
{
    // Empty when the file does not exist yet. For a symbolic link it is the target, so the lock,
    // stamp and replacement all concern the real file.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

bool hasEventLoop()
{
    // A QTimer fires only through its own thread's event loop; elsewhere a batch waits for the
    // next edit, flush() or close().
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

IcsFileStore::IcsFileStore(const QString& path, std::chrono::milliseconds batchInterval)
    : m_path(path), m_batchInterval(batchInterval)
{
}

IcsFileStore::~IcsFileStore()
{
    try {
        close();
    } catch (...) {
        // Nothing can be reported from here; close() already released the calendar.
    }
}

void IcsFileStore::connect()
{
    if (m_lock)
        return;
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw ConnectionError(
            QStringLiteral("The folder %1 for the calendar cannot be created.").arg(folder).toStdString());
    }
    m_path = canonicalOrGiven(m_path);
    // Checked and read before the lock is taken, so that a file Tavelor will
    // not write gets no lock file beside it.
    CalendarFile file = readCalendarFile(m_path);
    m_document = IcsDocument::parse(file.bytes, m_path);
    auto held = std::make_unique<FileLock>(m_path);
    if (stampOf(m_path) != file.stamp) {  // another run wrote it between the reading and the lock
        file = readCalendarFile(m_path);
        m_document = IcsDocument::parse(file.bytes, m_path);
    }
    removeStaleTemporaries(m_path);
    m_stamp = file.stamp;
    m_events.clear();
    for (const IcsDocument::Event& event : m_document.events())
        m_events.insert({event.uid, event.uid, QString(), event.fields, QString(), event.segment});
    m_events.everythingLoaded();
    m_dirty = false;
    m_timerFailure.clear();
    // Set last because a non-null m_lock means connected: if anything above throws, the store
    // stays unconnected and the local lock is released.
    m_lock = std::move(held);
}

std::optional<FoundItem> IcsFileStore::Find(const QString& filter) { return firstOf(FindAll(filter)); }

std::vector<FoundItem> IcsFileStore::FindAll(const QString& filter)
{
    requireConnected();
    return m_events.find(Filter::parse(filter)).found;
}

EventCache::Handle IcsFileStore::requireFound(const FoundItem& item) const
{
    // An item from an earlier search may have been deleted or replaced since, so its cache handle
    // is checked together with its id.
    if (!m_events.holds(item.place, item.id)) {
        throw CalendarError(QStringLiteral("The appointment %1 is no longer in the calendar %2.")
                                .arg(item.id, m_path)
                                .toStdString());
    }
    return item.place;
}

void IcsFileStore::removeEvent(EventCache::Handle event)
{
    // The segment must be read from the cache entry before that entry is removed.
    m_document.removeEvent(m_events.at(event).place);
    m_events.remove(event);
}

void IcsFileStore::appendEvent(const AppointmentItem& item)
{
    if (!item.Start.isValid()) {
        throw CalendarError(QStringLiteral("The appointment \"%1\" has no valid start and cannot be saved in %2.")
                                .arg(item.Subject, m_path)
                                .toStdString());
    }
    const ComponentPtr event = eventFromAppointment(item);
    const ItemFields fields = fieldsOfEvent(event.get());
    const size_t segment = m_document.appendEvent(componentText(event.get()));
    m_events.insert({uidOf(event.get()), uidOf(event.get()), QString(), fields, QString(), segment});
}

void IcsFileStore::Delete(const FoundItem& item)
{
    requireConnected();
    // Writes the earlier batch first, so a failed write throws before this deletion touches
    // anything.
    flushIfDue();
    removeEvent(requireFound(item));
    changed();
}

void IcsFileStore::Save(const AppointmentItem& item)
{
    requireConnected();
    flushIfDue();
    appendEvent(item);
    changed();
}

void IcsFileStore::Replace(const FoundItem& original, const AppointmentItem& item)
{
    try {
        requireConnected();
        flushIfDue();
        const EventCache::Handle found = requireFound(original);
        // Appending comes before removing, so an appointment that is refused, such as one without
        // a valid start, leaves the original in place.
        appendEvent(item);
        removeEvent(found);
    } catch (const CalendarError& e) {
        throw ReplaceError(replaceFailure(item, e.what(), false), false);
    }
    changed();
}

void IcsFileStore::close()
{
    if (!m_lock)
        return;
    m_flushTimer.reset();
    // From here the store counts as closed even if flush() throws, while the file stays locked
    // until the write is over.
    const std::unique_ptr<FileLock> held = std::move(m_lock);
    if (m_dirty)
        flush();
}

void IcsFileStore::flush()
{
    if (!m_dirty)
        return;
    requireUnchangedOnDisk();
    replaceFile(m_path, m_document.text());
    // Takes the stamp of the file just written; with the old one, the next flush would mistake
    // this write for another program's.
    m_stamp = stampOf(m_path);
    m_dirty = false;
    m_timerFailure.clear();
    if (m_flushTimer)
        m_flushTimer->stop();
}

// Programs that do not take the lock may still write the file; their changes
// are kept rather than overwritten with what this store read earlier.
void IcsFileStore::requireUnchangedOnDisk() const
{
    if (stampOf(m_path) == m_stamp)
        return;
    throw CalendarError(QStringLiteral("The calendar file %1 was changed by another program while Tavelor "
                                       "had it open. The other program's changes were kept; the appointments "
                                       "Tavelor saved since its last write to the file were not written.")
                            .arg(m_path)
                            .toStdString());
}

void IcsFileStore::requireConnected() const
{
    if (!m_lock)
        throw CalendarError(QStringLiteral("The calendar %1 is not open.").arg(m_path).toStdString());
    if (!m_timerFailure.isEmpty())
        throw CalendarError(m_timerFailure.toStdString());
}

void IcsFileStore::flushIfDue()
{
    // With an interval of 1000 ms and edits at 0, 300 and 1200 ms, the third first writes the
    // other two, then starts a new batch.
    if (m_dirty && m_dirtySince.elapsed() >= m_batchInterval.count())
        flush();
}

void IcsFileStore::changed()
{
    // Later edits do not restart the clock, so a steady stream of them cannot postpone the write.
    if (m_dirty)
        return;
    m_dirty = true;
    m_dirtySince.start();
    if (!hasEventLoop())
        return;
    if (!m_flushTimer) {
        m_flushTimer = std::make_unique<QTimer>();
        m_flushTimer->setSingleShot(true);
        QObject::connect(m_flushTimer.get(), &QTimer::timeout, [this] { flushFromTimer(); });
    }
    m_flushTimer->start(m_batchInterval);
}

// Runs inside the event loop, where an exception must not escape: a failure is
// kept and reported by the next call.
void IcsFileStore::flushFromTimer()
{
    try {
        flush();
    } catch (const CalendarError& e) {
        // m_dirty stays true and the single-shot timer is not restarted. requireConnected() then
        // refuses searches and edits until a flush() succeeds or the store is closed and
        // reconnected; close() tries the write once more.
        m_timerFailure = QString::fromStdString(e.what());
    }
}

}  // namespace calendar
