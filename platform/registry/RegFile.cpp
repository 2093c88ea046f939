#include "platform/registry/RegFile.h"

#include <QStringList>
#include <QtEndian>
#include <optional>

namespace platform::registry {

namespace {

struct Root {
    HKEY key;
    const char* name;
};

constexpr Root Roots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},   {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}, {HKEY_USERS, "HKEY_USERS"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"},
};

// Joins lines continued with a trailing backslash; comment lines never continue.
QStringList logicalLines(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines;
    QString pending;
    bool continuing = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = continuing ? line.trimmed() : line;
        const QString trimmed = line.trimmed();
        continuing = !trimmed.startsWith(QLatin1Char(';')) && trimmed.endsWith(QLatin1Char('\\'));
        if (continuing) {
            pending += trimmed.chopped(1);
            continue;
        }
        lines << pending + line;
        pending.clear();
    }
    if (!pending.isEmpty())
        lines << pending;
    return lines;
}

// A quoted text starting at `pos` (on the opening quote); moves `pos` past the
// closing quote. Only \\ and \" are escapes; any other backslash stays as it is.
std::optional<QString> quoted(const QString& line, qsizetype& pos)
{
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        const bool escape = c == QLatin1Char('\\') && pos + 1 < line.size() &&
                            (line[pos + 1] == QLatin1Char('\\') || line[pos + 1] == QLatin1Char('"'));
        if (escape)
            ++pos;
        out += line[pos];
    }
    return std::nullopt;  // no closing quote
}

// What may follow a value: nothing, or a comment.
bool onlyCommentLeft(QStringView rest)
{
    rest = rest.trimmed();
    return rest.isEmpty() || rest.startsWith(QLatin1Char(';'));
}

QStringView withoutComment(QStringView text)
{
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    return (semicolon < 0 ? text : text.first(semicolon)).trimmed();
}

std::optional<QByteArray> hexBytes(QStringView list)
{
    QByteArray bytes;
    if (list.isEmpty())
        return bytes;
    for (QStringView item : list.split(QLatin1Char(','))) {
        item = item.trimmed();
        bool ok = false;
        const uint byte = item.toUInt(&ok, 16);
        if (!ok || item.size() > 2)
            return std::nullopt;
        bytes.append(char(byte));
    }
    return bytes;
}

std::optional<Value> dwordValue(QStringView digits)
{
    digits = withoutComment(digits);
    bool ok = false;
    const uint number = digits.toUInt(&ok, 16);
    if (!ok || digits.size() > 8)
        return std::nullopt;
    QByteArray data(4, '\0');
    qToLittleEndian<quint32>(number, data.data());
    return Value{REG_DWORD, data};
}

// hex:xx,... (binary) or hex(n):xx,... (type n, in hexadecimal).
std::optional<Value> hexValue(QStringView text)
{
    DWORD type = REG_BINARY;
    if (text.startsWith(QLatin1String("hex("))) {
        const qsizetype close = text.indexOf(QLatin1String("):"));
        bool ok = false;
        type = close < 0 ? 0 : text.sliced(4, close - 4).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        text = text.sliced(close + 2);
    } else if (text.startsWith(QLatin1String("hex:"))) {
        text = text.sliced(4);
    } else {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = hexBytes(withoutComment(text));
    if (!bytes)
        return std::nullopt;
    return Value{type, *bytes};
}

std::optional<Value> textValue(const QString& line, qsizetype pos)
{
    const std::optional<QString> text = quoted(line, pos);
    if (!text || !onlyCommentLeft(QStringView(line).sliced(pos)))
        return std::nullopt;
    QByteArray data = text->toUtf8();
    data.append('\0');
    return Value{REG_SZ, data};
}

// A value line of the current key: "name"=data or @=data; "name"=- deletes.
void readValueLine(const QString& line, QHash<QString, Value>& values)
{
    qsizetype pos = 0;
    QString name;
    if (line.startsWith(QLatin1Char('@'))) {
        pos = 1;
    } else {
        const std::optional<QString> quotedName = quoted(line, pos);
        if (!quotedName)
            return;
        name = *quotedName;
    }
    const QString rest = line.sliced(pos).trimmed();
    if (!rest.startsWith(QLatin1Char('=')))
        return;
    const QString data = rest.sliced(1).trimmed();
    const QString folded = name.toCaseFolded();
    std::optional<Value> value;
    if (data.startsWith(QLatin1Char('"')))
        value = textValue(data, 0);
    else if (data.startsWith(QLatin1String("dword:")))
        value = dwordValue(QStringView(data).sliced(6));
    else if (data.startsWith(QLatin1String("hex")))
        value = hexValue(data);
    else if (withoutComment(data) == QLatin1String("-"))
        values.remove(folded);
    if (value)
        values.insert(folded, *value);
}

// Adds the key of a "[...]" line and the keys above it; returns its path, or
// empty when values that follow are to be skipped.
QString readKeyLine(const QString& line, KeyTable& keys)
{
    const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
    if (close < 0 || !onlyCommentLeft(QStringView(line).sliced(close + 1)))
        return {};
    const QString name = line.sliced(1, close - 1);
    if (name.startsWith(QLatin1Char('-')))
        return {};
    const qsizetype separator = name.indexOf(QLatin1Char('\\'));
    const QString root = separator < 0 ? name : name.first(separator);
    const QString subKey = separator < 0 ? QString() : name.sliced(separator + 1);
    const QString path = foldedKeyPath(root.toUpper(), subKey);
    bool known = false;
    for (const Root& r : Roots)
        known = known || root.toUpper() == QLatin1String(r.name);
    if (!known || path.isEmpty())
        return {};
    for (qsizetype at = path.indexOf(QLatin1Char('\\')); at >= 0; at = path.indexOf(QLatin1Char('\\'), at + 1))
        keys[path.first(at)];  // creates the key above when it is missing
    keys[path];
    return path;
}

}  // namespace

QString rootName(HKEY key)
{
    for (const Root& root : Roots) {
        if (root.key == key)
            return QLatin1String(root.name);
    }
    return {};
}

QString foldedKeyPath(const QString& root, const QString& subKey)
{
    if (root.isEmpty())
        return {};
    QString path = root;
    if (subKey.isEmpty())
        return path;
    for (const QString& part : subKey.split(QLatin1Char('\\'))) {
        if (part.isEmpty())
            return {};
        path += QLatin1Char('\\') + part.toCaseFolded();
    }
    return path;
}

KeyTable parseRegFile(const QByteArray& text)
{
    KeyTable keys;
    const QStringList lines = logicalLines(text);
    qsizetype first = 0;
    while (first < lines.size() && lines[first].trimmed().isEmpty())
        ++first;
    if (first == lines.size() || lines[first].trimmed() != QLatin1String("REGEDIT4"))
        return keys;
    QString current;
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('[')))
            current = readKeyLine(line, keys);
        else if (!current.isEmpty() && (line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@'))))
            readValueLine(line, keys[current]);
    }
    return keys;
}

}  // namespace platform::registry
