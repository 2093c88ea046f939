#include "platform/SettingsFile.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QStringView>
#include <stdexcept>

namespace platform {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// `text` without the spaces and tabs around it (a line's '\r' goes too).
QStringView stripped(QStringView text)
{
    while (!text.isEmpty() && (isBlank(text.back()) || text.back() == QLatin1Char('\r')))
        text.chop(1);
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    return text;
}

bool isComment(QStringView line)
{
    return line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

bool isSection(QStringView line)
{
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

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
    QString text = QString::fromUtf8(file.bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    bool inGeneral = true;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = stripped(line);
        if (line.isEmpty() || isComment(line))
            continue;
        if (isSection(line)) {
            inGeneral = stripped(line.mid(1, line.size() - 2)) == QLatin1String("General");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QStringView key = equals > 0 ? stripped(line.left(equals)) : QStringView();
        if (inGeneral && !key.isEmpty())
            values.insert(key.toString(), stripped(line.mid(equals + 1)).toString());
    }
    return values;
}

namespace {

// Where the value of the line `line` (a setting) begins: after its '=' and the blanks after it.
qsizetype valueStart(QStringView line)
{
    qsizetype at = line.indexOf(QLatin1Char('=')) + 1;
    while (at < line.size() && isBlank(line.at(at)))
        ++at;
    return at;
}

[[noreturn]] void cannotWrite(const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("%1 cannot be written: %2").arg(path, reason).toStdString());
}

}  // namespace

QString withSetting(const QString& text, const QString& key, const QString& value)
{
    const QString newline = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file that ends with a line break splits into a last, empty piece.
    const bool endsWithBreak = !text.isEmpty() && text.endsWith(QLatin1Char('\n'));
    if (endsWithBreak || text.isEmpty())
        lines.removeLast();
    const QString carriage = newline.size() == 2 ? QStringLiteral("\r") : QString();

    bool inGeneral = true;
    bool seenSection = false;
    qsizetype setting = -1;          // the line that sets the key now
    qsizetype endOfGeneral = -1;     // the first [General] section's last setting or header
    bool firstGeneralOpen = false;   // inside the first [General] section
    bool firstGeneralSeen = false;
    qsizetype lastBeforeSections = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = stripped(lines.at(i));
        if (line.isEmpty() || isComment(line))
            continue;
        if (isSection(line)) {
            inGeneral = stripped(line.mid(1, line.size() - 2)) == QLatin1String("General");
            seenSection = true;
            firstGeneralOpen = inGeneral && !firstGeneralSeen;
            if (firstGeneralOpen) {
                firstGeneralSeen = true;
                endOfGeneral = i;
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QStringView lineKey = equals > 0 ? stripped(line.left(equals)) : QStringView();
        if (!seenSection)
            lastBeforeSections = i;
        if (firstGeneralOpen)
            endOfGeneral = i;
        if (inGeneral && lineKey == key)
            setting = i;
    }
    const QString assignment = key + QLatin1Char('=') + value;
    if (setting >= 0) {
        const QString& line = lines.at(setting);
        const bool hadCarriage = line.endsWith(QLatin1Char('\r'));
        lines[setting] = line.left(valueStart(line)) + value + (hadCarriage ? QStringLiteral("\r") : QString());
    } else if (endOfGeneral >= 0) {
        lines.insert(endOfGeneral + 1, assignment + carriage);
    } else if (lastBeforeSections >= 0) {
        lines.insert(lastBeforeSections + 1, assignment + carriage);
    } else if (!seenSection && !lines.isEmpty()) {
        lines << assignment + carriage;
    } else {
        if (!lines.isEmpty())
            lines << carriage;
        lines << QStringLiteral("[General]") + carriage << assignment + carriage;
    }
    QString result = lines.join(QLatin1Char('\n'));
    if (endsWithBreak || setting < 0)
        result += QLatin1Char('\n');
    return result;
}

void writeSettingToFile(const QString& path, const QString& key, const QString& value)
{
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) || stripped(value) != value)
        throw std::runtime_error(QStringLiteral("The value of %1 cannot begin or end with a space or hold a line break.")
                                     .arg(key)
                                     .toStdString());
    QByteArray bytes;
    QFile current(path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            cannotWrite(path, current.errorString());
        bytes = current.readAll();
        current.close();
    }
    static const QByteArray Bom("\xEF\xBB\xBF");
    const bool bom = bytes.startsWith(Bom);
    if (bom)
        bytes.remove(0, Bom.size());
    const QString text = withSetting(QString::fromUtf8(bytes), key, value);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        cannotWrite(path, QStringLiteral("its folder cannot be made."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    file.write((bom ? Bom : QByteArray()) + text.toUtf8());
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

}  // namespace platform
