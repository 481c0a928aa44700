// The developer overlay: its paint-rate figures, its texts, and that it is drawn
// over the editor only while switched on.
#include "editor/DeveloperOverlay.h"
#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using DeveloperOverlay::PaintRate;
using DeveloperOverlay::Row;

// Matches by prefix and returns the first hit, or null if there is none. The pointer leads into
// the vector passed in, so that vector must outlive it.
const Row* find (const std::vector<Row>& rows, const juce::String& start)
{
    for (const auto& r : rows)
        if (r.text.startsWith (start))
            return &r;
    return nullptr;
}

TEST (DeveloperOverlay, PaintRateFollowsTheClock)
{
    // Paints every 16 ms from a clock that started when the editor was built.
    double clock = 5000.0;
    // The rate is handed the clock's present value as its starting point, so the first interval
    // counts as 16 ms and not as the 5000 ms already on the clock.
    PaintRate rate (clock);

    clock += 16.0;
    rate.update (clock, clock + 0.5);
    EXPECT_LT (rate.Paint_Rate, 1.0) << "the first value after opening is close to 0";

    // With the update above these 29 make 30 intervals of 16 ms, so the average is 1000 / 16 =
    // 62.5 while the smoothed rate is still on its way there.
    for (int paint = 1; paint < 30; ++paint)
    {
        clock += 16.0;
        rate.update (clock, clock);
    }
    EXPECT_NEAR (rate.Average_Paint_Rate, 1000.0 / 16.0, 0.1) << "30 intervals recorded";
    EXPECT_GT (rate.Paint_Rate, 50.0) << "the smoothed rate rises by 8 % of the difference per paint";
    EXPECT_LT (rate.Paint_Rate, 1000.0 / 16.0);

    // 200 paints replace all 30 recorded intervals several times over, so nothing of the 16 ms
    // phase is left in the average, and the smoothed rate has had time to settle at 1000 / 10 =
    // 100.
    for (int paint = 0; paint < 200; ++paint)
    {
        clock += 10.0;
        rate.update (clock, clock);
    }
    EXPECT_NEAR (rate.Paint_Rate, 100.0, 0.01);
    EXPECT_NEAR (rate.Average_Paint_Rate, 100.0, 0.01);

    // Two paints at one counter time count as no rate, not a division by zero.
    rate.update (clock, clock);
    EXPECT_TRUE (std::isfinite (rate.Paint_Rate));
    // The index moves on for the paint without an interval too: 1 + 29 + 200 + 1 = 231 updates,
    // and 231 % 30 = 21.
    EXPECT_EQ (rate.Paint_Index, (200 + 31) % 30);
}

TEST (DeveloperOverlay, TextsNameTheirValues)
{
    // Fields not set here keep their defaults, which is where the expected frame rate of 0.0 and
    // the debug values of 0.0000000 come from.
    DeveloperOverlay::EditorFacts f;
    f.displays = { { true, { 0, 0, 1920, 1080 }, { 0, 30, 1920, 1050 }, 96.0, 1.0 },
                   { false, { 1920, 0, 1280, 1024 }, { 1920, 0, 1280, 1024 }, 96.0, 2.0 } };
    f.hostKind = 0;
    f.pluginType = 4;
    f.cpuKind = 2;
    f.minWidth = 345.6f;
    f.sideChainChannels = 0;

    const auto info = DeveloperOverlay::informationRows (f);
    EXPECT_EQ (info.front().text, DeveloperOverlay::frameworkVersion());
    EXPECT_EQ (DeveloperOverlay::frameworkVersion(), "v" + juce::String (JUCE_MAJOR_VERSION) + "."
                                                         + juce::String (JUCE_MINOR_VERSION) + "." + juce::String (JUCE_BUILDNUMBER));

    const auto* second = find (info, "Display 2 (Sub)");
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->y, 130.0f) << "110 below the first display's rows";
    ASSERT_NE (find (info, "Display 1 (main)"), nullptr);
    // Only the second display starts at x = 1920, so this row proves that its own user area is
    // printed and not the first one's again.
    ASSERT_NE (find (info, "  User area:  1920 0 1280 1024"), nullptr);
    ASSERT_NE (find (info, " Host : 0 : Other"), nullptr);
    ASSERT_NE (find (info, " PluginType : 4 : AU"), nullptr);
    ASSERT_NE (find (info, " CPU : 2 : Apple Silicon(Native)"), nullptr);
    ASSERT_NE (find (info, " X_min : 345.6"), nullptr);
    ASSERT_NE (find (info, "FrameRate 0.0"), nullptr);

    const auto buses = DeveloperOverlay::busRows (f);
    ASSERT_NE (find (buses, "SC IN : 0"), nullptr);

    const auto debug = DeveloperOverlay::debugRows (f);
    // The numbered checks stand 20 apart: the first at 360, the twelfth at 360 + 11 * 20 = 580.
    // Their names are padded so that the colons line up from one digit to two.
    ASSERT_EQ (debug.size(), 14u);
    EXPECT_EQ (debug[0].text, "Bug_Check1  : 0.0000000");
    EXPECT_EQ (debug[0].y, 360.0f);
    EXPECT_EQ (debug[11].text, "Bug_Check12 : 0.0000000");
    EXPECT_EQ (debug[11].y, 580.0f);

    // One number is looked up in two unrelated tables, so a host and a format in the same row have
    // nothing to do with each other. 9 shows what an unknown number gives in both.
    const struct
    {
        int kind;
        const char *host, *format;
    } names[] = { { 1, "Logic", "AAX" }, { 3, "Live", "VST3" }, { 5, "Cubase / Nuendo", "None" }, { 9, "Other", "None" } };
    for (const auto& n : names)
    {
        EXPECT_EQ (DeveloperOverlay::hostName (n.kind), n.host);
        EXPECT_EQ (DeveloperOverlay::pluginTypeName (n.kind), n.format);
    }

    // At scale 2 every box doubles.
    EXPECT_EQ (DeveloperOverlay::editorRepaintArea (2.0f), juce::Rectangle<int> (0, 0, 600, 1160));
    EXPECT_EQ (DeveloperOverlay::browserRepaintArea (2.0f), juce::Rectangle<int> (420, 620, 700, 800));
}

struct Overlay : EditorTest::EditorFixture
{
    // Counts nearly pure red pixels, with some tolerance because the edges of drawn text are
    // blended with what lies behind them. The right and bottom edges of the area are exclusive.
    static int redPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto c = image.getPixelAt (x, y); c.getRed() > 200 && c.getGreen() < 40 && c.getBlue() < 40)
                    ++count;
        return count;
    }
};

TEST_F (Overlay, IsDrawnOnlyWhileSwitchedOn)
{
    // The pixel areas below are fixed coordinates, so the editor has to open at scale 1.
    EditorTest::writeOptions (EditorTest::optionsWith (1.0f));
    auto editor = open();

    const auto infoArea = juce::Rectangle<int> (0, 80, 200, 280);
    const auto browserArea = juce::Rectangle<int> (240, 320, 250, 250);

    // The zero counts establish that the editor itself has no such red in either area; whatever is
    // counted after the switch therefore comes from the overlay. The same editor is drawn again
    // without being reopened.
    const auto off = drawn (*editor);
    EXPECT_EQ (redPixels (off, infoArea), 0);
    EXPECT_EQ (redPixels (off, browserArea), 0);

    processor->Debug_View = true;
    const auto on = drawn (*editor);
    EXPECT_GT (redPixels (on, infoArea), 200);
    EXPECT_GT (redPixels (on, browserArea), 200);
}
} // namespace
