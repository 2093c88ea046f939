#include "tests/eds/CalendarServiceFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace desktopclient {

bool waitUntilWritten(const QString& calendarUid, const QString& text, int count)
{
    const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(QStringLiteral("evolution/calendar/%1/calendar.ics").arg(calendarUid));
    const QDeadlineTimer deadline(10000);
    for (;;) {
        QFile calendar(file);
        if (calendar.open(QIODevice::ReadOnly) && QString::fromUtf8(calendar.readAll()).count(text) >= count)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
}

}  // namespace desktopclient
