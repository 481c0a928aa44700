// The window's geometry as pure functions: monitor classes, window sizes, the
// scale a width stands for, and the repaint square.
#include "editor/EditorGeometry.h"
#include "editor/HostKind.h"
#include "editor/MonitorProvider.h"

#include <gtest/gtest.h>

namespace
{
using EditorGeometry::fitMonitor;

// Pins the class chosen for a work area, its scale and its size limits. The scale is usually a
// class factor times the height over the base width of 870: 1920 x 1050 gives 0.75 * 1050 / 870 =
// 0.905. The portrait row uses its width of 1080 instead. Two rows are raised to the minimum
// width: at 1440 x 800 the class alone gives a window 594 wide, under the minimum of 648, so the
// scale becomes 648 / 870.
TEST (EditorGeometry, MonitorClassesFitScaleAndLimits)
{
    const struct
    {
        int w, h;
        const char* monitorClass;
        float scale;
        int minW, minH, maxW, maxH;
    } cases[] = {
        { 1920, 1050, "Full HD", 0.75f * 1050 / 870, 345, 231, 1344, 910 },
        { 2560, 1415, "WQHD Over", 0.645f * 1415 / 870, 460, 311, 1792, 1203 },
        { 3440, 1415, "Wide", 0.57f * 1415 / 870, 619, 367, 1720, 1203 },
        { 1440, 800, "Note Small", 648.0f / 870, 648, 240, 1080, 660 },   // the class's 0.7 x 800 / 820 is too narrow
        { 1080, 1890, "Vertical", 0.7f * 1080 / 870, 561, 340, 1047, 1607 },
        { 1680, 1010, "Note x1000", 0.76f * 1010 / 870, 756, 303, 1260, 870 },
        { 1600, 900, "Note x820", 720.0f / 870, 720, 270, 1200, 760 },    // and 0.75 x 900 / 870 here
        { 1850, 925, "Wide", 0.57f * 925 / 870, 333, 240, 925, 785 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.w << " x " << c.h);
        const auto fit = fitMonitor (c.w, c.h);
        EXPECT_EQ (fit.monitorClass, c.monitorClass);
        EXPECT_NEAR (fit.scale, c.scale, 1.0e-5f);
        // The table holds the limits cut to whole pixels, so the fraction is dropped before
        // comparing.
        EXPECT_EQ ((int) fit.minWidth, c.minW);
        EXPECT_EQ ((int) fit.minHeight, c.minH);
        EXPECT_EQ ((int) fit.maxWidth, c.maxW);
        EXPECT_EQ ((int) fit.maxHeight, c.maxH);
    }

    // The margin and the greatest height together fill the work area here: 212 + 1203 = 1415.
    EXPECT_EQ (fitMonitor (2560, 1415).topMargin, 212);
    EXPECT_NEAR (fitMonitor (1920, 1050).scale, 0.9052f, 1.0e-4f);
}

TEST (EditorGeometry, TheOpeningSizeLiesWithinTheLimits)
{
    // Opening widths at the fitted scale; the heights follow the layout's ratio.
    const struct
    {
        int w, h;
        int width;
    } cases[] = {
        // Wide notebook screens (and a 32:9 monitor), where the class's scale
        // gives a window narrower than the minimum: the minimum width.
        { 1366, 728, 614 },   // the class alone: 540
        { 1536, 824, 691 },   // 618
        { 1600, 860, 720 },   // 645
        { 1280, 760, 576 },   // 564
        { 1440, 800, 648 },   // 594
        { 5120, 1400, 921 },  // 798
        // Where the class's scale already fits, it stays.
        { 1920, 1050, 787 },  { 1920, 1040, 780 },  { 2560, 1415, 912 },  { 3440, 1415, 806 },
        { 1850, 925, 527 },   { 1680, 1010, 767 },  { 1280, 984, 738 },   { 1080, 1890, 756 },
        { 3840, 2120, 1367 },
    };

    for (const auto& c : cases)
    {
        // Both layouts are expected to open at the same width; only the height differs, 590
        // against 445 at scale 1. The flag goes to the fit as well as to the window, so that each
        // height is held against the limits for its own layout.
        for (const bool alternative : { false, true })
        {
            SCOPED_TRACE (testing::Message() << c.w << " x " << c.h << (alternative ? " alternative" : ""));
            const auto fit = fitMonitor (c.w, c.h, alternative);
            const auto window = EditorGeometry::windowArea (fit.scale, alternative);

            EXPECT_EQ (window.getWidth(), c.width);
            EXPECT_GE (window.getWidth(), (int) fit.minWidth);
            EXPECT_GE (window.getHeight(), (int) fit.minHeight);
            EXPECT_LE (window.getWidth(), (int) fit.maxWidth);
            EXPECT_LE (window.getHeight(), (int) fit.maxHeight);
        }
    }
}

// The maximum never drops below 3000 x 2000 in these rows, even where a single monitor allows
// less. Above that, width and height are taken separately, so the two may come from different
// monitors: 7680 x 2160 beside 2160 x 3840 gives the width 3840 from the first and the height 3264
// from the second.
TEST (EditorGeometry, OpeningLimitsAdmitWhatTheLargestMonitorAllows)
{
    using Areas = juce::Array<juce::Rectangle<int>>;
    using R = juce::Rectangle<int>;
    const struct
    {
        const char* name;
        Areas monitors;
        int maxW, maxH;
    } cases[] = {
        { "full HD", Areas { R (0, 0, 1920, 1050) }, 3000, 2000 },
        { "4K", Areas { R (0, 0, 3840, 2120) }, 3000, 2000 },   // its own: 2688 x 1802
        { "5K", Areas { R (0, 0, 5120, 2840) }, 3584, 2414 },
        { "8K", Areas { R (0, 0, 7680, 4280) }, 5376, 3638 },
        { "full HD beside 5K", Areas { R (0, 0, 1920, 1050), R (1920, 0, 5120, 2840) }, 3584, 2414 },
        // The widest monitor's width and the tallest one's height.
        { "32:9 beside portrait", Areas { R (0, 0, 7680, 2160), R (7680, 0, 2160, 3840) }, 3840, 3264 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (EditorGeometry::openingMaximum (c.monitors), R (c.maxW, c.maxH)) << c.name;
}

// Sizes are the base of 870 x 590, or 870 x 445 for the alternative layout, times the scale and
// cut, not rounded: 0.75 gives 652.5 x 442.5 and so 652 x 442, and 1.1 gives an alternative height
// of 489.5 and so 489.
TEST (EditorGeometry, WindowSizesFollowScaleAndLayout)
{
    const struct
    {
        float scale;
        bool alternative;
        int w, h;
    } cases[] = {
        { 1.0f, false, 870, 590 },   { 1.0f, true, 870, 445 },    { 1.1f, false, 957, 649 },
        { 1.1f, true, 957, 489 },    { 1.5f, false, 1305, 885 },  { 2.0f, true, 1740, 890 },
        { 0.75f, false, 652, 442 },  { 0.905172f, false, 787, 534 },
    };

    for (const auto& c : cases)
    {
        const auto area = EditorGeometry::windowArea (c.scale, c.alternative);
        EXPECT_EQ (area, juce::Rectangle<int> (c.w, c.h)) << c.scale << (c.alternative ? " alternative" : "");
    }
}

TEST (EditorGeometry, WidthsGiveScalesThatGiveTheWidthsBack)
{
    // The second argument is the current scale. It has no effect here, because 1305 is not the
    // width it gives, so the result is 1305 / 870.
    EXPECT_EQ (EditorGeometry::scaleForWidth (1305, 1.0f), 1.5f);
    EXPECT_EQ (EditorGeometry::scaleForWidth (870, 1.3f), 1.0f);
    EXPECT_EQ (EditorGeometry::scaleForWidth (1740, 1.0f), 2.0f);
    EXPECT_EQ (EditorGeometry::scaleForWidth (50, 1.3f), 1.0f) << "a width under a tenth of the base";

    // The width the current scale gives keeps that scale exactly.
    EXPECT_EQ (EditorGeometry::scaleForWidth (787, 0.905172f), 0.905172f);

    // Every width a user can drag to, up to the widest an 8K monitor allows,
    // survives the options file's six digits: the window reopens at the same
    // width, again and again.
    for (int width = 200; width <= 5376; ++width)
    {
        // The plain quotient would not survive this trip. For a width of 200 it is 0.2298850...,
        // stored as 0.229885, and 0.229885 * 870 = 199.99995 is cut to 199. The scale returned has
        // to leave room for the lost digits.
        const auto s = EditorGeometry::scaleForWidth (width, 1.0f);
        const auto stored = juce::String (s).getFloatValue();
        ASSERT_EQ (EditorGeometry::windowArea (stored, false).getWidth(), width) << "stored as " << stored;
        // Asking again with the stored scale as the current one must return it bit for bit, or the
        // value would creep with each save and reopening.
        ASSERT_EQ (EditorGeometry::scaleForWidth (width, stored), stored);
    }
}

// The square is (114, 40, 2, 2) times the scale, cut to whole pixels, with a side of at least 1.
// At 0.4 the side would be 0.8 and so 0, and repainting an empty area does nothing.
TEST (EditorGeometry, RepaintSquareNeverVanishes)
{
    EXPECT_EQ (EditorGeometry::repaintSquare (1.0f), juce::Rectangle<int> (114, 40, 2, 2));
    EXPECT_EQ (EditorGeometry::repaintSquare (2.0f), juce::Rectangle<int> (228, 80, 4, 4));
    EXPECT_EQ (EditorGeometry::repaintSquare (0.4f), juce::Rectangle<int> (45, 16, 1, 1));
    EXPECT_EQ (EditorGeometry::repaintSquare (0.3f).getWidth(), 1);
}

TEST (MonitorProvider, PicksTheDisplayShowingMostOfTheWindowAndFallsBackWithoutOne)
{
    const auto fallback = MonitorProvider::fallbackWorkArea();
    EXPECT_EQ (MonitorProvider::workAreaAmong ({}, { 0, 0, 800, 600 }), fallback);

    juce::Displays::Display left, right;
    left.isMain = true;
    right.isMain = false;
    left.totalArea = { 0, 0, 1920, 1080 };
    left.userArea = { 0, 30, 1920, 1050 };
    right.totalArea = { 1920, 0, 2560, 1440 };
    right.userArea = { 1920, 25, 2560, 1415 };
    const juce::Array<juce::Displays::Display> displays { left, right };

    EXPECT_EQ (MonitorProvider::workAreaAmong (displays, { 100, 100, 870, 590 }), left.userArea);
    // The window spans x from 1500 to 2370: 420 pixels lie on the left display and 450 on the
    // right, so the right one wins although the window's corner is on the left.
    EXPECT_EQ (MonitorProvider::workAreaAmong (displays, { 1500, 100, 870, 590 }), right.userArea);
    EXPECT_EQ (MonitorProvider::workAreaAmong (displays, { -5000, -5000, 870, 590 }), left.userArea) << "off every display";

    // A display that is found but reports an empty work area is treated like no display, since no
    // window could be fitted into it.
    auto empty = left;
    empty.userArea = {};
    EXPECT_EQ (MonitorProvider::workAreaAmong ({ empty }, { 0, 0, 10, 10 }), fallback);
}

// Different versions of one program share a kind, and a recognised host replaces the current kind:
// Live turns 5 into 3. Any other host in the table leaves the current kind as it was, as Ardour
// does with 3.
TEST (HostKind, NamedHostsMapAndOthersKeepTheirKind)
{
    using Host = juce::PluginHostType;
    const struct
    {
        Host::HostType type;
        int current, expected;
    } cases[] = {
        { Host::AppleLogic, 0, 1 },          { Host::AvidProTools, 0, 2 },       { Host::AbletonLive10, 0, 3 },
        { Host::AbletonLiveGeneric, 5, 3 },  { Host::StudioOne, 0, 4 },          { Host::SteinbergCubase10_5, 0, 5 },
        { Host::SteinbergNuendoGeneric, 0, 5 }, { Host::Reaper, 0, 0 },          { Host::Ardour, 3, 3 },
        { Host::BitwigStudio, 0, 0 },        { Host::UnknownHost, 2, 2 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (HostKind::fromHostType (c.type, c.current), c.expected) << (int) c.type;

    // The test program is no known host.
    EXPECT_EQ (HostKind::detect (4), 4);
}
} // namespace
