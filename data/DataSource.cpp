/*
 * Keeps the settings of a query and a cursor over the snapshot it returned. The setters store a
 * value or reject it; only Refresh reads the database, through runOnDatabase, and the moves,
 * FindFirst and Fields then work on the snapshot in memory. They reach it through
 * Private::records(), which throws until a Refresh has succeeded. Each change of the current
 * record ends with currentRecordChanged, sent once the new position is set.
 */
#include "data/DataSource.h"

#include "data/Database.h"
#include "data/QueryEngine.h"
#include "data/Snapshot.h"

namespace data {

struct DataSource::Private {
    QString databaseName;
    QString connect;
    QString recordSource;
    bool readOnly = true;

    QString engineName;  // the DatabaseName the snapshot was taken from
    std::unique_ptr<Snapshot> snapshot;
    qsizetype position = 0;  // -1: before the first record; size(): at the end
    bool noMatch = false;

    const Snapshot& records() const
    {
        if (!snapshot)
            fail(QStringLiteral("The data source has no records: Refresh has not been run."));
        return *snapshot;
    }
    qsizetype count() const { return qsizetype(records().rows.size()); }
    bool hasCurrent() const { return position >= 0 && position < count(); }
};

DataSource::DataSource(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}

DataSource::~DataSource() = default;

void DataSource::setDatabaseName(const QString& path) { d->databaseName = path; }
void DataSource::setConnect(const QString& connect) { d->connect = connect; }
void DataSource::setRecordSource(const QString& query) { d->recordSource = query; }
void DataSource::setReadOnly(bool readOnly)
{
    if (!readOnly)
        fail(QStringLiteral("The holiday database can only be opened read-only."));
    d->readOnly = readOnly;
}
void DataSource::setRecordsetType(int type)
{
    // Nothing is stored, as just one type gets past this check.
    if (type != dbOpenSnapshot)
        fail(QStringLiteral("Only snapshot record sets (type 2) are supported, not type %1.").arg(type));
}
void DataSource::setExclusive(bool exclusive)
{
    if (exclusive)
        fail(QStringLiteral("The holiday database is always opened shared, never exclusively."));
}
QString DataSource::DatabaseName() const { return d->databaseName; }
QString DataSource::Connect() const { return d->connect; }
QString DataSource::RecordSource() const { return d->recordSource; }
bool DataSource::ReadOnly() const { return d->readOnly; }

void DataSource::Refresh()
{
    // If this throws, the assignment does not happen: the former snapshot, its position and
    // engineName stay as they were, and no signal is sent.
    d->snapshot = runOnDatabase(d->databaseName, passwordOfConnect(d->connect), d->recordSource);
    d->engineName = d->databaseName;
    d->position = 0;
    d->noMatch = false;
    emit currentRecordChanged();
}

bool DataSource::isEOF() const { return d->position >= d->count(); }

// On an empty result both this and isEOF are true.
bool DataSource::isBOF() const { return d->position < 0 || d->count() == 0; }

void DataSource::MoveNext()
{
    if (isEOF())
        fail(QStringLiteral("No current record: \"%1\" has no record after the last one.").arg(d->records().query()));
    // May step onto the end: with 3 records, position 2 becomes 3, isEOF turns true and the signal
    // is still sent. The next call throws.
    ++d->position;
    emit currentRecordChanged();
}

void DataSource::MoveFirst()
{
    // Called just for its check, so that a move before the first Refresh throws instead of
    // signalling.
    d->records();
    d->position = 0;
    emit currentRecordChanged();
}

void DataSource::MoveLast()
{
    // With 5 records this gives 4. An empty set gets 0, which equals its size and so counts as the
    // end, as after Refresh.
    d->position = d->count() == 0 ? 0 : d->count() - 1;
    emit currentRecordChanged();
}

int DataSource::RecordCount() const { return int(d->count()); }

QVariant DataSource::Fields(const QString& name) const
{
    const Snapshot& records = d->records();
    const int column = records.columnIndex(name);
    if (column < 0)
        fail(QStringLiteral("Item not found in this collection: the result of \"%1\" on the database '%2' has no "
                            "field '%3'.")
                 .arg(records.query(), d->engineName, name));
    // Comes after the field check, so an unknown field is reported even when the result is empty.
    if (!d->hasCurrent())
        fail(QStringLiteral("No current record: \"%1\" %2.")
                 .arg(records.query(),
                      records.rows.empty() ? QStringLiteral("returned no records")
                                           : QStringLiteral("is past its last record")));
    return records.rows[std::size_t(d->position)][std::size_t(column)];
}

bool DataSource::FindFirst(const QString& criterion)
{
    d->records();
    // The search runs on the engine that belongs to the snapshot, since databaseName may have been
    // changed after the Refresh.
    const int found = d->snapshot->engine().findFirst(*d->snapshot, criterion);
    // A negative index means no match. The flag then outlasts later moves, until the next search
    // or Refresh sets it.
    d->noMatch = found < 0;
    if (d->noMatch)
        return false;
    d->position = found;
    emit currentRecordChanged();
    return true;
}

bool DataSource::NoMatch() const { return d->noMatch; }

}  // namespace data
