#include <gtest/gtest.h>

#include "controls/PictureLoader.h"

// The large pictures the panels load by number, checked against the places the
// editor gives the groups behind them, and the generator's determinism. The
// rectangles are the editor's, in base units (the faces are drawn at twice that).

namespace
{
struct Rect
{
    int x, y, w, h;
};

bool transparentAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha() == 0;
}

bool opaqueAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha() == 255;
}

// Every pixel of a base-unit rectangle, drawn at twice its size, is transparent.
bool windowIsClear (const juce::Image& image, Rect r)
{
    for (int y = r.y * 2; y < (r.y + r.h) * 2; ++y)
        for (int x = r.x * 2; x < (r.x + r.w) * 2; ++x)
            if (! transparentAt (image, x, y))
                return false;
    return true;
}

// The face is opaque just outside each edge of a window (3 pixels out).
void expectOpaqueAround (const juce::Image& image, Rect r)
{
    const int left = r.x * 2 - 3, right = (r.x + r.w) * 2 + 2, top = r.y * 2 - 3, bottom = (r.y + r.h) * 2 + 2;
    const int midX = (r.x + r.w / 2) * 2, midY = (r.y + r.h / 2) * 2;
    if (left >= 0)
    {
        EXPECT_TRUE (opaqueAt (image, left, midY));
    }
    if (right < image.getWidth())
    {
        EXPECT_TRUE (opaqueAt (image, right, midY));
    }
    EXPECT_TRUE (opaqueAt (image, midX, top));
    if (bottom < image.getHeight())
    {
        EXPECT_TRUE (opaqueAt (image, midX, bottom));
    }
}

// Rows of light ink (the labels; their dark halo does not count).
float inkCentre (const juce::Image& image, float around, float reach)
{
    double sum = 0, weight = 0;
    for (int y = juce::jmax (0, (int) (around - reach)); y <= juce::jmin (image.getHeight() - 1, (int) (around + reach)); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getAlpha() > 128 && c.getBrightness() > 0.5f)
            {
                sum += y;
                weight += 1;
            }
        }
    return weight > 0 ? (float) (sum / weight) : -1000.0f;
}
} // namespace

TEST (Artwork, EveryPictureNamedByNumberLoadsAtItsSize)
{
    struct Numbered
    {
        int number, width, height;
    };
    const Numbered pictures[] = {
        { 35, 712, 1008 },  { 36, 1018, 1008 }, { 39, 707, 893 },   { 40, 1013, 893 },  { 93, 1740, 842 },
        { 102, 870, 590 },  { 103, 870, 590 },  { 104, 870, 590 },  { 105, 870, 590 },  { 106, 1740, 1180 },
        { 107, 1740, 1180 }, { 108, 870, 445 }, { 109, 1740, 890 }, { 110, 1740, 890 }, { 111, 1740, 890 },
        { 112, 1740, 890 }, { 113, 1740, 890 }, { 114, 1740, 890 }, { 115, 1740, 890 }, { 116, 1740, 890 },
        // Bank members the options menu and the background panel name by number.
        { 0, 96, 96 },      { 2, 58, 60 },      { 3, 58, 60 },      { 19, 192, 37 },    { 20, 192, 37 },
        { 21, 411, 37 },    { 22, 411, 37 },    { 23, 411, 37 },    { 24, 411, 37 },    { 95, 330, 74 },
        { 96, 330, 74 },    { 97, 266, 74 },    { 98, 266, 74 },    { 99, 419, 38 },    { 100, 419, 38 },
        { 101, 419, 38 },   { 340, 42, 530 },   { 341, 42, 530 },   { 342, 42, 530 },   { 343, 42, 530 },
        { 344, 42, 530 },   { 345, 42, 530 },
    };

    for (const auto& p : pictures)
    {
        SCOPED_TRACE (p.number);
        const auto image = Artwork::loadEmbedded (p.number);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), p.width);
        EXPECT_EQ (image.getHeight(), p.height);
    }

    // The six scale strips are general-bank members 29 to 34, floor -10 to -60.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (Artwork::findEmbedded (340 + k)->member, 29 + k);
}

TEST (Artwork, FacesAreTransparentExactlyWhereTheGraphAndMetersShowThrough)
{
    const Rect graph { 100, 36, 655, 282 }, meters { 770, 35, 90, 320 };
    for (int number : { Embedded_Pic::Face_Mono, Embedded_Pic::Face_Stereo })
    {
        SCOPED_TRACE (number);
        const auto face = Artwork::loadEmbedded (number);
        ASSERT_TRUE (face.isValid());
        EXPECT_TRUE (windowIsClear (face, graph));
        EXPECT_TRUE (windowIsClear (face, meters));
        expectOpaqueAround (face, { 100, 37, 655, 281 });
        EXPECT_TRUE (opaqueAt (face, 1536, 400));   // between the two windows
        EXPECT_TRUE (opaqueAt (face, 1600, 720));   // under the meter column
    }

    // The alternative layout: a band over the whole width, below the header.
    for (int number : { Embedded_Pic::Alt_Face_Mono, Embedded_Pic::Alt_Face_Stereo })
    {
        SCOPED_TRACE (number);
        const auto face = Artwork::loadEmbedded (number);
        EXPECT_TRUE (windowIsClear (face, { 0, 36, 870, 137 }));
        for (int x : { 0, 870, 1739 })
        {
            EXPECT_TRUE (opaqueAt (face, x, 36 * 2 - 3));
            EXPECT_TRUE (opaqueAt (face, x, 173 * 2 + 2));
        }
    }
}

TEST (Artwork, MeterFramesLeaveTheMetersAndReadoutsOpen)
{
    const Rect rows[] = { { 481, 61, 352, 23 }, { 481, 106, 352, 10 }, { 481, 127, 352, 23 },
                          { 385, 64, 50, 15 }, { 386, 99, 50, 15 }, { 385, 132, 50, 15 } };
    for (int number = Embedded_Pic::Alt_Meters_10; number <= Embedded_Pic::Alt_Meters_60; ++number)
    {
        SCOPED_TRACE (number);
        const auto frame = Artwork::loadEmbedded (number);
        ASSERT_TRUE (frame.isValid());
        for (const auto& r : rows)
            EXPECT_TRUE (windowIsClear (frame, r));
        EXPECT_TRUE (opaqueAt (frame, 700, 105));   // the frame between the value boxes and the meters
        EXPECT_TRUE (transparentAt (frame, 1000, 600));   // the knob rows below the band
    }
}

TEST (Artwork, ScaleStripsLabelEachLevelWhereTheMetersShowIt)
{
    // The vertical meters run 283 high from y 37: a level d sits at 37 + 283 d / floor.
    // The strip is stretched into (805, 61, 23, 266), so its row is (y - 61) x 530 / 266.
    struct Strip
    {
        int number, floor, step, first;
    };
    const Strip strips[] = { { 345, -60, 10, -10 }, { 344, -50, 10, -10 }, { 343, -40, 5, -5 },
                             { 342, -30, 5, -5 },   { 341, -20, 2, -2 },   { 340, -10, 1, -1 } };

    for (const auto& s : strips)
    {
        const auto strip = Artwork::loadEmbedded (s.number);
        ASSERT_TRUE (strip.isValid());
        int labels = 0;
        for (int d = s.first; d >= s.floor; d -= s.step, ++labels)
        {
            SCOPED_TRACE (juce::String (s.floor) + " floor, label " + juce::String (d));
            const float y = 37.0f + 283.0f * (float) d / (float) s.floor;
            const float row = (y - 61.0f) * 530.0f / 266.0f;
            EXPECT_NEAR (inkCentre (strip, row, 12.0f), row, 2.5f);
        }
        EXPECT_EQ (labels, s.floor / -s.step);

        // No ink half-way between two labels.
        const float gap = (37.0f + 283.0f * ((float) s.first - (float) s.step * 0.5f) / (float) s.floor - 61.0f) * 530.0f / 266.0f;
        EXPECT_LT (inkCentre (strip, gap, 2.0f), -999.0f);
    }
}

TEST (Artwork, BackdropsMarkTheDivisionsTheirFloorsShare)
{
    // Ticks in the gap left of the input meter (x 773 to 779), at base size.
    const std::pair<int, int> backdrops[] = { { 105, 6 }, { 103, 5 }, { 102, 8 }, { 104, 10 } };
    for (const auto& [number, divisions] : backdrops)
    {
        SCOPED_TRACE (number);
        const auto backdrop = Artwork::loadEmbedded (number);
        ASSERT_TRUE (backdrop.isValid());
        EXPECT_FALSE (backdrop.hasAlphaChannel());
        for (int k = 0; k <= divisions; ++k)
        {
            const int tick = (int) std::floor (37.0 + 283.0 * k / divisions);
            const int between = (int) std::floor (37.0 + 283.0 * (k + 0.5) / divisions);
            EXPECT_GT (backdrop.getPixelAt (776, tick).getBrightness(), 0.2f) << "tick " << k;
            if (k < divisions)
            {
                EXPECT_LT (backdrop.getPixelAt (776, between).getBrightness(), 0.1f) << "between " << k;
            }
        }
    }
}

TEST (Artwork, TheGeneratorDrawsTheSameBytesEveryRun)
{
    // A filmstrip, a face, a badge, a scale strip and a worded button: drawn twice
    // more here, each run must match the other and the pictures the build embedded.
    const juce::StringArray stems { "knob_074", "picture_107", "browser_062", "browser_031", "browser_045" };
    const juce::TemporaryFile first ("artwork"), second ("artwork");

    for (const auto* folder : { &first, &second })
    {
        juce::ChildProcess generator;
        ASSERT_TRUE (generator.start (juce::StringArray { VUDU_ARTWORK_GENERATOR, folder->getFile().getFullPathName(), "--only",
                                                          stems.joinIntoString (",") }));
        generator.waitForProcessToFinish (60000);
        ASSERT_EQ (generator.getExitCode(), 0u) << generator.readAllProcessOutput();
    }

    for (const auto& stem : stems)
    {
        SCOPED_TRACE (stem);
        juce::MemoryBlock a, b;
        ASSERT_TRUE (first.getFile().getChildFile (stem + ".png").loadFileAsData (a));
        ASSERT_TRUE (second.getFile().getChildFile (stem + ".png").loadFileAsData (b));
        EXPECT_TRUE (a == b);

        const Artwork::Picture* picture = nullptr;
        for (const auto& p : Artwork::Pictures)
            if (Artwork::fileStem (p) == stem.toStdString())
                picture = &p;
        ASSERT_NE (picture, nullptr);
        const auto embedded = Artwork::dataOf (*picture);
        EXPECT_TRUE (a == juce::MemoryBlock (embedded.data, (size_t) embedded.size));
    }

    first.getFile().deleteRecursively();
    second.getFile().deleteRecursively();
}

namespace
{
TEST (Artwork, GlowsFadeOutInsideTheirPictures)
{
    // A glow is drawn beside its button in a picture of its own: light left
    // on the picture's border shows on the face as a hard straight edge.
    for (const auto member : { (int) Knob_Pic::Toggle_Glow, (int) Knob_Pic::Auto_Attack_Glow, (int) Knob_Pic::Auto_Release_Glow })
    {
        SCOPED_TRACE (member);
        const auto image = Artwork::loadMember (Artwork::Bank::Knob, member);
        ASSERT_TRUE (image.isValid());

        int lit = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            for (const auto y : { 0, image.getHeight() - 1 })
                lit += image.getPixelAt (x, y).getAlpha() > 8 ? 1 : 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (const auto x : { 0, image.getWidth() - 1 })
                lit += image.getPixelAt (x, y).getAlpha() > 8 ? 1 : 0;

        EXPECT_EQ (lit, 0) << "border pixels with visible light";
    }
}
} // namespace
