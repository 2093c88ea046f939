#include "tests/support/HolidayDatabase.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <stdexcept>

namespace fixture {

QString marketingText(int id)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Marketing text %1\\par}").arg(id);
}

QStringList countries()
{
    return {QStringLiteral("United Kingdom"), QStringLiteral("Germany"),  QStringLiteral("Australia"),
            QStringLiteral("canada"),         QStringLiteral("Brazil"),   QStringLiteral("Côte d'Ivoire"),
            QStringLiteral("Cuba"),           QStringLiteral("France"),   QStringLiteral("Japan"),
            QStringLiteral("Costa Rica"),     QStringLiteral("Ireland"),  QStringLiteral("Zambia")};
}

Contents standardContents()
{
    Contents contents;
    const QStringList names = countries();
    for (int i = 0; i < names.size(); ++i) {
        const int holidays = 2 + i % 2;
        for (int h = 0; h < holidays; ++h) {
            const QDate day(2027, 1 + (i + 4 * h) % 12, 1 + (3 * i + h) % 28);
            contents.dates.push_back({names[i], QStringLiteral("Holiday %1 of %2").arg(h + 1).arg(names[i]),
                                      QDateTime(day, QTime(0, 0))});
        }
    }
    contents.master.push_back({Caption, 2027, QStringLiteral("5.2")});
    contents.master.push_back({QStringLiteral("Second caption"), 1999, QStringLiteral("0.1")});
    for (int id : {1, 2, 3, 4, 5, 6, 7, 10, 11})
        contents.marketing.push_back({id, marketingText(id)});
    return contents;
}

QString writeDatabase(const QString& folder, const Contents& contents, const QString& password)
{
    using jet::Column;
    using jet::ColumnType;
    jet::Table dates{QStringLiteral("Dates"),
                     {Column{QStringLiteral("Country"), ColumnType::Text, 100},
                      Column{QStringLiteral("Description"), ColumnType::Text, 255},
                      Column{QStringLiteral("Date"), ColumnType::DateTime}},
                     contents.dates};
    jet::Table master{QStringLiteral("Master"),
                      {Column{QStringLiteral("Caption"), ColumnType::Text, 100},
                       Column{QStringLiteral("Year"), ColumnType::Long},
                       Column{QStringLiteral("Version"), ColumnType::Text, 20}},
                      contents.master};
    jet::Table marketing{QStringLiteral("Marketing"),
                         {Column{QStringLiteral("ID"), ColumnType::Long},
                          Column{QStringLiteral("Description"), ColumnType::Memo}},
                         contents.marketing};
    const QString path = QDir(folder).filePath(QStringLiteral("dates.hdx"));
    jet::DatabaseOptions options;
    options.password = password;
    jet::writeDatabase(path, {dates, master, marketing}, options);
    return path;
}

void writeConfiguration(const QString& databasePath, const QString& password, const QString& calendarUrl)
{
    const QString folder = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavelor"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("Tavelor.conf"));
    QFile::remove(file);
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(QStringLiteral("DatabasePath"), databasePath);
    ini.setValue(QStringLiteral("DatabasePassword"), password);
    if (!calendarUrl.isEmpty())
        ini.setValue(QStringLiteral("CalendarUrl"), calendarUrl);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error("cannot write the test configuration");
}

StandardDatabase::StandardDatabase()
{
    m_path = writeDatabase(m_folder.path(), standardContents());
    writeConfiguration(m_path);
}

}  // namespace fixture
