/*
 * Drives the real wizard against a temporary database and calendar file and records what the run
 * showed and stored. A test writes the holidays first, then starts the wizard with its choices,
 * queues the answers to the dialogs it expects, and presses the button; the press returns when the
 * run is over, so answers queued later come too late. While the run goes on, handlers hooked to
 * the progress window and the prompts fill the fixture's vectors. Afterwards the calendar file is
 * parsed afresh for each question about its events.
 */
#include "tests/update/UpdateRunFixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <libical/ical.h>

#include "app/Translations.h"
#include "app/modMain.h"
#include "calendar/CalendarStore.h"
#include "data/DataSource.h"
#include "platform/Language.h"
#include "ui/ModalSeam.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/support/TestSupport.h"
#include "ui/PercentPanel.h"
#include "ui/SortedListBox.h"
#include "ui/frmDialog.h"
#include "ui/frmUpdate.h"
#include "ui/frmWizard.h"

const QString UpdateRun::AppointmentBody =
    QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 Added by Tavelor.\\par}");

// GoogleTest finds this by its name and argument type and uses it to print the labels when a
// comparison fails.
void PrintTo(const ProgressLabels& labels, std::ostream* os)
{
    *os << "{\"" << labels.pass.toStdString() << "\", \"" << labels.appointment.toStdString() << "\""
        << (labels.appointmentAsWritten ? "" : ", markup interpreted") << "}";
}

Holiday holiday(const QString& country, const QString& description, const QDate& date)
{
    return {country, description, date};
}

namespace {

QString textOf(icalproperty* property)
{
    // libical keeps the returned text in a buffer of its own, so it is copied into a QString at
    // once.
    return property ? QString::fromUtf8(icalproperty_get_value_as_string(property)) : QString();
}

Event eventOf(icalcomponent* component)
{
    Event event;
    event.summary = QString::fromUtf8(icalcomponent_get_summary(component));
    event.location = QString::fromUtf8(icalcomponent_get_location(component));
    const icaltimetype start = icalcomponent_get_dtstart(component);
    event.start = QDate(start.year, start.month, start.day);
    event.startIsDate = start.is_date;
    // The position of this walk is kept inside the component, so a second walk over its properties
    // must not start before this one ends.
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_CATEGORIES_PROPERTY))
        event.categories << QString::fromUtf8(icalproperty_get_categories(p));
    event.transp = textOf(icalcomponent_get_first_property(component, ICAL_TRANSP_PROPERTY));
    event.alarms = icalcomponent_count_components(component, ICAL_VALARM_COMPONENT);
    if (const char* description = icalcomponent_get_description(component))
        event.description = QString::fromUtf8(description);
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        // When several properties carry this name, the last one stays.
        if (qstrcmp(icalproperty_get_x_name(p), "X-TAVELOR-RTF") == 0)
            event.rtf = QString::fromUtf8(icalproperty_get_x(p));
    }
    return event;
}

}  // namespace

void UpdateRun::SetUp() { app::useLanguage(platform::EnglishLanguage); }

void UpdateRun::TearDown()
{
    // Queued answers are kept outside the fixture; one left over would answer a dialog of the next
    // test.
    ui::clearModalAnswers();
    modMain::reset();
}

QString UpdateRun::calendarPath() const { return folder.filePath(QStringLiteral("calendar.ics")); }

void UpdateRun::writeHolidays(const std::vector<Holiday>& holidays, const QList<int>& years)
{
    ASSERT_TRUE(folder.isValid());
    fixture::Contents contents;
    for (const Holiday& h : holidays) {
        // A date is stored as midnight of its day, and a null one stays null so that the record
        // gets NULL.
        const QVariant date = h.date.isNull() ? QVariant() : QVariant(QDateTime(h.date.toDate(), QTime(0, 0)));
        contents.dates.push_back({h.country, h.description, date});
    }
    for (int year : years)
        contents.master.push_back({QStringLiteral("Tavelor Public Holidays %1").arg(year), year, QStringLiteral("1.0")});
    for (int id : {1, 2, 3, 4, 5, 6, 10, 11})
        contents.marketing.push_back({id, QStringLiteral("{\\rtf1\\ansi Text %1\\par}").arg(id)});
    // Record 7 is the text that home appointments carry as their body, so it is a known one to
    // compare with.
    contents.marketing.push_back({7, AppointmentBody});
    fixture::writeConfiguration(fixture::writeDatabase(folder.path(), contents), fixture::Password, calendarPath());
}

void UpdateRun::existingAppointment(const QString& subject, const QString& location, const QDate& day, int copies)
{
    auto store = calendar::createCalendarStore(calendarPath());
    store->connect();
    store->GetNamespace(QStringLiteral("MAPI"));
    for (int i = 0; i < copies; ++i) {
        calendar::AppointmentItem item = store->CreateItem(calendar::olAppointmentItem);
        item.AllDayEvent = true;
        item.Subject = subject;
        item.Location = location;
        item.Start = QDateTime(day, QTime(0, 0), Qt::UTC);
        // This text marks the appointment as one from before the run; the tests tell kept from
        // replaced appointments by it.
        item.Body = QStringLiteral("from an earlier run %1").arg(i);
        store->Save(item);
    }
    store->close();
}

void UpdateRun::choose(const QString& home, const QStringList& international, bool selectAll,
                       const std::optional<QString>& calendarOfRun)
{
    modMain::useCalendars(calendar::directAccess());
    modMain::Main(std::nullopt, calendarOfRun);
    frmWizard& wizard = modMain::wizard();
    wizard.lblHome->setText(home);
    for (const QString& country : international)
        wizard.lstDates[3]->AddItem(country);
    modMain::state().SelectAllInternational = selectAll;
    // The state is set straight to step 8 without showing the pages in between, so the button's
    // caption and enabled state are set by hand as well.
    modMain::state().CurrentStep = 8;
    wizard.cmdFinish->setText(QStringLiteral("&Update"));
    wizard.cmdFinish->setEnabled(true);
}

void UpdateRun::chooseYear(int year)
{
    QComboBox& choice = *modMain::wizard().cboYear[1];
    // A year without a Master record is not in the list: findText gives -1, nothing is selected
    // and the check below fails.
    choice.setCurrentIndex(choice.findText(QString::number(year)));
    ASSERT_EQ(modMain::state().DataYear, QString::number(year));
}

void UpdateRun::runUpdate() { press(modMain::wizard().cmdFinish); }

void UpdateRun::runRemoval()
{
    ui::answerNextMessageBox(QMessageBox::Yes);
    press(modMain::wizard().cmdTakeOut);
}

QString UpdateRun::runReport() const { return modMain::wizard().lblRunReport->text(); }

void UpdateRun::press(QPushButton* button)
{
    frmWizard& wizard = modMain::wizard();
    // Runs at the run's first yield, when the progress window is up and the home query made.
    QTimer::singleShot(0, &wizard, [this, &wizard] {
        // The query is read here because the international pass later gives the same data control
        // another one.
        homeQueryRun = wizard.dtaDates->RecordSource();
        auto* progress = wizard.findChild<frmUpdate*>();
        ASSERT_NE(progress, nullptr);
        // The window shows them at its own pace; what the run gave it is every value and caption.
        QObject::connect(progress, &frmUpdate::pnlUpdateGiven, progress, [this, progress](const QVariant& v) {
            panelValues.push_back(v);
            const frmUpdate::Given& given = progress->given();
            labelsAtPanelValues.push_back({given.lblUpdate[1], given.lblUpdate[2],
                                           testsupport::showsTextAsWritten(*progress->lblUpdate[2])});
            // The count runs over the whole vector, so a test with several runs clears it in
            // between. With cancelAfter at 0 no size matches, as one value has just been added.
            if (int(panelValues.size()) == cancelAfter) {
                ui::answerNextMessageBox(QMessageBox::Yes);
                QPointer<QPushButton> button = progress->CancelButton;
                // The click waits for the next yield, so the run finishes the step that gave this
                // value before the question appears.
                QTimer::singleShot(0, button, [button] { button->click(); });
            }
        });
    });
    button->click();
}

void UpdateRun::answerPrompt(int answer)
{
    ui::queueModalAnswer([this, answer](QDialog& dialog) {
        auto* prompt = qobject_cast<frmDialog*>(&dialog);
        ASSERT_NE(prompt, nullptr) << dialog.windowTitle().toStdString();
        prompts.push_back({prompt->windowTitle(), prompt->lblSubject->text(),
                           testsupport::showsTextAsWritten(*prompt->lblSubject)});
        // Indexes 0 to 4 are Yes, Yes to All, No, No to All and Cancel.
        if (answer < 0)
            prompt->close();
        else
            prompt->cmdDuplicate[answer]->click();
    });
}

void UpdateRun::cancelAfterPanelValue(int nth) { cancelAfter = nth; }

std::vector<Event> UpdateRun::events() const
{
    QFile file(calendarPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    icalcomponent* root = icalparser_parse_string(bytes.constData());
    EXPECT_NE(root, nullptr) << "libical cannot read the calendar";
    std::vector<Event> all;
    if (!root)
        return all;
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        all.push_back(eventOf(c));
    // The events hold copies of their texts, so the tree can go now.
    icalcomponent_free(root);
    return all;
}

std::vector<Event> UpdateRun::eventsWithSummary(const QString& summary) const
{
    std::vector<Event> found;
    for (const Event& e : events()) {
        if (e.summary == summary)
            found.push_back(e);
    }
    return found;
}
