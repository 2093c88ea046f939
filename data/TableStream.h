// The byte stream through which the loader process hands the tables it read
// to the program: a writer that needs nothing but a file descriptor (it runs in
// the loader process), and a reader that checks every length it is given.
#pragma once

#include "data/LoadedTable.h"

#include <QByteArray>
#include <cstdint>
#include <string>
#include <string_view>

namespace data::stream {

class Writer {
public:
    explicit Writer(int fd) : fd_(fd) {}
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
    bool failed() const { return failed_; }

private:
    void put(const void* data, std::size_t size);
    void putTag(char tag) { put(&tag, 1); }
    void putLength(std::size_t size);
    void flush();

    int fd_;
    std::string buffer_;
    bool failed_ = false;
};

// Decodes a whole stream. Throws std::runtime_error with the loader's own
// message when it reported an error, or when the stream is cut short or malformed.
std::vector<LoadedTable> read(const QByteArray& bytes);

}  // namespace data::stream
