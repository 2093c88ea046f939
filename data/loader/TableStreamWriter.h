// The loader's side of the byte stream through which it hands the tables it
// read to the program (data/TableStream.h reads it): a writer that needs nothing
// but a file descriptor.
#pragma once

#include "data/loader/TableStreamFormat.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace data::stream {

class Writer {
public:
    explicit Writer(int fd) : m_fd(fd) {}
    ~Writer() { flush(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void beginTable(std::u16string_view name);
    void column(std::u16string_view name, FieldKind kind);
    void beginRow();
    void nullValue();
    void text(std::u16string_view value);
    void integer(std::int64_t value);
    void real(double value);
    void boolean(bool value);
    void binary(std::string_view bytes);
    void error(std::string_view message);  // the file could not be read
    void finish();                          // every table was read
    bool failed() const { return m_failed; }

private:
    void put(const void* data, std::size_t size);
    void putTag(char tag) { put(&tag, 1); }
    void putLength(std::size_t size);
    void flush();

    int m_fd;
    std::string m_buffer;
    bool m_failed = false;
};

}  // namespace data::stream
