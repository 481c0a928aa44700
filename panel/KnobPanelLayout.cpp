/*
 * Turns a scale, a shift, the layout variant and the mono flag into pixel bounds for the panel's
 * parts, and a saved scale into small label corrections. compute makes an empty result and a
 * Builder that refers to it, then runs one step per group of controls. The steps take positions
 * mostly from KnobPanelGeometry and many sizes from the picture table; the Builder scales them,
 * makes them whole pixels and stores them by part. valueLabels goes round the Builder and leaves
 * its numbers unscaled. No state outlives a call, and the steps write different parts, so none
 * relies on another's result.
 */
#include "panel/KnobPanelLayout.h"

namespace KnobPanelLayout
{
namespace
{
namespace G = KnobPanelGeometry;

// Kept as floats so that halving an odd pixel size loses nothing before the scale is applied.
struct Size
{
    float w, h;
};

Size pictureSize (Artwork::Bank bank, int member)
{
    // Sizes come from the picture table, so a picture that does not decode
    // leaves the layout as it is.
    const auto* p = Artwork::findMember (bank, member);
    // A member missing from the table gets size 0, which ends as an empty or one to two pixel
    // place, depending on the offset used.
    return p == nullptr ? Size { 0.0f, 0.0f } : Size { (float) p->width, (float) p->frameHeight() };
}

Size knob (int member) { return pictureSize (Artwork::Bank::Knob, member); }
// Reads the Browser bank, where the selector badges and the ring knob come from.
Size general (int member) { return pictureSize (Artwork::Bank::Browser, member); }

/** What is added before truncating: 0.5 rounds, 0 truncates, 1 and 2 round up. */
struct Offsets
{
    // One size offset serves both width and height.
    float x = 0.5f, y = 0.5f, size = 0.5f;
};

constexpr Offsets rounded {};
constexpr Offsets truncated { 0.0f, 0.0f, 0.0f };
// Example at scale 1.0: a height of 20 becomes (int) (20 + 1.0) = 21. At 1.25 it is 26, where
// plain rounding gives 25.
constexpr Offsets sizePlusOne { 0.5f, 0.5f, 1.0f };
constexpr Offsets sizePlusTwo { 0.5f, 0.5f, 2.0f };
// Only x differs from rounding: 677 at scale 1.0 lands on 678.
constexpr Offsets xPlusOne { 1.0f, 0.5f, 0.5f };

// Holds references only, so the input and the result must outlive it; compute keeps both on its
// stack for the whole run.
struct Builder
{
    const Input& in;
    Places& out;

    // The cast cuts toward zero, so adding 0.5 rounds properly only for results from zero up: -3.2
    // + 0.5 = -2.7 becomes -2, not -3.
    int convert (float base, float offset) const { return (int) (base * in.scale + offset); }

    /** A place in base units; lower rows pass their y already shifted. */
    void place (Part part, float x, float y, float w, float h, Offsets o = rounded)
    {
        // Position and size are converted separately, so a right edge can differ by a pixel from
        // the scaled edge. Ratio in mono at scale 1.1: x 114 gives 125 and width 82 gives 90, so
        // it ends at 215, while 196 * 1.1 = 215.6 would round to 216.
        out.bounds[(size_t) part] = { convert (x, o.x), convert (y, o.y), convert (w, o.size), convert (h, o.size) };
    }

    void place (Part part, G::Spot at, Size size, Offsets o = rounded)
    {
        place (part, at.x, at.y, size.w, size.h, o);
    }

    /** A top-bar picture whose height (and for some the width) is a picture size
        times 0.48 or 0.51, computed in double precision. */
    void placeTopPicture (Part part, const G::Box& box, Size picture, double widthFactor, double heightFactor)
    {
        // Only the position is taken from the box; its width and height are not used, as the size
        // follows the picture. A picture 66 pixels high at factor 0.48 and scale 1.0 gives 31.68 +
        // 0.5, cut to 32, where half size would give 33.
        const auto s = (double) in.scale;
        const auto size = [s] (float pixels, double factor) { return (int) ((double) pixels * factor * s + 0.5); };
        // A factor of 0.5 takes the float path used by the other places, so these widths round as
        // theirs do. The exact comparison works because 0.5 has an exact binary form and is passed
        // as a literal.
        const auto w = widthFactor == 0.5 ? convert (picture.w * 0.5f, 0.5f) : size (picture.w, widthFactor);
        out.bounds[(size_t) part] = { convert (box.x, 0.5f), convert (box.y, 0.5f), w, size (picture.h, heightFactor) };
    }

    // Subtracts in base units, before scaling: with a shift of 145, y 363 becomes 218. The shift
    // and the alternative flag are separate inputs and nothing here compares them, so the caller
    // has to keep them in step.
    float lower (float y) const { return y - (float) in.shift; }
};

// Pictures are stored at twice their drawn size, so half the pixels is the size in base units.
Size half (Size s) { return { s.w * 0.5f, s.h * 0.5f }; }

//==============================================================================
void topBar (Builder& b)
{
    // One picture of each group sets the size for the place. The top bar stays put in both
    // layouts, so none of its places go through lower.
    b.placeTopPicture (Part::Undo_Redo_Image, G::Undo_Redo_Place, knob (Knob_Pic::Undo_Redo_Greyed), 0.5, 0.48);
    b.placeTopPicture (Part::Prev_Next_Image, G::Prev_Next_Place, knob (Knob_Pic::Prev_Next), 0.5, 0.48);
    b.placeTopPicture (Part::AB_Image, G::AB_Place, knob (Knob_Pic::AB_A_Lit), 0.5, 0.48);
    b.placeTopPicture (Part::Copy_Save_Image, G::Copy_Save_Place, knob (Knob_Pic::Copy_Save), 0.5, 0.48);
    b.placeTopPicture (Part::Update_Marker, G::Bell_Place, knob (Knob_Pic::Update_Bell), 0.51, 0.51);
    b.placeTopPicture (Part::Menu_Image, G::Menu_Place, knob (Knob_Pic::Menu), 0.48, 0.48);

    // The click areas over the pictures; the title area has no picture.
    struct Area
    {
        Part part;
        float x, y, w, h;
    };

    // Fixed places that do not depend on the picture table. Two areas share one picture: Undo
    // covers x 278 to 303 and Redo 306 to 331, both inside the picture that starts at 272.
    static constexpr Area areas[] = {
        { Part::Undo_Button, 278, 4, 25, 28 },   { Part::Redo_Button, 306, 4, 25, 28 },
        { Part::Prev_Button, 556, 4, 25, 28 },   { Part::Next_Button, 585, 4, 25, 28 },
        { Part::A_Button, 648, 4, 25, 28 },      { Part::B_Button, 677, 4, 25, 28 },
        { Part::Copy_Button, 712, 4, 35, 28 },   { Part::Save_Button, 753, 4, 35, 28 },
        { Part::Menu_Button, 832, 4, 25, 28 },   { Part::Update_Button, 802, 6, 22, 24 },
        { Part::Menu_Title_Button, G::Title_Area.x, G::Title_Area.y, G::Title_Area.w, G::Title_Area.h },
    };

    for (const auto& a : areas)
        b.place (a.part, a.x, a.y, a.w, a.h);
}

void openButtons (Builder& b)
{
    // The index also picks the selector and its position, so the order must match
    // Artwork::Selectors and G::Selector_Buttons.
    const Part parts[] = { Part::Vudu_Open_Button, Part::Drive_Open_Button, Part::Analog_Open_Button, Part::Glue_Open_Button };

    for (size_t i = 0; i < 4; ++i)
    {
        // The first badge sets the button's size for the whole selector.
        const auto badge = half (general (Artwork::Selectors[i].badges[0]));
        const auto at = G::Selector_Buttons[i];
        // Cut, not rounded: x 36 at scale 1.1 is 39.6 and gives 39.
        b.place (parts[i], at.x, b.lower (at.y), badge.w, badge.h, truncated);
    }
}

void mixKnobsAndSliders (Builder& b)
{
    const auto placeKnob = [&b] (Part part, const G::Knob_Place& k, Offsets o)
    {
        // The stereo box serves for mono too, because the mix knobs have equal boxes for both.
        b.place (part, k.stereo.x, b.lower (k.stereo.y), k.stereo.w, k.stereo.h, o);
    };

    placeKnob (Part::Preamp_Mix_Knob, G::Preamp_Mix_Knob, rounded);
    placeKnob (Part::Glue_Mix_Knob, G::Glue_Mix_Knob, xPlusOne);
    placeKnob (Part::Master_Mix_Knob, G::Master_Mix_Knob, xPlusOne);

    // Same order as G::Sliders, whose size bounds the loop; a slider added there needs a part here
    // too.
    const Part sliders[] = { Part::LookAhead_Slider, Part::Knee_Slider, Part::Peak_RMS_Slider, Part::Range_Slider, Part::Noise_Slider };
    for (size_t i = 0; i < G::Sliders.size(); ++i)
    {
        const auto& box = G::Sliders[i].bounds;
        b.place (sliders[i], box.x, b.lower (box.y), box.w, box.h);
    }
}

void valueLabels (const Input& in, Places& out)
{
    // Chosen by the saved scale, while the Builder works with the current one. The corrections
    // also go out with the result, for the panel to keep.
    const auto c = labelCorrections (in.savedScale);
    out.corrections = c;

    const auto bigLabel = [&c] (int background, int bx, int by, int lx)
    {
        // Only the label's y is corrected, not its background: a correction of -1 puts the text at
        // 85 and leaves the background at its own y.
        return Label_Place { background, bx, by, lx, 86 + c.big, 60, 18 };
    };
    const auto smallLabel = [&c] (int background, int bx, int by, int lx, int ly)
    {
        return Label_Place { background, bx, by, lx, ly + c.small, 60, 18 };
    };

    auto& l = out.labels;
    using L = Labelled;
    // A negative x starts the background left of the control's own edge.
    l[(size_t) L::Threshold] = bigLabel (Knob_Pic::Label_Threshold, -3, 64, 14);
    l[(size_t) L::Ratio] = bigLabel (Knob_Pic::Label_Ratio, -4, 64, 10);
    l[(size_t) L::Attack] = bigLabel (Knob_Pic::Label_Attack, -2, 64, 13);
    l[(size_t) L::Release] = bigLabel (Knob_Pic::Label_Release, 1, 64, 15);
    l[(size_t) L::Punch] = bigLabel (Knob_Pic::Label_Punch, -1, 64, 14);
    l[(size_t) L::Groove] = bigLabel (Knob_Pic::Label_Groove, -2, 64, 13);
    l[(size_t) L::Imager] = bigLabel (Knob_Pic::Label_Imager, -2, 64, 13);
    l[(size_t) L::Output] = bigLabel (Knob_Pic::Label_Output, 2, 63, 16);
    l[(size_t) L::Preamp_Mix] = smallLabel (Knob_Pic::Label_Preamp_Mix, 7, 8, 10, 11);
    l[(size_t) L::Glue_Mix] = smallLabel (Knob_Pic::Label_Glue_Mix, 6, 8, 9, 11);
    l[(size_t) L::Master_Mix] = smallLabel (Knob_Pic::Label_Master_Mix, 2, 47, 16, 62);

    // Sliders, Input and SC Filter: the label is as large as its background picture.
    const auto slider = half (knob (Knob_Pic::Label_Slider));
    const auto sliderLabel = [&c, slider] (int bx, int by, int lx, int ly)
    {
        // The casts drop the half unit that an odd picture size leaves.
        return Label_Place { Knob_Pic::Label_Slider, bx, by, lx, ly + c.slider, (int) slider.w, (int) slider.h };
    };

    const bool alt = in.alternative;
    // LookAhead has an x of its own, and it changes with the layout; the other sliders keep
    // theirs.
    l[(size_t) L::LookAhead] = alt ? sliderLabel (27, 3, 27, 4) : sliderLabel (31, 2, 31, 3);
    l[(size_t) L::Knee] = alt ? sliderLabel (18, 3, 19, 4) : sliderLabel (18, 2, 19, 3);
    for (auto s : { L::Peak_RMS, L::Range, L::Noise })
        l[(size_t) s] = alt ? sliderLabel (18, 1, 18, 2) : sliderLabel (18, 2, 18, 3);

    const auto trim = half (knob (Knob_Pic::Label_Trim));
    const auto trimLabel = [trim] (int bx, int by, int lx, int ly)
    {
        // Takes no correction, so the trim labels do not react to the saved scale.
        return Label_Place { Knob_Pic::Label_Trim, bx, by, lx, ly, (int) trim.w, (int) trim.h };
    };

    // The trim controls change shape: 120 x 62 with the label beside the dial at x 62, or 66 x 108
    // in the alternative layout with the label near the bottom at y 89.
    l[(size_t) L::Input] = alt ? trimLabel (4, 89, 4, 90) : trimLabel (62, 20, 63, 21);
    l[(size_t) L::SC_Filter] = alt ? trimLabel (3, 89, 4, 90) : trimLabel (62, 21, 63, 22);
    out.trimBleed = alt ? 0 : -1;
}

// Each layout has its own fixed places here, so nothing is passed through lower; a shift on top
// would move these controls twice.
void layoutPlaces (Builder& b)
{
    const bool alt = b.in.alternative;
    // For the trim knobs the two boxes mean the layout, not the channels, so the mono flag must
    // not be used here.
    const auto trimBox = [alt] (const G::Knob_Place& k) { return alt ? k.mono : k.stereo; };

    for (auto [part, k] : { std::pair { Part::Input_Knob, &G::Input_Knob }, std::pair { Part::SC_Filter_Knob, &G::SC_Filter_Knob } })
    {
        const auto box = trimBox (*k);
        b.place (part, box.x, box.y, box.w, box.h);
    }

    // One picture gives the size of all three side-chain buttons.
    const auto sideChain = half (knob (Knob_Pic::SC_Internal_On));
    const auto scPlace = [&b, sideChain] (Part part, const G::Box& box) { b.place (part, { box.x, box.y }, sideChain); };
    scPlace (Part::EXT1_Button, alt ? G::SC_Internal_Alt : G::SC_Internal_Normal);
    scPlace (Part::EXT2_Button, alt ? G::SC_External_Alt : G::SC_External_Normal);
    scPlace (Part::SC_Listen_Button, alt ? G::SC_Listen_Alt : G::SC_Listen_Normal);

    // In the alternative layout the colour button never shows; it keeps a place below the trims.
    const G::Spot colourOpen = alt ? G::Spot { 112, 115 } : G::Spot { G::Colour_Open_Place.x, G::Colour_Open_Place.y };
    b.place (Part::Colour_Open_Button, colourOpen, half (knob (Knob_Pic::Colour_Open)));

    if (alt)
    {
        b.place (Part::Layout_Switch_Area, 320, 60, 510, 88);
        b.place (Part::Layout_Switch, { G::Expand_Place.x, G::Expand_Place.y }, half (knob (Knob_Pic::Expand)));
        // Shrinks the hover area to one base unit in the corner, since there is no colour button
        // to hover over.
        b.place (Part::Colour_Hover_Label, 0, 0, 1, 1);
    }
    else
    {
        b.place (Part::Layout_Switch_Area, 775, 70, 80, 250);
        b.place (Part::Layout_Switch, { 157, 43 }, half (knob (Knob_Pic::Layout_Wave)));
        b.place (Part::Colour_Hover_Label, 105, 55, 230, 255);
    }
}

void colourPanel (Builder& b)
{
    const auto& d = G::Colour_Backdrop_Place;
    // The size follows the picture; only the position comes from the geometry. The colour panel
    // does not move with the shift.
    b.place (Part::Colour_Backdrop, { d.x, d.y }, half (knob (Knob_Pic::Colour_Backdrop)));

    const Part knobs[] = { Part::Colour_Back_Knob, Part::Colour_GR_Knob, Part::Bri_Wave_Knob, Part::Bri_VuduC_Knob };
    // The ring knob's frame is used at full size, without the halving that the other pictures here
    // get.
    for (size_t i = 0; i < 4; ++i)
        b.place (knobs[i], G::Colour_Knobs[i], general (Browser_Pic::Ring_Knob));

    b.place (Part::Colour_Reset_Button, { G::Colour_Reset_Place.x, G::Colour_Reset_Place.y }, half (knob (Knob_Pic::Colour_Reset)));
}

G::Spot lowered (const Builder& b, G::Spot at) { return { at.x, b.lower (at.y) }; }
// Adds in base units, so a glow keeps its distance to the button at any scale, apart from
// rounding.
G::Spot offset (G::Spot at, G::Spot by) { return { at.x + by.x, at.y + by.y }; }

void rightColumn (Builder& b)
{
    const auto toggle = half (knob (Knob_Pic::MS_Mode_On));
    const auto glow = half (knob (Knob_Pic::Toggle_Glow));
    // Rows 2 and 3 have no mono place, so they are placed from their stereo spots whatever the
    // input is; monoStereo handles the other three rows.
    const auto& ms = G::Column_Toggles[2].stereo;
    const auto& link = G::Column_Toggles[3].stereo;

    b.place (Part::MS_Mode_Button, lowered (b, ms), toggle, sizePlusOne);
    b.place (Part::Stereo_Link_Button, lowered (b, link), toggle, sizePlusOne);
    // Example without a shift: the button at (763, 400) puts its glow at (748, 390).
    b.place (Part::MS_Mode_Glow, lowered (b, offset (ms, G::Column_Glow_Offset)), glow);
    b.place (Part::Stereo_Link_Glow, lowered (b, offset (link, G::Column_Glow_Offset)), glow);

    const auto& bypass = G::Bypass_Button;
    b.place (Part::Bypass_Button, lowered (b, { bypass.x, bypass.y }), half (knob (Knob_Pic::Bypass_Off)), sizePlusOne);

    // Transparent guards over the picture's edges: only its middle takes clicks.
    const auto& middle = G::Bypass_Click_Middle;
    // The left guard spans x 762 to 800 and the right one 840 to 872, which leaves the 40 units
    // between them open to clicks.
    b.place (Part::Bypass_Guard_Left, 762, b.lower (middle.y), middle.x - 762, middle.h, truncated);
    b.place (Part::Bypass_Guard_Right, middle.right(), b.lower (middle.y), 32, middle.h, truncated);
}

// Places the same parts as the monoStereoParts list in KnobMasterLayout.cpp. The two must be
// changed together, or a part is computed for mono but not moved when only that pass is applied.
void monoStereo (Builder& b)
{
    const bool mono = b.in.mono;
    const auto columnSize = mono ? sizePlusTwo : sizePlusOne;
    const auto toggle = half (knob (Knob_Pic::AutoGain_On));
    const auto glow = half (knob (Knob_Pic::Toggle_Glow));

    const std::pair<Part, Part> column[] = { { Part::AutoGain_Button, Part::AutoGain_Glow },
                                             { Part::FeedBack_Button, Part::FeedBack_Glow },
                                             { Part::OverSampling_Button, Part::OverSampling_Glow } };
    // Rows 2 and 3 are left out: their mono x is -1, a mark for hidden and not a position.
    const size_t rows[] = { 0, 1, 4 };
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& t = G::Column_Toggles[rows[i]];
        const auto at = mono ? t.mono : t.stereo;
        b.place (column[i].first, lowered (b, at), toggle, columnSize);
        b.place (column[i].second, lowered (b, offset (at, G::Column_Glow_Offset)), glow);
    }

    // Index 0 is Attack and 1 is Release, in both tables.
    const auto& autos = mono ? G::Auto_Buttons_Mono : G::Auto_Buttons_Stereo;
    b.place (Part::Auto_Attack_Button, lowered (b, autos[0]), half (knob (Knob_Pic::Auto_Attack_On)));
    b.place (Part::Auto_Attack_Glow, lowered (b, offset (autos[0], G::Auto_Glow_Offset)), half (knob (Knob_Pic::Auto_Attack_Glow)));
    b.place (Part::Auto_Release_Button, lowered (b, autos[1]), half (knob (Knob_Pic::Auto_Release_On)));
    b.place (Part::Auto_Release_Glow, lowered (b, offset (autos[1], G::Auto_Glow_Offset)), half (knob (Knob_Pic::Auto_Release_Glow)));

    // In the order of G::Big_Knobs, which the loop reads by the same index.
    const Part big[] = { Part::Threshold_Knob, Part::Ratio_Knob, Part::Attack_Knob, Part::Release_Knob,
                         Part::Punch_Knob, Part::Groove_Knob, Part::Imager_Knob, Part::Output_Knob };
    for (size_t i = 0; i < G::Big_Knobs.size(); ++i)
    {
        const auto& k = G::Big_Knobs[i];
        // A knob without a mono place is hidden in mono; it keeps its stereo place.
        const auto& box = mono && k.mono.w > 0 ? k.mono : k.stereo;
        // Output moves from x 675 in stereo to 656 in mono, into the room left by the hidden
        // Imager.
        b.place (big[i], box.x, b.lower (box.y), box.w, box.h);
    }
}
} // namespace

//==============================================================================
Label_Corrections labelCorrections (float savedScale)
{
    // The bands must stay in rising order, because the search does not stop at the first match.
    struct Band
    {
        double from;
        Label_Corrections c;
    };

    // By the lower end of each band of chosen scales (inclusive), upwards.
    static constexpr Band bands[] = {
        { 0.80, { 1, -1, 0 } },  { 0.85, { 0, 0, 1 } },  { 0.89, { 0, 0, 0 } },  { 0.94, { 0, -1, 1 } },
        { 1.00, { 0, 0, 0 } },   { 1.04, { 1, 0, -1 } }, { 1.10, { 0, -1, 0 } }, { 1.14, { 0, 0, -1 } },
        { 1.20, { 0, 0, 0 } },   { 1.25, { 1, 0, -1 } }, { 1.29, { 1, 0, 0 } },  { 1.35, { 1, 0, 0 } },
        { 1.39, { 0, 0, 0 } },
    };

    // Stays as made when the scale is below 0.80, where no band matches.
    Label_Corrections result;
    const auto scale = (double) savedScale;
    // The last band that starts at or below the scale wins: 0.95 passes 0.80, 0.85, 0.89 and 0.94
    // and takes the values of 0.94. As a float, 0.95 widens to slightly less, still inside that
    // band. From 1.39 up the last band holds.
    for (const auto& band : bands)
        if (scale >= band.from)
            result = band.c;
    return result;
}

juce::Rectangle<int> panelBounds (float scale)
{
    // Cut to whole pixels: at scale 0.95 the size 826.5 x 560.5 becomes 826 x 560. The height is
    // the normal layout's in both variants.
    return { 0, 0, (int) (G::Base_Width * scale), (int) (G::Base_Height * scale) };
}

Places compute (const Input& input)
{
    // Starts out empty, so a part that no step places keeps an empty rectangle and would not be
    // seen on the panel.
    Places out {};
    Builder b { input, out };

    out.bounds[(size_t) Part::Background_Label] = panelBounds (input.scale);
    topBar (b);
    openButtons (b);
    mixKnobsAndSliders (b);
    valueLabels (input, out);
    layoutPlaces (b);
    colourPanel (b);
    rightColumn (b);
    monoStereo (b);
    return out;
}
} // namespace KnobPanelLayout
