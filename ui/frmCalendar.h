// The choice of the calendar the holidays go into: one of the desktop's
// calendars (by name and account, the default one marked), a calendar file,
// or a CalDAV address. It gives the CalendarUrl of the choice; the wizard uses
// it for the run and remembers it.
#pragma once

#include <QDialog>

#include "calendar/DesktopCalendars.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class frmCalendar : public QDialog {
    Q_OBJECT
public:
    frmCalendar(const calendar::DesktopCalendars& desktop, const QString& currentUrl, QWidget* owner);

    // The CalendarUrl of the choice, once the dialog was accepted.
    QString chosenUrl() const { return m_chosenUrl; }

    // The calendar that `calendarUrl` names (empty: the default one), given
    // the desktop's calendar it names when it names one (the default one for
    // an empty address), as a line of its own: its kind as the label, then how
    // the user knows it ("Calendar file: ~/calendar.ics"), or that it cannot
    // be used, where the store refuses it. It is never put inside a sentence,
    // which it would break in other languages.
    static QString label(const QString& calendarUrl, const calendar::DesktopCalendarChoice& desktop);
    // How the user knows one of the desktop's calendars ("Personal (this computer)").
    static QString describe(const calendar::DesktopCalendar& calendar);

    QLabel* lblCalendars = nullptr;
    QListWidget* lstCalendars = nullptr;
    QLabel* lblService = nullptr;  // why the desktop's calendars are missing, when they are
    QLabel* lblAddress = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLabel* lblLogin = nullptr;
    QDialogButtonBox* buttons = nullptr;

    // The entries after the desktop's calendars.
    QListWidgetItem* fileEntry = nullptr;
    QListWidgetItem* addressEntry = nullptr;

    void accept() override;

private:
    void selectCurrent(const QString& currentUrl);
    void selectionChanged();
    QString chooseFile();
    bool addressIsUsable(const QString& address);

    QString m_chosenUrl;
};
