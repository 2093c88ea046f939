#include "data/jet/JetDatabase.h"

#include "data/jet/JetCatalog.h"
#include "data/jet/JetEncoding.h"
#include "data/jet/JetHeader.h"
#include "data/jet/JetPages.h"
#include "data/jet/JetSchema.h"
#include "data/jet/JetTableDef.h"
#include "data/jet/JetValues.h"

#include <cstring>

namespace jet::detail {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw WriteError(message.toStdString());
}

// Every page a table owns: its data pages and, per memo column, its long-value pages.
struct TablePages {
    std::vector<int> data;
    std::vector<int> dataWithRoom;
    std::vector<std::pair<std::vector<int>, std::vector<int>>> longValues;
};

class DatabaseBuilder {
public:
    DatabaseBuilder(const std::vector<Table>& tables, const DatabaseOptions& options)
        : tables_(tables), options_(options)
    {
    }

    QByteArray build()
    {
        checkOptions(options_);
        defs_.push_back(catalogTableDef());
        for (TableDef& def : userTableDefs(tables_))
            defs_.push_back(std::move(def));

        for (int page = 0; page < 2; ++page)
            store_.allocate();
        for (size_t i = 0; i < defs_.size(); ++i)
            tdefPages_.push_back(store_.allocate());
        int mapCount = 0;
        for (const TableDef& def : defs_) {
            firstMap_.push_back(mapCount);
            mapCount += 2 + 2 * def.longValueColumns();
        }
        maps_.emplace(store_, mapCount);

        writeCatalog();
        for (size_t i = 0; i < tables_.size(); ++i)
            writeTable(i + 1, tables_[i]);
        for (size_t i = 0; i < defs_.size(); ++i)
            writeDefinition(i);
        writeGlobalMap();
        const QByteArray header = buildHeaderPage(options_.created.toUTC(), options_.password);
        std::memcpy(store_.page(0), header.constData(), PageSize);
        return store_.bytes();
    }

private:
    void writeCatalog()
    {
        std::vector<CatalogEntry> entries;
        for (size_t i = 0; i < tables_.size(); ++i)
            entries.push_back({tables_[i].name, tdefPages_[i + 1]});
        RowPages rows(store_, quint32(CatalogTdefPage));
        const std::vector<Cells> catalog = catalogRows(entries, options_.created.toUTC());
        for (const Cells& cells : catalog)
            rows.add(assembleRow(defs_[0], cells));
        rowCounts_.push_back(quint32(catalog.size()));
        pages_.push_back({rows.pages(), rows.pagesWithRoom(),
                          std::vector<std::pair<std::vector<int>, std::vector<int>>>(defs_[0].longValueColumns())});
    }

    void writeTable(size_t index, const Table& table)
    {
        const TableDef& def = defs_[index];
        RowPages rows(store_, quint32(tdefPages_[index]));
        std::vector<RowPages> longValues;
        for (int i = 0; i < def.longValueColumns(); ++i)
            longValues.emplace_back(store_, LongValueOwner);

        for (size_t r = 0; r < table.rows.size(); ++r) {
            Cells cells = encodeRow(table, r);
            const int smallest = rowSize(def, cells, LongValueHeader);
            if (smallest > LargestDataRow)
                fail(QStringLiteral("table \"%1\", row %2: the row takes %3 bytes, more than the %4 a row may take")
                         .arg(table.name).arg(r + 1).arg(smallest).arg(LargestDataRow));
            placeMemos(def, cells, LargestDataRow - smallest, longValues);
            rows.add(assembleRow(def, cells));
        }
        rowCounts_.push_back(quint32(table.rows.size()));
        TablePages pages{rows.pages(), rows.pagesWithRoom(), {}};
        for (const RowPages& lval : longValues)
            pages.longValues.push_back({lval.pages(), lval.pagesWithRoom()});
        pages_.push_back(std::move(pages));
    }

    static Cells encodeRow(const Table& table, size_t r)
    {
        const Row& row = table.rows[r];
        if (row.size() != table.columns.size())
            fail(QStringLiteral("table \"%1\", row %2: the row has %3 values for %4 columns")
                     .arg(table.name).arg(r + 1).arg(row.size()).arg(table.columns.size()));
        Cells cells(row.size());
        for (size_t c = 0; c < row.size(); ++c) {
            try {
                cells[c] = encodeValue(row[c], table.columns[c]);
            } catch (const ValueError& error) {
                fail(QStringLiteral("table \"%1\", row %2, column \"%3\": %4")
                         .arg(table.name).arg(r + 1).arg(table.columns[c].name, error.problem));
            }
        }
        return cells;
    }

    // Memos stay in the row while it has room, in column order; the others go
    // to their column's long-value pages.
    static void placeMemos(const TableDef& def, Cells& cells, int room, std::vector<RowPages>& longValues)
    {
        size_t longIndex = 0;
        for (const ColumnDef& column : def.columns) {
            if (!column.isLongValue())
                continue;
            RowPages& pages = longValues[longIndex++];
            std::optional<QByteArray>& cell = cells[column.number];
            if (!cell)
                continue;
            if (cell->size() <= room) {
                room -= int(cell->size());
                cell = inlineLongValue(*cell);
            } else {
                cell = storeLongValue(*cell, pages);
            }
        }
    }

    void writeDefinition(size_t index)
    {
        const TablePages& pages = pages_[index];
        int map = firstMap_[index];
        TdefLinks links;
        links.rowCount = rowCounts_[index];
        links.ownedPagesMap = maps_->pointer(map);
        maps_->fill(map++, pages.data);
        links.freeSpaceMap = maps_->pointer(map);
        maps_->fill(map++, pages.dataWithRoom);
        for (const auto& [owned, withRoom] : pages.longValues) {
            links.longValueMaps.push_back({maps_->pointer(map), maps_->pointer(map + 1)});
            maps_->fill(map++, owned);
            maps_->fill(map++, withRoom);
        }
        const std::optional<QByteArray> tdef = tdefPage(defs_[index], links);
        if (!tdef)
            fail(QStringLiteral("table \"%1\": its columns and their names do not fit on a table definition page")
                     .arg(defs_[index].name));
        std::memcpy(store_.page(tdefPages_[index]), tdef->constData(), PageSize);
    }

    // Page 1 marks every page past the end of the file (up to 511) as free.
    void writeGlobalMap()
    {
        std::vector<int> unused;
        for (int page = store_.count(); page < (UsageMapRowSize - 5) * 8; ++page)
            unused.push_back(page);
        const QByteArray map = inlineUsageMap(unused);
        char* page = store_.page(1);
        std::memcpy(page + PageSize - UsageMapRowSize, map.constData(), UsageMapRowSize);
        putU16(page + DataPageHeader, quint16(PageSize - UsageMapRowSize));
        putU16(page + DataPageHeader + 2, quint16(PageSize - 2 * UsageMapRowSize));
        writeDataPageHeader(page, 1, 2, 2 * UsageMapRowSize);
    }

    const std::vector<Table>& tables_;
    const DatabaseOptions& options_;
    PageStore store_;
    std::vector<TableDef> defs_;
    std::vector<int> tdefPages_;
    std::vector<int> firstMap_;
    std::optional<UsageMaps> maps_;
    std::vector<quint32> rowCounts_;
    std::vector<TablePages> pages_;
};

}  // namespace

QByteArray buildDatabase(const std::vector<Table>& tables, const DatabaseOptions& options)
{
    return DatabaseBuilder(tables, options).build();
}

}  // namespace jet::detail
