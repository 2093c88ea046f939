// The pages of a Jet 4 file being built in memory: data pages that pack rows
// from the end downwards, and the usage maps that tell readers which pages
// belong to a table or to a memo column.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace jet::detail {

constexpr int DataPageHeader = 14;
constexpr int UsageMapRowSize = 69;
constexpr int UsageMapsPerPage = 57;
// The largest row an empty data page can hold (4096 - header - one slot).
constexpr int LargestRow = 4080;
// Owner field of long-value pages: the ASCII text "LVAL".
constexpr quint32 LongValueOwner = 0x4C41564C;

// A pointer to one row: page number in the upper 24 bits, row slot in the low 8.
inline quint32 pageRow(int page, int row)
{
    return quint32(page) << 8 | quint32(row);
}

class PageStore {
public:
    int allocate();  // appends a zero-filled page, returns its number
    char* page(int number) { return m_bytes.data() + qsizetype(number) * 4096; }
    int count() const { return int(m_bytes.size() / 4096); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Appends rows to data pages of one owner (a table's definition page, or
// LongValueOwner), starting a new page whenever the next row does not fit.
class RowPages {
public:
    RowPages(PageStore& store, quint32 owner) : m_store(store), m_owner(owner) {}

    quint32 add(const QByteArray& row);  // returns the row's pointer
    const std::vector<int>& pages() const { return m_pages; }
    std::vector<int> pagesWithRoom() const;

private:
    void startPage();

    PageStore& m_store;
    quint32 m_owner;
    std::vector<int> m_pages;
    int m_rows = 0;
    int m_top = 0;  // offset of the lowest row on the current page
};

// Fixed places for usage-map rows, allocated on consecutive pages before any
// data page; each row is filled in once the pages it lists are known.
class UsageMaps {
public:
    UsageMaps(PageStore& store, int count);

    quint32 pointer(int index) const;
    // Writes map `index` listing `pages` (may add bitmap pages to the store).
    void fill(int index, const std::vector<int>& pages);

private:
    char* row(int index);

    PageStore& m_store;
    int m_firstPage = 0;
};

// A type-0 usage map row whose bitmap starts at page 0 with the given pages set.
QByteArray inlineUsageMap(const std::vector<int>& pages);
// Writes the data-page header of a page that holds `rows` rows of the given total size.
void writeDataPageHeader(char* page, quint32 owner, int rows, int rowBytes);

}  // namespace jet::detail
