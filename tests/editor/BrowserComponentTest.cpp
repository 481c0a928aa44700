// The main content: where its children go at each scale and layout, in which
// order they are stacked, the layout variants' pictures and the re-layout notice.
#include "editor/BrowserComponent.h"
#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

TEST (BrowserLayout, ChildrenAtScalesAndLayouts)
{
    // Most values at 1.5 are the base value scaled and truncated, such as 343 * 1.5 = 514.5 to
    // 514, but the lock tab's height is 50 where 34 * 1.5 gives 51, so rows cannot be derived from
    // each other. Type 3 moves each group by its own distance: the lock tab by 38, the lock panel
    // by 25, the save row by 57, the two list tabs not at all.
    const struct
    {
        float s;
        int uiType;
        Rect lockTab, lockPanel, restore, nameLabel, nameArea, factoryTab, userTab, save, del, import, exportArea;
    } cases[] = {
        { 1.0f, 1, { 548, 257, 29, 34 }, { 590, 77, 150, 350 }, { 598, 395, 140, 20 }, { 343, 10, 205, 20 },
          { 348, 1, 197, 34 }, { 321, 38, 110, 25 }, { 456, 38, 110, 25 }, { 303, 450, 68, 24 },
          { 374, 450, 68, 24 }, { 445, 450, 68, 24 }, { 517, 450, 68, 24 } },
        { 1.0f, 3, { 548, 219, 29, 34 }, { 590, 52, 150, 350 }, { 598, 348, 140, 20 }, { 343, 10, 205, 20 },
          { 348, 1, 197, 34 }, { 321, 38, 110, 25 }, { 456, 38, 110, 25 }, { 303, 393, 68, 24 },
          { 374, 393, 68, 24 }, { 445, 393, 68, 24 }, { 517, 393, 68, 24 } },
        { 1.5f, 1, { 822, 385, 43, 50 }, { 885, 115, 225, 525 }, { 897, 592, 210, 30 }, { 514, 15, 307, 30 },
          { 522, 1, 295, 51 }, { 481, 57, 165, 37 }, { 684, 57, 165, 37 }, { 454, 675, 102, 36 },
          { 561, 675, 102, 36 }, { 667, 675, 102, 36 }, { 775, 675, 102, 36 } },
        { 1.5f, 3, { 822, 328, 43, 50 }, { 885, 78, 225, 525 }, { 897, 522, 210, 30 }, { 514, 15, 307, 30 },
          { 522, 1, 295, 51 }, { 481, 57, 165, 37 }, { 684, 57, 165, 37 }, { 454, 589, 102, 36 },
          { 561, 589, 102, 36 }, { 667, 589, 102, 36 }, { 775, 589, 102, 36 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "scale " << c.s << ", type " << c.uiType);
        const Rect area (0, 0, (int) (870 * c.s), (int) ((c.uiType == 1 ? 590 : 445) * c.s));
        const auto l = BrowserComponent::layoutFor (c.s, c.uiType, area);

        EXPECT_EQ (l.knobPanel, area);
        EXPECT_EQ (l.popUps, area);
        // The lists get their size on screen from a scale transform, so scaling these bounds as
        // well would enlarge them twice.
        EXPECT_EQ (l.lists, Rect (0, 28, 870, 590)) << "base units in every layout";
        EXPECT_EQ (l.lockTab, c.lockTab);
        EXPECT_EQ (l.lockPanel, c.lockPanel);
        EXPECT_EQ (l.restoreArea, c.restore);
        EXPECT_EQ (l.nameLabel, c.nameLabel);
        EXPECT_EQ (l.nameArea, c.nameArea);
        EXPECT_EQ (l.factoryTab, c.factoryTab);
        EXPECT_EQ (l.userTab, c.userTab);
        EXPECT_EQ (l.saveArea, c.save);
        EXPECT_EQ (l.deleteArea, c.del);
        EXPECT_EQ (l.importArea, c.import);
        EXPECT_EQ (l.exportArea, c.exportArea);
    }
}

struct MainContent : ::testing::Test
{
    // The folders and the options guard are declared before the processor, so they are in place
    // when it is constructed and are destroyed after it.
    TempUserFolders folders;
    EditorTest::ProcessOptionsGuard options;
    QN_Plugin_Template processor;

    /** A main content laid out as the editor lays it out at scale s. */
    std::unique_ptr<BrowserComponent> laidOut (float s, int uiType)
    {
        processor.Current_UI_Scale = s;
        auto content = std::make_unique<BrowserComponent> (processor);
        // The second argument is the height the smaller layout loses, 590 - 445 = 145, and it has
        // to match the type and the bounds set below.
        content->Set_UI_Type (uiType, uiType == 1 ? 0 : 145);
        content->setBounds (0, 0, (int) (870 * s), (int) ((uiType == 1 ? 590 : 445) * s));
        // Places the children, so it comes after the type and the bounds. No paint has happened
        // yet, which makes this the first layout of a new editor.
        content->All_setTransform();
        return content;
    }
};

TEST_F (MainContent, StacksItsChildrenAndKeepsTheBrowserClosed)
{
    auto content = laidOut (1.5f, 1);
    auto& c = *content;

    // Listed from back to front, as JUCE numbers children: a later entry is drawn over the earlier
    // ones.
    const juce::Component* expected[] = { c.Knob_Panel.get(), c.Name_Label.get(), c.FactoryA.get(), c.UserA.get(),
                                          c.FactoryB.get(), c.UserB.get(), c.Name_Area.get(), c.Save_Panel.get(),
                                          c.Delete_Panel.get(), c.Menu_Panel.get() };
    // Stops the test on a wrong count, because the loop below uses the child index to read the
    // expected array.
    ASSERT_EQ (c.getNumChildComponents(), (int) std::size (expected));
    for (int i = 0; i < c.getNumChildComponents(); ++i)
        EXPECT_EQ (c.getChildComponent (i), expected[i]) << "child " << i;

    for (auto* shown : std::initializer_list<juce::Component*> { c.Knob_Panel.get(), c.Name_Label.get(), c.Name_Area.get() })
        EXPECT_TRUE (shown->isVisible());
    for (auto* hidden : std::initializer_list<juce::Component*> { c.FactoryA.get(), c.UserA.get(), c.FactoryB.get(), c.UserB.get(),
                                                                  c.Save_Panel.get(), c.Delete_Panel.get(), c.Menu_Panel.get() })
        EXPECT_FALSE (hidden->isVisible());

    // The browser's click areas and the lock column join only while a list is open.
    for (auto* later : std::initializer_list<juce::Component*> { c.Lock_Tab.get(), c.Lock_Panel.get(), c.Restore_Area.get(),
                                                                 c.Factory_Tab_Area.get(), c.Save_Area.get() })
        EXPECT_EQ (later->getParentComponent(), nullptr);

    // The lists are laid out in base units and drawn scaled.
    EXPECT_EQ (c.FactoryA->getBounds(), Rect (0, 28, 870, 590));
    EXPECT_EQ (c.UserB->getTransform(), juce::AffineTransform::scale (1.5f));
    EXPECT_EQ (c.Name_Label->getText(), "A:Fact Default");
    EXPECT_NEAR (c.Name_Label->getFont().getHeightInPoints(), 13.3f * 1.5f, 0.01f);
    EXPECT_EQ (c.Name_Label->getBounds(), Rect (514, 15, 307, 30));
    // The lock tab has its bounds although it has no parent yet, so it is already in place when it
    // is added.
    EXPECT_EQ (c.Lock_Tab->getBounds(), Rect (822, 385, 43, 50));
    EXPECT_EQ (c.Menu_Panel->Y_Offset, 82);
    EXPECT_EQ (c.Change_AB, 0);
    EXPECT_EQ (c.PatchName_Factory_A, "Default");
    EXPECT_EQ (c.PatchSelect_User_B, -1);
}

TEST_F (MainContent, LayoutVariantsReskinTheirButtons)
{
    const struct
    {
        int uiType, ext1On, layoutSwitchOn, layoutSwitchPressed, menuOffset, imageShift, listShift;
    } cases[] = {
        { 1, Knob_Pic::SC_Internal_On, Knob_Pic::Layout_Wave, Knob_Pic::Layout_Wave_Pressed, 82, 0, 0 },
        { 3, Knob_Pic::Alt_SC_Internal_On, Knob_Pic::Expand, Knob_Pic::Expand_Pressed, 0, -56, -71 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.uiType);
        auto content = laidOut (1.0f, c.uiType);
        const auto& panel = *content->Knob_Panel;
        const auto& bank = panel.Knob_Images;

        EXPECT_EQ (panel.UI_Type, c.uiType);
        EXPECT_EQ (panel.Layout_Shift, c.uiType == 1 ? 0 : 145);
        // Image equality means shared pixel data, so the inner button and its holder must both use
        // the bank's own picture; a copy with the same pixels would fail.
        EXPECT_TRUE (panel.EXT1_Button->Inner_Button->Toggle_On_Image == bank[c.ext1On]);
        EXPECT_TRUE (panel.EXT1_Button->On_Image == bank[c.ext1On]);
        EXPECT_TRUE (panel.Layout_Switch->On_Image == bank[c.layoutSwitchOn]);
        // On and off share one picture, so the switch looks the same in both states and only a
        // press changes it.
        EXPECT_TRUE (panel.Layout_Switch->Off_Image == bank[c.layoutSwitchOn]);
        EXPECT_TRUE (panel.Layout_Switch->Pressed_Image == bank[c.layoutSwitchPressed]);
        EXPECT_EQ (content->Menu_Panel->Y_Offset, c.menuOffset);
        EXPECT_EQ (content->UserA->Image_Shift, c.imageShift);
        EXPECT_EQ (content->FactoryB->List_Shift, c.listShift);
    }
}

// Follows the flag through one cycle: a layout before the first paint leaves it clear, a layout
// after a paint sets it, and the next paint clears it again while starting the timer that later
// removes the notice.
TEST_F (MainContent, OnlyLayoutsAfterTheFirstPaintHideTheDisplays)
{
    auto content = laidOut (1.0f, 1);
    EXPECT_FALSE (processor.Hide_Displays.load()) << "the first layout of a new editor";

    // The picture is discarded; the paint itself is what makes the following layout count as a
    // later one.
    drawn (*content);
    content->All_setTransform();
    EXPECT_TRUE (processor.Hide_Displays.load());

    // The next paint covers everything with the notice and lets the displays come back.
    const auto covered = drawn (*content);
    EXPECT_FALSE (processor.Hide_Displays.load());
    EXPECT_TRUE (content->isTimerRunning());
    EXPECT_EQ (covered.getPixelAt (3, 3), juce::Colour (0xff0b1214));

    // Called by hand, so the test needs neither a running message loop nor a wait.
    content->timerCallback();
    EXPECT_FALSE (content->isTimerRunning());
    EXPECT_NE (drawn (*content).getPixelAt (3, 3), juce::Colour (0xff0b1214));
}

TEST_F (MainContent, RelayoutNoticeNamesTheModeOrTheSize)
{
    auto content = laidOut (1.0f, 1);

    // The percentage follows the difference between the scales, not their ratio: 0.75 - 1.2 + 1 =
    // 0.55 gives 55%, where 0.75 / 1.2 would give 62%. Likewise 1 - 0.905172 + 1 = 1.0948 gives
    // 109%. The last row shows that a layout switch takes precedence, since its scales alone would
    // read 130%.
    const struct
    {
        float current, fit;
        bool switched;
        const char* text;
    } cases[] = {
        { 1.0f, 1.0f, false, "Resize : 100%" },
        { 1.1f, 1.0f, false, "Resize : 110%" },
        { 1.0f, 0.905172f, false, "Resize : 109%" },
        { 0.75f, 1.2f, false, "Resize : 55%" },
        { 1.3f, 1.0f, true, "Mode Change" },
    };

    for (const auto& c : cases)
    {
        // The notice is worked out from these three values on each call, so one content serves all
        // cases without a new layout.
        processor.Current_UI_Scale = c.current;
        processor.Fit_UI_Scale = c.fit;
        processor.Layout_Switched = c.switched;
        EXPECT_EQ (content->relayoutNotice(), c.text);
    }
}
} // namespace
