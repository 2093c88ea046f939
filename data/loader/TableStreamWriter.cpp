#include "data/loader/TableStreamWriter.h"

#include <cerrno>
#include <unistd.h>

namespace data::stream {

namespace {
constexpr std::size_t flushSize = 1 << 16;
}  // namespace

void Writer::put(const void* data, std::size_t size)
{
    m_buffer.append(static_cast<const char*>(data), size);
    if (m_buffer.size() >= flushSize)
        flush();
}

void Writer::putLength(std::size_t size)
{
    const auto length = static_cast<std::uint32_t>(size);
    put(&length, sizeof length);
}

void Writer::flush()
{
    const char* data = m_buffer.data();
    std::size_t left = m_buffer.size();
    while (left > 0 && !m_failed) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_failed = true;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    m_buffer.clear();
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

}  // namespace data::stream
