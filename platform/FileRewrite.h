// Rewriting a small file of the user's as the user's file: it keeps its owner,
// group and mode, a link keeps leading to it, it is read and written only when
// it is a regular file of a bounded size, it is replaced whole or not at all,
// and a change that another program made since it was read is never lost.
// Also when the program runs as root in the user's home (sudo keeping HOME).
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <sys/stat.h>

namespace platform {

// Why a file was not rewritten, worded to follow the file's name ("it is
// read-only (mode 0444)"). `replaced` says that the new content is in place
// all the same (its being on the disk was not confirmed, or another program's
// version could not be put back); otherwise the file is as it was.
class FileRewriteError : public std::runtime_error {
public:
    explicit FileRewriteError(const QString& reason, bool replaced = false);
    QString reason;
    bool replaced = false;
};

// One rewrite of one file: read when made, replaced by replace().
//
// A link is followed to the file it leads to, which is then the file rewritten
// (the link stays), when the link and that file have the same owner: a link of
// the user's never leads root into writing someone else's file. The file must
// be a regular file of at most `maxSize` bytes (a pipe or device is refused
// without waiting on it) that its owner may write (the owner's write bit) and
// that this process can replace without changing its owner or group: a user
// rewrites their own files, root gives the rewritten file back to its owner.
// A missing file is fine: bytes() is empty, and replace() creates it and the
// folders it needs; as root these get the owner and group of the folder they
// are made in, so that a file made in a user's home stays the user's.
//
// The file stays open with an advisory lock (flock) while the object lives:
// a second rewrite of it at the same time is refused.
class FileRewrite {
public:
    // Throws FileRewriteError when the file may not be rewritten.
    FileRewrite(const QString& path, qint64 maxSize);
    ~FileRewrite();
    FileRewrite(const FileRewrite&) = delete;
    FileRewrite& operator=(const FileRewrite&) = delete;

    const QByteArray& bytes() const { return m_bytes; }

    // Writes `bytes` to a new temporary file beside the file (beside a link's
    // target), gives it the file's owner, group and mode, syncs it and puts it
    // in the file's place, then syncs the folder. Right before that, and once
    // more right after it where the file system can swap two files, the file
    // must still be the one read, with the same size, times and bytes, and not
    // be open for writing in another program (or still be missing): a change
    // another program made meanwhile is kept and the rewrite refused. First
    // removes the temporaries that an interrupted rewrite of the file left.
    // Called once. Throws FileRewriteError; the temporary file is gone then.
    void replace(const QByteArray& bytes);

private:
    // Whether the file read is still at `name`, with the same size, times and
    // bytes, and not open for writing in another program.
    bool isUnchangedAt(const QByteArray& name) const;

    QString m_path;          // as given
    QByteArray m_target;     // the file written: m_path, or where its link leads
    bool m_viaLink = false;
    qint64 m_maxSize = 0;
    int m_fd = -1;           // the file read, locked; -1 when there was none
    struct stat m_status = {};
    QByteArray m_bytes;
};

}  // namespace platform
