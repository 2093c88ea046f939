// What every window of the program shares in laying out its controls: places
// and sizes in twips (15 twips are one pixel at 96 dpi), the program's font,
// and object names that are the controls' names ("lstDates(1)" for a group).
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QtMath>

namespace ui {

inline int px(int twips) { return qRound(twips / 15.0); }

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// "MS Sans Serif" 8.25 pt, or the nearest sans-serif font this system has.
inline QFont programFont(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

inline QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace ui
