#include "ui/Controls.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <future>

namespace ui {

namespace {

// A picture's file for this screen, and the device pixel ratio it is drawn at.
struct Variant {
    QString file;
    qreal ratio = 1.0;
};

// On a screen scaled by more than 1, the picture's twice-as-large variant
// (name@2x.png) where there is one.
Variant variantOf(const QString& resource)
{
    const QString sharp = QString(resource).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0 && QFile::exists(sharp))
        return {sharp, 2.0};
    return {resource, 1.0};
}

QImage decoded(const Variant& picture)
{
    QImageReader reader(picture.file, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    image.setDevicePixelRatio(picture.ratio);
    return image;
}

// The pictures startDecodingPictures hands to a thread of their own, which
// decodes them one after the other; those not yet asked for wait here.
struct DecodingPictures {
    std::future<void> thread;
    QHash<QString, std::shared_future<QImage>> waiting;
};

DecodingPictures& decodingPictures()
{
    static DecodingPictures pictures;
    return pictures;
}

}  // namespace

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setAutoDefault(true);
    return b;
}

void growToShowCaption(QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    const int needed = button.fontMetrics().horizontalAdvance(QString(button.text()).remove(QLatin1Char('&')));
    if (needed > room)
        button.setGeometry(button.geometry().adjusted(room - needed, 0, 0, 0));
}

QLabel* picture(QWidget* parent, const QString& name, const QString& resource, const QRect& place)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    image->setLineWidth(1);
    image->setGeometry(place);
    image->setScaledContents(true);
    const QPixmap pixmap = resourcePicture(resource);
    if (!pixmap.isNull())
        image->setPixmap(pixmap);
    return image;
}

QLabel* plainLabel(QWidget* parent, const QString& name, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

QIcon programIcon()
{
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull()) {
        for (const QString& picture : ProgramIconPictures)
            icon.addPixmap(resourcePicture(picture));
    }
    return icon;
}

QString logoPicture()
{
    const QString english = QStringLiteral(":/pictures/logo.png");
    const QString translated = QCoreApplication::translate(
        "ui", ":/pictures/logo.png", "The logo whose tagline is in this language: :/pictures/<language>/logo.png");
    return QFile::exists(translated) ? translated : english;
}

QPixmap resourcePicture(const QString& resource)
{
    const std::shared_future<QImage> started = decodingPictures().waiting.take(resource);
    return QPixmap::fromImage(started.valid() ? started.get() : decoded(variantOf(resource)));
}

void startDecodingPictures(const QStringList& resources)
{
    DecodingPictures& started = decodingPictures();
    if (started.thread.valid())
        return;
    struct Job {
        Variant picture;
        std::promise<QImage> image;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    for (const QString& resource : resources) {
        jobs->push_back({variantOf(resource), {}});
        started.waiting.insert(resource, jobs->back().image.get_future().share());
    }
    try {
        started.thread = std::async(std::launch::async, [jobs] {
            for (Job& job : *jobs)
                job.image.set_value(decoded(job.picture));
        });
    } catch (const std::system_error&) {
        started.waiting.clear();  // no thread to spare: resourcePicture decodes each when it is needed
    }
}

}  // namespace ui
