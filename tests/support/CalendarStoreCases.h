// The calendar store's behaviour that every backend shares, as one table of
// value-parameterised tests. Each backend's test program runs it with
//   INSTANTIATE_TEST_SUITE_P(, CalendarStoreCases, ::testing::Values(StoreBackend{...}), storecases::backendName);
// and links tavelor_test_store_cases.
#pragma once

#include "calendar/CalendarStore.h"
#include "tests/support/CalendarItems.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace storecases {

struct StoreBackend {
    std::string name;
    // The CalendarUrl of a fresh, empty calendar; `folder` is a temporary
    // folder of the test's own.
    std::function<QString(const QString& folder)> newCalendar;
    // Puts a calendar object of the user's own into the calendar at
    // `calendarUrl`, as another program would, while no store has it open.
    std::function<void(const QString& calendarUrl, const UserObject& object)> addObject;
};

std::string backendName(const ::testing::TestParamInfo<StoreBackend>& info);

// A connected store on a fresh calendar of the backend.
class CalendarStoreCases : public ::testing::TestWithParam<StoreBackend> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Closes the store, lets another program add the objects, and opens it again.
    void reopenWith(const std::vector<UserObject>& objects);

    QTemporaryDir folder;
    QString calendarUrl;
    std::unique_ptr<calendar::CalendarStore> store;
};

}  // namespace storecases
