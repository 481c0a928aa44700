#pragma once

#include "controls/PictureTable.h"

#include <array>
#include <cmath>
#include <vector>

// Where the control panel puts its controls, in base units (UI scale 1.0), and
// where the background faces carry the captions and knob shadows that belong to
// them. The artwork generator draws the faces from these rectangles, so a caption
// or shadow always sits where the panel's layout places its control. Plain data
// and arithmetic only: the generator compiles it without the plug-in.

namespace KnobPanelGeometry
{
/** A rectangle in base units. */
struct Box
{
    float x, y, w, h;

    constexpr float right() const noexcept { return x + w; }
    constexpr float bottom() const noexcept { return y + h; }
    constexpr float centreX() const noexcept { return x + w * 0.5f; }
    constexpr float centreY() const noexcept { return y + h * 0.5f; }
    constexpr Box shifted (float dx, float dy) const noexcept { return { x + dx, y + dy, w, h }; }
};

struct Spot
{
    float x, y;
};

inline constexpr float Base_Width = 870.0f;
inline constexpr float Base_Height = 590.0f;
inline constexpr float Alt_Base_Height = 445.0f;

/** Base units by which the lower rows move up in the alternative layout. */
inline constexpr float Alt_Shift = 145.0f;

/** The editor's windows, where the faces let the graph and meter groups show through. */
inline constexpr Box Graph_Window { 100, 36, 655, 282 };
inline constexpr Box Curve_Area { 110, 36, 640, 281 };
inline constexpr Box Meter_Column { 770, 35, 90, 320 };
inline constexpr Box Alt_Band { 0, 36, 870, 137 };

/** The vertical meters inside the meter column (normal layout), absolute. */
inline constexpr std::array<Box, 3> Vertical_Meters {{
    { 781, 37, 18, 283 },   // input
    { 806, 37, 19, 283 },   // gain reduction
    { 834, 37, 18, 283 },   // output
}};

/** The scale strip's place in the meter column, at UI scale 1.0 (stretched to it). */
inline constexpr Box Scale_Strip_Place { 805, 61, 23, 266 };

/** The meters and read-outs of the alternative layout, absolute. */
inline constexpr Box Alt_Meter_Group { 375, 55, 470, 97 };
inline constexpr std::array<Box, 3> Horizontal_Meters {{
    { 481, 61, 352, 23 },   // input (left channel upper half, right lower half)
    { 481, 106, 352, 10 },  // gain reduction
    { 481, 127, 352, 23 },  // output
}};
inline constexpr std::array<Box, 3> Alt_Readouts {{
    { 385, 64, 50, 15 },
    { 386, 99, 50, 15 },
    { 385, 132, 50, 15 },
}};

/** The big knob row: control bounds in stereo and mono (before the alternative
    layout's shift) and the filmstrip's place inside the control. */
struct Knob_Place
{
    const char* caption;
    int strip;          // knob-bank filmstrip
    Spot image;         // picture position inside the control
    Box stereo, mono;   // mono w 0: hidden in mono
    int bleed;          // base units added to the drawn picture
};

inline constexpr std::array<Knob_Place, 8> Big_Knobs {{
    { "THRESHOLD", Knob_Pic::Threshold_Strip, { 6, 3 }, { 8, 363, 88, 108 }, { 9, 363, 88, 108 }, 1 },
    { "RATIO", Knob_Pic::Ratio_Strip, { 4, 3 }, { 108, 363, 82, 108 }, { 114, 363, 82, 108 }, 1 },
    { "ATTACK", Knob_Pic::Attack_Strip, { 9, 3 }, { 198, 363, 81, 108 }, { 211, 363, 81, 108 }, 1 },
    { "RELEASE", Knob_Pic::Release_Strip, { 12, 3 }, { 290, 363, 84, 108 }, { 310, 363, 84, 108 }, 1 },
    { "PUNCH", Knob_Pic::Punch_Strip, { 12, 3 }, { 396, 363, 85, 108 }, { 436, 363, 85, 108 }, 1 },
    { "GROOVE", Knob_Pic::Groove_Strip, { 10, 3 }, { 489, 363, 82, 108 }, { 541, 363, 82, 108 }, 1 },
    { "IMAGER", Knob_Pic::Imager_Strip, { 10, 3 }, { 579, 363, 84, 108 }, { 579, 363, 0, 0 }, 1 },
    { "OUTPUT", Knob_Pic::Output_Strip, { 13, 3 }, { 675, 363, 84, 108 }, { 656, 363, 84, 108 }, 1 },
}};

/** The three mix knobs (their rows move up in the alternative layout). */
inline constexpr Knob_Place Preamp_Mix_Knob { "MIX", Knob_Pic::Preamp_Mix_Strip, { 1, 31 }, { 300, 488, 75, 90 }, { 300, 488, 75, 90 }, 1 };
inline constexpr Knob_Place Glue_Mix_Knob { "MIX", Knob_Pic::Glue_Mix_Strip, { 4, 30 }, { 677, 488, 73, 90 }, { 677, 488, 73, 90 }, 1 };
inline constexpr Knob_Place Master_Mix_Knob { "MASTER MIX", Knob_Pic::Master_Mix_Strip, { 23, 1 }, { 773, 466, 89, 80 }, { 773, 466, 89, 80 }, 0 };

/** Input trim and side-chain filter: the normal layout's place is the stereo box,
    the alternative layout's the mono box; neither moves with the shift. */
inline constexpr Knob_Place Input_Knob { "INPUT TRIM", Knob_Pic::Input_Strip, { 0, 0 }, { 21, 146, 120, 62 }, { 117, 65, 66, 108 }, -1 };
inline constexpr Knob_Place SC_Filter_Knob { "SC FILTER", Knob_Pic::SC_Filter_Strip, { 0, 0 }, { 21, 223, 120, 61 }, { 198, 65, 66, 108 }, -1 };

/** The five sliders (rows move up in the alternative layout). */
struct Slider_Place
{
    const char* caption;
    int thumb, track;
    Box bounds;
    float trackLength;
};

inline constexpr std::array<Slider_Place, 5> Sliders {{
    { "LOOKAHEAD", Knob_Pic::LookAhead_Thumb, Knob_Pic::LookAhead_Track, { 74, 296, 95, 43 }, 74 },
    { "KNEE", Knob_Pic::Knee_Thumb, Knob_Pic::Knee_Track, { 208, 296, 95, 43 }, 73 },
    { "PEAK/RMS", Knob_Pic::Peak_RMS_Thumb, Knob_Pic::Peak_RMS_Track, { 368, 296, 95, 43 }, 73 },
    { "RANGE", Knob_Pic::Range_Thumb, Knob_Pic::Range_Track, { 510, 296, 95, 43 }, 73 },
    { "NOISE", Knob_Pic::Noise_Thumb, Knob_Pic::Noise_Track, { 648, 296, 95, 43 }, 73 },
}};

/** Inside a slider: the inner slider starts 22 below the control's top; the filled
    track runs from 9 along it, 12 down, 4 high; the thumb is drawn 24 x 24 from
    (-1, 3.5) plus the travelled length. */
inline constexpr float Slider_Inner_Y = 22.0f;
inline constexpr float Track_Start = 9.0f;
inline constexpr float Track_Top = 12.0f;
inline constexpr float Track_Height = 4.0f;
inline constexpr Box Thumb_At_Start { -1.0f, 3.5f, 24.0f, 24.0f };

/** The groove a slider's filled track runs in, absolute, before the shift. */
constexpr Box sliderGroove (const Slider_Place& s)
{
    return { s.bounds.x + Track_Start, s.bounds.y + Slider_Inner_Y + Track_Top, s.trackLength, Track_Height };
}

/** The toggle column (rows move up in the alternative layout), 102 x 20 each. */
struct Toggle_Place
{
    int on;
    Spot stereo, mono;   // mono x < 0: hidden in mono
};

inline constexpr std::array<Toggle_Place, 5> Column_Toggles {{
    { Knob_Pic::AutoGain_On, { 763, 354 }, { 763, 363 } },
    { Knob_Pic::FeedBack_On, { 763, 377 }, { 763, 397 } },
    { Knob_Pic::MS_Mode_On, { 763, 400 }, { -1, -1 } },
    { Knob_Pic::Stereo_Link_On, { 763, 422 }, { -1, -1 } },
    { Knob_Pic::OverSampling_On, { 763, 445 }, { 763, 430 } },
}};

/** Glows lie 15 left of and 10 above their column toggle, 12 and 9 for the auto buttons. */
inline constexpr Spot Column_Glow_Offset { -15, -10 };
inline constexpr Spot Auto_Glow_Offset { -12, -9 };
inline constexpr std::array<Spot, 2> Auto_Buttons_Stereo {{ { 255, 352 }, { 348, 352 } }};
inline constexpr std::array<Spot, 2> Auto_Buttons_Mono {{ { 267, 352 }, { 368, 352 } }};

inline constexpr Box Bypass_Button { 764, 517, 106, 80 };
inline constexpr Box Bypass_Click_Middle { 800, 516, 40, 76 };

/** The four selector open buttons (the model badges), 99 x 99, in selector order. */
inline constexpr std::array<Spot, 4> Selector_Buttons {{ { 36, 479 }, { 212, 479 }, { 416, 479 }, { 590, 479 } }};
inline constexpr float Badge_Side = 99.0f;

/** The selectors' glow rings: left edges, top 446, and drawn size. */
inline constexpr std::array<Box, 4> Selector_Glows {{
    { 12, 446, 157, 144 }, { 181, 446, 165, 144 }, { 385, 446, 165, 144 }, { 559, 446, 165, 144 },
}};

/** Side-chain source, listen button and layout switch, 102 x 40 (normal / alternative). */
inline constexpr Box SC_Internal_Normal { 0, 57, 102, 40 };
inline constexpr Box SC_External_Normal { 0, 97, 102, 40 };
inline constexpr Box SC_Listen_Normal { 0, 277, 102, 40 };
inline constexpr Box SC_Internal_Alt { 0, 44, 102, 40 };
inline constexpr Box SC_External_Alt { 0, 83, 102, 40 };
inline constexpr Box SC_Listen_Alt { 0, 120, 102, 40 };
inline constexpr Box Colour_Open_Place { 112, 43, 41, 41 };
inline constexpr Box Expand_Place { 754, 168, 118, 40 };

/** The colour panel over the graph: backdrop, knobs (48 x 48 drawn) and reset. */
inline constexpr Box Colour_Backdrop_Place { 122, 98, 204.5f, 103.5f };
inline constexpr std::array<Spot, 4> Colour_Knobs {{ { 138, 117 }, { 138, 210 }, { 250, 117 }, { 250, 210 } }};
inline constexpr Box Colour_Reset_Place { 133, 279, 56, 20 };

/** The top bar: picture places and the preset-name field. */
inline constexpr Box Undo_Redo_Place { 272, 2, 64, 33 };
inline constexpr Box Prev_Next_Place { 549.5f, 2, 64, 33 };
inline constexpr Box AB_Place { 643, 2, 62, 33 };
inline constexpr Box Copy_Save_Place { 704, 2, 90, 33 };
inline constexpr Box Bell_Place { 797, 5, 27, 27 };
inline constexpr Box Menu_Place { 827, 2, 32, 33 };
inline constexpr Box Name_Field { 341, 5, 210, 27 };
inline constexpr Box Title_Area { 5, 4, 250, 26 };

/** The knob's dial (value arc) radius as a fraction of the frame's smaller side:
    the knob pictures and the faces' shadows share it. */
inline constexpr float Dial_Radius_Fraction = 0.44f;
inline constexpr float Body_Radius_Fraction = 0.33f;

/** Frame size of a knob-bank filmstrip (or one-picture knob) in pixels. */
constexpr Spot framePixels (int stripMember)
{
    const auto* p = Artwork::findMember (Artwork::Bank::Knob, stripMember);
    return p == nullptr ? Spot { 0, 0 } : Spot { (float) p->width, (float) p->frameHeight() };
}

/** Where a knob's picture is drawn, absolute base units: the control's place plus
    the picture position, one frame at half size plus the bleed. */
constexpr Box knobPicture (const Knob_Place& k, const Box& control)
{
    const auto frame = framePixels (k.strip);
    return { control.x + k.image.x, control.y + k.image.y,
             frame.x * 0.5f + (float) k.bleed, frame.y * 0.5f + (float) k.bleed };
}

/** The dial radius of a knob in base units at its drawn size. */
constexpr float dialRadius (const Knob_Place& k)
{
    const auto frame = framePixels (k.strip);
    const float side = frame.x < frame.y ? frame.x : frame.y;
    const float drawScale = (side * 0.5f + (float) k.bleed) / side;
    return side * Dial_Radius_Fraction * drawScale;
}

/** Which face a caption or shadow list is for. */
struct Face_Kind
{
    bool mono;
    bool alternative;
};

/** A knob shadow on a face: centre and dial radius, base units. */
struct Knob_Shadow
{
    Spot centre;
    float radius;
};

/** A caption on a face: text centred (or aligned) in its box. */
struct Caption
{
    const char* text;
    Box area;
    int align;   // -1 left, 0 centred, 1 right
};

inline constexpr float Knob_Caption_Gap = 1.0f;   // below the dial
inline constexpr float Caption_Height = 11.0f;

/** The big knobs and mix knobs as placed on a face (the alternative layout's shift
    applied), with their captions. Input trim and side-chain filter are listed
    separately: in the alternative layout they belong to the meter frames. */
struct Placed_Knob
{
    const Knob_Place* knob;
    Box control;
};

inline std::vector<Placed_Knob> placedKnobs (Face_Kind face)
{
    const float shift = face.alternative ? -Alt_Shift : 0.0f;
    std::vector<Placed_Knob> placed;

    for (const auto& k : Big_Knobs)
    {
        const auto& box = face.mono ? k.mono : k.stereo;
        if (box.w > 0)
            placed.push_back ({ &k, box.shifted (0, shift) });
    }

    for (const auto* k : { &Preamp_Mix_Knob, &Glue_Mix_Knob, &Master_Mix_Knob })
        placed.push_back ({ k, k->stereo.shifted (0, shift) });

    return placed;
}

/** The trim knobs' places: normal layout on the face, alternative on the meter frames. */
inline std::vector<Placed_Knob> trimKnobs (bool alternative)
{
    return { { &Input_Knob, alternative ? Input_Knob.mono : Input_Knob.stereo },
             { &SC_Filter_Knob, alternative ? SC_Filter_Knob.mono : SC_Filter_Knob.stereo } };
}

inline Knob_Shadow shadowOf (const Placed_Knob& p)
{
    const auto pic = knobPicture (*p.knob, p.control);
    return { { pic.centreX(), pic.centreY() }, dialRadius (*p.knob) };
}

/** A knob's caption box: centred under its dial, except where the layout leaves no
    room there (the mix knobs read above, the trim knobs above in the normal layout). */
inline Caption captionOf (const Placed_Knob& p, bool alternative)
{
    const auto s = shadowOf (p);
    const float width = 86.0f;

    if (p.knob == &Preamp_Mix_Knob || p.knob == &Glue_Mix_Knob)
        return { p.knob->caption, { s.centre.x - 30, p.control.y + 11, 60, 18 }, 0 };   // the value label's place

    if (p.knob == &Master_Mix_Knob)
        return { p.knob->caption, { s.centre.x - 43, s.centre.y + s.radius + 1, width, Caption_Height }, 0 };

    if ((p.knob == &Input_Knob || p.knob == &SC_Filter_Knob) && ! alternative)
        return { p.knob->caption, { s.centre.x - 43, s.centre.y - s.radius - Caption_Height - 1, width, Caption_Height }, 0 };

    return { p.knob->caption, { s.centre.x - width * 0.5f, s.centre.y + s.radius + Knob_Caption_Gap, width, Caption_Height }, 0 };
}
} // namespace KnobPanelGeometry
