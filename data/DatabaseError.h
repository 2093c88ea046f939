// The one kind of failure the holiday database reports: its what() is the
// message shown to the user, e.g. "Not a valid password." or one naming the
// file and what is wrong with it.
#pragma once

#include <QString>
#include <stdexcept>

namespace data {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws DatabaseError with `message`.
[[noreturn]] inline void fail(const QString& message) { throw DatabaseError(message.toStdString()); }

}  // namespace data
