// A holiday database written with our Jet writer, and the configuration that
// points the program at it, for tests that start the wizard through Main.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <vector>

#include "data/jet/JetWriter.h"

namespace fixture {

inline const QString Password = QStringLiteral("Hol1day");
inline const QString Caption = QStringLiteral("Tavelor Public Holidays 2027");

// The page text of a Marketing record, as the fixture writes it.
QString marketingText(int id);

// The countries of the fixture, in the order the table holds them (unsorted,
// most with several holidays).
QStringList countries();

struct Contents {
    std::vector<jet::Row> dates;      // Country, Description, Date
    std::vector<jet::Row> master;     // Caption, Year, Version
    std::vector<jet::Row> marketing;  // ID, Description
};

// The standard contents: every country with two or three holidays, two Master
// records (only the first counts) and the Marketing records 1 to 7, 10, 11.
Contents standardContents();

// Writes the database into `folder` and returns its path.
QString writeDatabase(const QString& folder, const Contents& contents, const QString& password = Password);

// Writes $XDG_CONFIG_HOME/Tavelor/Tavelor.conf naming the database and
// password, and the calendar when one is given.
void writeConfiguration(const QString& databasePath, const QString& password = Password,
                        const QString& calendarUrl = QString());

// The standard database, written and configured in a folder of the test's own.
class StandardDatabase {
public:
    StandardDatabase();
    QString path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
};

}  // namespace fixture
