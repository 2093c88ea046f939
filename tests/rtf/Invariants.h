// What must hold for any input whatever, however broken: the rendered document
// and the plain text agree, hold no control or reserved characters, and sizes
// stay sane. Shared by the corpus test and the fuzzer.
#pragma once

#include <QString>

namespace rtftest {

// Renders `input` every way the program does; returns what went wrong, or empty text.
QString invariantViolation(const QString& input);

}  // namespace rtftest
