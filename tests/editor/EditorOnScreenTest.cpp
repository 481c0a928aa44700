// The editor in a real window on the (virtual) display: the repaint cycle runs
// by itself while the window is open and stops while a pop-up covers it.
#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using EditorTest::runMessagesFor;
using EditorTest::runMessagesUntil;

struct EditorOnScreen : EditorTest::EditorFixture
{
    /** An editor in a window, started up, with the framework's own clock. */
    std::unique_ptr<QN_Plugin_Template_Editor> openOnScreen (bool alternative)
    {
        EditorTest::writeOptions (EditorTest::optionsWith (1.0f, alternative));
        processor = std::make_unique<QN_Plugin_Template>();
        auto editor = open();
        editor->Now_Ms = [] { return juce::Time::getMillisecondCounterHiRes(); };
        // Tests that work the real pointer run beside this one on the same
        // display; their pointer would light up what it passes over here and
        // so repaint the window while a pop-up is open.
        editor->setInterceptsMouseClicks (false, false);
        editor->setTopLeftPosition (60, 60);
        editor->addToDesktop (0);
        editor->setVisible (true);
        EXPECT_TRUE (runMessagesUntil ([&] { return editor->Startup_Done && processor->Editor_Open.load() == 1; }));
        return editor;
    }
};

TEST_F (EditorOnScreen, RepaintsContinuouslyUntilAPopUpOpens)
{
    SKIP_WITHOUT_DISPLAY();

    for (const auto alternative : { false, true })
    {
        SCOPED_TRACE (alternative ? "alternative" : "normal");
        auto editor = openOnScreen (alternative);

        // About 60 repaints a second with nothing else moving (a loaded machine may take longer).
        const auto before = editor->getRepaintCount();
        EXPECT_TRUE (runMessagesUntil ([&] { return editor->getRepaintCount() - before >= 6; }));

        processor->Overlay_Open = true;
        runMessagesFor (100);
        const auto stopped = editor->getRepaintCount();
        runMessagesFor (300);
        EXPECT_LE (editor->getRepaintCount() - stopped, 1);

        processor->Overlay_Open = false;
        editor->repaint();
        EXPECT_TRUE (runMessagesUntil ([&] { return editor->getRepaintCount() - stopped >= 4; }))
            << "the cycle picks up at the next repaint";

        editor->removeFromDesktop();
    }
}
} // namespace
