// Prints, as one JSON object, the settings this program reads and what opening
// the database they name gives: the caption of its Master table, or the error.
#include "data/DataSource.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const platform::Settings settings = platform::loadSettings();
    QJsonObject out{{QStringLiteral("DatabasePath"), settings.databasePath},
                    {QStringLiteral("DatabasePassword"), settings.databasePassword},
                    {QStringLiteral("CalendarUrl"), settings.calendarUrl},
                    {QStringLiteral("RegistryPath"), settings.registryPath}};
    data::DataSource master;
    master.setDatabaseName(settings.databasePath);
    master.setConnect(QStringLiteral(";pwd=") + settings.databasePassword);
    master.setRecordSource(QStringLiteral("SELECT Master.* FROM Master"));
    try {
        master.Refresh();
        out.insert(QStringLiteral("Caption"), master.Fields(QStringLiteral("Caption")).toString());
    } catch (const data::DatabaseError& error) {
        out.insert(QStringLiteral("Error"), QString::fromStdString(error.what()));
    }
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
