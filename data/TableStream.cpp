#include "data/TableStream.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace data::stream {

namespace {
constexpr char tableTag = 'T', columnTag = 'C', rowTag = 'R', errorTag = 'X', endTag = 'Z';
constexpr char nullTag = 0, textTag = 1, integerTag = 2, realTag = 3, booleanTag = 4, binaryTag = 5;
constexpr std::size_t flushSize = 1 << 16;
}  // namespace

void Writer::put(const void* data, std::size_t size)
{
    buffer_.append(static_cast<const char*>(data), size);
    if (buffer_.size() >= flushSize)
        flush();
}

void Writer::putLength(std::size_t size)
{
    const auto length = static_cast<std::uint32_t>(size);
    put(&length, sizeof length);
}

void Writer::flush()
{
    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0 && !failed_) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed_ = true;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void Writer::beginTable(std::u16string_view name)
{
    putTag(tableTag);
    putLength(name.size());
    put(name.data(), name.size() * sizeof(char16_t));
}

void Writer::column(std::u16string_view name, FieldKind kind)
{
    putTag(columnTag);
    putTag(static_cast<char>(kind));
    putLength(name.size());
    put(name.data(), name.size() * sizeof(char16_t));
}

void Writer::beginRow() { putTag(rowTag); }

void Writer::nullValue() { putTag(nullTag); }

void Writer::text(std::u16string_view value)
{
    putTag(textTag);
    putLength(value.size());
    put(value.data(), value.size() * sizeof(char16_t));
}

void Writer::integer(std::int64_t value)
{
    putTag(integerTag);
    put(&value, sizeof value);
}

void Writer::real(double value)
{
    putTag(realTag);
    put(&value, sizeof value);
}

void Writer::boolean(bool value)
{
    putTag(booleanTag);
    putTag(value ? 1 : 0);
}

void Writer::binary(std::string_view bytes)
{
    putTag(binaryTag);
    putLength(bytes.size());
    put(bytes.data(), bytes.size());
}

void Writer::error(std::string_view message)
{
    putTag(errorTag);
    putLength(message.size());
    put(message.data(), message.size());
    flush();
}

void Writer::finish()
{
    putTag(endTag);
    flush();
}

namespace {

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : data_(bytes.constData()), left_(bytes.size()) {}

    bool atEnd() const { return left_ == 0; }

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
        if (size > left_)
            throw std::runtime_error("the loader's output is cut short");
        const char* at = data_;
        data_ += size;
        left_ -= size;
        return at;
    }

    const char* data_;
    std::size_t left_;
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
