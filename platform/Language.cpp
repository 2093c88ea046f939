#include "platform/Language.h"

#include <QLocale>

namespace platform {

namespace {

// "de-AT" and "de_AT" alike: the full tag first, then the language alone.
QStringList candidatesOf(const QString& uiLanguage)
{
    QString tag = uiLanguage;
    tag.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString language = tag.section(QLatin1Char('_'), 0, 0).toLower();
    return tag == language ? QStringList{language} : QStringList{tag, language};
}

}  // namespace

QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available)
{
    for (const QString& uiLanguage : uiLanguages) {
        for (const QString& candidate : candidatesOf(uiLanguage)) {
            if (candidate == EnglishLanguage)
                return EnglishLanguage;
            for (const QString& code : available) {
                if (code.compare(candidate, Qt::CaseInsensitive) == 0)
                    return code;
            }
        }
    }
    return EnglishLanguage;
}

QString chooseLanguage(const QStringList& available)
{
    return chooseLanguage(QLocale::system().uiLanguages(), available);
}

}  // namespace platform
