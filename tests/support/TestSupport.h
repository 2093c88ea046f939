// Helpers shared by the test programs: where the sources and fixtures are, and
// a fresh temporary folder per test.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>
#include <utility>
#include <vector>

class QLabel;

namespace testsupport {

// Connects `handler` to `sender`'s `signal` in the place of what the program
// connected to it, as a test that stands in for the program's procedure needs.
template <typename Sender, typename Signal, typename Handler>
void takeOver(Sender& sender, Signal signal, Handler handler)
{
    QObject::disconnect(&sender, signal, nullptr, nullptr);
    QObject::connect(&sender, signal, &sender, std::move(handler));
}

// The project's source folder (set by CTest through TAVELOR_SOURCE_DIR).
QString sourceDir();
// The build folder (TAVELOR_BINARY_DIR).
QString binaryDir();
// A file of the shared fixtures (../shared/fixtures beside the checkout), e.g. "access/V2000_no-password.mdb".
QString sharedFixture(const QString& relativePath);
// The bytes of a shared fixture. A fixture that is missing or cannot be read
// throws, so that the test fails with a message naming it.
QByteArray readSharedFixture(const QString& relativePath);

// Lets the programs in `programFolder`, the bin/ of an installation in
// miniature, find the program's private files (the table loader, the calendar
// module) where an installation keeps them: a link to the build's.
void reachPrivateFiles(const QString& programFolder);

// Debian's Python interpreter, which has the modules the tests read files with
// (icalendar, html5lib), before any other on the PATH.
QString pythonProgram();

// Writes `bytes` to `path` (its folder made when missing); a file that cannot
// be written fails the test.
void writeFile(const QString& path, const QByteArray& bytes);
// The bytes of `path`; empty when it cannot be read.
QByteArray readFile(const QString& path);

// Everything below `folder`, one sorted line per entry (links not followed):
// its name, kind, mode, owner and group, and for a file its size and a digest
// of its content, for a link its target. Two snapshots are equal when nothing
// in the folder changed.
QStringList folderSnapshot(const QString& folder);

// A folder in the test's temporary folder that an unprivileged user (nobody,
// say) can reach. The test's own folders are private (0700); those above this
// one get the search bit for others until the object ends, so no name can be
// listed.
class ReachableFolder {
public:
    ReachableFolder();
    ~ReachableFolder();
    ReachableFolder(const ReachableFolder&) = delete;
    ReachableFolder& operator=(const ReachableFolder&) = delete;
    QString path() const { return folder.path(); }

private:
    QTemporaryDir folder;
    std::vector<std::pair<QByteArray, mode_t>> opened;
};

// True when the label shows its text character for character: "<b>x</b>"
// shows those eight characters, not a bold x.
bool showsTextAsWritten(const QLabel& label);

}  // namespace testsupport
