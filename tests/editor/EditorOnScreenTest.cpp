// The editor in a real window on the (virtual) display: the repaint cycle runs
// by itself while the window is open and stops while a pop-up covers it.
#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Runs the message loop for a while, as the host's would. */
void runMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

struct EditorOnScreen : EditorTest::EditorFixture
{
};

TEST_F (EditorOnScreen, RepaintsContinuouslyUntilAPopUpOpens)
{
    SKIP_WITHOUT_DISPLAY();

    for (const auto alternative : { false, true })
    {
        SCOPED_TRACE (alternative ? "alternative" : "normal");
        EditorTest::writeOptions (EditorTest::optionsWith (1.0f, alternative));
        processor = std::make_unique<QN_Plugin_Template>();
        auto editor = open();
        editor->Now_Ms = [] { return juce::Time::getMillisecondCounterHiRes(); };
        editor->setTopLeftPosition (60, 60);
        editor->addToDesktop (0);
        editor->setVisible (true);

        runMessagesFor (150);
        EXPECT_TRUE (editor->Startup_Done);
        EXPECT_EQ (processor->Editor_Open.load(), 1);

        const auto before = editor->getRepaintCount();
        runMessagesFor (300);
        EXPECT_GE (editor->getRepaintCount() - before, 6) << "about 60 repaints a second, nothing else moving";

        processor->Overlay_Open = true;
        runMessagesFor (100);
        const auto stopped = editor->getRepaintCount();
        runMessagesFor (300);
        EXPECT_LE (editor->getRepaintCount() - stopped, 1);

        processor->Overlay_Open = false;
        editor->repaint();
        runMessagesFor (200);
        EXPECT_GE (editor->getRepaintCount() - stopped, 4) << "the cycle picks up at the next repaint";

        editor->removeFromDesktop();
    }
}
} // namespace
