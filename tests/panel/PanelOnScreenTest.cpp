// The panel in a window with the framework's own pointer, on the (virtual)
// display: proof that the framework delivers a press to the panel before the
// click and the click before the release, which is how the panel tells a
// user's click from a change made for the host, and how a selector picks a
// model before a double click closes it.

#include "PanelTestSupport.h"

// One test: the pointer is one for the whole display. The window keeps to the
// top-left corner, away from the other tests' windows.
TEST_F (PanelFixture, RealClicksOnAToggleAndOnASelector)
{
    SKIP_WITHOUT_DISPLAY();
    PointerSeam framework;
    PointerSeam::Scoped realPointer (framework);

    auto& p = build();
    juce::Component window;
    window.setBounds (p.getBounds());
    window.addAndMakeVisible (p);
    window.addToDesktop (0);
    window.setVisible (true);
    RealPointer mouse { window };

    mouse.click (*p.AutoGain_Button->Inner_Button);
    EXPECT_FLOAT_EQ (parameter ("AutoGain"), 1.0f);
    EXPECT_TRUE (processor->Patch_Edited.load());

    // Automation with the pointer resting on the toggle is no edit.
    processor->Patch_Edited = false;
    setParameter ("AutoGain", 0.0f);
    EXPECT_FALSE (processor->Patch_Edited.load());

    // The open button shows the selector; a double click on a tile picks its model and closes.
    mouse.click (*p.Vudu_Open_Button->Inner_Button);
    ASSERT_TRUE (p.Vudu_Selector->isVisible());
    mouse.click (*p.Vudu_Selector->Tile (5).Inner_Button);
    mouse.click (*p.Vudu_Selector->Tile (5).Inner_Button);
    deliverPendingMessages();
    EXPECT_EQ (processor->Param_State.getParameter ("Vudu Mode")->getCurrentValueAsText(), "OPTO");
    EXPECT_FALSE (p.Vudu_Selector->isVisible());

    mouse.send ({ 1200, 1000 }, {});
    window.removeChildComponent (&p);
    window.removeFromDesktop();
}
