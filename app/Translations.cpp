#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <stdexcept>

#include "platform/Language.h"

namespace app {

namespace {

const QString programPrefix = QStringLiteral("tavelor_");

struct Translators {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Translators& current()
{
    static Translators translators;
    return translators;
}

}  // namespace

QStringList translatedLanguages()
{
    QStringList languages;
    const QStringList files = QDir(QStringLiteral(":/i18n")).entryList({programPrefix + QStringLiteral("*.qm")});
    for (const QString& file : files) {
        const QString language = file.mid(programPrefix.size()).chopped(3);
        if (language != platform::EnglishLanguage)  // the plural forms of the texts as written
            languages << language;
    }
    return languages;
}

void useLanguage(const QString& language)
{
    Translators& translators = current();
    for (auto* translator : {translators.program.get(), translators.qt.get()}) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
    }
    translators = Translators();
    platform::noteTextLanguage(language);
    // English has a translation too: only its plural forms ("1 appointment",
    // "2 appointments"), the rest stays as written in the code.
    translators.program = std::make_unique<QTranslator>();
    if (!translators.program->load(programPrefix + language, QStringLiteral(":/i18n")))
        throw std::runtime_error("Tavelor has no translation into \"" + language.toStdString() + "\".");
    QCoreApplication::installTranslator(translators.program.get());
    if (language == platform::EnglishLanguage)
        return;
    // Qt's own texts, where Qt's translations are installed; without them the
    // buttons of message boxes stay in English.
    translators.qt = std::make_unique<QTranslator>();
    if (translators.qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translators.qt.get());
    else
        translators.qt.reset();
}

QString programLanguage() { return platform::textLanguage(); }

}  // namespace app
