#include "data/jet/CsvReader.h"

namespace jet::detail {

bool CsvReader::atLineEnd() const
{
    return m_text[m_pos] == QLatin1Char('\n')
        || (m_text[m_pos] == QLatin1Char('\r') && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == QLatin1Char('\n'));
}

void CsvReader::skipLineEnd()
{
    m_pos += m_text[m_pos] == QLatin1Char('\r') ? 2 : 1;
    ++m_line;
}

QString CsvReader::quotedField()
{
    const int opened = m_line;
    ++m_pos;
    QString field;
    while (true) {
        if (m_pos >= m_text.size())
            throw CsvError{opened, QStringLiteral("a quoted field is not closed")};
        const QChar c = m_text[m_pos++];
        if (c == QLatin1Char('\n'))
            ++m_line;
        if (c != QLatin1Char('"')) {
            field.append(c);
            continue;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"')) {
            field.append(c);
            ++m_pos;
            continue;
        }
        break;
    }
    if (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char(',') && !atLineEnd())
        throw CsvError{m_line, QStringLiteral("a closing quote must end its field")};
    return field;
}

QString CsvReader::plainField()
{
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char(',') && !atLineEnd()) {
        if (m_text[m_pos] == QLatin1Char('"'))
            throw CsvError{m_line, QStringLiteral("a quote inside an unquoted field (quote the whole field and "
                                                 "double the quotes inside it)")};
        ++m_pos;
    }
    return m_text.mid(start, m_pos - start);
}

bool CsvReader::next(CsvRecord& record)
{
    if (m_pos >= m_text.size())
        return false;
    record.line = m_line;
    record.fields.clear();
    record.quoted.clear();
    while (true) {
        const bool quoted = m_text[m_pos] == QLatin1Char('"');
        record.fields.append(quoted ? quotedField() : plainField());
        record.quoted.push_back(quoted);
        if (m_pos >= m_text.size())
            return true;
        if (atLineEnd()) {
            skipLineEnd();
            return true;
        }
        ++m_pos;  // the comma
        if (m_pos >= m_text.size()) {
            record.fields.append(QString());
            record.quoted.push_back(false);
            return true;
        }
    }
}

}  // namespace jet::detail
