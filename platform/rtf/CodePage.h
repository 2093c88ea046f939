// Turns the bytes of RTF \'hh escapes into text by a Windows code page, and
// maps a font's \fcharset to its code page. Code page 1252 needs no library;
// the others come from the system's converters and fall back to 1252.
#pragma once

#include <QByteArray>
#include <QString>

namespace rtf {

inline constexpr int kDefaultCodePage = 1252;

QString decodeCodePage(const QByteArray& bytes, int codePage);

// The code page of a font charset, or 0 when the charset names none (ANSI, default, symbol).
int codePageForCharset(int charset);

}  // namespace rtf
