// What the RTF reader makes of a document before it is rendered: paragraphs of
// runs of text, each run with the character formatting it was written in, each
// paragraph with the settings in force at its end.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace rtf {

// A colour of the document's colour table, each component 0..255.
struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Color&) const = default;
};

// The family a font table entry names (\froman, \fswiss, ...), for when the
// font itself is missing.
enum class FontKind { Any, Roman, Swiss, Modern, Script, Decor };

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int halfPoints = 24;     // \fs counts half-points
    std::optional<Color> color;  // none: the automatic (default) colour
    QString fontFamily;      // empty: the default font
    FontKind fontKind = FontKind::Any;

    bool operator==(const TextStyle&) const = default;
};

enum class Alignment { Left, Center, Right, Justify };

enum class TabKind { Left, Center, Right, Decimal };

struct TabStop {
    int twips = 0;
    TabKind kind = TabKind::Left;

    bool operator==(const TabStop&) const = default;
};

struct ParagraphStyle {
    QList<TabStop> tabs;
    int leftIndentTwips = 0;
    int rightIndentTwips = 0;
    int firstLineIndentTwips = 0;
    int spaceBeforeTwips = 0;
    int spaceAfterTwips = 0;
    Alignment alignment = Alignment::Left;
};

struct Run {
    QString text;  // a line break is QChar::LineSeparator, a tab '\t'
    TextStyle style;
};

struct Paragraph {
    QList<Run> runs;
    ParagraphStyle style;
    TextStyle markStyle;  // the formatting of the paragraph mark: sets an empty line's height
    bool ended = false;   // closed by \par (the last paragraph may be open)
};

struct Document {
    QList<Paragraph> paragraphs;
    int defaultTabTwips = 720;
};

// Reads an RTF document; never fails: what cannot be read is left out.
Document parse(const QString& rtf);

}  // namespace rtf
