// The calendar store's shared cases (tests/support/CalendarStoreCases.h) on a
// local iCalendar file.
#include "tests/support/CalendarStoreCases.h"

#include <QDir>

using namespace storecases;

namespace {

INSTANTIATE_TEST_SUITE_P(, CalendarStoreCases,
                         ::testing::Values(StoreBackend{"File",
                                                        [](const QString& folder) {
                                                            return QDir(folder).filePath(QStringLiteral("calendar.ics"));
                                                        }}),
                         backendName);

}  // namespace
