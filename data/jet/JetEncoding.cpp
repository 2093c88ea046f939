#include "data/jet/JetEncoding.h"

#include <array>
#include <cstring>

namespace jet::detail {

void putU16(char* at, quint16 value)
{
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

void putU32(char* at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

void putDouble(char* at, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        at[i] = char((bits >> (8 * i)) & 0xFF);
}

quint16 getU16(const char* at)
{
    return quint16(quint8(at[0]) | quint8(at[1]) << 8);
}

quint32 getU32(const char* at)
{
    return quint32(getU16(at)) | quint32(getU16(at + 2)) << 16;
}

double getDouble(const char* at)
{
    const quint64 bits = quint64(getU32(at)) | quint64(getU32(at + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void appendU16(QByteArray& out, quint16 value)
{
    char bytes[2];
    putU16(bytes, value);
    out.append(bytes, 2);
}

void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    putU32(bytes, value);
    out.append(bytes, 4);
}

void appendDouble(QByteArray& out, double value)
{
    char bytes[8];
    putDouble(bytes, value);
    out.append(bytes, 8);
}

void rc4(char* data, int length, const QByteArray& key)
{
    std::array<quint8, 256> state;
    for (int i = 0; i < 256; ++i)
        state[i] = quint8(i);
    quint8 j = 0;
    for (int i = 0; i < 256; ++i) {
        j = quint8(j + state[i] + quint8(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }
    quint8 a = 0;
    quint8 b = 0;
    for (int n = 0; n < length; ++n) {
        a = quint8(a + 1);
        b = quint8(b + state[a]);
        std::swap(state[a], state[b]);
        data[n] = char(quint8(data[n]) ^ state[quint8(state[a] + state[b])]);
    }
}

static const QDate oleEpoch(1899, 12, 30);
static constexpr double msecsPerDay = 86400000.0;

double toOleDate(QDate date, QTime time)
{
    return double(oleEpoch.daysTo(date)) + time.msecsSinceStartOfDay() / msecsPerDay;
}

double toOleDate(const QDateTime& value)
{
    return toOleDate(value.date(), value.time());
}

QDateTime earliestDate()
{
    return QDateTime(oleEpoch, QTime(0, 0), Qt::UTC);
}

QDateTime latestDate()
{
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
}

QByteArray utf16le(QStringView text)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        putU16(out.data() + 2 * i, text[i].unicode());
    return out;
}

static bool everyUnitHasNonZeroLowByte(QStringView text)
{
    for (QChar unit : text) {
        if ((unit.unicode() & 0xFF) == 0)
            return false;
    }
    return true;
}

// The compressed form: FF FE, then bytes that start in one-byte mode; a zero
// byte switches between one byte per character (U+0001..U+00FF) and UTF-16LE.
static QByteArray compress(QStringView text, bool startInTwoByteMode)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    out.append("\xFF\xFE", 2);
    bool oneByteMode = true;
    if (startInTwoByteMode) {
        out.append('\0');
        oneByteMode = false;
    }
    for (QChar unit : text) {
        const quint16 code = unit.unicode();
        const bool fitsOneByte = code < 0x100;
        if (fitsOneByte != oneByteMode) {
            out.append('\0');
            oneByteMode = fitsOneByte;
        }
        if (oneByteMode)
            out.append(char(code));
        else
            appendU16(out, code);
    }
    return out;
}

std::optional<QByteArray> encodeText(QStringView text, bool mayCompress)
{
    const bool compressible = everyUnitHasNonZeroLowByte(text);
    // Plain text that starts with U+FEFF would read as the compression marker.
    if (!text.isEmpty() && text[0] == QChar(0xFEFF)) {
        if (!compressible)
            return std::nullopt;
        return compress(text, true);
    }
    QByteArray plain = utf16le(text);
    if (!mayCompress || !compressible || text.size() < 2)
        return plain;
    QByteArray compressed = compress(text, false);
    if (compressed.size() < plain.size())
        return compressed;
    return plain;
}

}  // namespace jet::detail
