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
        : m_tables(tables), m_options(options)
    {
    }

    QByteArray build()
    {
        checkOptions(m_options);
        m_defs.push_back(catalogTableDef());
        for (TableDef& def : userTableDefs(m_tables))
            m_defs.push_back(std::move(def));

        for (int page = 0; page < 2; ++page)
            m_store.allocate();
        for (size_t i = 0; i < m_defs.size(); ++i)
            m_tdefPages.push_back(m_store.allocate());
        int mapCount = 0;
        for (const TableDef& def : m_defs) {
            m_firstMap.push_back(mapCount);
            mapCount += 2 + 2 * def.longValueColumns();
        }
        m_maps.emplace(m_store, mapCount);

        writeCatalog();
        for (size_t i = 0; i < m_tables.size(); ++i)
            writeTable(i + 1, m_tables[i]);
        for (size_t i = 0; i < m_defs.size(); ++i)
            writeDefinition(i);
        writeGlobalMap();
        const QByteArray header = buildHeaderPage(m_options.created.toUTC(), m_options.password);
        std::memcpy(m_store.page(0), header.constData(), PageSize);
        return m_store.bytes();
    }

private:
    void writeCatalog()
    {
        std::vector<CatalogEntry> entries;
        for (size_t i = 0; i < m_tables.size(); ++i)
            entries.push_back({m_tables[i].name, m_tdefPages[i + 1]});
        RowPages rows(m_store, quint32(CatalogTdefPage));
        const std::vector<Cells> catalog = catalogRows(entries, m_options.created.toUTC());
        for (const Cells& cells : catalog)
            rows.add(assembleRow(m_defs[0], cells));
        m_rowCounts.push_back(quint32(catalog.size()));
        m_pages.push_back({rows.pages(), rows.pagesWithRoom(),
                          std::vector<std::pair<std::vector<int>, std::vector<int>>>(m_defs[0].longValueColumns())});
    }

    void writeTable(size_t index, const Table& table)
    {
        const TableDef& def = m_defs[index];
        RowPages rows(m_store, quint32(m_tdefPages[index]));
        std::vector<RowPages> longValues;
        for (int i = 0; i < def.longValueColumns(); ++i)
            longValues.emplace_back(m_store, LongValueOwner);

        for (size_t r = 0; r < table.rows.size(); ++r) {
            Cells cells = encodeRow(table, r);
            const int smallest = rowSize(def, cells, LongValueHeader);
            if (smallest > LargestDataRow)
                fail(QStringLiteral("table \"%1\", row %2: the row takes %3 bytes, more than the %4 a row may take")
                         .arg(table.name).arg(r + 1).arg(smallest).arg(LargestDataRow));
            placeMemos(def, cells, LargestDataRow - smallest, longValues);
            rows.add(assembleRow(def, cells));
        }
        m_rowCounts.push_back(quint32(table.rows.size()));
        TablePages pages{rows.pages(), rows.pagesWithRoom(), {}};
        for (const RowPages& lval : longValues)
            pages.longValues.push_back({lval.pages(), lval.pagesWithRoom()});
        m_pages.push_back(std::move(pages));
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
        const TablePages& pages = m_pages[index];
        int map = m_firstMap[index];
        TdefLinks links;
        links.rowCount = m_rowCounts[index];
        links.ownedPagesMap = m_maps->pointer(map);
        m_maps->fill(map++, pages.data);
        links.freeSpaceMap = m_maps->pointer(map);
        m_maps->fill(map++, pages.dataWithRoom);
        for (const auto& [owned, withRoom] : pages.longValues) {
            links.longValueMaps.push_back({m_maps->pointer(map), m_maps->pointer(map + 1)});
            m_maps->fill(map++, owned);
            m_maps->fill(map++, withRoom);
        }
        const std::optional<QByteArray> tdef = tdefPage(m_defs[index], links);
        if (!tdef)
            fail(QStringLiteral("table \"%1\": its columns and their names do not fit on a table definition page")
                     .arg(m_defs[index].name));
        std::memcpy(m_store.page(m_tdefPages[index]), tdef->constData(), PageSize);
    }

    // Page 1 marks every page past the end of the file (up to 511) as free.
    void writeGlobalMap()
    {
        std::vector<int> unused;
        for (int page = m_store.count(); page < (UsageMapRowSize - 5) * 8; ++page)
            unused.push_back(page);
        const QByteArray map = inlineUsageMap(unused);
        char* page = m_store.page(1);
        std::memcpy(page + PageSize - UsageMapRowSize, map.constData(), UsageMapRowSize);
        putU16(page + DataPageHeader, quint16(PageSize - UsageMapRowSize));
        putU16(page + DataPageHeader + 2, quint16(PageSize - 2 * UsageMapRowSize));
        writeDataPageHeader(page, 1, 2, 2 * UsageMapRowSize);
    }

    const std::vector<Table>& m_tables;
    const DatabaseOptions& m_options;
    PageStore m_store;
    std::vector<TableDef> m_defs;
    std::vector<int> m_tdefPages;
    std::vector<int> m_firstMap;
    std::optional<UsageMaps> m_maps;
    std::vector<quint32> m_rowCounts;
    std::vector<TablePages> m_pages;
};

}  // namespace

QByteArray buildDatabase(const std::vector<Table>& tables, const DatabaseOptions& options)
{
    return DatabaseBuilder(tables, options).build();
}

}  // namespace jet::detail
