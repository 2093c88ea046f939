// The calendar as a local iCalendar file. connect() checks and reads the file
// (or starts an empty calendar), then locks it; searches run on the cache of
// its events; changes are written back by replacing the file atomically, at
// most about once a second while saving and always in close(), so a crash
// loses at most the last second of saves and never leaves a damaged file.
// Only Save, Delete, Replace, close and the wait between saves write; asking
// for the folder or searching never does.
#pragma once

#include "calendar/CalendarStore.h"
#include "calendar/EventCache.h"
#include "calendar/FileAccess.h"
#include "calendar/IcsDocument.h"

#include <QElapsedTimer>
#include <chrono>
#include <memory>
#include <vector>

class QTimer;

namespace calendar {

class IcsFileStore : public CalendarStore {
public:
    // `batchInterval`: how long a save may wait before it is written while
    // more saves follow.
    explicit IcsFileStore(const QString& path, std::chrono::milliseconds batchInterval = SaveBatchInterval);
    ~IcsFileStore() override;

    void connect() override;
    std::optional<FoundItem> Find(const QString& filter) override;
    std::vector<FoundItem> FindAll(const QString& filter) override;
    void Delete(const FoundItem& item) override;
    void Save(const AppointmentItem& item) override;
    // Both changes reach the file in the same atomic write.
    void Replace(const FoundItem& original, const AppointmentItem& item) override;
    void close() override;

    // Writes what is unsaved now. Throws CalendarError.
    void flush();

private:
    void requireConnected() const override;
    void flushIfDue();
    void changed();
    void flushFromTimer();
    EventCache::Handle requireFound(const FoundItem& item) const;
    void removeEvent(EventCache::Handle event);
    void appendEvent(const AppointmentItem& item);

    void requireUnchangedOnDisk() const;

    QString m_path;
    std::chrono::milliseconds m_batchInterval;
    std::unique_ptr<FileLock> m_lock;
    FileStamp m_stamp;  // the file as this store last read or wrote it
    IcsDocument m_document;
    EventCache m_events;  // each event's place: the part of m_document that holds it
    bool m_dirty = false;
    QElapsedTimer m_dirtySince;
    std::unique_ptr<QTimer> m_flushTimer;
    QString m_timerFailure;
};

}  // namespace calendar
