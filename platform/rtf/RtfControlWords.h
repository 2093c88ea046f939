// The control words the RTF reader acts on, and the characters that some of
// them stand for. Words not listed here are passed over.
#pragma once

#include <QStringView>

namespace rtf {

enum class Word {
    Par, Line, Tab, Cell, Row,
    Bold, Italic, Underline, UnderlineNone, StrikeOut, Hidden, Font, FontSize, Color, Plain,
    Pard, TabStop, TabRight, TabCenter, TabDecimal, TabBar,
    LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter,
    AlignLeft, AlignCenter, AlignRight, AlignJustify,
    Unicode, UnicodeSkip, AnsiCodePage, Ansi, Mac, Pc, Pca, DefaultFont, DefaultTab,
    FontTable, ColorTable, SkippedDestination, Binary,
    Red, Green, Blue, Charset, FamilyRoman, FamilySwiss, FamilyModern, FamilyScript, FamilyDecor,
    Character,
};

struct WordInfo {
    Word word;
    char16_t character = 0;  // Word::Character: the character it stands for
};

// The word's meaning, or nullptr for a word the reader passes over.
const WordInfo* findControlWord(QStringView word);

}  // namespace rtf
