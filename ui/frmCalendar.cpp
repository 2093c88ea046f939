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

#include "ui/ModalSeam.h"
#include "platform/Settings.h"
#include "ui/FormLayout.h"

using namespace ui;

namespace {

const QString DesktopScheme = QStringLiteral("eds:");
constexpr int UrlRole = Qt::UserRole;
constexpr int DefaultRole = Qt::UserRole + 1;
constexpr int NameRole = Qt::UserRole + 2;

// The path with the home folder written as "~".
QString shortPath(const QString& path)
{
    const QString home = QDir::homePath() + QLatin1Char('/');
    return path.startsWith(home) ? QStringLiteral("~/") + path.mid(home.size()) : path;
}

// A file's path from a CalendarUrl that names one; empty otherwise.
QString filePathOf(const QString& calendarUrl)
{
    const QString scheme = platform::urlScheme(calendarUrl);
    if (scheme.isEmpty())
        return calendarUrl;
    if (scheme == QLatin1String("file"))
        return QUrl(calendarUrl).toLocalFile();
    return QString();
}

bool isWebAddress(const QString& calendarUrl)
{
    const QString scheme = platform::urlScheme(calendarUrl);
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The desktop calendar that `wanted` (a UID or a display name; empty: the default) names.
const calendar::DesktopCalendar* desktopCalendar(const calendar::DesktopCalendars& desktop, const QString& wanted)
{
    for (const calendar::DesktopCalendar& c : desktop.calendars) {
        if (wanted.isEmpty() ? c.isDefault : c.uid == wanted)
            return &c;
    }
    for (const calendar::DesktopCalendar& c : desktop.calendars) {
        if (!wanted.isEmpty() && c.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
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
    connect(lstCalendars, &QListWidget::itemDoubleClicked, this, &frmCalendar::accept);

    for (QWidget* w : std::initializer_list<QWidget*>{lblCalendars, lstCalendars, lblService, lblAddress, txtAddress,
                                                      lblLogin, buttons})
        layout->addWidget(w);
    resize(px(6600), sizeHint().height());
    selectCurrent(currentUrl);
}

QString frmCalendar::describe(const calendar::DesktopCalendar& calendar)
{
    if (calendar.onThisComputer)
        return tr("%1 (this computer)").arg(calendar.name);
    if (!calendar.account.isEmpty())
        return QStringLiteral("%1 (%2)").arg(calendar.name, calendar.account);
    return calendar.name;
}

QString frmCalendar::label(const QString& calendarUrl, const calendar::DesktopCalendars& desktop)
{
    const QString url = calendarUrl.trimmed();
    const QString scheme = platform::urlScheme(url);
    if (url.isEmpty() || scheme == QLatin1String("eds")) {
        if (url.isEmpty() && !desktop.serviceAvailable)
            return tr("Calendar file: %1").arg(shortPath(platform::defaultCalendarPath()));
        const QString wanted = url.mid(DesktopScheme.size()).trimmed();
        if (const calendar::DesktopCalendar* c = desktopCalendar(desktop, wanted))
            return tr("Desktop calendar: %1").arg(describe(*c));
        return wanted.isEmpty() ? tr("Desktop calendar: the default calendar") : tr("Desktop calendar: %1").arg(wanted);
    }
    const QString path = filePathOf(url);
    if (!path.isEmpty())
        return tr("Calendar file: %1").arg(shortPath(path));
    // A login or a token in the address stays out of sight.
    const QString shown = QUrl(url).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (isWebAddress(url))
        return tr("CalDAV calendar: %1").arg(shown);
    return tr("Calendar: %1").arg(shown);
}

void frmCalendar::selectCurrent(const QString& currentUrl)
{
    const QString url = currentUrl.trimmed();
    if (isWebAddress(url)) {
        txtAddress->setText(url);
        lstCalendars->setCurrentItem(addressEntry);
    } else if (!filePathOf(url).isEmpty()) {
        lstCalendars->setCurrentItem(fileEntry);
    } else {
        // Empty: the default calendar; eds:<name or UID>: that calendar.
        const QString wanted = url.mid(DesktopScheme.size()).trimmed();
        for (int row = 0; row < lstCalendars->count(); ++row) {
            QListWidgetItem* item = lstCalendars->item(row);
            const bool matches = wanted.isEmpty() ? item->data(DefaultRole).toBool()
                                                  : item->data(UrlRole).toString() == DesktopScheme + wanted ||
                                                        item->data(NameRole).toString().compare(wanted, Qt::CaseInsensitive) == 0;
            if (matches) {
                lstCalendars->setCurrentItem(item);
                break;
            }
        }
    }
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
    if (address)
        txtAddress->setFocus();
}

QString frmCalendar::chooseFile()
{
    QFileDialog dialog(this, tr("Calendar File"));
    dialog.setObjectName(QStringLiteral("dlgCalendarFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({tr("iCalendar files (*.ics)"), tr("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    dialog.setDirectory(QFileInfo(platform::defaultCalendarPath()).absolutePath());
    if (ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

bool frmCalendar::addressIsUsable(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid() && isWebAddress(address) && !url.host().isEmpty())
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
        const QString address = txtAddress->text().trimmed();
        if (!addressIsUsable(address))
            return;
        m_chosenUrl = address;
    } else {
        m_chosenUrl = current->data(UrlRole).toString();
    }
    QDialog::accept();
}
