// The record set of one query run: a fixed, read-only copy of the result that
// a data source moves through, counts and searches.
#pragma once

#include "data/LoadedTable.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace data {

class QueryEngine;

struct ResultColumn {
    QString name;
    FieldKind kind = FieldKind::Text;
};

class Snapshot {
public:
    Snapshot(std::shared_ptr<QueryEngine> engine, QString query);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    const QString& query() const { return m_query; }
    // The engine the query ran on, which searches the result.
    QueryEngine& engine() const { return *m_engine; }
    // The column of a field name, compared without regard to case as Jet
    // does; -1 when the result has no such field.
    int columnIndex(const QString& name) const;

    std::vector<ResultColumn> columns;
    // Values as the data source hands them out: a null QVariant, a QString, an
    // int (or qlonglong), a double, a bool, a QDateTime or a QByteArray.
    std::vector<std::vector<QVariant>> rows;
    // The temporary table FindFirst searches, made on its first use.
    QString searchTable;

private:
    std::shared_ptr<QueryEngine> m_engine;
    QString m_query;
};

}  // namespace data
