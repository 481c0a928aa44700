#pragma once

#include <juce_graphics/juce_graphics.h>

/** Geometry the image-drawn controls share. */
namespace ControlGeometry
{
/** A rectangle given in base pixels (UI scale 1.0) at a UI scale: each number
    times the scale, rounded by adding 0.5 and truncating, in single precision. */
inline juce::Rectangle<int> scaled (float x, float y, float width, float height, float uiScale) noexcept
{
    const auto r = [uiScale] (float v) { return (int) (v * uiScale + 0.5f); };
    return { r (x), r (y), r (width), r (height) };
}

/** Size of one cell of a picture holding cells side by side (horizontal) or
    stacked; 0 x 0 for an invalid picture or fewer than one cell. */
inline juce::Point<int> cellSize (const juce::Image& image, int cells, bool horizontal) noexcept
{
    if (! image.isValid() || cells < 1)
        return {};

    return horizontal ? juce::Point<int> { image.getWidth() / cells, image.getHeight() }
                      : juce::Point<int> { image.getWidth(), image.getHeight() / cells };
}
} // namespace ControlGeometry
