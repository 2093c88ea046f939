// The update run end to end: a holiday database written by our Jet writer, the
// real wizard started through Main with a configuration that points at it and
// at an iCalendar file of the test's own, the run started by the Update button,
// the prompts answered through the modal seam, and the calendar file read back
// with libical.
#pragma once

#include <QDate>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

struct Holiday {
    QString country;
    QVariant description;  // a QString, or a null QVariant for NULL
    QVariant date;         // a QDate, or a null QVariant for NULL
};
Holiday holiday(const QString& country, const QString& description, const QDate& date);

// One VEVENT of the calendar file.
struct Event {
    QString summary;
    QString location;
    QDate start;
    bool startIsDate = false;
    QStringList categories;
    QString transp;
    int alarms = 0;
    QString description;  // the plain text
    QString rtf;          // the RTF body, when the body was RTF
};

// One duplicate prompt as the run showed it.
struct PromptSeen {
    QString caption;
    QString line;
    bool lineAsWritten = false;  // markup in the line shows as it stands
};

// The captions of lblUpdate(1) and lblUpdate(2) at one moment of the run.
struct ProgressLabels {
    QString pass;
    QString appointment;
    bool appointmentAsWritten = false;  // markup in the caption shows as it stands
    bool operator==(const ProgressLabels&) const = default;
};
void PrintTo(const ProgressLabels& labels, std::ostream* os);

class UpdateRun : public ::testing::Test {
protected:
    static const QString AppointmentBody;

    // English, as the program speaks it without another language: the texts
    // as written, with their plural forms.
    void SetUp() override;
    void TearDown() override;

    // Writes the database and the configuration (the calendar is calendarPath()),
    // with one Master record for each of `years` ("Tavelor Public Holidays <year>").
    void writeHolidays(const std::vector<Holiday>& holidays, const QList<int>& years = {2027});
    // Saves appointments in the calendar before the run, as an earlier run would have.
    void existingAppointment(const QString& subject, const QString& location, const QDate& day, int copies = 1);
    // Starts the wizard and makes the choices of steps 6 and 7.
    // `calendarOfRun`: the command line's --calendar.
    void choose(const QString& home, const QStringList& international = {}, bool selectAll = false,
                const std::optional<QString>& calendarOfRun = std::nullopt);
    // Chooses `year` in the started wizard's year choice.
    void chooseYear(int year);
    // Presses Update at step 8 and returns when the run is over.
    void runUpdate();
    // Presses Remove at step 8, answers its question with Yes, and returns
    // when the removal is over.
    void runRemoval();

    // Queues the answer to the next duplicate prompt: a button index 0 to 4,
    // or -1 for closing the prompt from its title bar.
    void answerPrompt(int answer);
    // Confirms Cancel in the progress window during the yield after the
    // `nth` value (1-based) handed to the percentage bar.
    void cancelAfterPanelValue(int nth);

    QString calendarPath() const;
    // What the closing page says about the run.
    QString runReport() const;
    std::vector<Event> events() const;
    std::vector<Event> eventsWithSummary(const QString& summary) const;

    QTemporaryDir folder;
    std::vector<QVariant> panelValues;     // every value of pnlUpdate, in order
    std::vector<ProgressLabels> labelsAtPanelValues;  // the labels as each value was set
    std::vector<PromptSeen> prompts;       // every duplicate prompt, in order
    QString homeQueryRun;                  // dtaDates' query while the home pass ran
    int cancelAfter = 0;

private:
    // Watches the progress window from the run's first yield on, then presses `button`.
    void press(QPushButton* button);
};
