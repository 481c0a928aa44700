// The pixels a drawing writes into, given where they can be written directly.
#include "controls/WindowPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST (WindowPixels, GivesTheClipsRectanglesWhereTheRendererDrawsOnWholePixels)
{
    // The area is in the drawing's coordinates and covers x from 10 to 70 and y from 5 to 45. The
    // expected rectangles are what the clip and the picture leave of it.
    const juce::Rectangle<int> area (10, 5, 60, 40);
    juce::RectangleList<int> twoParts;
    // Cut to the area, the first part leaves x 10 to 20 and y 5 to 20, and the second x 50 to 70
    // and y 30 to 45.
    twoParts.add ({ 0, 0, 20, 20 });
    twoParts.add ({ 50, 30, 40, 30 });
    juce::Path triangle;
    triangle.addTriangle (0.0f, 0.0f, 90.0f, 0.0f, 0.0f, 60.0f);

    struct Case
    {
        const char* name;
        juce::Image::PixelFormat format;
        juce::Point<int> origin;
        std::function<void (juce::Graphics&)> clip;
        bool valid;
        std::vector<juce::Rectangle<int>> expected; // the drawing's coordinates
    };

    const auto none = [] (juce::Graphics&) {};
    // With the origin at (50, 40) a picture of 100 x 70 ends at (50, 30) in the drawing's
    // coordinates, so the area shrinks to 40 x 25. Scaling and clipping to a path must be refused,
    // since a drawing unit is then no longer one pixel or the clip no longer a set of whole
    // rectangles.
    const Case cases[] = {
        { "whole picture", juce::Image::ARGB, {}, none, true, { area } },
        { "picture without alpha", juce::Image::RGB, {}, none, true, { area } },
        { "clipped to two rectangles", juce::Image::ARGB, {}, [&] (juce::Graphics& g) { g.reduceClipRegion (twoParts); },
          true, { { 10, 5, 10, 15 }, { 50, 30, 20, 15 } } },
        { "moved origin", juce::Image::ARGB, { 30, 20 }, none, true, { area } },
        { "past the picture's edge", juce::Image::ARGB, { 50, 40 }, none, true, { { 10, 5, 40, 25 } } },
        { "scaled", juce::Image::ARGB, {}, [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (2.0f)); },
          false, {} },
        { "clipped to a path", juce::Image::ARGB, {}, [&] (juce::Graphics& g) { g.reduceClipRegion (triangle); }, false, {} },
        { "no alpha channel only", juce::Image::SingleChannel, {}, none, false, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Image image (c.format, 100, 70, true);
        juce::Graphics g (image);
        // The origin moves before the clip is set, so the clip is read in the drawing's
        // coordinates too.
        g.setOrigin (c.origin);
        c.clip (g);

        const WindowPixels window (g, area);
        ASSERT_EQ (window.isValid(), c.valid);
        if (! c.valid)
            continue;

        EXPECT_EQ (window.format(), c.format);
        juce::RectangleList<int> expected;
        for (const auto& r : c.expected)
            expected.add (r);
        const auto& got = window.rectangles();
        // The same region can be split into rectangles in more than one way, so the two lists are
        // compared by subtracting each from the other. Both remainders must be empty.
        auto extra = got, missing = expected;
        extra.subtract (expected);
        missing.subtract (got);
        EXPECT_TRUE (extra.isEmpty() && missing.isEmpty()) << got.getBounds().toString() << " against " << expected.getBounds().toString();

        // A pixel written there is the target's pixel at the drawing's place.
        const auto at = c.expected.front().getTopLeft();
        *window.pixel (at.x, at.y) = 0x7b;
        // The read adds the origin by hand: with the origin at (30, 20), the write at (10, 5) must
        // turn up at (40, 25) in the picture.
        EXPECT_EQ (*juce::Image::BitmapData (image, juce::Image::BitmapData::readOnly)
                        .getPixelPointer (at.x + c.origin.x, at.y + c.origin.y),
                   0x7b);
    }
}
