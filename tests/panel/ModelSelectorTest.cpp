// The four model selectors inside the panel: opening, picking, the ways they
// close, the badges following the parameters, and the flavour reaching the
// processor. Without animations here (headless); with them under a display.

#include "PanelTestSupport.h"

#include "panel/SelectorLayout.h"

namespace
{
const juce::Image& badgeOn (On_Off_Push_Image_Button& b) { return b.Inner_Button->Current_Image; }
} // namespace

TEST_F (PanelFixture, PickingAModelSetsTheParameterAndTheBadgesFollow)
{
    auto& p = build();
    auto& vudu = *p.Vudu_Selector;

    clickToggle (*p.Vudu_Open_Button);
    EXPECT_TRUE (vudu.isVisible());
    EXPECT_TRUE (vudu.Is_Open);
    EXPECT_TRUE (processor->Selector_Open.load());

    // Double-click mode: a click picks and the pop-up stays.
    clickOn (vudu, vudu.Tile (3));
    EXPECT_EQ (processor->Param_State.getParameter ("Vudu Mode")->getCurrentValueAsText(), "Luxe VCA");
    EXPECT_EQ (vudu.Selected_Id, 3);
    EXPECT_EQ (badgeOn (*vudu.Current_Button), vudu.Browser_Images[Browser_Pic::Badge_Luxe_VCA]);
    EXPECT_TRUE (vudu.isVisible());

    p.Poll_Panel_State();
    EXPECT_EQ (badgeOn (*p.Vudu_Open_Button), p.Browser_Images[Browser_Pic::Badge_Luxe_VCA]);
    EXPECT_TRUE (processor->Patch_Edited.load());

    // A double click picks and closes.
    clickOn (vudu, vudu.Tile (2), 2);
    EXPECT_EQ (processor->Param_State.getParameter ("Vudu Mode")->getCurrentValueAsText(), "60s FET");
    EXPECT_FALSE (vudu.isVisible());
    EXPECT_FALSE (processor->Selector_Open.load());
    EXPECT_FALSE (processor->Overlay_Open.load());
    p.Poll_Panel_State();
    EXPECT_EQ (p.Attack_Knob->Label_Text (250.0), "0.80ms");

    // Automation, a preset or undo: the badges follow at the panel's next paint;
    // a "Preamp Spice" of id 4 wears its own badge.
    setParameter ("Preamp Spice", 3.0f);
    p.Poll_Panel_State();
    EXPECT_EQ (p.Drive_Selector->Selected_Id, 4);
    EXPECT_EQ (badgeOn (*p.Drive_Open_Button), p.Browser_Images[Browser_Pic::Badge_Retro_Tape]);
    EXPECT_EQ (badgeOn (*p.Drive_Selector->Current_Button), p.Browser_Images[Browser_Pic::Badge_Retro_Tape]);
    EXPECT_FALSE (p.Drive_Selector->Model_Changed);
}

TEST_F (PanelFixture, TheWaysASelectorCloses)
{
    auto& p = build();
    auto& glue = *p.Glue_Selector;
    const auto open = [&]
    {
        clickToggle (*p.Glue_Open_Button);
        ASSERT_TRUE (glue.isVisible());
    };

    struct Case
    {
        const char* name;
        std::function<void()> close;
        int model;   // the model chosen afterwards
    };

    const Case cases[] = {
        { "a click on the badge", [&] { clickOn (glue, *glue.Current_Button); }, 1 },
        { "a single click in single-click mode", [&]
          {
              QN_Plugin_Template::Diruvedo_VuvoraZozar = true;
              clickOn (glue, glue.Tile (3));
              QN_Plugin_Template::Diruvedo_VuvoraZozar = false;
          }, 3 },
        { "a press between the tiles", [&]
          {
              pointer.pointAt (glue.Inner_Area.get());
              pointer.down.insert (glue.Inner_Area.get());
              glue.mouseDown (mouseEventOn (*glue.Inner_Area, { 5, 5 }));
              pointer.down.clear();
          }, 3 },
        { "the pointer entering the panel around it", [&]
          {
              pointer.pointAt (glue.Close_Right.get());
              glue.mouseEnter (mouseEventOn (*glue.Close_Right, {}));
          }, 3 },
        { "Escape", [&] { p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &p); }, 3 },
    };

    for (const auto& c : cases)
    {
        open();
        processor->Patch_Edited = false;
        c.close();
        p.Poll_Panel_State();
        EXPECT_FALSE (glue.isVisible()) << c.name;
        EXPECT_FALSE (processor->Selector_Open.load()) << c.name;
        EXPECT_EQ (glue.Model_Box->getSelectedId(), c.model) << c.name;
        EXPECT_EQ (processor->Patch_Edited.load(), c.model == 3 && juce::String (c.name).contains ("single")) << c.name;
    }
}

TEST_F (PanelFixture, TilesLightUnderThePointerOnceTheyHaveArrived)
{
    auto& p = build();
    auto& drive = *p.Drive_Selector;
    clickToggle (*p.Drive_Open_Button);
    const auto enterTile = [&] (int k)
    {
        pointer.pointAt (drive.Tile (k).Inner_Button.get());
        drive.mouseEnter (mouseEventOn (*drive.Tile (k).Inner_Button, {}));
    };
    const auto& bank = drive.Browser_Images;
    const auto& art = drive.Table.art;

    enterTile (2);
    EXPECT_EQ (badgeOn (drive.Tile (2)), bank[art.litTiles + 1]);
    EXPECT_EQ (badgeOn (drive.Tile (1)), bank[art.tiles]);

    enterTile (5);
    EXPECT_EQ (badgeOn (drive.Tile (2)), bank[art.tiles + 1]);
    EXPECT_EQ (badgeOn (drive.Tile (5)), bank[art.litTiles + 4]);

    // A tile still on its way keeps its small picture.
    drive.Restore_Pending[2] = true;
    drive.Tile (3).Inner_Button->setImage (bank[art.smallTiles + 2], 1, false, true);
    enterTile (3);
    EXPECT_EQ (badgeOn (drive.Tile (3)), bank[art.smallTiles + 2]);
}

TEST_F (PanelFixture, TheFlavourFollowsTheParameterWithoutARepaint)
{
    auto& p = build();
    auto& analog = *p.Analog_Selector;

    const auto flavour = [this]
    {
        return std::array<int, 3> { processor->Flavor_Menu_Choice.load(), processor->Flavor_Choice.load(),
                                    processor->Flavor_Stage->Requested_Choice.load() };
    };

    // Automation while the badge still shows the old flavour: the processor
    // gets the new one at once, and the badge follows at the next paint.
    setParameter ("Analog Flavor", 6.0f);
    EXPECT_EQ (flavour(), (std::array<int, 3> { 6, 6, 6 }));
    EXPECT_EQ (analog.Selected_Id, 1);
    p.Poll_Panel_State();
    EXPECT_EQ (flavour(), (std::array<int, 3> { 6, 6, 6 }));
    EXPECT_EQ (badgeOn (*p.Analog_Open_Button), p.Browser_Images[Browser_Pic::Badge_Cheep_Console]);

    // Picked in the pop-up: "Analog+" is the last flavour, "Bypass" the first.
    clickToggle (*p.Analog_Open_Button);
    clickOn (analog, analog.Tile (9));
    EXPECT_EQ (flavour(), (std::array<int, 3> { 8, 8, 8 }));
    clickOn (analog, analog.Tile (1));
    EXPECT_EQ (flavour(), (std::array<int, 3> { 0, 0, 0 }));
}

TEST_F (PanelFixture, TheAnimationOptionReLaysTheTilesAtRest)
{
    auto& p = build (1.5f);
    auto& vudu = *p.Vudu_Selector;
    const auto places = SelectorLayout::compute (vudu.Table, 1.5f, 0, vudu.getWidth());

    // Off: every tile at its place, opaque and visible.
    for (int k = 1; k <= vudu.Count(); ++k)
    {
        EXPECT_EQ (vudu.Tile (k).getBounds(), places.rest[(size_t) k - 1]);
        EXPECT_EQ (vudu.Tile (k).getAlpha(), 1.0f);
        EXPECT_TRUE (vudu.Tile (k).isVisible());
    }
    EXPECT_EQ (vudu.Current_Button->getBounds(), juce::Rectangle<int> (54, 718, 148, 148));

    // On: parked at the collapsed square, transparent, with their flight targets.
    QN_Plugin_Template::Def_Anime_Off = false;
    vudu.Set_Anime_OnOff();
    for (int k = 1; k <= vudu.Count(); ++k)
    {
        EXPECT_EQ (vudu.Tile (k).getPosition(), places.collapsedPoint);
        EXPECT_EQ (vudu.Tile (k).getAlpha(), 0.0f);
        EXPECT_EQ (vudu.Open_Targets[(size_t) k - 1], places.targets[(size_t) k - 1]);
    }
    EXPECT_EQ (vudu.Back_Screen->getAlpha(), 0.0f);
}

//==============================================================================
TEST_F (PanelFixture, SelectorsAnimateOpenAndClosed)
{
    SKIP_WITHOUT_DISPLAY();
    QN_Plugin_Template::Def_Anime_Off = false;

    for (const float scale : { 1.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        panel.reset();
        auto& p = build (scale);
        auto& analog = *p.Analog_Selector;
        const auto& art = analog.Table.art;

        // Opening: band and glow fade in, every tile flies out wearing its small
        // picture. The flights are seen as the click is delivered: on a slow
        // machine they may all be over once the click's later messages are.
        bool animatingAtClick = false;
        auto& openButton = *p.Analog_Open_Button->Inner_Button;
        openButton.onClick = [&] { animatingAtClick = analog.Animator.isAnimating(); };
        clickToggle (*p.Analog_Open_Button);
        openButton.onClick = nullptr;
        EXPECT_TRUE (analog.isVisible());
        EXPECT_TRUE (processor->Selector_Open.load());
        EXPECT_TRUE (animatingAtClick);
        for (int k = 1; k <= analog.Count(); ++k)
        {
            EXPECT_TRUE (analog.Restore_Pending[(size_t) k - 1]);
            EXPECT_EQ (badgeOn (analog.Tile (k)), analog.Browser_Images[art.smallTiles + k - 1]);
        }

        // Each tile gets its picture back once its own flight is over.
        ASSERT_TRUE (waitFor ([&]
        {
            analog.Finish_Animations();
            return ! analog.Animator.isAnimating();
        }));
        analog.Finish_Animations();
        for (int k = 1; k <= analog.Count(); ++k)
        {
            EXPECT_EQ (analog.Tile (k).getBounds(), analog.Open_Targets[(size_t) k - 1]);
            EXPECT_EQ (analog.Tile (k).getAlpha(), 1.0f);
            EXPECT_TRUE (analog.Tile (k).isVisible());
            EXPECT_EQ (badgeOn (analog.Tile (k)), analog.Browser_Images[art.tiles + k - 1]);
        }
        EXPECT_EQ (analog.Back_Screen->getAlpha(), 1.0f);
        EXPECT_TRUE (analog.isVisible());

        // Closing: the tiles shrink into the square, and the selector hides at
        // the first paint after every animation has ended.
        EXPECT_TRUE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &p));
        EXPECT_FALSE (processor->Selector_Open.load());
        EXPECT_TRUE (analog.isVisible());
        ASSERT_TRUE (waitFor ([&] { return ! analog.Animator.isAnimating(); }));
        EXPECT_TRUE (analog.isVisible());
        analog.Finish_Animations();
        EXPECT_FALSE (analog.isVisible());
        EXPECT_EQ (analog.Tile (1).getBounds(), analog.Collapsed_Rect);
        EXPECT_FALSE (analog.Tile (1).isVisible());
    }
}
