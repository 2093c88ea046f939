#include "data/jet/CsvReader.h"

namespace jet::detail {

bool CsvReader::atLineEnd() const
{
    return text_[pos_] == QLatin1Char('\n')
        || (text_[pos_] == QLatin1Char('\r') && pos_ + 1 < text_.size() && text_[pos_ + 1] == QLatin1Char('\n'));
}

void CsvReader::skipLineEnd()
{
    pos_ += text_[pos_] == QLatin1Char('\r') ? 2 : 1;
    ++line_;
}

QString CsvReader::quotedField()
{
    const int opened = line_;
    ++pos_;
    QString field;
    while (true) {
        if (pos_ >= text_.size())
            throw CsvError{opened, QStringLiteral("a quoted field is not closed")};
        const QChar c = text_[pos_++];
        if (c == QLatin1Char('\n'))
            ++line_;
        if (c != QLatin1Char('"')) {
            field.append(c);
            continue;
        }
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('"')) {
            field.append(c);
            ++pos_;
            continue;
        }
        break;
    }
    if (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && !atLineEnd())
        throw CsvError{line_, QStringLiteral("a closing quote must end its field")};
    return field;
}

QString CsvReader::plainField()
{
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && !atLineEnd()) {
        if (text_[pos_] == QLatin1Char('"'))
            throw CsvError{line_, QStringLiteral("a quote inside an unquoted field (quote the whole field and "
                                                 "double the quotes inside it)")};
        ++pos_;
    }
    return text_.mid(start, pos_ - start);
}

bool CsvReader::next(CsvRecord& record)
{
    if (pos_ >= text_.size())
        return false;
    record.line = line_;
    record.fields.clear();
    record.quoted.clear();
    while (true) {
        const bool quoted = text_[pos_] == QLatin1Char('"');
        record.fields.append(quoted ? quotedField() : plainField());
        record.quoted.push_back(quoted);
        if (pos_ >= text_.size())
            return true;
        if (atLineEnd()) {
            skipLineEnd();
            return true;
        }
        ++pos_;  // the comma
        if (pos_ >= text_.size()) {
            record.fields.append(QString());
            record.quoted.push_back(false);
            return true;
        }
    }
}

}  // namespace jet::detail
