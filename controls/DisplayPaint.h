#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Small drawing steps the displays share. */
namespace DisplayPaint
{
/** The colour with alpha a: transparent at or below 0, opaque at or above 1,
    else round (255 a). Brightness options can push a above 1. */
inline juce::Colour withAlpha (juce::Colour c, float a) noexcept
{
    return c.withAlpha ((juce::uint8) (a <= 0.0f ? 0 : (a >= 1.0f ? 255 : juce::roundToInt (255.0f * a))));
}

/** Repaints the part of the component that starts at its top-left corner and
    is no larger than the nominal size; nothing when that part is empty. */
inline void repaintFromTopLeft (juce::Component& c, double nominalWidth, double nominalHeight)
{
    const auto w = juce::jmin ((int) nominalWidth, c.getWidth());
    const auto h = juce::jmin ((int) nominalHeight, c.getHeight());

    if (w > 0 && h > 0)
        c.repaint (0, 0, w, h);
}
} // namespace DisplayPaint
