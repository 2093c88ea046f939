#include "data/TableStream.h"

#include "data/loader/TableStreamFormat.h"

#include <cstring>
#include <stdexcept>

namespace data::stream {

namespace {

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_data(bytes.constData()), m_left(bytes.size()) {}

    bool atEnd() const { return m_left == 0; }

    char tag() { return take<char>(); }

    template <typename T>
    T take()
    {
        T value;
        std::memcpy(&value, need(sizeof value), sizeof value);
        return value;
    }

    QString text()
    {
        const auto units = take<std::uint32_t>();
        const char* data = need(std::size_t(units) * sizeof(char16_t));
        QString value(static_cast<qsizetype>(units), Qt::Uninitialized);
        std::memcpy(value.data(), data, std::size_t(units) * sizeof(char16_t));
        return value;
    }

    QByteArray bytes()
    {
        const auto size = take<std::uint32_t>();
        return QByteArray(need(size), static_cast<qsizetype>(size));
    }

private:
    const char* need(std::size_t size)
    {
        if (size > m_left)
            throw std::runtime_error("the loader's output is cut short");
        const char* at = m_data;
        m_data += size;
        m_left -= size;
        return at;
    }

    const char* m_data;
    std::size_t m_left;
};

QVariant readValue(Reader& in)
{
    switch (in.tag()) {
    case nullTag: return {};
    case textTag: return in.text();
    case integerTag: return QVariant::fromValue(in.take<qint64>());
    case realTag: return in.take<double>();
    case booleanTag: return in.take<char>() != 0;
    case binaryTag: return in.bytes();
    default: throw std::runtime_error("the loader's output holds an unknown value");
    }
}

FieldKind readKind(Reader& in)
{
    const auto kind = static_cast<FieldKind>(in.tag());
    if (kind < FieldKind::Text || kind > FieldKind::Binary)
        throw std::runtime_error("the loader's output holds an unknown column kind");
    return kind;
}

}  // namespace

std::vector<LoadedTable> read(const QByteArray& bytes)
{
    std::vector<LoadedTable> tables;
    Reader in(bytes);
    while (!in.atEnd()) {
        switch (in.tag()) {
        case tableTag:
            tables.push_back({in.text(), {}, {}});
            break;
        case columnTag: {
            if (tables.empty())
                throw std::runtime_error("the loader's output holds a column outside a table");
            const FieldKind kind = readKind(in);
            tables.back().columns.push_back({in.text(), kind});
            break;
        }
        case rowTag: {
            if (tables.empty())
                throw std::runtime_error("the loader's output holds a row outside a table");
            LoadedTable& table = tables.back();
            LoadedRow row;
            row.reserve(table.columns.size());
            for (std::size_t i = 0; i < table.columns.size(); ++i)
                row.push_back(readValue(in));
            table.rows.push_back(std::move(row));
            break;
        }
        case errorTag: {
            const QByteArray message = in.bytes();
            throw std::runtime_error(message.toStdString());
        }
        case endTag:
            return tables;
        default:
            throw std::runtime_error("the loader's output is malformed");
        }
    }
    throw std::runtime_error("the loader stopped before it had read every table");
}

}  // namespace data::stream
