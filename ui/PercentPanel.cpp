/*
 * Both setters store the value unchanged, schedule a repaint and then emit it. Limiting to 0 to
 * 100 happens only when painting, through fraction(), so value() still returns an out-of-range
 * number as given.
 */
#include "ui/PercentPanel.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

PercentPanel::PercentPanel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PercentPanel::setValue(int percent)
{
    m_value = percent;
    update();
    emit valueSet(QVariant(percent));
}

void PercentPanel::setValue(double percent)
{
    m_value = percent;
    update();
    emit valueSet(QVariant(percent));
}

QSize PercentPanel::sizeHint() const { return {385, 25}; }

double PercentPanel::fraction() const
{
    const double percent = std::visit([](auto v) { return double(v); }, m_value);
    // std::clamp would pass NaN on, and std::lround has no defined result for it; infinities also
    // count as empty.
    if (!std::isfinite(percent))
        return 0.0;
    return std::clamp(percent, 0.0, 100.0) / 100.0;
}

void PercentPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().base());
    // drawRect paints its right and bottom lines one pixel beyond the rectangle's size, so this is
    // the area inside the border. A width of 385 leaves 383, and 50 percent fills 192.
    const QRect inner = frame.adjusted(1, 1, 0, 0);
    const int filled = int(std::lround(inner.width() * fraction()));
    painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), palette().highlight());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);

    const QString text = QStringLiteral("%1%").arg(std::lround(fraction() * 100.0));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(inner, Qt::AlignCenter, text);
    // The part of the text over the fill is drawn in the fill's text colour.
    painter.setClipRect(QRect(inner.left(), inner.top(), filled, inner.height()));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(inner, Qt::AlignCenter, text);
}
