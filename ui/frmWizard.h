// The wizard window: nine steps on four pages, the country lists and the button
// bar. It keeps its state in its controls and decides what each step shows;
// what lives above the window (ShowStep, ConfirmCancel, RunCalendarUpdate) it
// asks for through its signals, which modMain connects.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "calendar/DesktopCalendars.h"
#include "ui/WizardState.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class RichTextBox;
class SortedListBox;
namespace data {
class DataSource;
}

class frmWizard : public QWidget {
    Q_OBJECT
public:
    explicit frmWizard(const ui::WizardState& state, QWidget* parent = nullptr);
    ~frmWizard() override;

    // Starts decoding the program's icon and the wizard's pictures on a thread
    // of their own, so that they are ready when the window is built.
    static void startDecodingPictures();

    // Asks the desktop's calendar service for its calendars (through the
    // calendar module the program loads), for the chooser; handed in by modMain.
    std::function<calendar::DesktopCalendars()> ListDesktopCalendars;
    // Finds the desktop's calendar an address names in the service's list
    // alone, opening none, for the calendar line; handed in by modMain.
    std::function<calendar::DesktopCalendarChoice(const QString& wanted)> FindDesktopCalendar;

    // The data sources (not visible).
    data::DataSource* dtaDates = nullptr;
    data::DataSource* dtaMaster = nullptr;
    data::DataSource* dtaMarketing = nullptr;

    // Controls; indexed groups keep the program's indexes (unused slots are null).
    QLabel* imgSideBar = nullptr;
    QLabel* imgLogo = nullptr;
    std::array<QFrame*, 5> frmePage{};  // 1..4
    RichTextBox* rtbPage = nullptr;
    RichTextBox* rtbLicense = nullptr;
    std::array<QRadioButton*, 2> optAgree{};
    std::array<RichTextBox*, 3> rtbHeader{};  // 1..2
    std::array<QLabel*, 6> lblCaption{};      // 0..5
    std::array<QComboBox*, 2> cboYear{};      // 0..1: the year of the data, on pages 4 and 3
    std::array<SortedListBox*, 4> lstDates{};  // 1..3
    QPushButton* cmdHome = nullptr;
    QLabel* lblHome = nullptr;
    std::array<QPushButton*, 2> cmdAdd{};
    std::array<QPushButton*, 2> cmdRemove{};
    QFrame* frmeControls = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdFinish = nullptr;
    QPushButton* cmdAbout = nullptr;

    // On page 1 at step 8, under the page text: the calendar the run writes to,
    // the button that chooses another, and the button that takes the holidays
    // of the choices out again. At step 9: what the run did.
    QLabel* lblCalendar = nullptr;
    QPushButton* cmdCalendar = nullptr;
    QPushButton* cmdTakeOut = nullptr;
    QLabel* lblRunReport = nullptr;

    // Shows what `step` shows: its page and text, the controls beside them,
    // and at the last step the ended run's button states (ShowStep calls it).
    void showStep(int step);
    // The texts the database and the program's resources give the pages: the
    // licence agreement, the headers of the two country lists, the countries.
    void setLicenceText(const QString& rtf);
    void setListHeaders(const QString& homeRtf, const QString& internationalRtf);
    void setCountries(const QStringList& countries);
    // The CalendarUrl the run uses, as app hands it in (WizardState), or as the chooser set it.
    QString calendarUrl() const;
    // That calendar as the line that names it (frmCalendar::label).
    QString calendarLabel();
    // What the run did, for step 9; `details`, when there are any, behind the
    // text as its tool tip.
    void setRunReport(const QString& text, const QString& details = QString());

    // The year choice of pages 3 and 4: the years the database holds, `chosen` selected.
    void fillYearChoice(const QList<int>& years, int chosen);
    // The year both year choices show.
    int chosenYear() const;

    // The country lists.
    void MoveHome();
    void AddInternational();
    void RemoveInternational();

    // The handlers, as the controls call them.
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();
    void cmdAbout_Click();
    void optAgree_Click(int index);
    void cmdHome_Click();
    void cmdAdd_Click(int index);
    void cmdRemove_Click(int index);
    void lstDates_Click(int index);
    void lstDates_DblClick(int index);
    void cboYear_Click(int index);
    void cmdCalendar_Click();
    void cmdTakeOut_Click();

    // True while the Update path waits for the update run.
    bool updateRunning() const { return m_updateRunning; }

signals:
    // CurrentStep has changed: the step is to be shown.
    void ShowStep();
    // A step that shows the country lists is about to be shown; they must be filled.
    void FillCountryLists();
    void ConfirmCancel();
    void RunCalendarUpdate();
    // Takes out what the update run would write for the same choices.
    void RunCalendarRemoval();
    // Ends the program at once (Finish at the last step).
    void EndProgram();
    // Makes `year` the year of the data: DataYear, the window's caption and
    // the Master record of that year (a year the year choice offers).
    void ChooseYear(int year);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Licence { None, Agree, Disagree };
    Licence licenceChoice() const;
    void buildPages();
    void buildPage1and2();
    void buildPage3();
    void buildPage4();
    void buildButtonBar();
    void connectHandlers();
    void showBoundRecord();
    void buildCalendarControls();
    const calendar::DesktopCalendarChoice& desktopChoice(const QString& wanted);
    void showCalendarLine();
    void takeUpdatePath();
    void takeRunPath(bool removal);
    void selectAll();
    void removeAll();

    ui::WizardState m_state;
    bool m_updateRunning = false;
    bool m_removalRunning = false;  // the run that goes on takes the holidays out
    bool m_closeAfterUpdate = false;
    bool m_centred = false;
    // The desktop's calendar the line names, and the name it was found for.
    std::optional<std::pair<QString, calendar::DesktopCalendarChoice>> m_desktopChoice;
};
