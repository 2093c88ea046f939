/*
 * Decides from a file's bytes whether they are a complete Access 2000 database and whether a given
 * password opens it. checkDatabaseFile must come first: it establishes the signature, length and
 * version that storedPassword's decoding builds on, and checkPassword then compares the decoded
 * text. Every refusal is a DatabaseError.
 */
#include "data/DatabasePassword.h"

#include "data/DatabaseError.h"
#include "data/jet/JetHeader.h"

namespace data {

namespace {

constexpr int obscuredStart = 0x18;
constexpr int obscuredLength = 128;
constexpr int versionOffset = 0x14;
constexpr int jet4Version = 1;
// Page 0 (header), 1 (global usage map) and 2 (the catalog's table definition).
constexpr qsizetype minimumPages = 3;

QString quoted(const QString& path) { return QLatin1Char('\'') + path + QLatin1Char('\''); }

}  // namespace

void checkDatabaseFile(const QByteArray& bytes, const QString& path)
{
    // The length is given because the text holds NUL bytes: 4 + 15 + 1 = 20. Without it the array
    // would end at the first byte.
    static const QByteArray jetSignature("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    static const QByteArray aceSignature("\x00\x01\x00\x00Standard ACE DB\x00", 20);
    if (bytes.startsWith(aceSignature))
        fail(QStringLiteral("The database %1 is in a newer Access format (.accdb); only Access 2000 "
                            "databases can be read.").arg(quoted(path)));
    if (!bytes.startsWith(jetSignature))
        fail(QStringLiteral("Unrecognized database format %1: the file is not an Access database.")
                 .arg(quoted(path)));
    // Needs 24 + 128 = 152 bytes. The signature covers only offsets 0 to 19, so this must precede
    // the read at offset 20 below.
    if (bytes.size() < obscuredStart + obscuredLength)
        fail(QStringLiteral("The database %1 is damaged: the file is truncated (%2 bytes).")
                 .arg(quoted(path))
                 .arg(bytes.size()));
    if (static_cast<unsigned char>(bytes[versionOffset]) != jet4Version)
        fail(QStringLiteral("Unrecognized database format %1: the file is not an Access 2000 "
                            "database (its format version is %2).")
                 .arg(quoted(path))
                 .arg(static_cast<unsigned char>(bytes[versionOffset])));
    // The three-page minimum also keeps the read of page 2's first byte below within the data.
    if (bytes.size() % JetPageSize != 0 || bytes.size() < minimumPages * JetPageSize)
        fail(QStringLiteral("The database %1 is damaged: the file is truncated (%2 bytes, not a "
                            "whole number of pages).")
                 .arg(quoted(path))
                 .arg(bytes.size()));
    if (bytes[2 * JetPageSize] != 0x02)
        fail(QStringLiteral("The database %1 is damaged: its catalog is missing.").arg(quoted(path)));
}

QString storedPassword(const QByteArray& bytes) { return jet::decodeDatabasePassword(bytes); }

void checkPassword(const QString& stored, const QString& password)
{
    // A database without a stored password accepts whatever is given; otherwise the match is
    // exact, so "abc" refuses "ABC".
    if (!stored.isEmpty() && stored != password)
        fail(QStringLiteral("Not a valid password."));
}

}  // namespace data
