#include "platform/SettingsFile.h"

#include "platform/RegularFile.h"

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

}  // namespace platform
