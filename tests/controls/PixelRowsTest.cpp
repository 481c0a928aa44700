// Rows of pixels blended in software: the same pixels as the framework's
// drawing of one picture over another.
#include "controls/PixelRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** A premultiplied pixel: any alpha (often none or all), channels up to it. */
juce::PixelARGB randomPixel (juce::Random& random)
{
    const auto pick = random.nextInt (4);
    const auto alpha = pick == 0 ? 0 : (pick == 1 ? 255 : random.nextInt (256));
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
            if (opaque)
                p.setAlpha (255);
            *reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y)) = p;
        }
    return image;
}

juce::PixelARGB* pixels (const juce::Image::BitmapData& data, int y)
{
    return reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));
}
} // namespace

TEST (PixelRows, ComposeEqualsTheFrameworksDrawingOfTheLayers)
{
    // Row lengths that take every way through the vector code: whole vectors,
    // remainders and pixels on their own.
    juce::Random random (5);

    for (const auto count : { 1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 31, 33, 100 })
    {
        SCOPED_TRACE (count);
        const auto behind = randomImage (count, 1, true, random);
        const auto middle = randomImage (count, 1, false, random);
        const auto front = randomImage (count, 1, false, random);

        // The framework: the middle layer drawn over the one behind, then the front.
        auto drawn = behind.createCopy();
        {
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
            PixelRows::compose (pixels (out, 0), pixels (b, 0), pixels (m, 0), pixels (f, 0), count);
        }

        for (int x = 0; x < count; ++x)
            EXPECT_EQ (composed.getPixelAt (x, 0).getARGB(), drawn.getPixelAt (x, 0).getARGB()) << "pixel " << x;

        // With out as the layer behind: over what is there already.
        auto inPlace = behind.createCopy();
        {
            const juce::Image::BitmapData out (inPlace, juce::Image::BitmapData::readWrite);
            const juce::Image::BitmapData m (middle, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData f (front, juce::Image::BitmapData::readOnly);
            PixelRows::compose (pixels (out, 0), pixels (out, 0), pixels (m, 0), pixels (f, 0), count);
        }

        for (int x = 0; x < count; ++x)
            EXPECT_EQ (inPlace.getPixelAt (x, 0).getARGB(), drawn.getPixelAt (x, 0).getARGB()) << "in place, pixel " << x;
    }
}

TEST (PixelRows, BlendEqualsTheFrameworksDrawingOfOnePictureOverAnother)
{
    juce::Random random (9);

    for (const auto count : { 1, 5, 8, 13, 64, 1030, 2100 }) // past the row of transparent pixels used inside
    {
        SCOPED_TRACE (count);
        const auto lower = randomImage (count, 1, false, random);
        const auto upper = randomImage (count, 1, false, random);

        auto drawn = lower.createCopy();
        {
            juce::Graphics g (drawn);
            g.drawImageAt (upper, 0, 0);
        }

        auto blended = lower.createCopy();
        {
            const juce::Image::BitmapData out (blended, juce::Image::BitmapData::readWrite);
            const juce::Image::BitmapData u (upper, juce::Image::BitmapData::readOnly);
            PixelRows::blend (pixels (out, 0), pixels (u, 0), count);
        }

        int different = 0;
        for (int x = 0; x < count; ++x)
            different += blended.getPixelAt (x, 0).getARGB() == drawn.getPixelAt (x, 0).getARGB() ? 0 : 1;
        EXPECT_EQ (different, 0);
    }
}
