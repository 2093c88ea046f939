#include "ui/Controls.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace ui {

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
    const QIcon shared = QGuiApplication::windowIcon();
    return shared.isNull() ? QIcon(resourcePicture(QStringLiteral(":/pictures/icon.png"))) : shared;
}

QPixmap resourcePicture(const QString& resource)
{
    QString file = resource;
    qreal ratio = 1.0;
    const QString sharp = QString(resource).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0 && QFile::exists(sharp)) {
        file = sharp;
        ratio = 2.0;
    }
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}

}  // namespace ui
