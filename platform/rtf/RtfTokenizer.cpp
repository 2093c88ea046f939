/*
 * Cuts RTF source into tokens: braces, control words with their numbers, symbols, \'hh bytes and
 * single characters. next() moves one shared position forward and hands what follows a backslash
 * to the escape readers. A caller may instead look at the coming text with peekText() and then
 * move past it with skip().
 */
#include "platform/rtf/RtfTokenizer.h"

#include <limits>

namespace rtf {
namespace {

constexpr int kMaxWordLength = 32;

// Plain ASCII tests, so an accented letter ends a control word.
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

Token Tokenizer::next()
{
    while (!atEnd()) {
        const QChar c = m_source.at(m_pos++);
        if (c == u'{')
            return Token(Token::GroupOpen);
        if (c == u'}')
            return Token(Token::GroupClose);
        if (c == u'\\')
            return readEscape();
        if (c == u'\r' || c == u'\n')
            continue;  // line ends in the source carry no meaning
        Token token(Token::Char);
        token.ch = c;
        return token;
    }
    return Token(Token::End);
}

QStringView Tokenizer::peekText() const
{
    qsizetype end = m_pos;
    while (end < m_source.size()) {
        const QChar c = m_source.at(end);
        if (c == u'{' || c == u'}' || c == u'\\' || c == u'\r' || c == u'\n')
            break;
        ++end;
    }
    // The position stays put; the caller skips what it used.
    return QStringView(m_source).mid(m_pos, end - m_pos);
}

void Tokenizer::skip(qsizetype count)
{
    // A count beyond the end stops at the end; it must not be negative.
    m_pos += qMin(count, m_source.size() - m_pos);
}

Token Tokenizer::readEscape()
{
    if (atEnd())
        return Token(Token::End);
    const QChar c = peek();
    if (isAsciiLetter(c))
        return readWord();
    ++m_pos;
    if (c == u'\'')
        return readHexByte();
    // For a CR LF pair the CR gives the paragraph end and next() passes over the LF.
    if (c == u'\r' || c == u'\n') {  // a backslash before a line end is a paragraph end
        Token token(Token::Word);
        token.word = u"par";
        return token;
    }
    Token token(Token::Symbol);
    token.ch = c;
    return token;
}

Token Tokenizer::readWord()
{
    Token token(Token::Word);
    const qsizetype start = m_pos;
    while (!atEnd() && isAsciiLetter(peek()))
        ++m_pos;
    const qsizetype length = m_pos - start;
    // An overlong word becomes "?", which no word made of letters can equal.
    token.word = length <= kMaxWordLength ? QStringView(m_source).mid(start, length) : QStringView(u"?");

    bool negative = false;
    // A minus sign without a digit after it is left in the text.
    if (!atEnd() && peek() == u'-' && m_pos + 1 < m_source.size() && isDigit(m_source.at(m_pos + 1))) {
        negative = true;
        ++m_pos;
    }
    if (!atEnd() && isDigit(peek())) {
        token.hasParam = true;
        qint64 value = 0;
        constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
        while (!atEnd() && isDigit(peek())) {
            // Capping at 2147483648 in each round prevents overflow and still lets a negative
            // number reach the smallest int; a positive one is cut to 2147483647 below.
            value = qMin(limit, value * 10 + (peek().unicode() - u'0'));
            ++m_pos;
        }
        value = negative ? -value : qMin<qint64>(value, std::numeric_limits<int>::max());
        token.param = int(value);
    }
    if (!atEnd() && peek() == u' ')
        ++m_pos;  // the space that ends a control word belongs to it
    return token;
}

Token Tokenizer::readHexByte()
{
    Token token(Token::Byte);
    int value = 0;
    int digits = 0;
    // Takes one or two digits: \'e4 gives 14 * 16 + 4 = 228, and \'4x gives 4 with the x left as
    // text.
    while (digits < 2 && !atEnd() && hexValue(peek()) >= 0) {
        value = value * 16 + hexValue(peek());
        ++m_pos;
        ++digits;
    }
    if (digits == 0) {  // "\'" without a hex digit: nothing to decode
        Token nothing(Token::Symbol);
        nothing.ch = u'\'';
        return nothing;
    }
    token.param = value;
    return token;
}

}  // namespace rtf
