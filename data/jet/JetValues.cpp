/*
 * Converts row values to cell bytes in two stages. encodeValue checks a value against its column
 * and gives plain bytes; for a memo these still need a 12-byte header, added by inlineLongValue
 * when the data stays in the row or by storeLongValue when it goes to other pages. The pages used
 * by storeLongValue come from the RowPages passed in, so a call adds rows to that store. Values
 * that do not fit end in a ValueError, which knows nothing of the table or row.
 */
#include "data/jet/JetValues.h"

#include "data/jet/JetEncoding.h"

#include <cmath>
#include <limits>

namespace jet::detail {

namespace {

constexpr int SingleLongValue = 4076;    // bytes that go into one long-value row
// With the 4-byte pointer in front, a full piece makes a row of 4080 bytes, exactly LargestRow.
constexpr int LongValuePiece = 4076;     // data bytes per row of a chain
// The header keeps the length in 24 bits; a longer value would spill into the kind byte.
constexpr int LongestLongValue = 0xFFFFFF;
constexpr int LongestCompressedMemo = 1024;  // characters
constexpr quint8 KindInline = 0x80;
constexpr quint8 KindSingleRow = 0x40;
constexpr quint8 KindChain = 0x00;

// ValueError does not derive from std::exception, so callers must catch it by its own type.
[[noreturn]] void reject(const QString& problem)
{
    throw ValueError{problem};
}

QString typeName(const QVariant& value)
{
    return QString::fromLatin1(value.metaType().name());
}

// Bool is left out, so true and false are refused as numbers, although QVariant could convert
// them.
bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QByteArray encodeLong(const QVariant& value)
{
    if (!isIntegerType(value.typeId()))
        reject(QStringLiteral("expected a whole number, got a value of type %1").arg(typeName(value)));
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // A quint64 above the signed range can turn negative in toLongLong: 18446744073709551615 would
    // become -1 and pass the range check below. It is therefore compared unsigned first.
    const bool unsignedTooLarge = value.typeId() == QMetaType::ULongLong
        && value.toULongLong() > quint64(std::numeric_limits<qint32>::max());
    if (!ok || unsignedTooLarge || number < std::numeric_limits<qint32>::min()
        || number > std::numeric_limits<qint32>::max())
        reject(QStringLiteral("%1 does not fit a Long Integer (-2147483648 to 2147483647)").arg(value.toString()));
    QByteArray cell;
    appendU32(cell, quint32(qint32(number)));
    return cell;
}

QByteArray encodeDouble(const QVariant& value)
{
    const int id = value.typeId();
    // Whole numbers are accepted too, but text is not, even when it holds digits.
    if (id != QMetaType::Double && id != QMetaType::Float && !isIntegerType(id))
        reject(QStringLiteral("expected a number, got a value of type %1").arg(typeName(value)));
    const double number = value.toDouble();
    if (!std::isfinite(number))
        reject(QStringLiteral("%1 is not a finite number").arg(value.toString()));
    QByteArray cell;
    appendDouble(cell, number);
    return cell;
}

QByteArray encodeDateTime(const QVariant& value)
{
    QDate date;
    QTime time(0, 0);
    // Takes the date and time as the value shows them, with no zone conversion. A plain QDate
    // keeps the midnight set above.
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        date = moment.date();
        time = moment.time();
    } else if (value.typeId() == QMetaType::QDate) {
        date = value.toDate();
    } else {
        reject(QStringLiteral("expected a date and time, got a value of type %1").arg(typeName(value)));
    }
    if (!date.isValid() || !time.isValid())
        reject(QStringLiteral("the date is not valid"));
    // Compares dates without the time, so every time on the last day is accepted.
    if (date < earliestDate().date() || date > latestDate().date())
        reject(QStringLiteral("%1 %2 lies outside 1899-12-30 to 9999-12-31")
                   .arg(date.toString(Qt::ISODate), time.toString(QStringLiteral("HH:mm:ss"))));
    QByteArray cell;
    appendDouble(cell, toOleDate(date, time));
    return cell;
}

QString textOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        reject(QStringLiteral("expected text, got a value of type %1").arg(typeName(value)));
    return value.toString();
}

QByteArray encodeTextValue(const QString& text, bool mayCompress)
{
    std::optional<QByteArray> bytes = encodeText(text, mayCompress);
    // encodeText gives no value when it cannot represent the text; the message names the case.
    if (!bytes)
        reject(QStringLiteral("text that starts with U+FEFF cannot also hold a character whose code ends in 00"));
    return *bytes;
}

QByteArray longValueHeader(int length, quint8 kind, quint32 pointer)
{
    QByteArray header;
    // The kind sits in the top byte: 10 bytes stored inline give 0x8000000A.
    appendU32(header, quint32(length) | quint32(kind) << 24);
    appendU32(header, pointer);
    appendU32(header, 0);
    return header;
}

}  // namespace

// The cell is 12 bytes longer than the data and no limit is applied here, so the caller has to see
// that the row still fits on a page.
QByteArray inlineLongValue(const QByteArray& data)
{
    return longValueHeader(int(data.size()), KindInline, 0) + data;
}

// The returned cell is 12 bytes whatever the length of the data. For 10000 bytes there are three
// pieces of 4076, 4076 and 1848 bytes; the shortest is written first with a next pointer of 0, and
// the header ends up pointing at the piece that holds the start.
QByteArray storeLongValue(const QByteArray& data, RowPages& longValuePages)
{
    const int length = int(data.size());
    if (length <= SingleLongValue)
        return longValueHeader(length, KindSingleRow, longValuePages.add(data));
    // A chain: each row starts with the pointer to the next piece. The pieces
    // are written last to first so that each one knows where its successor is.
    const int pieces = (length + LongValuePiece - 1) / LongValuePiece;
    quint32 next = 0;
    for (int i = pieces - 1; i >= 0; --i) {
        QByteArray row;
        row.reserve(4 + LongValuePiece);
        appendU32(row, next);
        row.append(data.constData() + qsizetype(i) * LongValuePiece,
                   std::min(LongValuePiece, length - i * LongValuePiece));
        next = longValuePages.add(row);
    }
    return longValueHeader(length, KindChain, next);
}

std::optional<QByteArray> encodeValue(const QVariant& value, const Column& column)
{
    // Comes before the type checks, so a null variant is NULL in a column of any type.
    if (value.isNull())
        return std::nullopt;
    switch (column.type) {
    case ColumnType::Long:
        return encodeLong(value);
    case ColumnType::Double:
        return encodeDouble(value);
    case ColumnType::DateTime:
        return encodeDateTime(value);
    case ColumnType::Text: {
        const QString text = textOf(value);
        // Counts UTF-16 units before encoding, so compression does not let a longer text in.
        if (text.size() > column.textLength)
            reject(QStringLiteral("the text has %1 characters, more than the column's %2")
                       .arg(text.size()).arg(column.textLength));
        return encodeTextValue(text, true);
    }
    case ColumnType::Memo: {
        const QString text = textOf(value);
        // Only memos of up to 1024 UTF-16 units may be compressed. The size limit is checked
        // afterwards because it applies to the encoded bytes.
        const QByteArray bytes = encodeTextValue(text, text.size() <= LongestCompressedMemo);
        if (bytes.size() > LongestLongValue)
            reject(QStringLiteral("the memo takes %1 bytes, more than the %2 a memo may take")
                       .arg(bytes.size()).arg(LongestLongValue));
        return bytes;
    }
    }
    return std::nullopt;
}

}  // namespace jet::detail
