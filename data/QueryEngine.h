// The query engine over one database file: its tables, loaded once into an
// in-memory SQLite database, where the program's Jet SQL runs with Jet's
// meaning: text compares and sorts without regard to case in the order of
// the database's language (platform::sortLocale), dates order as dates and
// are written #m/d/yyyy# (JetDateLiterals.h), and only reading statements are
// accepted.
#pragma once

#include "data/LoadedTable.h"
#include "data/Snapshot.h"

#include <QCollator>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class QueryEngine : public std::enable_shared_from_this<QueryEngine> {
public:
    // `path` names the file in messages. Throws DatabaseError.
    QueryEngine(const QString& path, const std::vector<LoadedTable>& tables);
    ~QueryEngine();
    QueryEngine(const QueryEngine&) = delete;
    QueryEngine& operator=(const QueryEngine&) = delete;

    const QString& path() const { return m_path; }

    // Runs one SELECT statement and returns its whole result. Throws DatabaseError.
    std::unique_ptr<Snapshot> run(const QString& query);

    // The position of the first record of `snapshot` that meets `criterion`
    // (an SQL condition over its fields), or -1. Throws DatabaseError.
    int findFirst(Snapshot& snapshot, const QString& criterion);

    // Compares two texts as Jet does: without regard to case, in the database language's order.
    int compareText(QStringView a, QStringView b) const;

    void dropSearchTable(const QString& name);

private:
    void createTable(const LoadedTable& table);
    void execute(const QString& sql);
    sqlite3_stmt* prepareReading(const QString& sql, const QString& shownText);
    void makeSearchTable(Snapshot& snapshot);
    // Throws DatabaseError for the statement `shownText` that SQLite just refused.
    [[noreturn]] void raiseEngineError(const QString& shownText) const;

    QString m_path;
    sqlite3* m_db = nullptr;
    QCollator m_collator;
    int m_searchTables = 0;
};

}  // namespace data
