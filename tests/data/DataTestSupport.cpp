#include "tests/data/DataTestSupport.h"

namespace datatest {

std::unique_ptr<data::DataSource> dataSource(const QString& path, const QString& password, const QString& query)
{
    auto source = std::make_unique<data::DataSource>();
    source->setDatabaseName(path);
    source->setConnect(QStringLiteral(";pwd=") + password);
    source->setRecordSource(query);
    source->setReadOnly(true);
    source->setRecordsetType(data::DataSource::dbOpenSnapshot);
    return source;
}

QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const data::DatabaseError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

std::vector<jet::Table> holidayTables(const std::vector<Holiday>& holidays, const std::vector<QString>& masterCaptions,
                                      const std::vector<std::pair<int, QString>>& marketing)
{
    jet::Table dates{QStringLiteral("Dates"),
                     {{QStringLiteral("Country"), jet::ColumnType::Text, 100},
                      {QStringLiteral("Description"), jet::ColumnType::Text, 255},
                      {QStringLiteral("Date"), jet::ColumnType::DateTime}},
                     {}};
    for (const Holiday& holiday : holidays)
        dates.rows.push_back({holiday.country, holiday.description, QDateTime(holiday.date, QTime(0, 0), Qt::UTC)});
    jet::Table master{QStringLiteral("Master"),
                      {{QStringLiteral("Caption"), jet::ColumnType::Text, 255},
                       {QStringLiteral("Year"), jet::ColumnType::Long},
                       {QStringLiteral("Version"), jet::ColumnType::Text, 50}},
                      {}};
    for (const QString& caption : masterCaptions)
        master.rows.push_back({caption, 2027, QStringLiteral("1.0")});
    jet::Table texts{QStringLiteral("Marketing"),
                     {{QStringLiteral("ID"), jet::ColumnType::Long},
                      {QStringLiteral("Description"), jet::ColumnType::Memo}},
                     {}};
    for (const auto& [id, text] : marketing)
        texts.rows.push_back({id, text});
    return {dates, master, texts};
}

QString writeDatabase(const QString& path, const std::vector<jet::Table>& tables, const QString& password)
{
    jet::DatabaseOptions options;
    options.password = password;
    jet::writeDatabase(path, tables, options);
    return path;
}

}  // namespace datatest
