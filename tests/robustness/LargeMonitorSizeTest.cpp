// The window's size on large monitors: a size the user drags the window to,
// within the limits the monitor gives, must come back at the next opening.
#include "editor/EditorGeometry.h"
#include "editor/EditorTestSupport.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using EditorTest::EditorFixture;
using EditorTest::optionsWith;

struct LargeMonitorSize : EditorFixture
{
    /** The scale the options file holds now, as the next editor would read it. */
    float scaleInFile() const
    {
        const auto parsed = juce::JSON::parse (optionsFile());
        return (float) (double) parsed.getProperty ("Option_Resize_Scale", 0.0);
    }
};

TEST_F (LargeMonitorSize, ASizeWithinTheLimitsIsKeptForTheNextOpening)
{
    SKIP_WITHOUT_DISPLAY();
    Watchdog watchdog ("reopening at the largest sizes", 120);

    // Each row: a monitor's work area; the window is dragged to the widest
    // size its limits allow there. A size the user chose within the limits
    // must come back at the next opening.
    const struct
    {
        juce::Rectangle<int> monitor;
        bool alternative;
    } rows[] = {
        { { 0, 0, 1920, 1050 }, false },
        { { 0, 0, 3840, 2120 }, false },
        { { 0, 0, 5120, 2840 }, false },
        { { 0, 0, 7680, 4280 }, false },
        { { 0, 0, 7680, 4280 }, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.monitor.toString() + (row.alternative ? " alternative" : " normal"));
        monitor.area = row.monitor;
        EditorTest::writeOptions (optionsWith (1.0f, row.alternative));
        processor = std::make_unique<QN_Plugin_Template>();

        auto editor = open();
        putOnScreen (*editor, *processor);
        editor->setBoundsConstrained (editor->getBounds().withWidth (editor->getConstrainer()->getMaximumWidth()));
        const auto chosen = editor->getBounds().withZeroOrigin();
        EditorTest::runMessagesFor (600);
        editor.reset();
        ASSERT_NEAR (scaleInFile(), (float) chosen.getWidth() / 870.0f, 0.01f);

        processor = std::make_unique<QN_Plugin_Template>();
        editor = open();
        putOnScreen (*editor, *processor);
        EditorTest::runMessagesFor (300);
        EXPECT_EQ (editor->getBounds().withZeroOrigin(), chosen)
            << "the options file holds " << scaleInFile() << ", the editor opened at " << processor->Current_UI_Scale.load();
    }
}

TEST_F (LargeMonitorSize, TheLargestScaleTheFileMayHoldOpensNoLargerThanTheMonitorAllows)
{
    // An options file from another monitor, or a damaged one, holding the
    // largest scale the reader takes: the window opens within the opening
    // limits (those of the monitor, never less than 3000 x 2000) and then
    // shrinks to the monitor's own.
    const struct
    {
        juce::Rectangle<int> monitor;
        int maxW, maxH;
    } rows[] = {
        { { 0, 0, 1920, 1050 }, 3000, 2000 },
        { { 0, 0, 5120, 2840 }, 3584, 2414 },
        { { 0, 0, 7680, 4280 }, 5376, 3638 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.monitor.toString());
        monitor.area = row.monitor;
        EditorTest::writeOptions (optionsWith (6.5f));
        processor = std::make_unique<QN_Plugin_Template>();
        auto editor = open();
        EXPECT_FLOAT_EQ (processor->Saved_UI_Scale.load(), 6.5f) << "the file's scale is read";

        const auto* limits = editor->getConstrainer();
        EXPECT_EQ (limits->getMaximumWidth(), row.maxW);
        EXPECT_EQ (limits->getMaximumHeight(), row.maxH);
        EXPECT_LE (editor->getWidth(), row.maxW);
        EXPECT_LE (editor->getHeight(), row.maxH);

        startUp (*editor);
        const auto fit = EditorGeometry::fitMonitor (row.monitor.getWidth(), row.monitor.getHeight());
        EXPECT_LE (editor->getWidth(), (int) fit.maxWidth);
        EXPECT_LE (editor->getHeight(), (int) fit.maxHeight);
    }
}
} // namespace
