#include "app/StringTable.h"
#include "app/Translations.h"

#include <QFile>
#include <stdexcept>

static void registerStringTable()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(strings);
        return true;
    }();
    (void)registered;
}

namespace app {

QString LoadResString(int id)
{
    registerStringTable();
    // The text in the program's language where it has one, else in English.
    QFile file(QStringLiteral(":/strings/%1/%2").arg(programLanguage()).arg(id));
    if (!file.exists())
        file.setFileName(QStringLiteral(":/strings/%1").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Tavelor has no string resource " + std::to_string(id) + ".");
    return QString::fromLatin1(file.readAll());
}

}  // namespace app
