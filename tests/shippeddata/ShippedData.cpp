#include "tests/shippeddata/ShippedData.h"

#include "data/jet/TextSource.h"
#include "platform/SettingsFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <stdexcept>

namespace shipped {

QString shareDir()
{
    return testsupport::binaryDir() + QStringLiteral("/share/tavelor");
}

QString databasePath()
{
    return shareDir() + QStringLiteral("/dates.hdx");
}

QString databasePath(const QString& language)
{
    return shareDir() + QStringLiteral("/dates.%1.hdx").arg(language);
}

QString configPath()
{
    return shareDir() + QStringLiteral("/Tavelor.conf");
}

QString password()
{
    return platform::readSettingsFile(configPath()).value(QStringLiteral("DatabasePassword"));
}

std::unique_ptr<data::DataSource> open(const QString& query, const QString& pwd, const QString& path)
{
    auto source = std::make_unique<data::DataSource>();
    source->setDatabaseName(path);
    source->setConnect(QStringLiteral(";pwd=") + pwd);
    source->setRecordSource(query);
    source->setReadOnly(true);
    source->setRecordsetType(data::DataSource::dbOpenSnapshot);
    source->Refresh();
    return source;
}

const jet::Table& sourceTable(const QString& name)
{
    static const std::vector<jet::Table> tables =
        jet::readTextSource(testsupport::sourceDir() + QStringLiteral("/holidays"));
    for (const jet::Table& table : tables) {
        if (table.name == name)
            return table;
    }
    throw std::runtime_error("holidays/ has no table " + name.toStdString());
}

jet::Table sourceTable(const QString& name, const QString& language)
{
    for (jet::Table& table : jet::readTextSource(testsupport::sourceDir() + QStringLiteral("/holidays/") + language)) {
        if (table.name == name)
            return std::move(table);
    }
    throw std::runtime_error("holidays/" + language.toStdString() + " has no table " + name.toStdString());
}

QStringList sourceLanguages()
{
    return QDir(testsupport::sourceDir() + QStringLiteral("/holidays")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace shipped
