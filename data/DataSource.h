// A data source over the holiday database, as the wizard window holds three of
// them (dtaDates, dtaMaster, dtaMarketing): a file name, a connect text with
// the password, a query, and a read-only snapshot of the query's result with a
// current record. Files are opened shared and read-only; each file's tables are
// loaded once and shared by every data source that names it.
#pragma once

#include "data/DatabaseError.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace data {

class Snapshot;  // the record set of one query run

class DataSource : public QObject {
    Q_OBJECT
public:
    static constexpr int dbOpenSnapshot = 2;

    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    // Settings; they take effect at the next Refresh.
    void setDatabaseName(const QString& path);
    void setConnect(const QString& connect);  // ";pwd=<password>", the password last and whole
    void setRecordSource(const QString& query);
    void setReadOnly(bool readOnly);  // only true is supported; false throws DatabaseError
    void setRecordsetType(int type);  // only dbOpenSnapshot is supported; others throw
    void setExclusive(bool exclusive);  // only false (shared) is supported; true throws
    QString DatabaseName() const;
    QString Connect() const;
    QString RecordSource() const;
    bool ReadOnly() const;

    // Opens the file if needed, runs the query and replaces the record set; the
    // first record becomes current (or the set is at its end when empty).
    // Throws DatabaseError.
    void Refresh();

    // The record set (throws DatabaseError before the first Refresh).
    bool isEOF() const;  // EOF: past the last record, or an empty result
    bool isBOF() const;
    void MoveNext();
    void MoveFirst();
    void MoveLast();
    int RecordCount() const;  // the number of records (the whole result is always read)
    // The value of a field of the current record: a null QVariant for NULL,
    // else a QString, an int, a double or a QDateTime (wall-clock, UTC spec).
    // Throws DatabaseError for an unknown field or when there is no current record.
    QVariant Fields(const QString& name) const;
    // Moves to the first record meeting a criterion such as "ID = 7" or
    // "Country = 'France'"; returns false (NoMatch) and stays put when none does.
    bool FindFirst(const QString& criterion);
    bool NoMatch() const;

signals:
    // The current record changed (Refresh, a move or a FindFirst), so that a
    // bound control can show the new record.
    void currentRecordChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace data
