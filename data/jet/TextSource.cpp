/*
 * Reads a folder of CSV files into tables, one per file. readTextSource lists the files, and
 * readTable decodes one, takes column names and types from its first record and converts the later
 * records field by field against those columns. The first problem anywhere stops the whole read
 * with a SourceError, in most cases giving the file and line. Several checks made again when the
 * database is written are made here first, while the line is still known.
 */
#include "data/jet/TextSource.h"

#include "data/jet/CsvReader.h"
#include "data/jet/JetEncoding.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <cmath>

namespace jet {

using namespace detail;

namespace {

// Gives "file:line: problem"; lines count from 1.
[[noreturn]] void fail(const QString& file, int line, const QString& problem)
{
    throw SourceError(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(problem).toStdString());
}

QString decodeUtf8(const QString& file, const QByteArray& bytes)
{
    // By default the decoder drops a leading byte order mark; this flag keeps it as U+FEFF, which
    // is then removed by hand.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    // The conversion happens on assignment to a QString, so hasError() has a meaning only after
    // this line.
    QString text = decoder.decode(bytes);
    if (!decoder.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    // Decodes again line by line just to find where the error is. Splitting the bytes at '\n'
    // cannot cut a valid character, since UTF-8 uses that byte for nothing else. Stateless
    // decoding also reports a sequence that breaks off at the end of a line.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringDecoder lineDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = lineDecoder.decode(lines[i]);
        if (lineDecoder.hasError())
            fail(file, int(i + 1), QStringLiteral("the text is not valid UTF-8"));
    }
    // Used when no single line shows the error, so the failure is still reported.
    fail(file, 1, QStringLiteral("the text is not valid UTF-8"));
}

Column parseColumn(const QString& file, int line, const QString& field)
{
    // The last colon separates the type, so a name may contain colons itself: "Ratio 1:2:Double"
    // is a Double column called "Ratio 1:2".
    const qsizetype colon = field.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        fail(file, line, QStringLiteral("column \"%1\" has no type (write Name:Type)").arg(field));
    Column column;
    column.name = field.left(colon).trimmed();
    const QString type = field.mid(colon + 1).trimmed();
    if (const QString problem = nameProblem(column.name); !problem.isEmpty())
        fail(file, line, QStringLiteral("column \"%1\": %2").arg(column.name, problem));
    // Type names are case-sensitive. At most three digits match, so toInt cannot overflow:
    // Text(300) reaches the range check, while Text(1000) is reported as an unknown type.
    static const QRegularExpression textType(QStringLiteral("^Text\\((\\d{1,3})\\)$"));
    if (const QRegularExpressionMatch match = textType.match(type); match.hasMatch()) {
        column.type = ColumnType::Text;
        column.textLength = match.captured(1).toInt();
        if (column.textLength < 1 || column.textLength > 255)
            fail(file, line, QStringLiteral("column \"%1\": a text column holds 1 to 255 characters, not %2")
                                 .arg(column.name).arg(column.textLength));
    } else if (type == QLatin1String("Memo")) {
        column.type = ColumnType::Memo;
    } else if (type == QLatin1String("Long")) {
        column.type = ColumnType::Long;
    } else if (type == QLatin1String("Double")) {
        column.type = ColumnType::Double;
    } else if (type == QLatin1String("DateTime")) {
        column.type = ColumnType::DateTime;
    } else {
        fail(file, line, QStringLiteral("column \"%1\" has the unknown type \"%2\" "
                                        "(known: Text(n), Memo, Long, Double, DateTime)")
                             .arg(column.name, type));
    }
    return column;
}

std::vector<Column> parseHeader(const QString& file, const CsvRecord& header)
{
    std::vector<Column> columns;
    QSet<QString> names;
    for (const QString& field : header.fields) {
        Column column = parseColumn(file, header.line, field);
        // userTableDef refuses the same duplicates, also ignoring case, but cannot tell the line.
        if (names.contains(column.name.toCaseFolded()))
            fail(file, header.line, QStringLiteral("the column \"%1\" is named twice").arg(column.name));
        names.insert(column.name.toCaseFolded());
        columns.push_back(column);
    }
    return columns;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    // Takes full-width fields only, so "2024-1-5" is refused. The time is optional as a whole;
    // hours and minutes without seconds do not match.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?: (\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time = match.captured(4).isEmpty()
        ? QTime(0, 0)
        : QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // The pattern checks digits, not the calendar: 2023-02-30 and 24:00:00 match it and are
    // refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);  // UTC: no local-time gaps shift the wall clock
}

// The value of one field, or a problem description.
QVariant parseValue(const QString& text, bool quoted, const Column& column, QString& problem)
{
    const bool isText = column.type == ColumnType::Text || column.type == ColumnType::Memo;
    // An empty field is NULL, except that a quoted one in a Text or Memo column is an empty
    // string. In number and date columns quotes make no difference.
    if (text.isEmpty() && (!quoted || !isText))
        return QVariant();
    switch (column.type) {
    case ColumnType::Text:
        // The text is returned even when it is too long, so the caller must look at the problem
        // before using the value.
        if (text.size() > column.textLength)
            problem = QStringLiteral("column \"%1\": the text has %2 characters, more than its %3")
                          .arg(column.name).arg(text.size()).arg(column.textLength);
        return text;
    case ColumnType::Memo:
        return text;
    case ColumnType::Long: {
        bool ok = false;
        // With base 10 given, a prefix such as 0x is refused and leading zeros do not mean octal.
        const int number = text.toInt(&ok, 10);
        if (!ok)
            problem = QStringLiteral("column \"%1\": \"%2\" is not a whole number from -2147483648 to 2147483647")
                          .arg(column.name, text);
        return number;
    }
    case ColumnType::Double: {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            problem = QStringLiteral("column \"%1\": \"%2\" is not a number (use a decimal point)")
                          .arg(column.name, text);
        return number;
    }
    case ColumnType::DateTime: {
        const std::optional<QDateTime> moment = parseDateTime(text);
        if (!moment)
            problem = QStringLiteral("column \"%1\": \"%2\" is not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS)")
                          .arg(column.name, text);
        else if (moment->date() < earliestDate().date())
            problem = QStringLiteral("column \"%1\": %2 lies before 1899-12-30").arg(column.name, text);
        return moment ? QVariant(*moment) : QVariant();
    }
    }
    return QVariant();
}

Table readTable(const QString& file, const QString& name)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw SourceError(QStringLiteral("%1: cannot read the file: %2").arg(file, input.errorString()).toStdString());
    CsvReader reader(decodeUtf8(file, input.readAll()));
    Table table;
    table.name = name;
    if (const QString problem = nameProblem(name); !problem.isEmpty())
        fail(file, 1, QStringLiteral("table \"%1\": %2").arg(name, problem));
    try {
        CsvRecord record;
        // The first record is the header. A file with nothing after it gives a table without rows.
        if (!reader.next(record))
            fail(file, 1, QStringLiteral("the header line with the columns is missing"));
        table.columns = parseHeader(file, record);
        while (reader.next(record)) {
            // Checked before the loop below, which indexes the fields by column number.
            if (record.fields.size() != qsizetype(table.columns.size()))
                fail(file, record.line, QStringLiteral("expected %1 fields, found %2")
                                            .arg(table.columns.size()).arg(record.fields.size()));
            Row row;
            row.reserve(table.columns.size());
            for (size_t c = 0; c < table.columns.size(); ++c) {
                QString problem;
                // A fresh problem string per field, so a non-empty one belongs to this column.
                row.push_back(parseValue(record.fields[c], record.quoted[c], table.columns[c], problem));
                if (!problem.isEmpty())
                    fail(file, record.line, problem);
            }
            table.rows.push_back(std::move(row));
        }
    } catch (const CsvError& error) {
        // CsvError carries a line and a problem but not the file, which is added here.
        fail(file, error.line, error.problem);
    }
    return table;
}

}  // namespace

std::vector<Table> readTextSource(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw SourceError(QStringLiteral("%1: no such folder").arg(folder).toStdString());
    // Sorting by name makes the order of the tables independent of the file system.
    const QStringList files = dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw SourceError(QStringLiteral("%1: the folder holds no .csv files").arg(folder).toStdString());
    std::vector<Table> tables;
    // The file name without its last four characters is the table name: "Orders.csv" becomes
    // "Orders".
    for (const QString& file : files)
        tables.push_back(readTable(dir.filePath(file), file.chopped(4)));
    return tables;
}

}  // namespace jet
