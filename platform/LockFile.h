// The program's one way to keep other copies of it away from something: an
// exclusive advisory lock (flock) on a lock file, held for the object's life.
// The system lets the lock go when its process ends, however it ends, so a
// lock file a crashed copy left behind holds nothing. The lock file is
// removed before the lock is let go, so it only exists while its holder runs
// (or after one crashed, until the next one takes it).
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

class LockFile {
public:
    enum class State {
        Held,
        Busy,           // another process holds it
        CannotOpen,     // the lock file cannot be opened or made
        CannotLock,     // the system refused the lock
        KeepsChanging,  // other holders kept replacing the lock file
    };

    // Tries once to take the lock on `path`, never waiting for another holder.
    explicit LockFile(const QString& path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    State state() const { return m_state; }
    bool held() const { return m_state == State::Held; }
    // Why the lock file could not be opened or locked (the system's words).
    const QString& failure() const { return m_failure; }

    // Replaces what the held lock file says, for people and programs that look.
    void write(const QByteArray& text);

private:
    QByteArray m_path;
    int m_fd = -1;
    State m_state = State::CannotOpen;
    QString m_failure;
};

}  // namespace platform
