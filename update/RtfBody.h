// The RTF body of an international appointment: the prologue, one teal bold
// heading per holiday description with its countries indented below, and the
// credits block. Texts from the database are escaped, so that a backslash or a
// brace stays text and every character reaches the reader as it was.
#pragma once

#include <QString>

namespace update {

// The text escaped for an RTF document declared as code page 1252 with \uc1:
// \ { } as \\ \{ \}, other ASCII as it is, code page 1252 characters above 127
// as \'hh, every other UTF-16 unit as \uN? (N signed 16-bit).
QString rtfText(const QString& text);

class RtfBody {
public:
    RtfBody();  // starts with the prologue

    void addHeading(const QString& description);
    void addCountry(const QString& country);
    void addCredits();

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The credits block that ends every body.
QString creditsBlock();

}  // namespace update
