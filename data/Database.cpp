#include "data/Database.h"

#include "data/DatabaseError.h"
#include "data/DatabasePassword.h"
#include "data/JetFile.h"
#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QHash>
#include <chrono>
#include <future>
#include <mutex>

namespace data {

namespace {

// Access 2000 files end at 2 GB.
constexpr qint64 maxFileSize = qint64(2) << 30;

QHash<QString, std::weak_ptr<QueryEngine>>& openDatabases()
{
    static QHash<QString, std::weak_ptr<QueryEngine>> databases;
    return databases;
}

using EngineFuture = std::shared_future<std::shared_ptr<QueryEngine>>;

// Lets an opening's thread go on from the small tables to all of them, which
// it leaves for when they are needed, so as not to slow the program's start.
// Gone without being given, it lets the thread end without them.
struct GoOn {
    std::promise<void> promise;
    std::once_flag given;
    void give()
    {
        std::call_once(given, [this] { promise.set_value(); });
    }
};

// A file startOpeningDatabase opens: the engine of its small tables, ready
// first, and that of all its tables.
struct Opening {
    // The last of an opening never asked for all its tables lets its thread
    // end before waiting for it.
    ~Opening() { goOn.reset(); }

    EngineFuture smallTables;  // until taken
    EngineFuture allTables;
    std::shared_ptr<GoOn> goOn;
    QFuture<void> loaded;  // finished as allTables is about to be ready
    // Its small tables while they answer queries: the others must then come
    // from the same read of the file.
    std::weak_ptr<QueryEngine> smallTablesInUse;
};

// Files being opened by startOpeningDatabase whose whole engine was not yet asked for.
QHash<QString, Opening>& databasesBeingOpened()
{
    static QHash<QString, Opening> databases;
    return databases;
}

EngineFuture failed(std::exception_ptr failure)
{
    std::promise<std::shared_ptr<QueryEngine>> promise;
    promise.set_exception(failure);
    return promise.get_future().share();
}

bool isReady(const EngineFuture& engine)
{
    return engine.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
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
    // An opening whose small tables answer queries keeps all its tables for
    // the queries to come, so that every query reads the same file.
    const Opening started = databasesBeingOpened().value(key);
    if (started.goOn)
        started.goOn->give();
    if (started.smallTablesInUse.expired())
        databasesBeingOpened().remove(key);
    auto engine = started.allTables.valid()
                      ? started.allTables.get()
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
    if (!openDatabases().value(key).expired() || !databasesBeingOpened().value(key).smallTablesInUse.expired())
        return;
    // A thread reads the file and loads the small tables, then all of them,
    // while the caller goes on, and openDatabase and runOnDatabase collect the
    // engines or the failure. An opening started earlier and never asked for
    // may have read an older file; this one replaces it.
    Opening opening;
    auto loaded = std::make_shared<QPromise<void>>();
    opening.loaded = loaded->future();
    loaded->start();
    opening.goOn = std::make_shared<GoOn>();
    try {
        auto smallTables = std::make_shared<std::promise<std::shared_ptr<QueryEngine>>>();
        opening.smallTables = smallTables->get_future().share();
        opening.allTables =
            std::async(std::launch::async, [path, password, smallTables, loaded,
                                            goOn = opening.goOn->promise.get_future()]() mutable {
                QByteArray bytes;
                std::exception_ptr unread;
                try {
                    bytes = checkedBytes(path, password);
                } catch (...) {
                    unread = std::current_exception();
                }
                try {
                    if (unread)
                        std::rethrow_exception(unread);
                    smallTables->set_value(
                        std::make_shared<QueryEngine>(path, loadTables(bytes, path, TablesToLoad::SmallOnes)));
                } catch (...) {
                    smallTables->set_exception(std::current_exception());
                }
                smallTables.reset();  // the small engine lives on only in the opening's future
                std::shared_ptr<QueryEngine> engine;
                try {
                    goOn.get();  // throws where the opening was given up
                    if (unread)
                        std::rethrow_exception(unread);
                    engine = std::make_shared<QueryEngine>(path, loadTables(bytes, path));
                } catch (...) {
                    loaded->finish();
                    throw;
                }
                loaded->finish();
                return engine;
            }).share();
    } catch (...) {
        opening.allTables = opening.smallTables = failed(std::current_exception());
        loaded->finish();
    }
    databasesBeingOpened().remove(key);  // first: its thread may wait to go on
    databasesBeingOpened().insert(key, opening);
}

void finishOpenings()
{
    databasesBeingOpened().clear();
}

void whenDatabaseLoaded(const QString& path, const QString& password, QObject* context,
                        std::function<void()> loaded)
{
    const auto opening = databasesBeingOpened().constFind(keyOf(path, password));
    if (opening == databasesBeingOpened().cend())
        QMetaObject::invokeMethod(context, std::move(loaded), Qt::QueuedConnection);
    else {
        QFuture<void>(opening->loaded).then(context, std::move(loaded));
        opening->goOn->give();
    }
}

std::unique_ptr<Snapshot> runOnDatabase(const QString& path, const QString& password, const QString& query)
{
    const auto opening = databasesBeingOpened().find(keyOf(path, password));
    if (opening != databasesBeingOpened().end() && !isReady(opening->allTables)) {
        // A query that reads a table the small ones lack cannot be prepared
        // there; it runs on the whole database, which also reports any failure.
        try {
            // Once taken the small tables live only as long as their snapshots.
            std::shared_ptr<QueryEngine> small = opening->smallTablesInUse.lock();
            if (!small && opening->smallTables.valid())
                small = std::exchange(opening->smallTables, {}).get();
            opening->smallTablesInUse = small;
            if (small)
                return small->run(query);
        } catch (const DatabaseError&) {
        }
    }
    return openDatabase(path, password)->run(query);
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
