// Feeds arbitrary bytes to the RTF reader, as Latin-1 and as UTF-8 text and as
// the body of an RTF document, through every output the program uses; stops
// with the broken invariant when one fails.
#include "tests/rtf/Invariants.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* application = new QGuiApplication(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString latin1 = QString::fromLatin1(bytes);
    const QString inputs[] = {latin1, QString::fromUtf8(bytes), QStringLiteral("{\\rtf1 ") + latin1};
    for (const QString& input : inputs) {
        const QString problem = rtftest::invariantViolation(input);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "RTF invariant broken: %s\n", qPrintable(problem));
            std::abort();
        }
    }
    return 0;
}
