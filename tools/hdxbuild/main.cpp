// tavelor-hdxbuild: builds an Access 2000 database (such as dates.hdx) from
// its text source, a folder of one CSV file per table. The database password,
// if any, comes from the first line of a file, never from the command line.

#include "data/jet/JetWriter.h"
#include "data/jet/TextSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

struct Arguments {
    QString sourceFolder;
    QString output;
    QString passwordFile;
};

const char usage[] = "usage: tavelor-hdxbuild <source-folder> <output.hdx> [--password-file FILE]\n";

void printError(const QString& message)
{
    std::fputs(message.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

std::optional<Arguments> parseArguments(const QStringList& arguments)
{
    Arguments parsed;
    QStringList positional;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--password-file")) {
            if (i + 1 >= arguments.size() || !parsed.passwordFile.isEmpty())
                return std::nullopt;
            parsed.passwordFile = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--"))) {
            return std::nullopt;
        } else {
            positional.append(argument);
        }
    }
    if (positional.size() != 2)
        return std::nullopt;
    parsed.sourceFolder = positional[0];
    parsed.output = positional[1];
    return parsed;
}

// The first line of the file, without its line ending.
QString readPassword(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw jet::SourceError(QStringLiteral("%1: cannot read the password file: %2")
                                   .arg(path, file.errorString()).toStdString());
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// Now, or SOURCE_DATE_EPOCH when it is set, so that a build can be repeated byte for byte.
QDateTime creationDate()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC) : QDateTime::currentDateTimeUtc();
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<Arguments> arguments = parseArguments(QCoreApplication::arguments());
    if (!arguments) {
        std::fputs(usage, stderr);
        return 1;
    }
    try {
        jet::DatabaseOptions options;
        options.created = creationDate();
        if (!arguments->passwordFile.isEmpty())
            options.password = readPassword(arguments->passwordFile);
        const std::vector<jet::Table> tables = jet::readTextSource(arguments->sourceFolder);
        jet::writeDatabase(arguments->output, tables, options);
    } catch (const std::exception& error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}
