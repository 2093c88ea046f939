#include "ui/Controls.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>

namespace ui {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setAutoDefault(true);
    return b;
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
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace ui
