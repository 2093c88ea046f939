#include "platform/rtf/RtfControlWords.h"

#include <QHash>
#include <QStringList>

#include <utility>

namespace rtf {
namespace {

// Looked up for every control word of every body, so by view, without
// building a string; the views point into `names`, which lives as long.
struct Table {
    QStringList names;
    QHash<QStringView, WordInfo> words;

    void insert(const char* name, WordInfo info)
    {
        names.append(QString::fromLatin1(name));
        words.insert(QStringView(names.last()), info);
    }
};

const QHash<QStringView, WordInfo>& controlWords()
{
    static const Table table = [] {
        Table t;
        t.names.reserve(200);
        const std::pair<const char*, Word> words[] = {
            {"par", Word::Par}, {"sect", Word::Par}, {"page", Word::Par}, {"line", Word::Line},
            {"tab", Word::Tab}, {"cell", Word::Cell}, {"nestcell", Word::Cell}, {"row", Word::Row},
            {"nestrow", Word::Row}, {"b", Word::Bold}, {"i", Word::Italic}, {"ul", Word::Underline},
            {"uld", Word::Underline}, {"uldb", Word::Underline}, {"ulw", Word::Underline},
            {"ulwave", Word::Underline}, {"ulth", Word::Underline}, {"uldash", Word::Underline},
            {"ulnone", Word::UnderlineNone}, {"strike", Word::StrikeOut}, {"v", Word::Hidden}, {"f", Word::Font},
            {"fs", Word::FontSize}, {"cf", Word::Color}, {"plain", Word::Plain}, {"pard", Word::Pard},
            {"tx", Word::TabStop}, {"tqr", Word::TabRight}, {"tqc", Word::TabCenter},
            {"tqdec", Word::TabDecimal}, {"tb", Word::TabBar}, {"li", Word::LeftIndent},
            {"ri", Word::RightIndent}, {"fi", Word::FirstIndent}, {"sb", Word::SpaceBefore},
            {"sa", Word::SpaceAfter}, {"ql", Word::AlignLeft}, {"qc", Word::AlignCenter},
            {"qr", Word::AlignRight}, {"qj", Word::AlignJustify}, {"u", Word::Unicode},
            {"uc", Word::UnicodeSkip}, {"ansicpg", Word::AnsiCodePage}, {"ansi", Word::Ansi},
            {"mac", Word::Mac}, {"pc", Word::Pc}, {"pca", Word::Pca}, {"deff", Word::DefaultFont},
            {"deftab", Word::DefaultTab}, {"fonttbl", Word::FontTable}, {"colortbl", Word::ColorTable},
            {"bin", Word::Binary}, {"red", Word::Red}, {"green", Word::Green}, {"blue", Word::Blue},
            {"fcharset", Word::Charset}, {"froman", Word::FamilyRoman}, {"fswiss", Word::FamilySwiss},
            {"fmodern", Word::FamilyModern}, {"fscript", Word::FamilyScript},
            {"fdecor", Word::FamilyDecor},
        };
        for (const auto& [name, word] : words)
            t.insert(name, {word});
        const std::pair<const char*, char16_t> characters[] = {
            {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
            {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005}, {"zwj", 0x200D}, {"zwnj", 0x200C},
        };
        for (const auto& [name, character] : characters)
            t.insert(name, {Word::Character, character});
        // Destinations whose text is never shown.
        const char* skipped[] = {
            "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
            "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "fldinst",
            "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl", "themedata",
            "colorschememapping", "latentstyles", "datastore", "generator", "pn", "filetbl",
            "author", "operator", "title", "subject", "keywords", "comment", "doccomm", "company",
            "creatim", "revtim", "printim", "buptim", "template", "userprops", "nonshppict",
            "xe", "tc", "txe", "private", "bkmkstart", "bkmkend", "atnid", "atnauthor",
        };
        for (const char* name : skipped)
            t.insert(name, {Word::SkippedDestination});
        return t;
    }();
    return table.words;
}

}  // namespace

const WordInfo* findControlWord(QStringView word)
{
    const auto found = controlWords().constFind(word);
    return found == controlWords().constEnd() ? nullptr : &*found;
}

}  // namespace rtf
