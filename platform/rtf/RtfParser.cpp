/*
 * Builds the document model from RTF source in one forward pass. Each round of the main loop first
 * takes a stretch of plain text straight from the tokenizer, then reads one token and acts on it
 * by the current destination: body text joins the open run, table entries fill the font and colour
 * tables, skipped groups leave nothing. An opening brace saves the group state and its closing
 * brace restores it, while tables, code page and pending text belong to the whole parse. Pending
 * bytes must be flushed before the run, and the run before its paragraph closes.
 */
#include "platform/rtf/CodePage.h"
#include "platform/rtf/RtfControlWords.h"
#include "platform/rtf/RtfModel.h"
#include "platform/rtf/RtfTokenizer.h"

#include <QHash>

#include <optional>
#include <vector>

namespace rtf {
namespace {

// Limits that keep hostile documents cheap; no real document comes near them.
constexpr int kMaxGroupDepth = 512;
constexpr int kMaxTabStops = 64;
constexpr int kMaxTableEntries = 4096;
constexpr int kMaxFontNameLength = 256;
constexpr int kMaxUnicodeSkip = 16;
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 400;  // 200 points
constexpr int kMaxTwips = 31680;     // 22 inches

// Where the current group's characters go; as part of the group state it returns to the outer
// value at the closing brace.
enum class Destination { Text, Skip, FontTable, ColorTable };

// Formatting as the control words set it, with font and colour still as table numbers; resolve()
// looks them up when a run or paragraph closes.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool hidden = false;
    int font = -1;  // -1: the document's default font
    int halfPoints = 24;
    // Index into m_colors; a number past the table's end gives no colour.
    int color = 0;

    bool operator==(const CharState&) const = default;
};

// What a brace pair scopes: openGroup() copies it onto the stack and closeGroup() puts it back
// whole.
struct GroupState {
    CharState chars;
    ParagraphStyle paragraph;
    TabKind nextTabKind = TabKind::Left;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct FontEntry {
    QString name;
    int charset = 0;
    FontKind kind = FontKind::Any;
};


// A toggle without a number turns its format on: \b and \b1 give true, \b0 gives false.
bool isFlagOn(const Token& token) { return !token.hasParam || token.param != 0; }

// Negative values stay allowed, since a first line may hang to the left of its paragraph: -40000
// becomes -31680.
int clampTwips(int twips) { return qBound(-kMaxTwips, twips, kMaxTwips); }

// A character as it may stand in a rendered document: no control characters,
// no paragraph separators inside a paragraph, nothing the text engine reserves.
std::optional<QChar> displayable(char16_t c)
{
    if (c == u'\t' || c == 0x2028)
        return QChar(c);
    // The tab is below 0x20 too, so it has to be let through above, before this test.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return std::nullopt;
    if (c == 0x2029)
        return QChar(QChar::LineSeparator);
    if ((c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF)
        return QChar(QChar::ReplacementCharacter);
    // Surrogates pass one half at a time; flushRun() checks the pairs once the run's text is
    // complete.
    return QChar(c);
}

// Replaces surrogates that do not form a pair.
QString withPairedSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Steps over the low half, which the next round would otherwise take for a lone one.
            ++i;
            continue;
        }
        if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// Holds the state of one parse; run() uses up the tokens and the document, so a parser serves
// once.
class Parser {
public:
    explicit Parser(const QString& source) : m_tokens(source) {}

    Document run();

private:
    bool handle(const Token& token);
    void openGroup();
    bool closeGroup();
    void controlWord(const Token& token);
    void textWord(const WordInfo& info, const Token& token);
    void fontTableWord(Word word, const Token& token);
    void colorTableWord(Word word, const Token& token);
    void symbol(QChar symbol);
    void character(QChar c);
    void unicodeCharacter(int value);

    void takePlainText();
    void appendCharacter(QChar c);
    void appendToRun(QStringView text);
    void appendDisplayable(char16_t c);
    void flushBytes();
    void flushRun();
    void endParagraph();
    void finish();
    void commitFont();
    void commitColor();
    TextStyle resolve(const CharState& chars) const;
    int currentCodePage() const;

    Tokenizer m_tokens;
    // The innermost group's state; m_stack holds the states to return to.
    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_uncountedDepth = 0;  // groups past kMaxGroupDepth share their parent's state
    int m_fallbackToSkip = 0;  // characters still to pass over after \uN

    Document m_document;
    Paragraph m_paragraph;
    // Text not yet made into a Run, all of it in the formatting m_runChars.
    QString m_runText;
    CharState m_runChars;
    // Bytes of successive \'hh, held back so that a character of several bytes is decoded whole.
    QByteArray m_bytes;

    int m_codePage = kDefaultCodePage;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    // The entry being read, or -1 between entries, when commitFont() stores nothing.
    int m_fontNumber = -1;
    FontEntry m_font;
    QList<std::optional<Color>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    // Tells an empty entry, the automatic colour, from a stated black; both leave the components
    // at 0.
    bool m_colorGiven = false;
};

Document Parser::run()
{
    for (;;) {
        takePlainText();
        const Token token = m_tokens.next();
        if (token.kind == Token::End)
            break;
        // closeGroup() has already called finish(); a second call would add another last
        // paragraph.
        if (!handle(token))
            return m_document;
    }
    // The source ended before its outermost group closed, or had no group; what was read is kept.
    finish();
    return m_document;
}

// Returns false once the document's outermost group has closed.
bool Parser::handle(const Token& token)
{
    // Bytes are decoded before the token takes effect, as it may change the destination or the
    // font, and with the font the code page.
    if (token.kind != Token::Byte)
        flushBytes();
    switch (token.kind) {
    case Token::GroupOpen:
        m_fallbackToSkip = 0;
        openGroup();
        return true;
    case Token::GroupClose:
        m_fallbackToSkip = 0;
        return closeGroup();
    default:
        break;
    }
    if (m_fallbackToSkip > 0) {
        --m_fallbackToSkip;
        return true;
    }
    switch (token.kind) {
    case Token::Word: controlWord(token); break;
    case Token::Symbol: symbol(token.ch); break;
    case Token::Byte: m_bytes.append(char(token.param)); break;
    case Token::Char: character(token.ch); break;
    default: break;
    }
    return true;
}

void Parser::openGroup()
{
    // Past the limit a group is counted but not saved, so closing braces still match: the 513th
    // nested group is the first to share its parent's state.
    if (m_stack.size() >= size_t(kMaxGroupDepth)) {
        ++m_uncountedDepth;
        return;
    }
    m_stack.push_back(m_state);
}

bool Parser::closeGroup()
{
    // Uncounted groups are the innermost ones, so they close first.
    if (m_uncountedDepth > 0) {
        --m_uncountedDepth;
        return true;
    }
    // The last entry may lack its semicolon. After a semicolon the number is already -1, so
    // nothing is stored twice.
    if (m_state.destination == Destination::FontTable)
        commitFont();
    if (m_stack.empty())
        return true;  // a stray closing brace before the document began
    // The outermost state is not popped: finish() needs it for the settings of the last paragraph.
    if (m_stack.size() == 1) {
        finish();
        return false;
    }
    m_state = m_stack.back();
    m_stack.pop_back();
    return true;
}

void Parser::controlWord(const Token& token)
{
    const WordInfo* found = findControlWord(token.word);
    if (!found)
        return;
    const WordInfo info = *found;
    // Comes before the destination is looked at, because raw data may hold braces and must be
    // jumped over in skipped groups as well.
    if (info.word == Word::Binary) {
        m_tokens.skip(token.hasParam ? qMax(0, token.param) : 0);
        return;
    }
    switch (m_state.destination) {
    case Destination::Skip: return;
    case Destination::FontTable: fontTableWord(info.word, token); return;
    case Destination::ColorTable: colorTableWord(info.word, token); return;
    case Destination::Text: textWord(info, token); return;
    }
}

void Parser::textWord(const WordInfo& info, const Token& token)
{
    CharState& chars = m_state.chars;
    ParagraphStyle& paragraph = m_state.paragraph;
    const int param = token.param;
    switch (info.word) {
    // A row ends a paragraph and a cell gives a tab, so a table comes out as lines of tabbed text.
    case Word::Par: case Word::Row: endParagraph(); break;
    case Word::Line: appendDisplayable(QChar::LineSeparator); break;
    case Word::Tab: case Word::Cell: appendDisplayable(u'\t'); break;
    case Word::Character: appendDisplayable(info.character); break;
    case Word::Bold: chars.bold = isFlagOn(token); break;
    case Word::Italic: chars.italic = isFlagOn(token); break;
    case Word::Underline: chars.underline = isFlagOn(token); break;
    case Word::UnderlineNone: chars.underline = false; break;
    case Word::StrikeOut: chars.strikeOut = isFlagOn(token); break;
    case Word::Hidden: chars.hidden = isFlagOn(token); break;
    case Word::Font: chars.font = token.hasParam ? param : -1; break;
    // \fs1 gives 2 half-points and \fs900 gives 400.
    case Word::FontSize: chars.halfPoints = token.hasParam ? qBound(kMinHalfPoints, param, kMaxHalfPoints) : 24; break;
    case Word::Color: chars.color = qMax(0, param); break;
    // This also ends hidden text and returns to the default font, as both are part of the
    // character state.
    case Word::Plain: chars = CharState{}; break;
    case Word::Pard: paragraph = ParagraphStyle{}; m_state.nextTabKind = TabKind::Left; break;
    case Word::TabStop:
        if (paragraph.tabs.size() < kMaxTabStops)
            paragraph.tabs.append({qBound(0, param, kMaxTwips), m_state.nextTabKind});
        // The kind holds for one stop: TabRight, then stops at 1440 and 2880, give a right tab and
        // a left tab.
        m_state.nextTabKind = TabKind::Left;
        break;
    case Word::TabRight: m_state.nextTabKind = TabKind::Right; break;
    case Word::TabCenter: m_state.nextTabKind = TabKind::Center; break;
    case Word::TabDecimal: m_state.nextTabKind = TabKind::Decimal; break;
    case Word::TabBar: m_state.nextTabKind = TabKind::Left; break;
    case Word::LeftIndent: paragraph.leftIndentTwips = clampTwips(param); break;
    case Word::RightIndent: paragraph.rightIndentTwips = clampTwips(param); break;
    case Word::FirstIndent: paragraph.firstLineIndentTwips = clampTwips(param); break;
    case Word::SpaceBefore: paragraph.spaceBeforeTwips = clampTwips(param); break;
    case Word::SpaceAfter: paragraph.spaceAfterTwips = clampTwips(param); break;
    case Word::AlignLeft: paragraph.alignment = Alignment::Left; break;
    case Word::AlignCenter: paragraph.alignment = Alignment::Center; break;
    case Word::AlignRight: paragraph.alignment = Alignment::Right; break;
    case Word::AlignJustify: paragraph.alignment = Alignment::Justify; break;
    case Word::Unicode: unicodeCharacter(param); break;
    case Word::UnicodeSkip: m_state.unicodeSkip = qBound(0, param, kMaxUnicodeSkip); break;
    // Code page and default font are kept outside the group state, so a closing brace does not
    // undo them.
    case Word::AnsiCodePage: m_codePage = param > 0 ? param : kDefaultCodePage; break;
    case Word::Ansi: m_codePage = kDefaultCodePage; break;
    case Word::Mac: m_codePage = 10000; break;
    case Word::Pc: m_codePage = 437; break;
    case Word::Pca: m_codePage = 850; break;
    case Word::DefaultFont: m_defaultFont = param; break;
    case Word::DefaultTab:
        if (param > 0)
            m_document.defaultTabTwips = qMin(param, kMaxTwips);
        break;
    case Word::FontTable: m_state.destination = Destination::FontTable; break;
    case Word::ColorTable:
        m_state.destination = Destination::ColorTable;
        // A second table replaces the first; runs already closed keep the colour they were
        // resolved to.
        m_colors.clear();
        break;
    case Word::SkippedDestination: m_state.destination = Destination::Skip; break;
    default: break;
    }
}

void Parser::fontTableWord(Word word, const Token& token)
{
    switch (word) {
    case Word::Font:
        // A new number also ends the entry before it, in case that had no semicolon.
        commitFont();
        m_fontNumber = token.param;
        break;
    case Word::Charset: m_font.charset = token.param; break;
    case Word::FamilyRoman: m_font.kind = FontKind::Roman; break;
    case Word::FamilySwiss: m_font.kind = FontKind::Swiss; break;
    case Word::FamilyModern: m_font.kind = FontKind::Modern; break;
    case Word::FamilyScript: m_font.kind = FontKind::Script; break;
    case Word::FamilyDecor: m_font.kind = FontKind::Decor; break;
    // Skips this inner group alone: the half-read entry stays in m_font and its name can go on
    // after the brace.
    case Word::SkippedDestination: m_state.destination = Destination::Skip; break;
    default: break;
    }
}

void Parser::colorTableWord(Word word, const Token& token)
{
    // 300 becomes 255 and -5 becomes 0.
    const int component = qBound(0, token.param, 255);
    switch (word) {
    case Word::Red: m_red = component; m_colorGiven = true; break;
    case Word::Green: m_green = component; m_colorGiven = true; break;
    case Word::Blue: m_blue = component; m_colorGiven = true; break;
    case Word::SkippedDestination: m_state.destination = Destination::Skip; break;
    default: break;
    }
}

void Parser::symbol(QChar symbol)
{
    switch (symbol.unicode()) {
    case u'\\': case u'{': case u'}': character(symbol); break;
    case u'~': appendDisplayable(QChar::Nbsp); break;
    case u'_': appendDisplayable(0x2011); break;
    // Drops the rest of the group even if the word that follows is a known one, since
    // controlWord() ignores all but binary data there.
    case u'*': m_state.destination = Destination::Skip; break;
    default: break;  // optional hyphens, index marks and the like show nothing
    }
}

// Takes literal characters and decoded bytes alike, so \'hh works in font names too.
void Parser::character(QChar c)
{
    switch (m_state.destination) {
    case Destination::Text:
        appendDisplayable(c.unicode());
        return;
    case Destination::Skip:
        return;
    case Destination::FontTable:
        if (c == u';')
            commitFont();
        else if (m_font.name.size() < kMaxFontNameLength && displayable(c.unicode()))
            m_font.name.append(c);
        return;
    case Destination::ColorTable:
        // The semicolon is the one character that counts here; the components arrive as control
        // words.
        if (c == u';')
            commitColor();
        return;
    }
}

// \uN: N is a signed 16-bit number, negative for the upper half of the range.
void Parser::unicodeCharacter(int value)
{
    // -3913 becomes 61623, which is 0xF0B7.
    if (value < 0 && value >= -0x8000)
        value += 0x10000;
    appendDisplayable(value >= 0 && value <= 0xFFFF ? char16_t(value) : char16_t(QChar::ReplacementCharacter));
    // Set for hidden text as well, where the fallback still has to be counted off.
    m_fallbackToSkip = m_state.unicodeSkip;
}

void Parser::appendDisplayable(char16_t c)
{
    // Symbols arrive from any destination, so the test belongs here: \~ inside a font table must
    // not reach the body.
    if (m_state.destination != Destination::Text || m_state.chars.hidden)
        return;
    if (const auto shown = displayable(c))
        appendCharacter(*shown);
}

// Characters that a document's text shows as they are.
bool isPlainText(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x2028); }

// Takes the stretch of plain characters ahead at once, where each would only
// be appended to the run: most of a document's text.
void Parser::takePlainText()
{
    // These states need the token path: with bytes pending, for instance, the text would overtake
    // them.
    if (m_state.destination != Destination::Text || m_state.chars.hidden || m_fallbackToSkip > 0 || !m_bytes.isEmpty())
        return;
    const QStringView text = m_tokens.peekText();
    qsizetype plain = 0;
    while (plain < text.size() && isPlainText(text[plain].unicode()))
        ++plain;
    // Ahead is markup, a line end, the end of the source or a character that displayable() has to
    // judge; next() takes it.
    if (plain == 0)
        return;
    appendToRun(text.first(plain));
    m_tokens.skip(plain);
}

void Parser::appendCharacter(QChar c) { appendToRun(QStringView(&c, 1)); }

// Text in the current character formatting; a change of formatting ends the run before.
void Parser::appendToRun(QStringView text)
{
    // Compares the raw states, which is cheap; flushRun() joins neighbours that resolve to the
    // same style.
    if (!m_runText.isEmpty() && !(m_runChars == m_state.chars))
        flushRun();
    m_runChars = m_state.chars;
    m_runText.append(text);
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = decodeCodePage(m_bytes, currentCodePage());
    m_bytes.clear();
    for (QChar c : text)
        character(c);
}

int Parser::currentCodePage() const
{
    if (m_state.destination == Destination::Text) {
        const int font = m_state.chars.font < 0 ? m_defaultFont : m_state.chars.font;
        // A font missing from the table counts as charset 0. When the charset yields no code page,
        // the document's own applies.
        if (const int fontCodePage = codePageForCharset(m_fonts.value(font).charset))
            return fontCodePage;
    }
    return m_codePage;
}

void Parser::flushRun()
{
    if (m_runText.isEmpty())
        return;
    Run run{withPairedSurrogates(m_runText), resolve(m_runChars)};
    m_runText.clear();
    // Different states can resolve alike, as two colour numbers past the table's end do.
    if (!m_paragraph.runs.isEmpty() && m_paragraph.runs.last().style == run.style) {
        m_paragraph.runs.last().text.append(run.text);
        return;
    }
    m_paragraph.runs.append(std::move(run));
}

void Parser::endParagraph()
{
    flushRun();
    m_paragraph.style = m_state.paragraph;
    m_paragraph.markStyle = resolve(m_state.chars);
    m_paragraph.ended = true;
    m_document.paragraphs.append(std::move(m_paragraph));
    // A moved-from paragraph has no contents to rely on, so the next one starts from a fresh
    // value.
    m_paragraph = Paragraph{};
}

// Unlike endParagraph(), leaves the paragraph marked as open and adds it even when empty, so a
// parsed document has at least one.
void Parser::finish()
{
    // The end of the source does not pass through handle(), so bytes may still be waiting.
    flushBytes();
    flushRun();
    m_paragraph.style = m_state.paragraph;
    m_paragraph.markStyle = resolve(m_state.chars);
    m_document.paragraphs.append(std::move(m_paragraph));
    m_paragraph = Paragraph{};
}

void Parser::commitFont()
{
    // A full table takes no new numbers but still lets a later entry replace one it holds.
    if (m_fontNumber >= 0 && (m_fonts.size() < kMaxTableEntries || m_fonts.contains(m_fontNumber))) {
        m_font.name = m_font.name.trimmed();
        m_fonts.insert(m_fontNumber, m_font);
    }
    m_fontNumber = -1;
    m_font = FontEntry{};
}

void Parser::commitColor()
{
    // Entries count from 0: a table of ";\red255;" holds no colour at 0 and red at 1. Entries past
    // the limit are dropped.
    if (m_colors.size() < kMaxTableEntries)
        m_colors.append(m_colorGiven ? std::optional(Color{m_red, m_green, m_blue}) : std::nullopt);
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
}

TextStyle Parser::resolve(const CharState& chars) const
{
    TextStyle style;
    style.bold = chars.bold;
    style.italic = chars.italic;
    style.underline = chars.underline;
    style.strikeOut = chars.strikeOut;
    style.halfPoints = chars.halfPoints;
    // The number is kept at 0 or above when it is set, so the upper bound is enough.
    if (chars.color < m_colors.size())
        style.color = m_colors.at(chars.color);
    const int fontNumber = chars.font < 0 ? m_defaultFont : chars.font;
    // An unknown font falls back to the default one; if that is missing too, the family stays
    // empty.
    const auto font = m_fonts.constFind(m_fonts.contains(fontNumber) ? fontNumber : m_defaultFont);
    if (font != m_fonts.constEnd()) {
        style.fontFamily = font->name;
        style.fontKind = font->kind;
    }
    return style;
}

}  // namespace

Document parse(const QString& rtf)
{
    return Parser(rtf).run();
}

}  // namespace rtf
