// The read-only registry: what it reads from a REGEDIT4 file, and how it
// answers the open, query and close calls.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/registry/Registry.h"

using namespace platform::registry;

namespace {

// Shared by most tests below, with nearly every entry standing for one rule of the format, so a
// changed line here also changes expected values further down. The entries after "Broken" matter
// too: the last section is read back to show that bad lines and skipped sections do not end the
// parsing.
const QByteArray SampleFile =
    "REGEDIT4\r\n"
    "\r\n"
    "; a comment line\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Example\\Tool]\r\n"
    "@=\"the default\"\r\n"
    "\"Text\"=\"C:\\\\Program Files\\\\Tool \\\"quoted\\\"\"\r\n"
    "\"Empty\"=\"\"\r\n"
    "\"Answer\"=dword:0000002a\r\n"
    "\"Binary\"=hex:01,ff,7E\r\n"
    "\"Expand\"=hex(2):25,00\r\n"
    "\"Multi\"=hex(7):61,00,\\\r\n"
    "  62,00,\\\r\n"
    "  00\r\n"
    "\"NoBytes\"=hex(1):\r\n"
    "\"Commented\"=dword:00000001 ; after the value\r\n"
    "\"Twice\"=\"first\"\r\n"
    "\"twice\"=\"second\"\r\n"
    "\"Gone\"=\"here\"\r\n"
    "\"Gone\"=-\r\n"
    "\"Umlaut\"=\"Z\xc3\xbcrich\"\r\n"
    "\"Broken\"=dword:xyz\r\n"
    "\r\n"
    "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Deleted]\r\n"
    "\"Skipped\"=\"value\"\r\n"
    "\r\n"
    "[HKEY_NOWHERE\\Key]\r\n"
    "\"Skipped\"=\"value\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
    "\"Text\"=\"user\"\r\n";

// The defaults are what a caller sees when the key could not be opened: the error in result,
// REG_NONE and no data.
struct Read {
    LONG result = ERROR_SUCCESS;
    DWORD type = REG_NONE;
    QByteArray data;
};

// Runs a whole open, query and close cycle, so result may come from either the open or the query.
// A test that expects ERROR_FILE_NOT_FOUND therefore does not learn from it whether the key or the
// value was missing.
Read query(Registry& registry, HKEY root, const QString& key, const QString& value, DWORD room = 1024)
{
    Read read;
    HKEY opened = 0;
    read.result = registry.RegOpenKeyEx(root, key, 0, KEY_READ, &opened);
    if (read.result != ERROR_SUCCESS)
        return read;
    QByteArray buffer(room, '\0');
    // Goes in as the room in the buffer and comes back as the length of the value, which is why
    // the buffer is cut to it afterwards.
    DWORD size = room;
    read.result = registry.RegQueryValueEx(opened, value, &read.type, buffer.data(), &size);
    read.data = buffer.left(size);
    EXPECT_EQ(registry.RegCloseKey(opened), ERROR_SUCCESS);
    return read;
}

// Takes ints so that values such as 0xff can be listed without a cast, and appends one at a time
// so that zero bytes are kept.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

}  // namespace

TEST(Registry, ReadsEveryKindOfValueOfTheExportFormat)
{
    Registry registry(parseRegFile(SampleFile));
    const QString tool = QStringLiteral("SOFTWARE\\Example\\Tool");
    struct Case {
        const char* value;
        DWORD type;
        QByteArray data;
    };
    // The lengths are given so that the closing NUL, which belongs to a string's data, is compared
    // too: "the default" has 11 characters and 12 bytes. An empty name asks for the "@" value. The
    // dword 2a is stored lowest byte first, and the three lines of "Multi" join into 61 00 62 00
    // 00. "Empty" holds a single NUL, whereas "NoBytes" has the same type and no bytes at all.
    // "TWICE" finds the later of two entries whose names differ only in case.
    const Case cases[] = {
        {"", REG_SZ, QByteArray("the default", 12)},
        {"Text", REG_SZ, QByteArray("C:\\Program Files\\Tool \"quoted\"", 31)},
        {"Empty", REG_SZ, QByteArray(1, '\0')},
        {"Answer", REG_DWORD, bytes({0x2a, 0, 0, 0})},
        {"Binary", REG_BINARY, bytes({0x01, 0xff, 0x7e})},
        {"Expand", REG_EXPAND_SZ, bytes({0x25, 0})},
        {"Multi", REG_MULTI_SZ, bytes({0x61, 0, 0x62, 0, 0})},
        {"NoBytes", REG_SZ, QByteArray()},
        {"Commented", REG_DWORD, bytes({1, 0, 0, 0})},
        {"TWICE", REG_SZ, QByteArray("second", 7)},
        {"Umlaut", REG_SZ, QByteArray("Z\xc3\xbcrich", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Read read = query(registry, HKEY_LOCAL_MACHINE, tool, QLatin1String(c.value));
        // Stops the test at the first value that cannot be read, since its type and data would
        // mean nothing; the trace names the value.
        ASSERT_EQ(read.result, ERROR_SUCCESS);
        EXPECT_EQ(read.type, c.type);
        EXPECT_EQ(read.data, c.data);
    }
    EXPECT_EQ(query(registry, HKEY_CURRENT_USER, QStringLiteral("software\\other"), QStringLiteral("text")).data,
              QByteArray("user", 5));
}

TEST(Registry, SkipsWhatItCannotReadAndWhatIsDeleted)
{
    Registry registry(parseRegFile(SampleFile));
    const QString tool = QStringLiteral("SOFTWARE\\Example\\Tool");
    // The key of these two exists, so the error comes from the query: "Gone" is set and then
    // removed by the "=-" line, and "Broken" has no valid hex digits.
    for (const char* value : {"Gone", "Broken"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(query(registry, HKEY_LOCAL_MACHINE, tool, QLatin1String(value)).result, ERROR_FILE_NOT_FOUND);
    }
    // A section with a minus before its name creates no key, and the value line below it is
    // dropped with it.
    EXPECT_EQ(query(registry, HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Deleted"), QStringLiteral("Skipped")).result,
              ERROR_FILE_NOT_FOUND);
}

TEST(Registry, ReadsNothingWithoutTheHeaderLine)
{
    // Replaces in a copy, because replace() changes the array it is called on and SampleFile is
    // shared. One different digit in the first line is enough for the whole file to count for
    // nothing.
    Registry registry(parseRegFile(QByteArray(SampleFile).replace("REGEDIT4", "REGEDIT5")));
    EXPECT_EQ(query(registry, HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Example\\Tool"), QStringLiteral("Text")).result,
              ERROR_FILE_NOT_FOUND);
}

TEST(Registry, AMissingFileIsARegistryWithoutKeys)
{
    QTemporaryDir dir;
    Registry registry = Registry::fromFile(dir.filePath(QStringLiteral("none.reg")));
    HKEY key = 0;
    EXPECT_EQ(registry.RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE"), 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, 0u);
}

TEST(Registry, ReadsAFileFromDisk)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("registry.reg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SampleFile);
    // Closing writes out what QFile still buffers; without it the registry could read an
    // incomplete file.
    file.close();
    Registry registry = Registry::fromFile(file.fileName());
    // Checking the type is enough here, as a failed open would leave it at REG_NONE.
    EXPECT_EQ(query(registry, HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Example\\Tool"), QStringLiteral("Answer")).type,
              REG_DWORD);
}

TEST(Registry, OpensKeysForReadingOnly)
{
    Registry registry(parseRegFile(SampleFile));
    struct Case {
        const char* what;
        HKEY root;
        const char* key;
        REGSAM access;
        LONG expected;
    };
    // The key is looked up before the rights are judged: 0x2003F is denied on a key that exists
    // but gives "not found" on a missing one. "SOFTWARE\\Example" has no section of its own and
    // exists only as the parent of a named key. An empty path opens the root itself, even
    // HKEY_USERS, for which the sample has no section. Doubled separators are not merged into one.
    const Case cases[] = {
        {"read", HKEY_LOCAL_MACHINE, "SOFTWARE\\Example\\Tool", KEY_READ, ERROR_SUCCESS},
        {"query only", HKEY_LOCAL_MACHINE, "SOFTWARE\\Example\\Tool", KEY_QUERY_VALUE, ERROR_SUCCESS},
        {"read, 64-bit view", HKEY_LOCAL_MACHINE, "SOFTWARE\\Example\\Tool", KEY_READ | KEY_WOW64_64KEY, ERROR_SUCCESS},
        {"read with set, create and link rights", HKEY_LOCAL_MACHINE, "SOFTWARE\\Example\\Tool", 0x2003F,
         ERROR_ACCESS_DENIED},
        {"set value", HKEY_LOCAL_MACHINE, "SOFTWARE\\Example\\Tool", KEY_SET_VALUE, ERROR_ACCESS_DENIED},
        {"write", HKEY_LOCAL_MACHINE, "SOFTWARE\\Example\\Tool", KEY_WRITE, ERROR_ACCESS_DENIED},
        {"names in any case", HKEY_LOCAL_MACHINE, "software\\EXAMPLE\\tool", KEY_READ, ERROR_SUCCESS},
        {"a key above a named key", HKEY_LOCAL_MACHINE, "SOFTWARE\\Example", KEY_READ, ERROR_SUCCESS},
        {"the root itself", HKEY_USERS, "", KEY_READ, ERROR_SUCCESS},
        {"a missing key", HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", KEY_READ, ERROR_FILE_NOT_FOUND},
        {"a missing key with write rights", HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", 0x2003F, ERROR_FILE_NOT_FOUND},
        {"a key under another root", HKEY_CURRENT_USER, "SOFTWARE\\Example\\Tool", KEY_READ, ERROR_FILE_NOT_FOUND},
        {"an empty name between separators", HKEY_LOCAL_MACHINE, "SOFTWARE\\\\Example", KEY_READ,
         ERROR_FILE_NOT_FOUND},
        {"no such handle", 0x1234, "SOFTWARE", KEY_READ, ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as a value other than zero, so the check below proves that a failed open sets the
        // handle to zero and does not merely leave it alone.
        HKEY key = 0xdead;
        EXPECT_EQ(registry.RegOpenKeyEx(c.root, QLatin1String(c.key), 0, c.access, &key), c.expected);
        EXPECT_EQ(key != 0, c.expected == ERROR_SUCCESS);
        // The result is ignored on purpose: after a failed open the handle is zero, and closing
        // that gives ERROR_INVALID_HANDLE.
        registry.RegCloseKey(key);
    }
}

TEST(Registry, OpensASubKeyOfAnOpenKey)
{
    Registry registry(parseRegFile(SampleFile));
    HKEY software = 0;
    HKEY tool = 0;
    ASSERT_EQ(registry.RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE"), 0, KEY_READ, &software), ERROR_SUCCESS);
    // The path is taken relative to the handle passed in, so an opened key serves as a root just
    // like the predefined ones.
    ASSERT_EQ(registry.RegOpenKeyEx(software, QStringLiteral("Example\\Tool"), 0, KEY_READ, &tool), ERROR_SUCCESS);
    DWORD type = 0;
    // Data and size may both be null when only the type is wanted.
    EXPECT_EQ(registry.RegQueryValueEx(tool, QStringLiteral("Answer"), &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
}

TEST(Registry, QueryGivesTheSizeInBytesAndRefusesASmallBuffer)
{
    Registry registry(parseRegFile(SampleFile));
    HKEY key = 0;
    ASSERT_EQ(registry.RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Example\\Tool"), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer the call succeeds and just reports the size, so a caller can ask first and
    // allocate afterwards.
    EXPECT_EQ(registry.RegQueryValueEx(key, QStringLiteral("Umlaut"), &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u) << "Zürich is 7 bytes in UTF-8, and the NUL";

    // One byte short of the 8 needed, with room for the text but not for its NUL. The filler shows
    // whether anything was written.
    QByteArray small(7, 'x');
    size = 7;
    EXPECT_EQ(registry.RegQueryValueEx(key, QStringLiteral("Umlaut"), &type, small.data(), &size), ERROR_MORE_DATA);
    // The size needed is reported along with the error, so it has to be set again before the next
    // call.
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(small, QByteArray(7, 'x')) << "nothing is copied into a buffer that is too small";

    QByteArray exact(8, 'x');
    size = 8;
    EXPECT_EQ(registry.RegQueryValueEx(key, QStringLiteral("Umlaut"), &type, exact.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(exact, QByteArray("Z\xc3\xbcrich", 8));

    EXPECT_EQ(registry.RegQueryValueEx(key, QStringLiteral("Missing"), &type, exact.data(), &size), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, AClosedKeyCanNoLongerBeRead)
{
    Registry registry(parseRegFile(SampleFile));
    HKEY key = 0;
    ASSERT_EQ(registry.RegOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Example\\Tool"), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(registry.RegCloseKey(key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(registry.RegQueryValueEx(key, QStringLiteral("Text"), nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    // A closed handle stays invalid, so closing it twice is an error, as is closing zero. A
    // predefined root can be closed although no call opened it.
    EXPECT_EQ(registry.RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(registry.RegCloseKey(0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(registry.RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}
