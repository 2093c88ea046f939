// A wizard started through Main over the standard holiday database, shown and
// active, with the update run and the end of the program replaced by recorders.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

#include "app/modMain.h"
#include "ui/ModalSeam.h"
#include "tests/support/HolidayDatabase.h"
#include "tests/support/TestSupport.h"
#include "tests/wizard/WizardProbe.h"
#include "ui/RichTextBox.h"
#include "ui/frmWizard.h"

class StartedWizard : public ::testing::Test {
protected:
    std::unique_ptr<fixture::StandardDatabase> database;
    int updateRuns = 0;
    int programEnds = 0;

    void SetUp() override
    {
        database = std::make_unique<fixture::StandardDatabase>();
        modMain::useCalendars(calendar::directAccess());
        modMain::Main();
        modMain::FillCountryLists();  // as when step 6 first shows
        frmWizard& window = modMain::wizard();
        testsupport::takeOver(window, &frmWizard::RunCalendarUpdate, [this] { ++updateRuns; });
        testsupport::takeOver(window, &frmWizard::EndProgram, [this] { ++programEnds; });
        probe::showActive(window);
    }

    void TearDown() override
    {
        ui::clearModalAnswers();
        modMain::reset();
    }

    frmWizard& wizard() { return modMain::wizard(); }
    int step() { return modMain::state().CurrentStep; }
    // The Marketing record whose text rtbPage shows, 0 when it shows another text.
    int shownRecord()
    {
        for (int id : {1, 2, 3, 4, 5, 6, 7, 10, 11}) {
            if (wizard().rtbPage->textRTF() == fixture::marketingText(id))
                return id;
        }
        return 0;
    }
};
