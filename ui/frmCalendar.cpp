/*
 * Lets the user pick where the holidays go and turns the picked list entry into one address
 * string. The constructor lists the desktop's calendars, then a file entry and an address entry,
 * and selectCurrent marks the one already in use. From then on selectionChanged keeps the address
 * field and OK in step with the list. OK and a double-click both end in accept, which stores
 * m_chosenUrl and closes the dialog only once a usable choice exists. The static label and
 * describe word a calendar for display and need no dialog.
 */
#include "ui/frmCalendar.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "calendar/CalendarAddress.h"
#include "ui/ModalSeam.h"
#include "platform/Settings.h"
#include "ui/FormLayout.h"

using namespace ui;

namespace {

// accept returns this prefix plus a UID as the chosen address, and selectCurrent builds the same
// string to find the row again, so both must use the same prefix.
const QString DesktopScheme = QStringLiteral("eds:");
// Only the rows of desktop calendars carry data under these roles; on the file and address entries
// they read as empty or false.
constexpr int UrlRole = Qt::UserRole;
constexpr int DefaultRole = Qt::UserRole + 1;
constexpr int NameRole = Qt::UserRole + 2;

// The path with the home folder written as "~".
QString shortPath(const QString& path)
{
    // The trailing slash keeps a folder that merely begins alike from matching: with home /home/u,
    // /home/u/a.ics becomes ~/a.ics, but /home/u2/a.ics stays whole.
    const QString home = QDir::homePath() + QLatin1Char('/');
    return path.startsWith(home) ? QStringLiteral("~/") + path.mid(home.size()) : path;
}

}  // namespace

frmCalendar::frmCalendar(const calendar::DesktopCalendars& desktop, const QString& currentUrl, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(tr("Choose a Calendar"));
    setFont(programFont(false));
    auto* layout = new QVBoxLayout(this);

    lblCalendars = named(new QLabel(tr("&Where should Tavelor write the holidays?"), this),
                         QStringLiteral("lblCalendars"));
    lstCalendars = named(new QListWidget(this), QStringLiteral("lstCalendars"));
    lblCalendars->setBuddy(lstCalendars);
    for (const calendar::DesktopCalendar& c : desktop.calendars) {
        QString text = describe(c);
        if (c.isDefault)
            text = tr("%1 - the default calendar").arg(text);
        auto* item = new QListWidgetItem(text, lstCalendars);
        item->setData(UrlRole, DesktopScheme + c.uid);
        item->setData(DefaultRole, c.isDefault);
        item->setData(NameRole, c.name);
    }
    // These two are recognised later by their pointers, not by row or text, so the number of
    // calendars above them and the translation do not matter.
    fileEntry = new QListWidgetItem(tr("A calendar file..."), lstCalendars);
    addressEntry = new QListWidgetItem(tr("A CalDAV address..."), lstCalendars);
    lblService = named(new QLabel(this), QStringLiteral("lblService"));
    lblService->setTextFormat(Qt::PlainText);
    lblService->setWordWrap(true);
    lblService->setText(tr("The desktop's calendar service is not available, so only a calendar file or a CalDAV "
                           "address can be chosen."));
    lblService->setVisible(!desktop.serviceAvailable);

    lblAddress = named(new QLabel(tr("CalDAV &address:"), this), QStringLiteral("lblAddress"));
    txtAddress = named(new QLineEdit(this), QStringLiteral("txtAddress"));
    txtAddress->setPlaceholderText(QStringLiteral("https://"));
    lblAddress->setBuddy(txtAddress);
    lblLogin = named(new QLabel(tr("The user name and password for the address are read from the file ~/.netrc."),
                                this),
                     QStringLiteral("lblLogin"));
    lblLogin->setTextFormat(Qt::PlainText);
    lblLogin->setWordWrap(true);

    buttons = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this),
                    QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &frmCalendar::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmCalendar::reject);
    connect(lstCalendars, &QListWidget::currentItemChanged, this, &frmCalendar::selectionChanged);
    // A double-click takes the same path as OK, so it can still open the file dialog or be stopped
    // by the address check.
    connect(lstCalendars, &QListWidget::itemDoubleClicked, this, &frmCalendar::accept);

    // The order here is the order from top to bottom in the window.
    for (QWidget* w : std::initializer_list<QWidget*>{lblCalendars, lstCalendars, lblService, lblAddress, txtAddress,
                                                      lblLogin, buttons})
        layout->addWidget(w);
    resize(px(6600), sizeHint().height());
    // Comes last because it ends in selectionChanged, which uses both fixed entries, the address
    // controls and the button box.
    selectCurrent(currentUrl);
}

QString frmCalendar::describe(const calendar::DesktopCalendar& calendar)
{
    if (calendar.onThisComputer)
        return tr("%1 (this computer)").arg(calendar.name);
    // Name and account are filled in by one call, so a "%2" inside a calendar's name is not taken
    // for the account's place. Without an account the bare name is shown.
    if (!calendar.account.isEmpty())
        return QStringLiteral("%1 (%2)").arg(calendar.name, calendar.account);
    return calendar.name;
}

QString frmCalendar::label(const QString& calendarUrl, const calendar::DesktopCalendarChoice& desktop)
{
    using Kind = calendar::CalendarAddress::Kind;
    using Outcome = calendar::DesktopCalendarChoice::Outcome;
    const calendar::CalendarAddress address = calendar::CalendarAddress::parse(calendarUrl);
    switch (address.kind()) {
    case Kind::Default:
    case Kind::Desktop: {
        // A calendar that was found is described from its own data, which tells the user more than
        // the UID or name in the address.
        if (desktop.outcome == Outcome::Found)
            return tr("Desktop calendar: %1").arg(describe(desktop.calendar));
        // Only the default choice falls back to the calendar file when the desktop has no calendar
        // service; an address that names a desktop calendar keeps its own wording below.
        if (address.kind() == Kind::Default && desktop.outcome == Outcome::NoService)
            return tr("Calendar file: %1").arg(shortPath(platform::defaultCalendarPath()));
        const QString wanted = address.desktopName();
        if (wanted.isEmpty())
            return tr("Desktop calendar: the default calendar");
        // The desktop's calendar store refuses a name that none or several of its calendars have.
        if (desktop.outcome == Outcome::Refused)
            return tr("Calendar that cannot be used: %1").arg(address.shown());
        return tr("Desktop calendar: %1").arg(wanted);
    }
    case Kind::File:
        return tr("Calendar file: %1").arg(shortPath(address.filePath()));
    case Kind::CalDav:
        return tr("CalDAV calendar: %1").arg(address.shown());
    case Kind::Refused:
        // Leaves the switch for the shared "cannot be used" line at the end.
        break;
    }
    return tr("Calendar that cannot be used: %1").arg(address.shown());
}

void frmCalendar::selectCurrent(const QString& currentUrl)
{
    using Kind = calendar::CalendarAddress::Kind;
    const calendar::CalendarAddress address = calendar::CalendarAddress::parse(currentUrl);
    if (address.kind() == Kind::CalDav) {
        txtAddress->setText(address.text());
        lstCalendars->setCurrentItem(addressEntry);
    } else if (address.kind() == Kind::File) {
        // Only the entry is marked. The path is not carried into the dialog, so accept asks for
        // the file anew.
        lstCalendars->setCurrentItem(fileEntry);
    } else if (address.kind() == Kind::Default || address.kind() == Kind::Desktop) {
        // The default calendar, or the one with that UID or name.
        const QString wanted = address.desktopName();
        // The loop also passes the file and address entries, which cannot match: their default
        // flag reads false, and their empty address and name differ from any wanted text.
        for (int row = 0; row < lstCalendars->count(); ++row) {
            QListWidgetItem* item = lstCalendars->item(row);
            // The UID must match exactly, the name in any case: "work" finds a calendar named
            // "Work" as well as one whose UID is "work". The first match in list order wins.
            const bool matches = wanted.isEmpty() ? item->data(DefaultRole).toBool()
                                                  : item->data(UrlRole).toString() == DesktopScheme + wanted ||
                                                        item->data(NameRole).toString().compare(wanted, Qt::CaseInsensitive) == 0;
            if (matches) {
                lstCalendars->setCurrentItem(item);
                break;
            }
        }
    }
    // When no row was selected above, currentItemChanged has not fired, and this call is what
    // disables OK and the address field.
    selectionChanged();
}

void frmCalendar::selectionChanged()
{
    QListWidgetItem* current = lstCalendars->currentItem();
    const bool address = current == addressEntry;
    lblAddress->setEnabled(address);
    txtAddress->setEnabled(address);
    lblLogin->setEnabled(address);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(current != nullptr);
    // Runs after the field was enabled, since a disabled widget does not take the focus.
    if (address)
        txtAddress->setFocus();
}

QString frmCalendar::chooseFile()
{
    QFileDialog dialog(this, tr("Calendar File"));
    dialog.setObjectName(QStringLiteral("dlgCalendarFile"));
    // Save mode with AnyFile lets the user name a file that does not exist yet, and the overwrite
    // question is off so that an existing calendar can be picked without it.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({tr("iCalendar files (*.ics)"), tr("All files (*)")});
    // A name typed without an ending gets one: "holidays" becomes "holidays.ics".
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    dialog.setDirectory(QFileInfo(platform::defaultCalendarPath()).absolutePath());
    // An empty result means that no file was chosen; accept then leaves this dialog open.
    if (ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

bool frmCalendar::addressIsUsable(const QString& address)
{
    const calendar::CalendarAddress read = calendar::CalendarAddress::parse(address);
    const QUrl url(address, QUrl::StrictMode);
    if (read.kind() == calendar::CalendarAddress::Kind::CalDav && url.isValid() && !url.host().isEmpty())
        return true;
    ui::messageBox(this, QMessageBox::Warning, windowTitle(),
                         tr("Enter the address of a CalDAV calendar, beginning with https:// or http://."),
                         QMessageBox::Ok, QMessageBox::Ok);
    txtAddress->setFocus();
    return false;
}

void frmCalendar::accept()
{
    QListWidgetItem* current = lstCalendars->currentItem();
    if (!current)
        return;
    if (current == fileEntry) {
        const QString path = chooseFile();
        if (path.isEmpty())
            return;
        m_chosenUrl = path;
    } else if (current == addressEntry) {
        // Spaces around a pasted address are cut before the check, and the trimmed text is what
        // gets stored.
        const QString address = txtAddress->text().trimmed();
        if (!addressIsUsable(address))
            return;
        m_chosenUrl = address;
    } else {
        m_chosenUrl = current->data(UrlRole).toString();
    }
    // Reached only with m_chosenUrl set; each early return above leaves the dialog open and the
    // earlier value untouched.
    QDialog::accept();
}
