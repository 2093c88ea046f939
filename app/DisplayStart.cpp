#include "app/DisplayStart.h"

#include <QByteArray>
#include <QList>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "app/Translations.h"
#include "platform/Language.h"
#include "platform/SingleInstance.h"

namespace app {

namespace {

// What Qt reported while the window system started; the context's texts are
// Qt's own constants.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

struct Watch {
    QString program;
    QList<HeldMessage> held;
};

Watch*& watch()
{
    static Watch* current = nullptr;
    return current;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Watch* current = watch();
    if (type != QtFatalMsg) {
        current->held.append({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt gives up when no platform plugin can start, which here means that no
    // display can be reached. No application object exists to translate
    // with, so the translation is read directly.
    const QString line = current->program + QStringLiteral(": ") +
                         noDisplayText(platform::chooseLanguage(translatedLanguages())) + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    platform::releaseSingleInstance();
    std::_Exit(NoDisplay);
}

}  // namespace

QString noDisplayText(const QString& language)
{
    const char* const source = QT_TRANSLATE_NOOP("app", "Tavelor needs a graphical display, and none can be reached "
                                                        "(is DISPLAY or WAYLAND_DISPLAY set?).");
    QTranslator translator;
    if (language != platform::EnglishLanguage &&
        translator.load(QStringLiteral("tavelor_") + language, QStringLiteral(":/i18n"))) {
        const QString translated = translator.translate("app", source);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(source);
}

DisplayStartWatch::DisplayStartWatch(const QString& program)
{
    watch() = new Watch{program, {}};
    m_previous = qInstallMessageHandler(holdOrEnd);
}

DisplayStartWatch::~DisplayStartWatch()
{
    qInstallMessageHandler(m_previous);
    Watch* current = watch();
    watch() = nullptr;
    for (const HeldMessage& message : current->held) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        if (m_previous)
            m_previous(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
    delete current;
}

}  // namespace app
