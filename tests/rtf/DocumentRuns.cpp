/*
 * Flattens a QTextDocument into a list of comparable runs, and prints runs and strings readably
 * when an expectation fails. runsOf walks the blocks in document order, numbering them from 0, and
 * passes each fragment, or an empty block's own format, to runFrom.
 */
#include "tests/rtf/DocumentRuns.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>

#include <ostream>

namespace rtftest {
namespace {

Run runFrom(int block, const QString& text, const QTextCharFormat& format)
{
    Run run;
    run.block = block;
    run.text = text;
    run.bold = format.fontWeight() >= QFont::Bold;
    // Without an explicit foreground the colour stays invalid, so default text never compares
    // equal to text set to black.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        run.color = format.foreground().color();
    run.points = format.fontPointSize();
    return run;
}

}  // namespace

QList<Run> runsOf(const QTextDocument& document)
{
    QList<Run> runs;
    int index = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++index) {
        // The length counts the block's closing separator, so 1 means no text. Such a block has no
        // fragments and would otherwise be missing from the list.
        if (block.length() <= 1) {
            runs.append(runFrom(index, QString(), block.charFormat()));
            continue;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.append(runFrom(index, it.fragment().text(), it.fragment().charFormat()));
    }
    return runs;
}

Run plain(int block, const QString& text, double points) { return {block, text, false, QColor(), points}; }

Run boldTeal(int block, const QString& text, double points) { return {block, text, true, kTeal, points}; }

void PrintTo(const Run& run, std::ostream* os)
{
    *os << "{block " << run.block << ", \"" << run.text.toStdString() << "\", "
        << (run.bold ? "bold" : "normal") << ", "
        << (run.color.isValid() ? run.color.name().toStdString() : std::string("default")) << ", "
        << run.points << "pt}";
}

}  // namespace rtftest

// Declared outside rtftest because GoogleTest finds PrintTo by argument-dependent lookup and
// QString is a global type.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
