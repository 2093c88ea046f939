// Byte-level building blocks of the Jet 4 file format: little-endian fields,
// the RC4 stream cipher that obscures the header, OLE dates and the two ways
// Jet 4 stores text (plain UTF-16LE or its compressed form).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace jet::detail {

void putU16(char* at, quint16 value);
void putU32(char* at, quint32 value);
void putDouble(char* at, double value);
quint16 getU16(const char* at);
quint32 getU32(const char* at);
double getDouble(const char* at);

void appendU16(QByteArray& out, quint16 value);
void appendU32(QByteArray& out, quint32 value);
void appendDouble(QByteArray& out, double value);

// Applies the RC4 keystream of `key` to `length` bytes at `data` (the same call undoes it).
void rc4(char* data, int length, const QByteArray& key);

// Days since 1899-12-30 00:00 plus the fraction of the day, of the wall-clock
// date and time the value shows (its zone is ignored).
double toOleDate(const QDateTime& value);
double toOleDate(QDate date, QTime time);
// The first and last moments a Date/Time value may hold (wall clock, in UTC).
QDateTime earliestDate();
QDateTime latestDate();

// Plain UTF-16LE bytes of `text`.
QByteArray utf16le(QStringView text);
// The bytes Jet 4 stores for `text`: the compressed form when it is allowed
// and shorter, plain UTF-16LE otherwise. No value when the text has no form a
// reader decodes back to the same characters (a leading U+FEFF followed by a
// unit whose low byte is zero).
std::optional<QByteArray> encodeText(QStringView text, bool mayCompress);

}  // namespace jet::detail
