// The RTF body of an international appointment: its exact text for a known
// date group, the credits block, and texts that need escaping reading back as
// they were.
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/Language.h"
#include "platform/rtf/RtfReader.h"
#include "update/RtfBody.h"

namespace {

using namespace update;

TEST(RtfBody, DateGroupIsTheFragmentsInTheirOrder)
{
    // The body starts with the header that names the fonts and colours; each call then appends one
    // paragraph, so the call order is the text order. The 1033 in the header is the English tag,
    // which holds as long as English is the noted database language.
    RtfBody body;
    body.addHeading(QStringLiteral("A"));
    body.addCountry(QStringLiteral("X"));
    body.addCountry(QStringLiteral("Y"));
    body.addHeading(QStringLiteral("B"));
    body.addCountry(QStringLiteral("Z"));
    body.addCredits();
    // The pieces join into one string without line breaks. It has no brace for the end of the
    // document, because the outer group opened by {\rtf1 is closed by the last character of the
    // credits block.
    const QString expected = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green128\\blue128;}"
        "\\viewkind4\\uc1"
        "\\pard\\tx568\\cf1\\b\\f0\\fs18 A\\par"
        "\\pard\\cf0\\b0\\tab X\\par"
        "\\pard\\cf0\\b0\\tab Y\\par"
        "\\pard\\tx568\\cf1\\b\\f0\\fs18 B\\par"
        "\\pard\\cf0\\b0\\tab Z\\par");
    EXPECT_EQ(body.text(), expected + creditsBlock());
}

TEST(RtfBody, CreditsKeepTheirFixedEndsAndNameTheDataSource)
{
    const QString credits = creditsBlock();
    EXPECT_TRUE(credits.startsWith(QStringLiteral("\\par\\par\\lang1033\\f1 Created by \\cf1 Tavelor\\cf0 ")));
    EXPECT_TRUE(credits.endsWith(QStringLiteral("\\pard\\lang1033\\f0\\par}")));
    const QStringList order{"\\cf1 Tavelor\\cf0 ", "\\line\\cf1 ", "\\fs14 ", "\\fs18 ,\\cf0 ", "\\par\\fs10\\par",
                            "\\pard\\nowidctlpar\\fs18 ", "\\line\\fs10\\par\\fs18 ",
                            "https://github.com/commenthol/date-holidays\\par\\pard\\lang1033"};
    // Each search starts at the previous hit and not behind it, so neighbouring pieces may overlap
    // in the text. A piece that is not found gives -1, which fails the check and leaves the
    // position where it was for the pieces after it.
    qsizetype at = 0;
    for (const QString& piece : order) {
        const qsizetype found = credits.indexOf(piece, at);
        EXPECT_GE(found, at) << piece.toStdString();
        at = found < 0 ? at : found;
    }
    RtfBody body;
    body.addCredits();
    const QString plain = rtf::toPlainText(body.text());
    EXPECT_TRUE(plain.contains(QStringLiteral("Created by Tavelor"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("date-holidays"))) << plain.toStdString();
}

TEST(RtfBody, TextsAreEscapedAndReadBackAsTheyWere)
{
    struct Case {
        QString text;
        QString escaped;
    };
    const Case cases[] = {
        {"New Year's Day (1/1)", "New Year's Day (1/1)"},
        {"a\\b{c}d", "a\\\\b\\{c\\}d"},
        {"Fête", "F\\'eate"},
        {"€ – ‘x’", "\\'80 \\'96 \\'91x\\'92"},
        {"Ημέρα", "\\u919?\\u956?\\u941?\\u961?\\u945?"},
        {"元旦", "\\u20803?\\u26086?"},
        {"\uFFFD", "\\u-3?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(rtfText(c.text), c.escaped);
        RtfBody body;
        body.addHeading(c.text);
        // The added exclamation mark tells the country line from the heading, so a reader that
        // lost one of the two could not pass.
        body.addCountry(c.text + QStringLiteral("!"));
        const QString plain = rtf::toPlainText(body.text());
        EXPECT_TRUE(plain.startsWith(c.text + QStringLiteral("\n\t") + c.text + QStringLiteral("!\n")))
            << plain.toStdString();
    }
}

// The holidays and countries carry the language tag of the database they come
// from, the credits that of the program's texts; a German user reading a
// French database sees both tagged as what they are.
TEST(RtfBody, LanguageTagsAreThoseOfTheLanguagesWritten)
{
    struct Case {
        const char* database;
        const char* texts;
        const char* databaseTag;
        const char* textsTag;
    };
    const Case cases[] = {
        {"en", "en", "1033", "1033"}, {"de", "de", "1031", "1031"}, {"fr", "fr", "1036", "1036"},
        {"es", "es", "1034", "1034"}, {"fr", "de", "1036", "1031"}, {"pt_BR", "en", "1046", "1033"},
        {"it", "en", "1040", "1033"}, {"xx", "es", "1024", "1034"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.database) + " / " + c.texts);
        platform::noteDatabaseLanguage(QString::fromLatin1(c.database));
        platform::noteTextLanguage(QString::fromLatin1(c.texts));
        RtfBody body;
        body.addHeading(QStringLiteral("Jour de l'an"));
        body.addCountry(QStringLiteral("France"));
        body.addCredits();
        const QString text = body.text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang%1{").arg(QLatin1String(c.databaseTag))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\\par\\par\\lang%1\\f1 ").arg(QLatin1String(c.textsTag))))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\\pard\\lang%1\\f0\\par}").arg(QLatin1String(c.databaseTag))))
            << text.toStdString();
        // The search text begins with the backslash, so \deflang in the header is not counted.
        EXPECT_EQ(text.count(QStringLiteral("\\lang")), 2) << text.toStdString();  // only the two above
    }
    // The noted languages outlast this test, and the exact text expected with 1033 elsewhere
    // depends on English.
    platform::noteDatabaseLanguage(platform::EnglishLanguage);
    platform::noteTextLanguage(platform::EnglishLanguage);
}

}  // namespace
