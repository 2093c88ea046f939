#include "update/RtfBody.h"

#include <QCoreApplication>
#include <array>

#include "platform/Language.h"

namespace update {

namespace {

const QLatin1String prologue1("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang%1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}");
const QLatin1String prologue2("{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green128\\blue128;}");
const QLatin1String prologue3("\\viewkind4\\uc1");
const QLatin1String headingOpener("\\pard\\tx568\\cf1\\b\\f0\\fs18 ");
const QLatin1String countryOpener("\\pard\\cf0\\b0\\tab ");
const QLatin1String paragraphEnd("\\par");

// The credits: who made the program and where its holiday data comes from.
// Their words are translated; the names and the formatting are not.
const QLatin1String dataName("date-\\fs14 holidays\\fs18 ");
const QLatin1String dataAddress("https://github.com/commenthol/date-holidays");

// The language tags: the holidays and the countries are in the holiday
// database's language, the credits in the language of the program's texts.
QString databaseLanguageNumber() { return QString::number(platform::rtfLanguageNumber(platform::databaseLanguage())); }

QString credits()
{
    const QString textLanguage = QString::number(platform::rtfLanguageNumber(platform::textLanguage()));
    return QLatin1String("\\par\\par\\lang") + textLanguage + QLatin1String("\\f1 ") + rtfText(QCoreApplication::translate("update", "Created by ")) + QLatin1String("\\cf1 Tavelor\\cf0 ") +
           rtfText(QCoreApplication::translate("update", " by the Tavelor project, with holiday data supplied by")) + QLatin1String("\\line\\cf1 ") +
           dataName + QLatin1String(",\\cf0 ") + rtfText(QCoreApplication::translate("update", " free public holiday data for many countries")) +
           QLatin1String("\\par\\fs10\\par\\pard\\nowidctlpar\\fs18 ") +
           rtfText(QCoreApplication::translate("update", "Tavelor is free software, made by the Tavelor project.")) +
           QLatin1String("\\line\\fs10\\par\\fs18 ") +
           rtfText(QCoreApplication::translate("update", "For public holidays of many more countries, see %1 at %2"))
               .replace(QLatin1String("%1"), dataName)
               .replace(QLatin1String("%2"), dataAddress) +
           QLatin1String("\\par\\pard\\lang") + databaseLanguageNumber() + QLatin1String("\\f0\\par}");
}

// Unicode code points of the code page 1252 bytes 0x80 to 0x9F (0 where the byte is unused).
constexpr std::array<char16_t, 32> cp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The code page 1252 byte of a character above 127, or -1 when it has none.
int cp1252Byte(char16_t unit)
{
    if (unit >= 0xA0 && unit <= 0xFF)
        return unit;
    for (int i = 0; i < int(cp1252High.size()); ++i) {
        if (cp1252High[i] != 0 && cp1252High[i] == unit)
            return 0x80 + i;
    }
    return -1;
}

void appendEscaped(QString& out, char16_t unit)
{
    if (unit == u'\\' || unit == u'{' || unit == u'}') {
        out += QLatin1Char('\\');
        out += QChar(unit);
        return;
    }
    if (unit < 0x80) {
        out += QChar(unit);
        return;
    }
    const int byte = cp1252Byte(unit);
    if (byte >= 0) {
        out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
        return;
    }
    out += QStringLiteral("\\u%1?").arg(int(qint16(unit)));
}

}  // namespace

QString rtfText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        appendEscaped(out, c.unicode());
    return out;
}

QString creditsBlock() { return credits(); }

RtfBody::RtfBody() : m_text(QString(prologue1).arg(databaseLanguageNumber()) + prologue2 + prologue3) {}

void RtfBody::addHeading(const QString& description)
{
    m_text += headingOpener + rtfText(description) + paragraphEnd;
}

void RtfBody::addCountry(const QString& country)
{
    m_text += countryOpener + rtfText(country) + paragraphEnd;
}

void RtfBody::addCredits() { m_text += creditsBlock(); }

}  // namespace update
