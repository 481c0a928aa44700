#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

/** The pixels a Graphics draws into, for code that writes finished pixels
    itself instead of handing the framework a picture to copy.

    Where g draws with the framework's software renderer (the window's picture
    on Linux and Windows, and any juce::Image), moved by whole pixels and
    clipped by rectangles, this gives the part of its target picture inside
    the clip and an area: writing there is exactly what a copy through g would
    write, without making and copying a picture first. Anywhere else (another
    renderer, a scaled or rotated drawing, a clip shaped by a path) it gives
    nothing, and the caller draws through g as usual.

    The renderer keeps its state to itself; the framework's headers show its
    layout, and only that renderer's own class is looked into. */
class WindowPixels
{
public:
    WindowPixels (juce::Graphics& g, juce::Rectangle<int> area);
    ~WindowPixels();

    /** False where the pixels cannot be written directly. */
    bool isValid() const noexcept { return Target != nullptr; }

    /** The parts of the area that g's clip lets through, in g's coordinates. */
    const juce::RectangleList<int>& rectangles() const noexcept { return Parts; }

    /** The target's pixel at g's (x, y), which must lie in one of the rectangles. */
    juce::uint8* pixel (int x, int y) const noexcept { return Target->getPixelPointer (x + Offset.x, y + Offset.y); }

    juce::Image::PixelFormat format() const noexcept { return Target->pixelFormat; }
    int pixelStride() const noexcept { return Target->pixelStride; }

private:
    std::unique_ptr<juce::Image::BitmapData> Target;
    juce::Point<int> Offset;
    juce::RectangleList<int> Parts;
};
