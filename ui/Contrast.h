// Colours that stay readable on any theme, light, dark or high-contrast: the
// contrast of two colours as accessibility guidelines measure it, and the
// choice of a text colour that reads on a background.
#pragma once

#include <QColor>

namespace ui {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast at which text reads well.
inline constexpr double ReadableContrast = 4.5;

inline bool readableOn(const QColor& text, const QColor& background)
{
    return contrastRatio(text, background) >= ReadableContrast;
}

// `preferred` where it reads on `background`, else `fallback` (a colour of the
// theme), whichever of the two stands out more.
QColor textColourOn(const QColor& background, const QColor& preferred, const QColor& fallback);

}  // namespace ui
