#include "ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textColourOn(const QColor& background, const QColor& preferred, const QColor& fallback)
{
    if (readableOn(preferred, background))
        return preferred;
    return contrastRatio(fallback, background) > contrastRatio(preferred, background) ? fallback : preferred;
}

}  // namespace ui
