#include "platform/SettingsFile.h"

#include "platform/FileRewrite.h"
#include "platform/RegularFile.h"

#include <QByteArrayView>
#include <QList>
#include <stdexcept>

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// `text` without the spaces and tabs around it (a line's '\r' goes too).
QByteArrayView stripped(QByteArrayView text)
{
    while (!text.isEmpty() && (isBlank(text.back()) || text.back() == '\r'))
        text.chop(1);
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return text;
}

bool isComment(QByteArrayView line) { return line.startsWith(';') || line.startsWith('#'); }

bool isSection(QByteArrayView line) { return line.startsWith('[') && line.endsWith(']'); }

bool opensGeneral(QByteArrayView section) { return stripped(section.sliced(1, section.size() - 2)) == "General"; }

// The key that the setting `line` (stripped) sets, or nothing when it sets none.
QByteArrayView keyOf(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    return equals > 0 ? stripped(line.first(equals)) : QByteArrayView();
}

const QByteArray Bom("\xEF\xBB\xBF");

}  // namespace

QHash<QString, QString> readSettingsFile(const QString& path)
{
    QHash<QString, QString> values;
    const FileRead file = readRegularFile(path, MaxSettingsFileSize);
    if (file.missing)
        return values;
    if (!file.read()) {
        throw std::runtime_error(QStringLiteral("The settings file %1 cannot be read: %2.")
                                     .arg(printablePath(path), file.refusal)
                                     .toStdString());
    }
    const QByteArray text = file.bytes.startsWith(Bom) ? file.bytes.sliced(Bom.size()) : file.bytes;
    bool inGeneral = true;
    for (const QByteArray& each : text.split('\n')) {
        const QByteArrayView line = stripped(each);
        if (line.isEmpty() || isComment(line))
            continue;
        if (isSection(line)) {
            inGeneral = opensGeneral(line);
            continue;
        }
        const QByteArrayView key = keyOf(line);
        if (inGeneral && !key.isEmpty())
            values.insert(QString::fromUtf8(key), QString::fromUtf8(stripped(line.sliced(line.indexOf('=') + 1))));
    }
    return values;
}

namespace {

// Where the value of the line `line` (a setting) begins: after its '=' and the blanks after it.
qsizetype valueStart(QByteArrayView line)
{
    qsizetype at = line.indexOf('=') + 1;
    while (at < line.size() && isBlank(line.at(at)))
        ++at;
    return at;
}

}  // namespace

QByteArray withSetting(const QByteArray& file, const QString& key, const QString& value)
{
    const bool bom = file.startsWith(Bom);
    const QByteArray text = bom ? file.mid(Bom.size()) : file;
    const QByteArray newKey = key.toUtf8();
    const QByteArray newValue = value.toUtf8();
    const QByteArray carriage = text.contains("\r\n") ? QByteArray("\r") : QByteArray();
    QList<QByteArray> lines = text.split('\n');
    // A file that ends with a line break splits into a last, empty piece.
    const bool endsWithBreak = text.endsWith('\n');
    if (endsWithBreak || text.isEmpty())
        lines.removeLast();

    bool inGeneral = true;
    bool seenSection = false;
    qsizetype setting = -1;          // the line that sets the key now
    qsizetype endOfGeneral = -1;     // the first [General] section's last setting or header
    bool firstGeneralOpen = false;   // inside the first [General] section
    bool firstGeneralSeen = false;
    qsizetype lastBeforeSections = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = stripped(lines.at(i));
        if (line.isEmpty() || isComment(line))
            continue;
        if (isSection(line)) {
            inGeneral = opensGeneral(line);
            seenSection = true;
            firstGeneralOpen = inGeneral && !firstGeneralSeen;
            if (firstGeneralOpen) {
                firstGeneralSeen = true;
                endOfGeneral = i;
            }
            continue;
        }
        if (!seenSection)
            lastBeforeSections = i;
        if (firstGeneralOpen)
            endOfGeneral = i;
        if (inGeneral && keyOf(line) == newKey)
            setting = i;
    }
    const QByteArray assignment = newKey + '=' + newValue + carriage;
    if (setting >= 0) {
        const QByteArray& line = lines.at(setting);
        lines[setting] = line.left(valueStart(line)) + newValue + (line.endsWith('\r') ? "\r" : "");
    } else if (endOfGeneral >= 0) {
        lines.insert(endOfGeneral + 1, assignment);
    } else if (lastBeforeSections >= 0) {
        lines.insert(lastBeforeSections + 1, assignment);
    } else if (!seenSection && !lines.isEmpty()) {
        lines << assignment;
    } else {
        if (!lines.isEmpty())
            lines << carriage;
        lines << "[General]" + carriage << assignment;
    }
    QByteArray result = (bom ? Bom : QByteArray()) + lines.join('\n');
    if (endsWithBreak || setting < 0)
        result += '\n';
    return result;
}

void writeSettingToFile(const QString& path, const QString& key, const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    if (bytes.contains('\n') || bytes.contains('\r') || stripped(bytes) != bytes)
        throw std::runtime_error(QStringLiteral("The value of %1 cannot begin or end with a space or hold a line break.")
                                     .arg(key)
                                     .toStdString());
    try {
        FileRewrite file(path, MaxSettingsFileSize);
        file.replace(withSetting(file.bytes(), key, value));
    } catch (const FileRewriteError& failure) {
        const QString shown = printablePath(path);
        throw std::runtime_error(
            (failure.replaced ? QStringLiteral("The settings file %1 was written, but %2.").arg(shown, failure.reason)
                              : QStringLiteral("The settings file %1 cannot be written: %2. Tavelor left it as it was.")
                                    .arg(shown, failure.reason))
                .toStdString());
    }
}

}  // namespace platform
