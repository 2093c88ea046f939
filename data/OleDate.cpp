#include "data/OleDate.h"

#include <cmath>

namespace data {

namespace {
const QDate oleEpoch(1899, 12, 30);
constexpr qint64 msPerDay = 86'400'000;
// Jet accepts dates from the year 100 to 9999; anything further is damage.
constexpr double maxMagnitude = 3'000'000.0;
}  // namespace

QDateTime oleDateToDateTime(double oleDate)
{
    if (!std::isfinite(oleDate) || std::fabs(oleDate) > maxMagnitude)
        return {};
    // Before the epoch the day counts down while the time of day still counts up:
    // -1.25 is 1899-12-29 06:00.
    double day = std::trunc(oleDate);
    qint64 ms = std::llround(std::fabs(oleDate - day) * msPerDay);
    if (ms >= msPerDay) {
        ms -= msPerDay;
        day += oleDate < 0 ? -1 : 1;
    }
    const QDate date = oleEpoch.addDays(static_cast<qint64>(day));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}

double dateTimeToOleDate(const QDateTime& value)
{
    const qint64 day = oleEpoch.daysTo(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / double(msPerDay);
    return day >= 0 ? day + fraction : day - fraction;
}

}  // namespace data
