// Two editors of two instances in one process share the process-wide options:
// what one window's options menu changes, the other window's model selectors
// follow when they open.
#include "editor/EditorTestSupport.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

namespace
{
using EditorTest::runMessagesFor;
using EditorTest::runMessagesUntil;

struct SharedOptions : EditorTest::EditorFixture
{
    /** The second instance; the fixture's processor is the first. */
    std::unique_ptr<QN_Plugin_Template> other = std::make_unique<QN_Plugin_Template>();
};

TEST_F (SharedOptions, ASelectorOpensWholeAfterTheOtherWindowSwitchedTheAnimations)
{
    SKIP_WITHOUT_DISPLAY();
    Watchdog watchdog ("selectors opening in two windows");

    for (const bool switchedOn : { true, false })
    {
        SCOPED_TRACE (switchedOn ? "animations switched on in the other window" : "animations switched off in the other window");
        auto options = EditorTest::optionsWith (1.0f);
        options.Def_Anime_Off = switchedOn;
        EditorTest::writeOptions (options);
        processor = std::make_unique<QN_Plugin_Template>();
        other = std::make_unique<QN_Plugin_Template>();

        auto first = open();
        putOnScreen (*first, *processor, { 40, 40 });
        auto second = open (other.get());
        putOnScreen (*second, *other, { 420, 40 });
        auto& panel = *second->Main_Content->Knob_Panel;

        // Each selector of the second window has been opened and closed once
        // with the option as it was.
        for (size_t i = 0; i < 4; ++i)
        {
            auto& selector = *panel.Selectors()[i];
            panel.buttonClicked (panel.Open_Buttons()[i]->Inner_Button.get());
            ASSERT_TRUE (runMessagesUntil ([&] { return ! selector.Animator.isAnimating(); }));
            ASSERT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &panel));
            ASSERT_TRUE (runMessagesUntil ([&] { return ! selector.isVisible() && ! selector.Animator.isAnimating(); }));
        }

        // The first window's options menu switches the animations.
        auto& menu = *first->Main_Content->Menu_Panel;
        first->Main_Content->buttonClicked (first->Main_Content->Knob_Panel->Menu_Button.get());
        menu.buttonClicked (menu.Anime_Button->Inner_Button.get());
        ASSERT_EQ (QN_Plugin_Template::Def_Anime_Off.load(), ! switchedOn);
        runMessagesFor (100);

        // Each selector of the second window opens with every tile at its place.
        for (size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE (testing::Message() << "selector " << i);
            auto& selector = *panel.Selectors()[i];
            panel.buttonClicked (panel.Open_Buttons()[i]->Inner_Button.get());
            ASSERT_TRUE (runMessagesUntil ([&] { return ! selector.Animator.isAnimating(); }));
            runMessagesFor (50);

            const auto places = SelectorLayout::compute (selector.Table, other->Current_UI_Scale.load(),
                                                         selector.Layout_Shift, selector.getWidth());
            EXPECT_TRUE (selector.isVisible() && other->Selector_Open.load());
            EXPECT_TRUE (selector.Back_Screen->isVisible() && selector.Back_Screen->getAlpha() == 1.0f);
            for (int k = 1; k <= selector.Count(); ++k)
            {
                const auto& tile = selector.Tile (k);
                EXPECT_TRUE (tile.isVisible() && tile.getAlpha() == 1.0f) << "tile " << k;
                EXPECT_EQ (tile.getBounds(), switchedOn ? places.targets[(size_t) k - 1] : places.rest[(size_t) k - 1])
                    << "tile " << k;
            }

            panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &panel);
            EXPECT_TRUE (runMessagesUntil ([&] { return ! selector.isVisible(); }));
        }
    }
}
} // namespace
