// The calendar store's shared cases (tests/support/CalendarStoreCases.h) on a
// local iCalendar file.
#include "tests/support/CalendarStoreCases.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>

using namespace storecases;

namespace {

// Adds the object's components to the file as another program would,
// before its closing line.
void addToFile(const QString& path, const UserObject& object)
{
    QFile file(path);
    if (!file.exists()) {
        testsupport::writeFile(path, object.text);
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    const QByteArray inner = object.text.mid(object.text.indexOf("BEGIN:VEVENT"));
    text.insert(text.lastIndexOf("END:VCALENDAR"), inner.left(inner.lastIndexOf("END:VCALENDAR")));
    testsupport::writeFile(path, text);
}

INSTANTIATE_TEST_SUITE_P(, CalendarStoreCases,
                         ::testing::Values(StoreBackend{"File",
                                                        [](const QString& folder) {
                                                            return QDir(folder).filePath(QStringLiteral("calendar.ics"));
                                                        },
                                                        addToFile}),
                         backendName);

}  // namespace
