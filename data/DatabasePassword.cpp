#include "data/DatabasePassword.h"

#include "data/DataSource.h"

#include <array>
#include <cmath>
#include <cstring>

namespace data {

namespace {

constexpr int obscuredStart = 0x18;
constexpr int obscuredLength = 128;
constexpr int passwordOffset = 0x42;
constexpr int passwordBytes = 40;
constexpr int creationDateOffset = 0x72;
constexpr int versionOffset = 0x14;
constexpr int jet4Version = 1;
// Page 0 (header), 1 (global usage map) and 2 (the catalog's table definition).
constexpr qsizetype minimumPages = 3;

QString quoted(const QString& path) { return QLatin1Char('\'') + path + QLatin1Char('\''); }

[[noreturn]] void fail(const QString& message) { throw DatabaseError(message.toStdString()); }

// RC4 keystream XORed over `data`; the header's obscured range uses a fixed key.
void rc4(const std::array<unsigned char, 4>& key, unsigned char* data, int length)
{
    std::array<unsigned char, 256> s;
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

QByteArray clearHeader(const QByteArray& bytes)
{
    QByteArray header = bytes.left(obscuredStart + obscuredLength);
    rc4({0xC7, 0xDA, 0x39, 0x6B}, reinterpret_cast<unsigned char*>(header.data()) + obscuredStart,
        obscuredLength);
    return header;
}

}  // namespace

void checkDatabaseFile(const QByteArray& bytes, const QString& path)
{
    static const QByteArray jetSignature("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    static const QByteArray aceSignature("\x00\x01\x00\x00Standard ACE DB\x00", 20);
    if (bytes.startsWith(aceSignature))
        fail(QStringLiteral("The database %1 is in a newer Access format (.accdb); only Access 2000 "
                            "databases can be read.").arg(quoted(path)));
    if (!bytes.startsWith(jetSignature))
        fail(QStringLiteral("Unrecognized database format %1: the file is not an Access database.")
                 .arg(quoted(path)));
    if (bytes.size() < obscuredStart + obscuredLength)
        fail(QStringLiteral("The database %1 is damaged: the file is truncated (%2 bytes).")
                 .arg(quoted(path))
                 .arg(bytes.size()));
    if (static_cast<unsigned char>(bytes[versionOffset]) != jet4Version)
        fail(QStringLiteral("Unrecognized database format %1: the file is not an Access 2000 "
                            "database (its format version is %2).")
                 .arg(quoted(path))
                 .arg(static_cast<unsigned char>(bytes[versionOffset])));
    if (bytes.size() % JetPageSize != 0 || bytes.size() < minimumPages * JetPageSize)
        fail(QStringLiteral("The database %1 is damaged: the file is truncated (%2 bytes, not a "
                            "whole number of pages).")
                 .arg(quoted(path))
                 .arg(bytes.size()));
    if (bytes[2 * JetPageSize] != 0x02)
        fail(QStringLiteral("The database %1 is damaged: its catalog is missing.").arg(quoted(path)));
}

QString storedPassword(const QByteArray& bytes)
{
    if (bytes.size() < obscuredStart + obscuredLength)
        return {};
    const QByteArray header = clearHeader(bytes);
    double created = 0;
    std::memcpy(&created, header.constData() + creationDateOffset, sizeof created);
    const double whole = std::isfinite(created) ? std::trunc(created) : 0;
    const auto mask = static_cast<quint32>(static_cast<qint32>(
        whole > INT32_MAX || whole < INT32_MIN ? 0 : whole));
    QString password;
    for (int i = 0; i + 1 < passwordBytes; i += 2) {
        const auto maskByte = [&](int k) { return static_cast<unsigned char>(mask >> (8 * (k % 4))); };
        const unsigned char low = header[passwordOffset + i] ^ maskByte(i);
        const unsigned char high = header[passwordOffset + i + 1] ^ maskByte(i + 1);
        const char16_t unit = static_cast<char16_t>(low | high << 8);
        if (unit == 0)
            break;
        password.append(QChar(unit));
    }
    return password;
}

void checkPassword(const QString& stored, const QString& password)
{
    if (!stored.isEmpty() && stored != password)
        fail(QStringLiteral("Not a valid password."));
}

}  // namespace data
