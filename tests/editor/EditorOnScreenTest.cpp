// The editor in a real window on the (virtual) display: the repaint cycle runs
// by itself while the window is open and stops while a pop-up covers it, also
// when the window is resized while a model selector opens, is open or closes.
#include "editor/EditorGeometry.h"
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
        putOnScreen (*editor, *processor);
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

TEST_F (EditorOnScreen, AResizeLeavesASelectorOpenAtItsNewPlacesOrClosed)
{
    SKIP_WITHOUT_DISPLAY();

    enum class When
    {
        opening,
        open,
        closing
    };

    const struct
    {
        When when;
        bool alternative;
        const char* name;
    } cases[] = {
        { When::opening, false, "resized while opening" },
        { When::open, false, "resized while open" },
        { When::closing, false, "resized while closing" },
        { When::open, true, "resized while open, alternative layout" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto editor = openOnScreen (c.alternative);
        auto& content = *editor->Main_Content;
        auto& panel = *content.Knob_Panel;
        auto& selector = *panel.Vudu_Selector;
        ASSERT_FALSE (QN_Plugin_Template::Def_Anime_Off.load()) << "animations on";

        // The open button clicked; then the window is dragged a quarter larger.
        panel.buttonClicked (panel.Vudu_Open_Button->Inner_Button.get());
        ASSERT_TRUE (selector.isVisible());
        if (c.when == When::open)
        {
            ASSERT_TRUE (runMessagesUntil ([&] { return ! selector.Animator.isAnimating(); }));
        }
        else
        {
            if (c.when == When::closing)
            {
                ASSERT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &panel));
            }
            ASSERT_TRUE (selector.Animator.isAnimating());
        }

        const auto larger = EditorGeometry::windowArea (1.25f, c.alternative);
        editor->setSize (larger.getWidth(), larger.getHeight());
        const auto s = processor->Current_UI_Scale.load();
        ASSERT_NEAR (s, 1.25f, 0.01f);

        if (c.when == When::closing)
        {
            EXPECT_FALSE (selector.isVisible()) << "the closing has ended";
            EXPECT_FALSE (processor->Selector_Open.load());
        }
        else
        {
            // Open at the new places, through the repaints of the re-layout notice and after.
            const auto places = SelectorLayout::compute (selector.Table, s, selector.Layout_Shift, selector.getWidth());
            const auto isOpenAtItsPlaces = [&]
            {
                for (int k = 1; k <= selector.Count(); ++k)
                {
                    const auto& tile = selector.Tile (k);
                    if (tile.getBounds() != places.targets[(size_t) k - 1] || tile.getAlpha() != 1.0f || ! tile.isVisible()
                        || tile.Inner_Button->Current_Image != selector.Browser_Images[selector.Table.art.tiles + k - 1])
                        return false;
                }
                return selector.isVisible() && selector.Is_Open && processor->Selector_Open.load()
                       && selector.Back_Screen->isVisible() && selector.Back_Screen->getAlpha() == 1.0f
                       && selector.Glow_Image->isVisible() && selector.Glow_Image->getAlpha() == 1.0f;
            };
            EXPECT_TRUE (isOpenAtItsPlaces());
            // The notice is asked for, painted, and gone again. (Where one frame
            // takes longer than the notice lasts, it comes and goes within one
            // turn of the message loop, so its end is all a test can wait for.)
            EXPECT_TRUE (processor->Hide_Displays.load());
            EXPECT_TRUE (runMessagesUntil ([&] { return ! processor->Hide_Displays.load(); }));
            EXPECT_TRUE (runMessagesUntil ([&] { return ! content.isTimerRunning() && panel.isVisible(); }));
            runMessagesFor (100);
            EXPECT_TRUE (isOpenAtItsPlaces());

            // Escape closes it with its closing steps: it shrinks away and hides.
            ASSERT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &panel));
            EXPECT_TRUE (runMessagesUntil ([&] { return ! selector.isVisible(); }));
            EXPECT_FALSE (processor->Selector_Open.load());
        }

        // The editor's refresh goes on: the repaint cycle, and the name with its edited mark.
        const auto before = editor->getRepaintCount();
        EXPECT_TRUE (runMessagesUntil ([&] { return editor->getRepaintCount() - before >= 6; }));
        processor->Patch_Edited = true;
        EXPECT_TRUE (runMessagesUntil ([&] { return content.Name_Label->getText() == "*Default"; }));

        editor->removeFromDesktop();
    }
}
} // namespace
