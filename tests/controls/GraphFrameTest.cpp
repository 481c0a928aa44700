// The graph's picture composed in software: the same pixels as the
// framework's drawing of the layers one over another, written only where the
// drawing may write.
#include "controls/GraphFrame.h"
#include "controls/WindowPixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** A premultiplied pixel: any alpha (often none or all), channels up to it. */
juce::PixelARGB randomPixel (juce::Random& random)
{
    // nextInt (4) gives 0 to 3: a quarter of the pixels get alpha 0, a quarter 255, and the other
    // half any value from 0 to 255.
    const auto pick = random.nextInt (4);
    const auto alpha = pick == 0 ? 0 : (pick == 1 ? 255 : random.nextInt (256));
    // The upper bound of nextInt is exclusive, so the + 1 lets a channel reach alpha itself. At
    // alpha 0 it becomes nextInt (1), which can only give 0, as a premultiplied pixel needs.
    const auto channel = [&] { return (juce::uint8) random.nextInt (alpha + 1); };
    return juce::PixelARGB ((juce::uint8) alpha, channel(), channel(), channel());
}

juce::Image randomImage (int width, int height, bool opaque, juce::Random& random)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            auto p = randomPixel (random);
            // Raising alpha afterwards keeps the pixel validly premultiplied, since the channels
            // were already limited by a smaller or equal alpha.
            if (opaque)
                p.setAlpha (255);
            *reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y)) = p;
        }
    return image;
}

// The start of row y, for 4-byte ARGB images only. The pointer is good only while data lives, so
// callers keep their BitmapData in scope around the call that uses it.
juce::PixelARGB* pixels (const juce::Image::BitmapData& data, int y)
{
    return reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));
}
} // namespace

// Each row length is composed twice, into a separate image and onto the background itself, and
// both results must equal one reference drawn by juce::Graphics. The comparison is exact, so the
// blending has to round as the framework does.
TEST (GraphFrame, ComposeEqualsTheFrameworksDrawingOfTheLayers)
{
    // Row lengths that take every way through the vector code: whole vectors,
    // remainders and pixels on their own.
    juce::Random random (5);

    for (const auto count : { 1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 31, 33, 100 })
    {
        SCOPED_TRACE (count);
        // An opaque background keeps the result opaque, so getPixelAt loses nothing when it
        // converts premultiplied pixels back to plain colours.
        const auto behind = randomImage (count, 1, true, random);
        const auto middle = randomImage (count, 1, false, random);
        const auto front = randomImage (count, 1, false, random);

        // The framework: the middle layer drawn over the one behind, then the front.
        auto drawn = behind.createCopy();
        {
            // drawn is a deep copy because juce::Image copies share their pixels, and behind is
            // needed unchanged by both compositions below.
            juce::Graphics g (drawn);
            g.drawImageAt (middle, 0, 0);
            g.drawImageAt (front, 0, 0);
        }

        juce::Image composed (juce::Image::ARGB, count, 1, true);
        {
            const juce::Image::BitmapData out (composed, juce::Image::BitmapData::writeOnly);
            const juce::Image::BitmapData b (behind, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData m (middle, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData f (front, juce::Image::BitmapData::readOnly);
            GraphFrame::compose (pixels (out, 0), pixels (b, 0), pixels (m, 0), pixels (f, 0), count);
        }

        for (int x = 0; x < count; ++x)
            EXPECT_EQ (composed.getPixelAt (x, 0).getARGB(), drawn.getPixelAt (x, 0).getARGB()) << "pixel " << x;

        // With out as the layer behind: over what is there already.
        auto inPlace = behind.createCopy();
        {
            // readWrite, because the row holds the background that is read as well as the result.
            const juce::Image::BitmapData out (inPlace, juce::Image::BitmapData::readWrite);
            const juce::Image::BitmapData m (middle, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData f (front, juce::Image::BitmapData::readOnly);
            // Output and background are the same memory here, so a background pixel must be read
            // before the result is stored over it.
            GraphFrame::compose (pixels (out, 0), pixels (out, 0), pixels (m, 0), pixels (f, 0), count);
        }

        for (int x = 0; x < count; ++x)
            EXPECT_EQ (inPlace.getPixelAt (x, 0).getARGB(), drawn.getPixelAt (x, 0).getARGB()) << "in place, pixel " << x;
    }
}

TEST (WindowPixels, GivesTheClipsRectanglesWhereTheRendererDrawsOnWholePixels)
{
    const juce::Rectangle<int> area (10, 5, 60, 40);
    // Cut to area, which spans x 10 to 70 and y 5 to 45, the first part leaves { 10, 5, 10, 15 }
    // and the second { 50, 30, 20, 15 }.
    juce::RectangleList<int> twoParts;
    twoParts.add ({ 0, 0, 20, 20 });
    twoParts.add ({ 50, 30, 40, 30 });
    juce::Path triangle;
    // The slanted edge makes a clip that whole rectangles cannot describe, so this case expects an
    // invalid result.
    triangle.addTriangle (0.0f, 0.0f, 90.0f, 0.0f, 0.0f, 60.0f);

    struct Case
    {
        const char* name;
        juce::Image::PixelFormat format;
        juce::Point<int> origin;
        std::function<void (juce::Graphics&)> clip;
        bool valid;
        // Left empty where valid is false, as the loop moves on before reading it.
        std::vector<juce::Rectangle<int>> expected; // the drawing's coordinates
    };

    const auto none = [] (juce::Graphics&) {};
    // For the case past the edge, origin (50, 40) in a 100 x 70 picture leaves drawing coordinates
    // below x 50 and y 30, so area shrinks to { 10, 5, 40, 25 }.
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
        g.setOrigin (c.origin);
        c.clip (g);

        const WindowPixels window (g, area);
        // ASSERT leaves the whole test on a mismatch, so the rectangles and pixels of a wrongly
        // judged window are not touched.
        ASSERT_EQ (window.isValid(), c.valid);
        if (! c.valid)
            continue;

        EXPECT_EQ (window.format(), c.format);
        juce::RectangleList<int> expected;
        for (const auto& r : c.expected)
            expected.add (r);
        const auto& got = window.rectangles();
        // Subtracting each list from the other compares the area covered, so the same region split
        // into different rectangles still passes.
        auto extra = got, missing = expected;
        extra.subtract (expected);
        missing.subtract (got);
        EXPECT_TRUE (extra.isEmpty() && missing.isEmpty()) << got.getBounds().toString() << " against " << expected.getBounds().toString();

        // A pixel written there is the target's pixel at the drawing's place.
        const auto at = c.expected.front().getTopLeft();
        *window.pixel (at.x, at.y) = 0x7b;
        // The image is addressed in its own coordinates, so the origin is added: with origin (30,
        // 20), drawing pixel (10, 5) is image pixel (40, 25). Just the first byte is compared,
        // which suits both RGB and ARGB.
        EXPECT_EQ (*juce::Image::BitmapData (image, juce::Image::BitmapData::readOnly)
                        .getPixelPointer (at.x + c.origin.x, at.y + c.origin.y),
                   0x7b);
    }
}
