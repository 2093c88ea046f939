// The language of the program's own texts: the first of the desktop's
// languages that the program has a translation for, else English. Qt's own
// texts (the buttons of message boxes) follow in the same language.
#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The languages the program's texts are translated into, besides English.
QStringList translatedLanguages();

// Speaks `language` from now on ("de"; English: the texts as written in the
// code), replacing any language chosen before. The language must be English or
// one of translatedLanguages().
void useLanguage(const QString& language);

// The language chosen last; English until useLanguage is called.
QString programLanguage();

}  // namespace app
