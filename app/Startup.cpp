// Main: the start of the program, from the single-instance test to the wizard
// at step 1 with its lists, year choice and page headers; and ChooseYear, which
// makes a year of the database the year of the data.
#include "app/modMain.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/DataYears.h"
#include "app/StringTable.h"
#include "data/DataSource.h"
#include "data/Database.h"
#include "platform/Language.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "ui/ModalSeam.h"
#include "ui/frmWizard.h"

namespace modMain {

namespace {

[[noreturn]] void damaged(const QString& what)
{
    throw std::runtime_error(
        QCoreApplication::translate("app", "The holiday database cannot be used: %1").arg(what).toStdString());
}

QString textOf(const QVariant& value, const QString& what)
{
    if (value.isNull())
        damaged(QCoreApplication::translate("app", "%1 is empty (null).").arg(what));
    return value.toString();
}

void refuseSecondInstance()
{
    if (platform::acquireSingleInstance())
        return;
    ui::messageBox(nullptr, QMessageBox::Critical, QCoreApplication::translate("app", "Tavelor already running"),
                         QCoreApplication::translate("app", "You can not run more than once instance of this application"),
                         QMessageBox::Ok, QMessageBox::Ok);
    EndProgram();
}

// The countries of the lists of steps 6 and 7; dtaDates starts with it too.
QString countriesQuery() { return QStringLiteral("SELECT DISTINCT Dates.Country FROM Dates"); }

// Points `source` at the database of `settings` with `query`, read-only.
void point(data::DataSource& source, const platform::Settings& settings, const QString& query)
{
    source.setDatabaseName(settings.databasePath);
    source.setConnect(QStringLiteral(";pwd=") + settings.databasePassword);
    source.setRecordSource(query);
    source.setReadOnly(true);
    source.setRecordsetType(data::DataSource::dbOpenSnapshot);
}

// The settings with the database to open.
platform::Settings databaseSettings()
{
    platform::Settings settings = platform::loadSettings();
    if (settings.databasePath.isEmpty())
        throw std::runtime_error("No holiday database is configured: DatabasePath is not set in Tavelor.conf.");
    // The installed database speaks the desktop's language where a variant for
    // it is installed beside it; one the user or the system names is used as it
    // is, taken to be in the desktop's first language. The lists and the
    // database's queries sort in the order of that language, whatever the
    // locale's (LANG) may be.
    const QStringList uiLanguages = QLocale::system().uiLanguages();
    if (settings.databasePathIsDefault) {
        platform::noteDatabaseLanguage(platform::databaseLanguage(settings.databasePath, uiLanguages));
        settings.databasePath = platform::databaseInLanguage(settings.databasePath, uiLanguages);
    } else {
        platform::noteDatabaseLanguage(uiLanguages.value(0, platform::EnglishLanguage));
    }
    return settings;
}

// The window's caption and texts come from the small tables, which are read
// first; the holidays, thousands of them, are still being read while the
// window is built and shown (FillCountryLists).
void openDatabase(frmWizard& window, const platform::Settings& settings)
{
    point(*window.dtaDates, settings, countriesQuery());
    point(*window.dtaMaster, settings, QStringLiteral("SELECT Master.* FROM Master"));
    point(*window.dtaMarketing, settings, QStringLiteral("SELECT Marketing.* FROM Marketing"));
    window.dtaMaster->Refresh();
    window.dtaMarketing->Refresh();
}

QString masterText(frmWizard& window, const QString& field)
{
    if (window.dtaMaster->isEOF())
        damaged(QCoreApplication::translate("app", "its Master table is empty."));
    return textOf(window.dtaMaster->Fields(field), QCoreApplication::translate("app", "the %1 of its Master table").arg(field));
}

// The years of the Master records, ascending, each once. Every record must
// name its year and have a caption, since any of them can be chosen.
QList<int> masterYears(frmWizard& window)
{
    data::DataSource& master = *window.dtaMaster;
    masterText(window, QStringLiteral("Year"));  // an empty table is named as such
    QList<int> years;
    for (master.MoveFirst(); !master.isEOF(); master.MoveNext()) {
        const QString text = masterText(window, QStringLiteral("Year"));
        masterText(window, QStringLiteral("Caption"));
        const std::optional<int> year = app::yearOf(master.Fields(QStringLiteral("Year")));
        if (!year)
            damaged(QCoreApplication::translate("app", "the Year \"%1\" of its Master table is not a year.").arg(text));
        if (!years.contains(*year))
            years.append(*year);
    }
    std::sort(years.begin(), years.end());
    return years;
}

QString marketingText(frmWizard& window, int id)
{
    const QString number = QString::number(id);
    if (!window.dtaMarketing->FindFirst(QStringLiteral("ID = ") + number))
        damaged(QCoreApplication::translate("app", "it has no Marketing text %1.").arg(number));
    return textOf(window.dtaMarketing->Fields(QStringLiteral("Description")),
                  QCoreApplication::translate("app", "the Marketing text %1").arg(number));
}

void readTexts(frmWizard& window)
{
    ModuleState& module = state();
    module.AppointmentBody = marketingText(window, 7);
    module.SponsorText = marketingText(window, 2);
    window.setLicenceText(marketingText(window, 10));
    module.DuplicateNotice = marketingText(window, 11);
    // The pages of steps 1 to 4, 8 and 9: without its record a step would go on
    // showing the page before it.
    for (int page = 1; page <= 6; ++page)
        marketingText(window, page);
}

void fillYearsAndHeaders(frmWizard& window, const QList<int>& years)
{
    window.fillYearChoice(years, state().DataYear.toInt());
    window.setListHeaders(app::LoadResString(101), app::LoadResString(102));
}

}  // namespace

void FillCountryLists()
{
    if (state().CountryListsFilled)
        return;
    frmWizard& window = wizard();
    // A data source of its own: a run may be reading dtaDates when the lists fill.
    data::DataSource dates;
    dates.setDatabaseName(window.dtaDates->DatabaseName());
    dates.setConnect(window.dtaDates->Connect());
    dates.setRecordSource(countriesQuery());
    dates.Refresh();
    QStringList countries;
    while (!dates.isEOF()) {
        // A holiday without a country belongs to no list and cannot be chosen.
        const QVariant country = dates.Fields(QStringLiteral("Country"));
        if (!country.isNull())
            countries.append(country.toString());
        dates.MoveNext();
    }
    window.setCountries(countries);
    state().CountryListsFilled = true;
}

DatabaseStart StartReadingDatabase()
{
    // A second copy reads no file and starts no loader: Main refuses it first.
    if (!platform::acquireSingleInstance())
        return {};
    try {
        platform::Settings settings = databaseSettings();
        data::startOpeningDatabase(settings.databasePath, settings.databasePassword);
        return {std::move(settings), nullptr};
    } catch (...) {
        return {std::nullopt, std::current_exception()};  // Main reports it
    }
}

void Main(std::optional<int> requestedYear, std::optional<QString> calendar)
{
    Main(StartReadingDatabase(), requestedYear, std::move(calendar));
}

void Main(const DatabaseStart& started, std::optional<int> requestedYear, std::optional<QString> calendar)
{
    refuseSecondInstance();
    // Nothing was started where another copy ran then; it has ended since.
    const DatabaseStart start = started.settings || started.failure ? started : StartReadingDatabase();
    if (start.failure)
        std::rethrow_exception(start.failure);
    const platform::Settings settings = *start.settings;
    state().CalendarUrl = calendar ? *calendar : settings.calendarUrl;
    frmWizard& window = wizard();
    QList<int> years;
    {
        // rtbPage follows dtaMarketing's current record. The records passed
        // while the texts are read are never seen: the page is drawn once,
        // when ShowStep moves to the first step's record.
        const QSignalBlocker pageWaits(window.dtaMarketing);
        openDatabase(window, settings);
        years = masterYears(window);
        ChooseYear(app::firstOfferedYear(years, QDate::currentDate(), requestedYear));
        readTexts(window);
    }
    state().CurrentStep = 1;
    ShowStep();
    window.show();
    fillYearsAndHeaders(window, years);
    // The first page is drawn while the holidays are still being read; the
    // lists fill once they are, or when step 6 needs them first.
    data::whenDatabaseLoaded(settings.databasePath, settings.databasePassword, &window, &FillCountryLists);
}

void ChooseYear(int year)
{
    frmWizard& window = wizard();
    data::DataSource& master = *window.dtaMaster;
    master.MoveFirst();
    while (!master.isEOF() && app::yearOf(master.Fields(QStringLiteral("Year"))) != year)
        master.MoveNext();
    if (master.isEOF())
        throw std::invalid_argument("ChooseYear: the holiday database does not hold the year " + std::to_string(year));
    state().DataYear = QString::number(year);
    window.setWindowTitle(masterText(window, QStringLiteral("Caption")));
}

}  // namespace modMain
