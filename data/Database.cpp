#include "data/Database.h"

#include "data/DatabaseError.h"
#include "data/DatabasePassword.h"
#include "data/JetFile.h"
#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QHash>
#include <future>

namespace data {

namespace {

// Access 2000 files end at 2 GB.
constexpr qint64 maxFileSize = qint64(2) << 30;

QHash<QString, std::weak_ptr<QueryEngine>>& openDatabases()
{
    static QHash<QString, std::weak_ptr<QueryEngine>> databases;
    return databases;
}

// Files being opened by startOpeningDatabase, not yet asked for.
QHash<QString, std::shared_future<std::shared_ptr<QueryEngine>>>& databasesBeingOpened()
{
    static QHash<QString, std::shared_future<std::shared_ptr<QueryEngine>>> databases;
    return databases;
}

// The same file and password give the same key.
QString keyOf(const QString& path, const QString& password)
{
    return QFileInfo(path).absoluteFilePath() + QChar(0) + password;
}

// The whole file, read without locking it or keeping it open.
QByteArray readFile(const QString& path)
{
    const platform::FileRead file = platform::readRegularFile(path, maxFileSize);
    const QString shown = platform::printablePath(path);  // whole, also where it holds a NUL
    if (file.missing)
        fail(QStringLiteral("Could not find file '%1'.").arg(shown));
    if (S_ISDIR(file.status.st_mode))
        fail(QStringLiteral("The database '%1' is a folder, not a file.").arg(shown));
    if (file.status.st_mode != 0 && !S_ISREG(file.status.st_mode))
        fail(QStringLiteral("The database '%1' is not a regular file: %2.").arg(shown, file.refusal));
    if (!file.read())
        fail(QStringLiteral("The database '%1' cannot be read: %2.").arg(shown, file.refusal));
    return file.bytes;
}

// The file's bytes, once they are known to be a database that `password` opens.
QByteArray checkedBytes(const QString& path, const QString& password)
{
    QByteArray bytes = readFile(path);
    checkDatabaseFile(bytes, path);
    checkPassword(storedPassword(bytes), password);
    return bytes;
}

}  // namespace

std::shared_ptr<QueryEngine> openDatabase(const QString& path, const QString& password)
{
    if (path.isEmpty())
        fail(QStringLiteral("No database file is set (DatabaseName is empty)."));
    const QString key = keyOf(path, password);
    if (auto open = openDatabases().value(key).lock())
        return open;
    const auto started = databasesBeingOpened().take(key);
    auto engine = started.valid() ? started.get()
                                  : std::make_shared<QueryEngine>(path, loadTables(checkedBytes(path, password), path));
    openDatabases().removeIf([](const auto& entry) { return entry.value().expired(); });
    openDatabases().insert(key, engine);
    return engine;
}

void startOpeningDatabase(const QString& path, const QString& password)
{
    if (path.isEmpty())
        return;
    const QString key = keyOf(path, password);
    if (!openDatabases().value(key).expired())
        return;
    // The file is read now; a thread starts the loader and takes the tables
    // while the caller goes on, and openDatabase collects them or the failure.
    // An opening started earlier and never asked for may have read an older
    // file; this one replaces it.
    std::shared_future<std::shared_ptr<QueryEngine>> opening;
    try {
        opening = std::async(std::launch::async, [bytes = checkedBytes(path, password), path] {
                      return std::make_shared<QueryEngine>(path, loadTables(bytes, path));
                  }).share();
    } catch (...) {
        std::promise<std::shared_ptr<QueryEngine>> failed;
        failed.set_exception(std::current_exception());
        opening = failed.get_future().share();
    }
    databasesBeingOpened().insert(key, opening);
}

QString passwordOfConnect(const QString& connect)
{
    // Jet's connect text is a list of key=value parts separated by ';'. The
    // password may hold ';' itself, so "pwd=" takes the rest of the text.
    for (qsizetype start = 0; start <= connect.size();) {
        qsizetype end = connect.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = connect.size();
        const QStringView part = QStringView(connect).mid(start, end - start);
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals > 0 && part.left(equals).trimmed().compare(u"pwd", Qt::CaseInsensitive) == 0)
            return connect.mid(start + equals + 1);
        start = end + 1;
    }
    return {};
}

}  // namespace data
