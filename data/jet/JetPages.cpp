/*
 * Lays out pages in one growing byte buffer, where a page's number is simply its place in that
 * buffer. RowPages::add packs rows and hands back a pointer made of page and slot, while it
 * gathers the pages it used in the ascending order that UsageMaps::fill relies on.
 * PageStore::allocate may move the whole buffer, so a char* obtained from page() or row() has to
 * be fetched again after any allocation.
 */
#include "data/jet/JetPages.h"

#include "data/jet/JetEncoding.h"
#include "data/jet/JetHeader.h"
#include "data/jet/JetWriter.h"

#include <algorithm>
#include <cstring>

namespace jet::detail {

namespace {

constexpr int MaxRowsPerPage = 255;  // a row pointer has 8 bits for the row
// (69 - 5) * 8 = 512 pages: the row spends one byte on its type and four on the start page, and
// the rest is bitmap.
constexpr int InlineMapPages = (UsageMapRowSize - 5) * 8;
constexpr int BitmapPageBits = (PageSize - 4) * 8;
// A type byte and 17 entries of four bytes fill the 69-byte row exactly.
constexpr int BitmapPageEntries = 17;

// Bits count from the lowest upwards: bit 10 is 0x04 in byte 1.
void setBit(char* bitmap, int bit)
{
    bitmap[bit / 8] = char(bitmap[bit / 8] | (1 << (bit % 8)));
}

}  // namespace

int PageStore::allocate()
{
    const int number = count();
    m_bytes.append(PageSize, '\0');
    return number;
}

// Bytes 2-3 hold the gap between slots and rows: three rows of 100 bytes in total leave 4096 - 14
// - 6 - 100 = 3976. The slots themselves are not touched, so the header can be rewritten after
// each added row.
void writeDataPageHeader(char* page, quint32 owner, int rows, int rowBytes)
{
    page[0] = 0x01;
    page[1] = 0x01;
    putU16(page + 2, quint16(PageSize - DataPageHeader - 2 * rows - rowBytes));
    putU32(page + 4, owner);
    putU32(page + 8, 0);
    putU16(page + 12, quint16(rows));
}

void RowPages::startPage()
{
    m_pages.push_back(m_store.allocate());
    m_rows = 0;
    m_top = PageSize;
    writeDataPageHeader(m_store.page(m_pages.back()), m_owner, 0, 0);
}

quint32 RowPages::add(const QByteArray& row)
{
    if (row.size() > LargestRow)
        throw WriteError(QStringLiteral("internal error: a row of %1 bytes does not fit on a page")
                             .arg(row.size()).toStdString());
    // Counts the new row's own slot too. On an empty page this is 16, which is just where a row of
    // 4080 bytes begins.
    const int slotsEnd = DataPageHeader + 2 * (m_rows + 1);
    if (m_pages.empty() || m_rows == MaxRowsPerPage || m_top - int(row.size()) < slotsEnd)
        startPage();
    char* page = m_store.page(m_pages.back());
    m_top -= int(row.size());
    std::memcpy(page + m_top, row.constData(), row.size());
    putU16(page + DataPageHeader + 2 * m_rows, quint16(m_top));
    ++m_rows;
    writeDataPageHeader(page, m_owner, m_rows, PageSize - m_top);
    return pageRow(m_pages.back(), m_rows - 1);
}

std::vector<int> RowPages::pagesWithRoom() const
{
    // Earlier pages are not reported, because add() does not go back to them.
    if (m_pages.empty() || m_rows == MaxRowsPerPage)
        return {};
    return {m_pages.back()};
}

UsageMaps::UsageMaps(PageStore& store, int count) : m_store(store)
{
    // Rounds up: 60 maps take two pages with 57 and 3 rows, and index 58 is then slot 1 of the
    // second page.
    const int pages = (count + UsageMapsPerPage - 1) / UsageMapsPerPage;
    for (int p = 0; p < pages; ++p) {
        const int number = m_store.allocate();
        if (p == 0)
            m_firstPage = number;
        const int rows = std::min(UsageMapsPerPage, count - p * UsageMapsPerPage);
        char* page = m_store.page(number);
        for (int r = 0; r < rows; ++r)
            putU16(page + DataPageHeader + 2 * r, quint16(PageSize - UsageMapRowSize * (r + 1)));
        writeDataPageHeader(page, 0, rows, rows * UsageMapRowSize);
    }
}

quint32 UsageMaps::pointer(int index) const
{
    return pageRow(m_firstPage + index / UsageMapsPerPage, index % UsageMapsPerPage);
}

char* UsageMaps::row(int index)
{
    char* page = m_store.page(m_firstPage + index / UsageMapsPerPage);
    return page + PageSize - UsageMapRowSize * (index % UsageMapsPerPage + 1);
}

QByteArray inlineUsageMap(const std::vector<int>& pages)
{
    QByteArray map(UsageMapRowSize, '\0');
    for (int page : pages) {
        if (page < InlineMapPages)
            setBit(map.data() + 5, page);
    }
    return map;
}

void UsageMaps::fill(int index, const std::vector<int>& pages)
{
    // The last page is read as the highest one, so the list must be ascending.
    if (pages.empty() || pages.back() < InlineMapPages) {
        std::memcpy(row(index), inlineUsageMap(pages).constData(), UsageMapRowSize);
        return;
    }
    const int first = *std::min_element(pages.begin(), pages.end());
    const int last = *std::max_element(pages.begin(), pages.end());
    if (last - first < InlineMapPages) {
        char* map = row(index);
        map[0] = 0x00;
        putU32(map + 1, quint32(first));
        for (int page : pages)
            setBit(map + 5, page - first);
        return;
    }
    // Type 1: the row lists bitmap pages, entry k covering pages k * BitmapPageBits onwards.
    std::vector<int> bitmapPages(BitmapPageEntries, 0);
    for (int page : pages) {
        const int entry = page / BitmapPageBits;
        if (entry >= BitmapPageEntries)
            throw WriteError("the database is larger than an Access file can be");
        // Zero can mark a missing bitmap page, since the constructor has already taken at least
        // one page before any map can be filled.
        if (bitmapPages[entry] == 0) {
            bitmapPages[entry] = m_store.allocate();
            char* bitmap = m_store.page(bitmapPages[entry]);
            bitmap[0] = 0x05;
            bitmap[1] = 0x01;
        }
        // Page 40000 falls in entry 1 as bit 40000 - 32736 = 7264.
        setBit(m_store.page(bitmapPages[entry]) + 4, page % BitmapPageBits);
    }
    // Fetched after the loop, as allocating bitmap pages may have moved the buffer.
    char* map = row(index);
    map[0] = 0x01;
    for (int entry = 0; entry < BitmapPageEntries; ++entry)
        putU32(map + 1 + 4 * entry, quint32(bitmapPages[entry]));
}

}  // namespace jet::detail
