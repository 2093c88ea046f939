// Splits RFC 4180 CSV text into records, remembering the line each record
// starts on and which fields were quoted (an unquoted empty field is NULL).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace jet::detail {

struct CsvRecord {
    int line = 0;
    QStringList fields;
    std::vector<bool> quoted;
};

class CsvReader {
public:
    explicit CsvReader(QString text) : m_text(std::move(text)) {}

    // Reads the next record; false at the end of the text. Throws CsvError.
    bool next(CsvRecord& record);

private:
    bool atLineEnd() const;
    void skipLineEnd();
    QString quotedField();
    QString plainField();

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

struct CsvError {
    int line;
    QString problem;
};

}  // namespace jet::detail
