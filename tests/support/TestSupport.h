// Helpers shared by the test programs: where the sources and fixtures are, and
// a fresh temporary folder per test.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The project's source folder (set by CTest through TAVELOR_SOURCE_DIR).
QString sourceDir();
// The build folder (TAVELOR_BINARY_DIR).
QString binaryDir();
// A file of the shared fixtures (../shared/fixtures beside the checkout), e.g. "access/V2000_no-password.mdb".
QString sharedFixture(const QString& relativePath);

// Debian's Python interpreter, which has the modules the tests read files with
// (icalendar, html5lib), before any other on the PATH.
QString pythonProgram();

// Writes `bytes` to `path` (its folder made when missing); a file that cannot
// be written fails the test.
void writeFile(const QString& path, const QByteArray& bytes);

}  // namespace testsupport
