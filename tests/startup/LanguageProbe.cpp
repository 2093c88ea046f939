// The program's start as a child process sees it, for the language tests: runs
// Main, prints the holiday database it opened, the country list and the
// wizard's first page as one JSON object, and with a home country as its
// argument presses Update for it, writing into the calendar the configuration
// names. Every message box is answered at once (TestAnswers.h).
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <exception>

#include "app/modMain.h"
#include "data/DataSource.h"
#include "tests/startup/TestAnswers.h"
#include "ui/RichTextBox.h"
#include "ui/SortedListBox.h"
#include "ui/frmWizard.h"

int main(int argc, char** argv)
{
    testanswers::install();
    QApplication application(argc, argv);
    QJsonObject out;
    try {
        modMain::useCalendars(calendar::directAccess());
        // The holidays of 2027, which the test looks for, whatever the day it runs.
        modMain::Main(2027);
        modMain::FillCountryLists();  // as when step 6 first shows
        frmWizard& wizard = modMain::wizard();
        out.insert(QStringLiteral("database"), wizard.dtaDates->DatabaseName());
        QJsonArray countries;
        for (int i = 0; i < wizard.lstDates[1]->ListCount(); ++i)
            countries.append(wizard.lstDates[1]->List(i));
        out.insert(QStringLiteral("countries"), countries);
        out.insert(QStringLiteral("page"), wizard.rtbPage->toPlainText());
        if (argc > 1) {
            wizard.lblHome->setText(QString::fromUtf8(argv[1]));
            modMain::state().CurrentStep = 8;
            wizard.cmdFinish->setText(QStringLiteral("&Update"));
            wizard.cmdFinish->setEnabled(true);
            wizard.cmdFinish->click();  // returns when the run is over
        }
    } catch (const std::exception& e) {
        out.insert(QStringLiteral("error"), QString::fromLocal8Bit(e.what()));
    }
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    modMain::reset();
    return 0;
}
