// The preset panels in a window on the (virtual) display, where keyboard focus
// and the animator's proxy fades need a real window.

#include "PresetPanelTestSupport.h"

#include "../controls/ControlTestSupport.h"

#include "presets/DeleteSection.h"
#include "presets/SaveSection.h"

namespace
{
/** Runs the message loop until the condition holds or two seconds pass. */
template <typename Condition>
bool runUntil (Condition condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 2000;
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (5);
    return condition();
}

/** The main content's area as a window holding the panels. */
struct Content : juce::Component
{
    Content() { setBounds (0, 0, 870, 590); }
};
} // namespace

TEST (PresetPanelsOnScreen, PanelsFadeTakeTheFocusAndHideThemselves)
{
    SKIP_WITHOUT_DISPLAY();
    ScratchUserFolders folders;
    QN_Plugin_Template processor;
    const bool animationsWereOff = QN_Plugin_Template::Def_Anime_Off;
    QN_Plugin_Template::Def_Anime_Off = false;

    Content content;
    SaveSection save (processor);
    DeleteSection del (processor);
    ListUnderTest list (processor, true);
    for (auto* panel : { static_cast<juce::Component*> (&save), static_cast<juce::Component*> (&del) })
    {
        panel->setBounds (content.getLocalBounds());
        content.addChildComponent (panel);
    }
    content.addChildComponent (*list);
    OnScreen screen (content, { 300, 200 });

    // A list shown gives its search box the keyboard focus.
    list->setVisible (true);
    EXPECT_TRUE (runUntil ([&] { return list->Search_Box->hasKeyboardFocus (false); }));
    list->setVisible (false);

    // The save panel: the name entry takes the focus at the timer's next tick;
    // a second opening fades the parts in, closing fades them out and the
    // timer then hides the panel.
    for (int opening = 0; opening < 2; ++opening)
    {
        save.Open ("*Lead");
        EXPECT_TRUE (processor.Overlay_Open);
        EXPECT_TRUE (runUntil ([&] { return save.Name_Editor->hasKeyboardFocus (false); }));
        EXPECT_TRUE (runUntil ([&] { return ! save.Animator.isAnimating(); }));
        for (auto* child : save.Faded_Children())
            EXPECT_TRUE (child->isVisible() && child->getAlpha() == 1.0f);

        save.Close();
        EXPECT_TRUE (runUntil ([&] { return ! save.isVisible(); }));
        EXPECT_FALSE (save.isTimerRunning());
        EXPECT_FALSE (processor.Overlay_Open);
    }

    // The delete panel holds the focus while open, away from the list.
    const auto file = writeUserPreset ("Old", processor);
    ASSERT_TRUE (del.Open_For (file));
    EXPECT_TRUE (runUntil ([&] { return del.hasKeyboardFocus (false); }));
    del.Close();
    EXPECT_TRUE (runUntil ([&] { return ! del.isVisible(); }));

    QN_Plugin_Template::Def_Anime_Off = animationsWereOff;
}
