/*
 * Builds the complete database in memory and then replaces the target file with it.
 */
#include "data/jet/JetWriter.h"

#include "data/jet/JetDatabase.h"

#include "platform/FileReplace.h"
#include "platform/FileRewrite.h"

namespace jet {

namespace {

// Replaced whole, as the program replaces every file (platform/FileReplace.h).
void saveAtomically(const QString& path, const QByteArray& bytes)
{
    try {
        platform::replaceFile(path, bytes);
    } catch (const platform::FileRewriteError& e) {
        // Turned into a WriteError, so callers handle disk failures like refused values.
        throw WriteError(QStringLiteral("%1: cannot write the file: %2").arg(path, e.reason).toStdString());
    }
}

}  // namespace

void writeDatabase(const QString& path, const std::vector<Table>& tables, const DatabaseOptions& options)
{
    // The bytes are built before the save starts, so a refused table or value leaves an existing
    // file untouched.
    saveAtomically(path, detail::buildDatabase(tables, options));
}

}  // namespace jet
