#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Cached rendering for a large picture that the displays repaint through at
    the frame rate, with or without see-through windows: the component is
    rendered once into an image, as the framework's own cache does, and each
    repaint copies only what the repaint needs of it, except inside the given
    areas, where the picture is known to be fully transparent. Where the
    window's pixels can be written directly (WindowPixels), the picture's rows
    are copied (or blended, when the component is see-through) into exactly
    the repainted rectangles; elsewhere the framework copies it in bands. The editor's face lies over the
    displays, which repaint their windows at the frame rate; without the areas
    every one of those repaints would blend a transparent part of the face over
    them. The backdrop lies behind them: the framework's cache would copy it
    as one piece clipped to the repainted areas, which makes it cut everything
    else out of every row of that piece at each repaint. */
class WindowedImageCache : public juce::CachedComponentImage
{
public:
    explicit WindowedImageCache (juce::Component& component) noexcept : owner (component) {}

    /** The areas left out, in the component's coordinates. */
    void setTransparentAreas (const juce::RectangleList<int>& areas);

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override;

    /** The height of the bands the picture is copied in, in the component's
        coordinates: low enough that the framework's clipping of a band to the
        repainted areas, row by row, stays cheap, high enough to be few. */
    static constexpr int Band = 64;

private:
    /** Writes the picture straight into g's pixels; false where they cannot
        be written so. */
    bool copyIntoWindow (juce::Graphics& g, float scale);

    juce::Component& owner;
    juce::Image image;
    bool valid = false;
    juce::RectangleList<int> transparentAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowedImageCache)
};
