// The RTF documents the program shows and writes, as the tests use them: the
// two page headers of the string table and an international appointment body
// assembled from its fixed fragments.
#pragma once

#include <QString>
#include <QStringList>

namespace rtftest {

// Sizes are in half-points, so \fs22 is 11 points and \fs18 is 9. The \fs10\par between the two
// texts makes an empty 5-point paragraph, and the closing \par leaves one more empty block at the
// end.
inline const QString kResource101 = QStringLiteral(
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033\deflangfe1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Arial;}}{\colortbl ;\red0\green128\blue128;}\viewkind4\uc1\pard\nowidctlpar\ri68\cf1\b\f0\fs22 Home Public Holidays\cf0\b0\par\fs18 Choose your Home country from the list displayed and select by pressing Home. \par\fs10\par\fs18 To change a selection, repeat, and the new country will replace the original selection, returning it to the displayed list.\par})");

// Here \fs10 comes just before the closing \par, so the text keeps its 9 points and the empty
// block after it gets 5.
inline const QString kResource102 = QStringLiteral(
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033\deflangfe1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Arial;}}{\colortbl ;\red0\green128\blue128;}\viewkind4\uc1\pard\nowidctlpar\ri68\cf1\b\f0\fs22 International Public Holidays\cf0\b0\par\fs18 Choose one or more countries from the list displayed to update your Outlook Calendar with their Public and Religious holiday dates.\fs10\par})");

struct Holiday {
    QString description;
    QStringList countries;
};

// Heading per description, a tab-indented line per country, then the credits block.
inline QString internationalBody(const QList<Holiday>& holidays)
{
    // Opens the outer group and its font and colour tables. The group stays open until the last
    // brace of the credits.
    QString body = QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0\deflang2057{\fonttbl{\f0\fswiss\fcharset0 Arial;})")
                   + QStringLiteral(R"({\f1\fswiss\fprq2\fcharset0 Arial;}}{\colortbl ;\red0\green128\blue128;})")
                   + QStringLiteral(R"(\viewkind4\uc1)");
    for (const Holiday& holiday : holidays) {
        // Texts go in unescaped, so a description or country must hold no backslash or brace.
        // \tx568 sets a tab stop for this paragraph.
        body += QStringLiteral(R"(\pard\tx568\cf1\b\f0\fs18 )") + holiday.description + QStringLiteral(R"(\par)");
        // \pard drops the heading's tab stop, and \cf0\b0 end its colour and weight. The size
        // carries over from the heading, because \pard resets paragraph settings only.
        for (const QString& country : holiday.countries)
            body += QStringLiteral(R"(\pard\cf0\b0\tab )") + country + QStringLiteral(R"(\par)");
    }
    // The last country has already ended its paragraph, so \par\par adds two empty ones. The size
    // changes inside a word split it into separate runs.
    return body
           + QStringLiteral(R"(\par\par\lang1033\f1 Created by \cf1 Tavelor\cf0  from Example Works, supplied by\line\cf1 )")
           + QStringLiteral(R"(Example Sponso\fs14 rs\fs18 ,\cf0  free calendars\par\fs10\par)")
           + QStringLiteral(R"(\pard\nowidctlpar\fs18 More applications from Example Works at www.example.com\line\fs10\par)")
           + QStringLiteral(R"(\fs18 We recommend Example Sponso\fs14 rs\fs18  at www.example.org\par)")
           + QStringLiteral(R"(\pard\lang2057\f0\par})");
}

inline QString twoHolidayBody()
{
    // Two headings and three countries fill blocks 0 to 4, so the credits text starts at block 7,
    // after the two empty ones.
    return internationalBody({{QStringLiteral("New Year's Day"), {QStringLiteral("France"), QStringLiteral("Germany")}},
                              {QStringLiteral("Epiphany"), {QStringLiteral("Spain")}}});
}

}  // namespace rtftest
