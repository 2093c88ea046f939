// Files that are not a sound Access 2000 database: each gives a DatabaseError
// that names the file, and none crashes or hangs the program.
#include "tests/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using datatest::dataSource;
using datatest::errorOf;

namespace {

const QString password = QStringLiteral("pw");
const QString countriesQuery = QStringLiteral("SELECT DISTINCT Dates.Country FROM Dates");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A holiday database with enough rows and long texts to span many pages.
QByteArray soundDatabase(const QTemporaryDir& dir)
{
    std::vector<datatest::Holiday> holidays;
    for (int i = 0; i < 400; ++i)
        holidays.push_back({QStringLiteral("Country %1").arg(i % 37), QStringLiteral("Holiday number %1").arg(i),
                            QDate(2027, 1, 1).addDays(i % 365)});
    const QString path = datatest::writeDatabase(
        dir.filePath("sound.hdx"),
        datatest::holidayTables(holidays, {"Caption"}, {{1, QString("x").repeated(9000)}, {7, "short"}}), password);
    return readAll(path);
}

// Opens `path` and runs the three start-up queries; the error, or empty.
QString openAndReadAll(const QString& path)
{
    std::vector<std::unique_ptr<data::DataSource>> sources;
    return errorOf([&] {
        for (const char* query : {"SELECT DISTINCT Dates.Country FROM Dates", "SELECT Master.* FROM Master",
                                  "SELECT Marketing.* FROM Marketing"}) {
            sources.push_back(dataSource(path, password, QString::fromUtf8(query)));
            sources.back()->Refresh();
            for (; !sources.back()->isEOF(); sources.back()->MoveNext()) {
            }
        }
    });
}

}  // namespace

TEST(DamagedFiles, FailWithAMessageNamingTheFile)
{
    QTemporaryDir dir;
    const QByteArray sound = soundDatabase(dir);
    const QByteArray access = testsupport::readSharedFixture("access/V2000_no-password.mdb");
    QByteArray jet3 = sound;
    jet3[0x14] = 0;
    QByteArray ace = sound;
    ace.replace(4, 15, "Standard ACE DB");
    QByteArray noCatalog = sound;
    noCatalog[2 * 4096] = 0x01;

    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;  // nullopt: no file at all
        const char* expectedPart;
    };
    const Case cases[] = {
        {"missing.hdx", std::nullopt, "Could not find file"},
        {"empty.hdx", QByteArray(), "not an Access database"},
        {"text.hdx", QByteArray("Public holidays\nFrance,2027-07-14\n"), "not an Access database"},
        {"header-only.hdx", sound.left(100), "truncated"},
        {"first-page.hdx", sound.left(4096), "truncated"},
        {"half-page.hdx", sound.left(sound.size() - 2048), "truncated"},
        {"cut-at-a-page.hdx", sound.left(sound.size() - 4096 * 3), "damaged"},
        {"access-cut.mdb", access.left(access.size() / 2 / 4096 * 4096), "damaged"},
        {"jet3.mdb", jet3, "not an Access 2000 database"},
        {"newer.accdb", ace, "newer Access format"},
        {"no-catalog.hdx", noCatalog, "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        if (c.bytes)
            writeAll(path, *c.bytes);
        const QString error = openAndReadAll(path);
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expectedPart))) << error.toStdString();
    }
    const QString error = openAndReadAll(dir.path());
    EXPECT_TRUE(error.contains(u"folder")) << error.toStdString();
    // A device would never end: it is refused before it is read.
    EXPECT_TRUE(openAndReadAll(QStringLiteral("/dev/zero")).contains(u"not a regular file"));
}

TEST(DamagedFiles, CorruptedAnywhereGiveAnErrorOrTheirRecordsButNeverCrashOrHang)
{
    QTemporaryDir dir;
    const QByteArray sound = soundDatabase(dir);
    const QByteArray access = testsupport::readSharedFixture("access/V2000_no-password.mdb");
    const auto flipped = [](QByteArray bytes, qsizetype at) {
        bytes[at] = char(bytes[at] ^ 0xA5);
        return bytes;
    };
    // Some bytes of a spread of pages (page header, row slots, table
    // definition fields, page end), and the file cut before each of them.
    std::vector<QByteArray> variants;
    for (const QByteArray& original : {sound, access}) {
        const qsizetype pages = original.size() / 4096;
        const qsizetype step = std::max<qsizetype>(1, pages / 12);
        for (qsizetype page = 1; page < pages; page += step) {
            for (int offset : {0, 4, 14, 16, 45, 59, 4095})
                variants.push_back(flipped(original, page * 4096 + offset));
            variants.push_back(original.left(page * 4096));
        }
    }
    // Damage that libmdb cannot survive by itself: a usage-map pointer in the
    // catalog's and in Table1's definition (it crashes), and a long-value page
    // whose row table sends it round in a circle while it reads the catalog.
    const QByteArray crashesLibmdb[] = {flipped(access, 2 * 4096 + 55), flipped(access, 29 * 4096 + 55)};
    const QByteArray loopsLibmdb = flipped(access, 34 * 4096 + 16);
    for (const QByteArray& bytes : crashesLibmdb) {
        const QString path = dir.filePath(QStringLiteral("crash.mdb"));
        writeAll(path, bytes);
        EXPECT_TRUE(openAndReadAll(path).contains(u"is damaged"));
    }
    const QString loopPath = dir.filePath(QStringLiteral("loop.mdb"));
    writeAll(loopPath, loopsLibmdb);
    EXPECT_TRUE(openAndReadAll(loopPath).contains(u"did not come to an end"));

    int failures = 0, reads = 0;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("variant-%1.hdx").arg(i));
        writeAll(path, variants[i]);
        const QString error = openAndReadAll(path);
        (error.isEmpty() ? reads : failures) += 1;
        QFile::remove(path);
    }
    EXPECT_GT(failures, 0);
    EXPECT_GT(reads, 0);
}
