// The choice of calendar on a session with the desktop's calendar service:
// the chooser lists the calendars the holidays can go into (not a disabled or
// read-only one, nor a task list), the choice is remembered in the user's own
// Tavelor.conf with its other lines kept, the run writes into it, and Remove
// with the same choices leaves it as it was, the user's own event included.
#include "app/Translations.h"
#include "app/modMain.h"
#include "calendar/DesktopCalendars.h"
#include "platform/Language.h"
#include "ui/ModalSeam.h"
#include "platform/Settings.h"
#include "tests/eds/DesktopCalendarClient.h"
#include "tests/eds/DesktopSession.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/support/TestSupport.h"
#include "ui/SortedListBox.h"
#include "ui/frmCalendar.h"
#include "ui/frmWizard.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <csignal>

namespace {

const auto* const session = ::testing::AddGlobalTestEnvironment(new DesktopSession);

const QByteArray UsersEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tests//EN\r\nBEGIN:VEVENT\r\n"
                              "UID:dentist-1@tests\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20271003\r\n"
                              "DTEND;VALUE=DATE:20271004\r\nSUMMARY:Dentist\r\nLOCATION:Germany\r\n"
                              "END:VEVENT\r\nEND:VCALENDAR\r\n";

QStringList eventsIn(const QString& calendar)
{
    QStringList lines;
    for (const auto& value : desktopclient::events(calendar)) {
        const QJsonObject event = value.toObject();
        lines << event[QStringLiteral("summary")].toString() + QStringLiteral(" @") +
                     event[QStringLiteral("location")].toString() + QLatin1Char(' ') +
                     event[QStringLiteral("start")].toString();
    }
    lines.sort();
    return lines;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the program and makes the choices of steps 6 and 7, at step 8.
frmWizard& wizardAtStep8()
{
    app::useLanguage(platform::EnglishLanguage);  // the texts as written, with their plural forms
    modMain::useCalendars(calendar::directAccess());
    modMain::Main();
    frmWizard& wizard = modMain::wizard();
    wizard.lblHome->setText(QStringLiteral("Germany"));
    wizard.lstDates[3]->AddItem(QStringLiteral("France"));
    modMain::state().CurrentStep = 8;
    modMain::ShowStep();
    wizard.cmdFinish->setText(QStringLiteral("&Update"));
    wizard.cmdFinish->setEnabled(true);
    return wizard;
}

TEST(CalendarChoice, ListsWritableCalendarsRemembersTheChoiceWritesThereAndRemoveTakesItOutAgain)
{
    fixture::StandardDatabase database;
    const QString holidays = desktopclient::addCalendar(QStringLiteral("Holidays"));
    desktopclient::addCalendar(QStringLiteral("Family"));
    desktopclient::addCalendar(QStringLiteral("Old plans"), false);
    desktopclient::addReadOnlyCalendar(QStringLiteral("Friends' birthdays"));
    desktopclient::addTaskList(QStringLiteral("Chores"));
    desktopclient::addEvent(holidays, UsersEvent);

    const calendar::DesktopCalendars listed = calendar::listDesktopCalendars();
    ASSERT_TRUE(listed.serviceAvailable) << listed.problem.toStdString();
    QStringList names;
    for (const calendar::DesktopCalendar& c : listed.calendars)
        names << c.name + (c.isDefault ? QStringLiteral(", default") : QString()) +
                     (c.onThisComputer ? QStringLiteral(", here") : QString());
    EXPECT_EQ(names, QStringList({"Family, here", "Holidays, here", "Personal, default, here"}));

    // The user's own file, with comments of their own.
    const QString userFile = platform::userSettingsPath();
    const QByteArray before = "# written by hand\n" + readFile(userFile) + "; the end\n";
    testsupport::writeFile(userFile, before);

    frmWizard& wizard = wizardAtStep8();
    EXPECT_EQ(wizard.lblCalendar->text(), "Desktop calendar: Personal (this computer)");
    QStringList entries;
    QString selected;
    ui::queueModalAnswer([&](QDialog& dialog) {
        auto* chooser = qobject_cast<frmCalendar*>(&dialog);
        ASSERT_NE(chooser, nullptr);
        for (int row = 0; row < chooser->lstCalendars->count(); ++row)
            entries << chooser->lstCalendars->item(row)->text();
        selected = chooser->lstCalendars->currentItem()->text();
        chooser->lstCalendars->setCurrentRow(1);
        chooser->buttons->button(QDialogButtonBox::Ok)->click();
    });
    wizard.cmdCalendar->click();
    EXPECT_EQ(entries, QStringList({"Family (this computer)", "Holidays (this computer)",
                                    "Personal (this computer) - the default calendar", "A calendar file...",
                                    "A CalDAV address..."}));
    EXPECT_EQ(selected, "Personal (this computer) - the default calendar");
    EXPECT_EQ(wizard.lblCalendar->text(), "Desktop calendar: Holidays (this computer)");
    QByteArray after = readFile(userFile);
    const QByteArray line = "CalendarUrl=eds:" + holidays.toUtf8() + "\n";
    ASSERT_TRUE(after.contains(line)) << after.toStdString();
    EXPECT_EQ(after.replace(line, ""), before);

    const QStringList untouched = eventsIn(holidays);
    wizard.cmdFinish->click();
    EXPECT_TRUE(eventsIn(desktopclient::DefaultCalendar).isEmpty());
    const QStringList written = eventsIn(holidays);
    EXPECT_GT(written.size(), untouched.size() + 2);
    EXPECT_TRUE(wizard.lblRunReport->text().startsWith("Desktop calendar: Holidays (this computer)\nYear: 2027\n"))
        << wizard.lblRunReport->text().toStdString();
    modMain::reset();

    // Started again, the program takes the remembered calendar.
    frmWizard& again = wizardAtStep8();
    EXPECT_EQ(again.lblCalendar->text(), "Desktop calendar: Holidays (this computer)");
    ui::answerNextMessageBox(QMessageBox::Yes);
    again.cmdTakeOut->click();
    EXPECT_EQ(eventsIn(holidays), untouched);
    EXPECT_EQ(again.lblRunReport->text().section('\n', 2),
              QStringLiteral("%1 appointments were removed.").arg(written.size() - untouched.size()));
    modMain::reset();
}

// The calendar line names the calendar the run opens, found in the service's
// list of calendars alone: it names the default calendar while the service's
// calendars do not answer (as an account that is offline does not), and a
// name that two calendars have as one that cannot be used, which the run then
// refuses, without writing anywhere.
TEST(CalendarChoice, TheLineNamesWhatTheRunOpensWithoutOpeningAnyCalendar)
{
    fixture::StandardDatabase database;
    platform::saveUserSetting(QStringLiteral("CalendarUrl"), QString());  // the default calendar
    EXPECT_TRUE(eventsIn(desktopclient::DefaultCalendar).isEmpty());  // the calendars' service is running

    bus->signalOwnersOf("org.gnome.evolution.dataserver.Calendar", SIGSTOP);
    frmWizard& silent = wizardAtStep8();
    EXPECT_EQ(silent.lblCalendar->text(), "Desktop calendar: Personal (this computer)");
    modMain::reset();
    bus->signalOwnersOf("org.gnome.evolution.dataserver.Calendar", SIGCONT);

    desktopclient::addCalendar(QStringLiteral("personal"));
    platform::saveUserSetting(QStringLiteral("CalendarUrl"), QStringLiteral("eds:Personal"));
    frmWizard& wizard = wizardAtStep8();
    EXPECT_EQ(wizard.lblCalendar->toolTip(), "Calendar that cannot be used: eds:Personal");
    ui::MessageBoxSeen seen;
    ui::answerNextMessageBox(QMessageBox::Ok, &seen);
    wizard.cmdFinish->click();
    EXPECT_EQ(seen.title, "Error connecting to the calendar");
    EXPECT_TRUE(seen.detailedText.startsWith("Several of the desktop's calendars are named \"Personal\""))
        << seen.detailedText.toStdString();
    EXPECT_TRUE(wizard.lblRunReport->text().endsWith("\nCalendar that cannot be used: eds:Personal"))
        << wizard.lblRunReport->text().toStdString();
    EXPECT_TRUE(eventsIn(desktopclient::DefaultCalendar).isEmpty());
    modMain::reset();
}

}  // namespace
