// Splits RTF source into its tokens: group braces, control words with their
// numeric parameter, control symbols, \'hh bytes and literal characters.
// Numbers are clamped, words capped in length, so no input can overflow it.
#pragma once

#include <QString>

namespace rtf {

struct Token {
    enum Kind { End, GroupOpen, GroupClose, Word, Symbol, Byte, Char };
    Token() = default;
    explicit Token(Kind k) : kind(k) {}

    Kind kind = End;
    QStringView word;      // Word: the control word's letters, in the source
    bool hasParam = false; // Word: a number followed the letters
    int param = 0;         // Word: the number, clamped to int; Byte: the byte
    QChar ch;              // Symbol: the character after '\'; Char: the character
};

class Tokenizer {
public:
    explicit Tokenizer(const QString& source) : m_source(source) {}

    Token next();
    // The literal characters from here to the next brace, backslash or line
    // end, left in place: skip() passes over those taken.
    QStringView peekText() const;
    // Passes over raw data (after \binN) without reading it.
    void skip(qsizetype count);

private:
    Token readEscape();
    Token readWord();
    Token readHexByte();
    bool atEnd() const { return m_pos >= m_source.size(); }
    QChar peek() const { return m_source.at(m_pos); }

    const QString& m_source;
    qsizetype m_pos = 0;
};

}  // namespace rtf
