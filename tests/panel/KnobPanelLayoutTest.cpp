// The control panel's places as pure functions of scale and layout, and the
// selectors' rectangles.

#include "panel/KnobPanelLayout.h"
#include "panel/SelectorLayout.h"

#include <gtest/gtest.h>

namespace
{
using KnobPanelLayout::Part;
using R = juce::Rectangle<int>;

// Builds one layout input and returns every place for it. The saved scale defaults to 1.0 whatever
// the drawing scale is, so the cases at 1.1 and 1.25 run with the saved scale of 1.0 unless a test
// passes another.
KnobPanelLayout::Places placesFor (float scale, bool alternative, bool mono = false, float savedScale = 1.0f)
{
    KnobPanelLayout::Input in;
    in.scale = scale;
    // The shift is in unscaled units and comes off before scaling: Punch_Knob at 1.25 has y (363 -
    // 145) * 1.25 = 272.5, which rounds to 273.
    in.shift = alternative ? 145 : 0;
    // Passed besides the shift because some parts have a place of their own in each layout instead
    // of a moved one: Layout_Switch goes from x 157, y 43 to x 754, y 168.
    in.alternative = alternative;
    in.mono = mono;
    // Feeds the label corrections, separately from the drawing scale above.
    in.savedScale = savedScale;
    return KnobPanelLayout::compute (in);
}
} // namespace

// Each row computes a complete set of places and checks a single part of it, so rows are
// independent and a new one can go anywhere in the table.
TEST (KnobPanelLayout, PlacesAtScalesAndLayouts)
{
    // One part under one combination of inputs. The big knobs round to the nearest pixel:
    // Ratio_Knob at 1.1 has y 363 * 1.1 = 399.3, giving 399, and height 108 * 1.1 = 118.8, giving
    // 119. The selector open buttons drop the fraction instead: 99 * 1.25 = 123.75 gives 123.
    struct Case
    {
        float scale;
        bool alternative, mono;
        Part part;
        // In pixels after scaling, as x, y, width, height.
        R expected;
    };

    // clang-format off
    const Case cases[] = {
        // The big-knob row, stereo and mono; the alternative layout moves it up by 145.
        { 1.0f, false, false, Part::Threshold_Knob, { 8, 363, 88, 108 } },
        { 1.0f, false, false, Part::Output_Knob, { 675, 363, 84, 108 } },
        { 1.0f, false, true, Part::Output_Knob, { 656, 363, 84, 108 } },
        { 1.0f, false, true, Part::Attack_Knob, { 211, 363, 81, 108 } },
        { 1.0f, true, false, Part::Threshold_Knob, { 8, 218, 88, 108 } },
        { 1.1f, false, false, Part::Ratio_Knob, { 119, 399, 90, 119 } },
        { 1.25f, true, true, Part::Punch_Knob, { 545, 273, 106, 135 } },
        // Toggle column: sizes + 1 in stereo, + 2 in mono; glows 15 left, 10 above.
        { 1.0f, false, false, Part::AutoGain_Button, { 763, 354, 103, 21 } },
        { 1.0f, false, true, Part::AutoGain_Button, { 763, 363, 104, 22 } },
        { 1.0f, false, true, Part::OverSampling_Glow, { 748, 420, 70, 49 } },
        { 1.25f, false, false, Part::FeedBack_Button, { 954, 471, 128, 26 } },
        { 1.0f, false, false, Part::Auto_Attack_Button, { 255, 352, 48, 28 } },
        { 1.0f, false, true, Part::Auto_Release_Glow, { 356, 343, 70, 49 } },
        // Right column and bypass, with its guards truncated.
        { 1.0f, true, false, Part::Bypass_Button, { 764, 372, 106, 80 } },
        { 1.1f, false, false, Part::Bypass_Button, { 840, 569, 116, 87 } },
        { 1.0f, false, false, Part::Bypass_Guard_Left, { 762, 516, 38, 76 } },
        { 1.25f, false, false, Part::Bypass_Guard_Right, { 1050, 645, 40, 95 } },
        { 1.0f, false, false, Part::MS_Mode_Glow, { 748, 390, 70, 49 } },
        // Selector open buttons are truncated, without the 0.5.
        { 1.25f, false, false, Part::Vudu_Open_Button, { 45, 598, 123, 123 } },
        { 1.1f, true, false, Part::Glue_Open_Button, { 649, 367, 108, 108 } },
        // Mix knobs: Glue MIX and Master Mix round their x up.
        { 1.0f, false, false, Part::Glue_Mix_Knob, { 678, 488, 73, 90 } },
        { 1.1f, false, false, Part::Master_Mix_Knob, { 851, 513, 98, 88 } },
        { 1.25f, true, false, Part::Preamp_Mix_Knob, { 375, 429, 94, 113 } },
        { 1.0f, false, false, Part::LookAhead_Slider, { 74, 296, 95, 43 } },
        { 1.1f, true, false, Part::Noise_Slider, { 713, 166, 105, 47 } },
        // Places of the layout variant (not moved by the shift).
        { 1.0f, false, false, Part::Input_Knob, { 21, 146, 120, 62 } },
        { 1.0f, true, false, Part::SC_Filter_Knob, { 198, 65, 66, 108 } },
        { 1.25f, true, false, Part::EXT2_Button, { 0, 104, 128, 50 } },
        { 1.0f, false, false, Part::Layout_Switch, { 157, 43, 41, 41 } },
        { 1.0f, true, false, Part::Layout_Switch, { 754, 168, 118, 40 } },
        { 1.0f, true, false, Part::Colour_Hover_Label, { 0, 0, 1, 1 } },
        { 1.1f, false, false, Part::Layout_Switch_Area, { 853, 77, 88, 275 } },
        // Top bar: pictures from their sizes, 0.48 and 0.51 in double precision.
        { 1.0f, false, false, Part::Undo_Redo_Image, { 272, 2, 64, 33 } },
        { 1.0f, false, false, Part::Prev_Next_Image, { 550, 2, 64, 33 } },
        { 1.0f, false, false, Part::AB_Image, { 643, 2, 62, 33 } },
        { 1.0f, false, false, Part::Copy_Save_Image, { 704, 2, 90, 33 } },
        { 1.0f, false, false, Part::Update_Marker, { 797, 5, 27, 27 } },
        { 1.0f, true, false, Part::Menu_Image, { 827, 2, 32, 33 } },
        { 1.25f, false, false, Part::Menu_Image, { 1034, 3, 40, 41 } },
        { 1.1f, false, false, Part::Save_Button, { 828, 4, 39, 31 } },
        // Colour panel: the knobs are the ring picture's full size.
        { 1.0f, false, false, Part::Colour_Back_Knob, { 138, 117, 96, 96 } },
        { 1.0f, false, false, Part::Colour_Backdrop, { 122, 98, 205, 104 } },
        { 1.25f, false, false, Part::Colour_Reset_Button, { 166, 349, 70, 25 } },
        { 1.1f, false, false, Part::Background_Label, { 0, 0, 957, 649 } },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (placesFor (c.scale, c.alternative, c.mono)[c.part], c.expected)
            << "part " << (int) c.part << " at " << c.scale << (c.alternative ? " alternative" : " normal")
            << (c.mono ? " mono" : " stereo");
}

// The corrections depend on the saved scale alone and don't grow steadily with it, so each band
// has to be pinned by its own row.
TEST (KnobPanelLayout, ValueLabelsFollowTheBandOfTheChosenScale)
{
    struct Case
    {
        float saved;
        // Whole units added to a label's y, so a negative value raises the label.
        int slider, big, small;
    };

    // 0.82 and 1.36 lie between the 0.05 steps and show that a band covers a range: they get the
    // same corrections as 0.80 and 1.3, while the next rows, 0.85 and 1.4, already differ.
    const Case cases[] = {
        { 0.75f, 0, 0, 0 },  { 0.80f, 1, -1, 0 }, { 0.82f, 1, -1, 0 }, { 0.85f, 0, 0, 1 },  { 0.9f, 0, 0, 0 },
        { 0.95f, 0, -1, 1 }, { 1.0f, 0, 0, 0 },   { 1.05f, 1, 0, -1 }, { 1.1f, 0, -1, 0 },  { 1.15f, 0, 0, -1 },
        { 1.2f, 0, 0, 0 },   { 1.25f, 1, 0, -1 }, { 1.3f, 1, 0, 0 },   { 1.36f, 1, 0, 0 },  { 1.4f, 0, 0, 0 },
        { 1.5f, 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        const auto corrections = KnobPanelLayout::labelCorrections (c.saved);
        EXPECT_EQ (corrections.slider, c.slider) << c.saved;
        EXPECT_EQ (corrections.big, c.big) << c.saved;
        EXPECT_EQ (corrections.small, c.small) << c.saved;
    }

    // The corrections land in the label places: at 1.1 the big-knob labels sit one unit higher.
    using KnobPanelLayout::Labelled;
    // The drawing scale stays at 1.0 in these three checks, so the difference comes from the saved
    // scale: 86 with a big correction of 0 becomes 86 - 1 = 85 at 1.1.
    EXPECT_EQ (placesFor (1.0f, false, false, 1.1f).label (Labelled::Threshold).labelY, 85);
    EXPECT_EQ (placesFor (1.0f, false, false, 1.0f).label (Labelled::Threshold).labelY, 86);
    EXPECT_EQ (placesFor (1.0f, false, false, 0.82f).label (Labelled::Knee).labelY, 4);

    // The alternative layout puts the trim labels below the knobs and draws the trims unshrunk.
    const auto alt = placesFor (1.0f, true);
    EXPECT_EQ (alt.label (Labelled::Input).labelY, 90);
    EXPECT_EQ (alt.label (Labelled::Input).width, 57);
    EXPECT_EQ (alt.trimBleed, 0);
    // The normal layout again, as the counterpart to the alternative values above.
    EXPECT_EQ (placesFor (1.0f, false).label (Labelled::SC_Filter).labelX, 63);
    EXPECT_EQ (placesFor (1.0f, false).trimBleed, -1);
}

TEST (KnobPanelLayout, ThePanelsPlacesAtScaleOneAreTheFacesBoxes)
{
    // The faces draw captions, shadows and frames from these boxes: at scale 1
    // the controls cover them exactly.
    namespace G = KnobPanelGeometry;
    // Turns a float box into whole pixels the way the compared places come out: only x is rounded
    // to nearest, the rest is truncated. An x of 10.5 would become 11, a y of 10.5 would become
    // 10.
    const auto box = [] (const G::Box& b) { return R ((int) (b.x + 0.5f), (int) b.y, (int) b.w, (int) b.h); };

    const auto normal = placesFor (1.0f, false);
    EXPECT_EQ (normal[Part::Undo_Redo_Image], box (G::Undo_Redo_Place));
    EXPECT_EQ (normal[Part::Prev_Next_Image], box (G::Prev_Next_Place));
    EXPECT_EQ (normal[Part::AB_Image], box (G::AB_Place));
    EXPECT_EQ (normal[Part::Copy_Save_Image], box (G::Copy_Save_Place));
    EXPECT_EQ (normal[Part::Update_Marker], box (G::Bell_Place));
    EXPECT_EQ (normal[Part::Menu_Image], box (G::Menu_Place));
    EXPECT_EQ (normal[Part::Menu_Title_Button], box (G::Title_Area));
    EXPECT_EQ (normal[Part::Bypass_Button], box (G::Bypass_Button));
    EXPECT_EQ (normal[Part::Colour_Open_Button], box (G::Colour_Open_Place));
    EXPECT_EQ (normal[Part::Colour_Reset_Button], box (G::Colour_Reset_Place));
    EXPECT_EQ (normal[Part::EXT1_Button], box (G::SC_Internal_Normal));
    EXPECT_EQ (normal[Part::SC_Listen_Button], box (G::SC_Listen_Normal));
    // The layout switch and the listen button are compared with boxes specific to the alternative
    // layout, so a change to the normal box doesn't reach these checks.
    EXPECT_EQ (placesFor (1.0f, true)[Part::Layout_Switch], box (G::Expand_Place));
    EXPECT_EQ (placesFor (1.0f, true)[Part::SC_Listen_Button], box (G::SC_Listen_Alt));

    // Only the middle of the bypass picture takes clicks.
    EXPECT_EQ (normal[Part::Bypass_Guard_Left].getRight(), (int) G::Bypass_Click_Middle.x);
    // The right edge of a rectangle is x + width and lies just outside it, so equal edges mean
    // that guard and click area touch without gap or overlap. On the left that edge is 762 + 38 =
    // 800.
    EXPECT_EQ (normal[Part::Bypass_Guard_Right].getX(), (int) G::Bypass_Click_Middle.right());

    for (size_t i = 0; i < 4; ++i)
    {
        // The order must match that of Selector_Buttons, since both are read with the same index.
        const Part open[] = { Part::Vudu_Open_Button, Part::Drive_Open_Button, Part::Analog_Open_Button, Part::Glue_Open_Button };
        EXPECT_EQ (normal[open[i]], R ((int) G::Selector_Buttons[i].x, (int) G::Selector_Buttons[i].y, 99, 99));
    }
}

//==============================================================================
TEST (SelectorLayout, RectanglesAtScalesAndShifts)
{
    using namespace SelectorLayout;
    const auto& vudu = Selectors[Vudu];

    // The arguments are selector, scale, shift and panel width. The width is passed already
    // scaled: 870 here, 870 * 1.5 = 1305 further down.
    const auto one = compute (vudu, 1.0f, 0, 870);
    EXPECT_EQ (one.closeTop, R (0, 0, 870, 342));
    EXPECT_EQ (one.closeLeft, R (0, 330, 10, 260));
    EXPECT_EQ (one.closeRight, R (450, 330, 380, 260));
    EXPECT_EQ (one.inner, R (10, 342, 460, 255));
    EXPECT_EQ (one.band, R (0, 342, 870, 250));
    EXPECT_EQ (one.glow, R (12, 446, 157, 144));
    EXPECT_EQ (one.badge, R (36, 479, 99, 99));
    EXPECT_EQ (one.collapsedPoint, juce::Point<int> (71, 510));

    // At scale 1 the flight targets are the resting places.
    for (const auto& s : Selectors)
    {
        // Runs over all the selectors, since each has its own tile count and positions.
        const auto p = compute (s, 1.0f, 0, 870);
        for (int k = 0; k < s.count(); ++k)
        {
            // The message counts tiles from 1, the arrays from 0.
            EXPECT_EQ (p.targets[(size_t) k], p.rest[(size_t) k]) << s.art.parameterID << " tile " << k + 1;
            // Only the position is compared with the model table, not the tile's size.
            EXPECT_EQ (p.rest[(size_t) k].getPosition(),
                       juce::Point<int> ((int) s.models[(size_t) k].rest.x, (int) s.models[(size_t) k].rest.y));
        }
    }
    // Tile size differs between selectors: 118 here, against 117 for Vudu.
    EXPECT_EQ (compute (Selectors[Drive], 1.0f, 0, 870).tileSides[0], 118);
    EXPECT_EQ (compute (Selectors[Glue], 1.0f, 0, 870).glow, R (559, 446, 165, 144));

    // At 1.5 every value is truncated.
    const auto big = compute (vudu, 1.5f, 0, 1305);
    // From the badge at scale 1: 479 * 1.5 = 718.5 gives 718, and 99 * 1.5 = 148.5 gives 148.
    EXPECT_EQ (big.badge, R (54, 718, 148, 148));
    EXPECT_EQ (big.rest[0], R (105, 552, 175, 175));
    // Written as the collapsed point, 106 and 765, plus the tile's offset from it. The sum is 105,
    // 552, the same as the resting place above, so a tile doesn't jump when its flight ends.
    EXPECT_EQ (big.targets[0].getPosition(), juce::Point<int> (106 - 1, 765 - 213));
    // The height is 215, not 144 * 1.5 = 216, so this rectangle can't be predicted by scaling the
    // whole numbers expected at scale 1.
    EXPECT_EQ (big.glow, R (18, 669, 235, 215));
    EXPECT_EQ (big.collapsedRect, R (106, 765, 135, 135));

    // The alternative layout moves everything up by 145, except the top close area, which starts there.
    const auto alt = compute (vudu, 1.0f, 145, 870);
    EXPECT_EQ (alt.closeTop, R (0, 145, 870, 342));
    // 479 - 145 = 334; x and size stay as they were.
    EXPECT_EQ (alt.badge, R (36, 334, 99, 99));
    EXPECT_EQ (alt.rest[5], R (351, 328, 117, 117));
    EXPECT_EQ (alt.band, R (0, 197, 870, 250));
    // The y is the shift itself, unscaled, while the height follows the scale: 342 * 1.5 = 513.
    EXPECT_EQ (compute (vudu, 1.5f, 145, 1305).closeTop, R (0, 145, 1305, 513));
}
