#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor window's geometry as functions of the UI scale s and the layout
    (normal, or the shorter alternative layout without the graph): the window's
    size, the area its full-size children cover, the square whose repaint keeps
    the refresh loop running, the scale a window width stands for, and the
    monitor classes that fit the default scale and the resize limits to the
    monitor. Base values are at UI scale 1.0; a pixel value is the product with
    s truncated toward zero. The meter and graph groups' rectangles are in
    DisplayLayout. */
namespace EditorGeometry
{
inline constexpr float Base_Width = 870.0f;
inline constexpr float Normal_Height = 590.0f;
inline constexpr float Alt_Height = 445.0f;

/** Base value times s, truncated toward zero. */
int scaled (float base, float s) noexcept;

/** A base-unit rectangle at scale s, each value truncated. */
juce::Rectangle<int> box (float x, float y, float w, float h, float s) noexcept;

float baseHeight (bool alternative) noexcept;

/** Width over height of the window. */
double aspectRatio (bool alternative) noexcept;

/** The window's size at scale s. A scale that was stored with fewer digits
    than it had (the options file keeps six) still gives back the width it was
    taken from, so the window never shrinks a pixel at a reopening. */
juce::Rectangle<int> windowArea (float s, bool alternative) noexcept;

/** The scale a window width stands for: the current scale when the width is the
    one the current scale gives (no drift from re-deriving it), else the width
    over the base width; 1.0 for widths that would give less than 0.1. */
float scaleForWidth (int width, float current) noexcept;

/** The square the editor marks dirty at each repaint to keep the repaint cycle
    running: 2 x 2 base units at (114, 40), never smaller than one pixel. In the
    normal layout it lies inside the graph group. */
juce::Rectangle<int> repaintSquare (float s) noexcept;

/** What a monitor's work area gives: its class, the fitted scale (the scale
    the window opens at) and the resize limits. */
struct MonitorFit
{
    juce::String monitorClass;
    float scale = 1.0f;
    float minWidth = 0.0f, minHeight = 0.0f, maxWidth = 0.0f, maxHeight = 0.0f;
    int topMargin = 140;
};

/** The monitor class of a work area of width x height pixels, with its fitted
    scale and resize limits (wide, large, full-HD, notebook and portrait
    monitors). The fitted scale is the class's own unless the window it gives
    in the layout would lie outside the limits; then it is the nearest scale
    whose window lies within them. */
MonitorFit fitMonitor (int width, int height, bool alternative = false);

/** The largest window the editor opens in, before it knows the monitor it is
    on (monitors given by their work areas): 3000 x 2000, or more where a
    monitor's own limits allow more, so that a size chosen within the limits of
    a 5K or 8K monitor comes back whole. Whatever the options file says, the
    window opens no wider than the widest monitor's limits and no taller than
    the tallest's (or 3000 x 2000). */
juce::Rectangle<int> openingMaximum (const juce::Array<juce::Rectangle<int>>& workAreas);
} // namespace EditorGeometry
