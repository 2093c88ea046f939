// Reads a rendered text document back as runs of text with the formatting a
// reader sees (weight, colour, size), block by block, so tests can compare a
// whole rendering against a table.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <iosfwd>

class QTextDocument;

namespace rtftest {

struct Run {
    int block = 0;
    QString text;    // an empty block gives one run with empty text and the block's own format
    bool bold = false;
    QColor color;    // invalid: the default colour
    double points = 0;

    bool operator==(const Run&) const = default;
};

QList<Run> runsOf(const QTextDocument& document);

// Shorthands for the tables of expected runs.
Run plain(int block, const QString& text, double points);
Run boldTeal(int block, const QString& text, double points);

inline const QColor kTeal{0, 128, 128};

void PrintTo(const Run& run, std::ostream* os);

}  // namespace rtftest

// Lets test failures show texts as text.
void PrintTo(const QString& text, std::ostream* os);
