#pragma once

#include "panel/KnobPanelGeometry.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the control panel's children go, as pure functions of the UI scale and
    the layout, so a test can read every rectangle without building a window.

    The places come from KnobPanelGeometry (the base-unit rectangles the artwork
    generator also draws the faces' captions and knob shadows from) plus the
    panel's own click areas; sizes that follow a picture come from the picture
    table. A base value b becomes int (b x scale + 0.5) unless a place says
    otherwise (truncated, or + 1 or + 2 instead of + 0.5). */
namespace KnobPanelLayout
{
/** What the layout depends on. */
struct Input
{
    float scale = 1.0f;
    /** Base units the lower rows move up (0, or 145 in the alternative layout). */
    int shift = 0;
    /** The alternative layout's own places for the trim knobs, side-chain buttons, colour button and layout switch. */
    bool alternative = false;
    /** A one-channel main input: seven big knobs and three toggles in the column. */
    bool mono = false;
    /** The user's chosen scale: it picks the value labels' one-unit corrections. */
    float savedScale = 1.1f;
};

/** Every child the layout places. */
enum class Part
{
    Background_Label,
    // Top bar.
    Undo_Redo_Image, Undo_Button, Redo_Button,
    Prev_Next_Image, Prev_Button, Next_Button,
    AB_Image, A_Button, B_Button,
    Copy_Save_Image, Copy_Button, Save_Button,
    Update_Marker, Menu_Image, Menu_Button, Menu_Title_Button, Update_Button,
    // Selector open buttons (the model badges).
    Vudu_Open_Button, Drive_Open_Button, Analog_Open_Button, Glue_Open_Button,
    // Mix knobs and sliders.
    Preamp_Mix_Knob, Glue_Mix_Knob, Master_Mix_Knob,
    LookAhead_Slider, Knee_Slider, Peak_RMS_Slider, Range_Slider, Noise_Slider,
    // Places that differ between the layouts.
    Input_Knob, SC_Filter_Knob, EXT1_Button, EXT2_Button, SC_Listen_Button,
    Colour_Open_Button, Layout_Switch_Area, Layout_Switch, Colour_Hover_Label,
    // The graph-colour panel.
    Colour_Backdrop, Colour_Back_Knob, Colour_GR_Knob, Bri_Wave_Knob, Bri_VuduC_Knob, Colour_Reset_Button,
    // Right column.
    MS_Mode_Button, Stereo_Link_Button, MS_Mode_Glow, Stereo_Link_Glow,
    Bypass_Button, Bypass_Guard_Left, Bypass_Guard_Right,
    // Mono or stereo arrangement.
    AutoGain_Button, FeedBack_Button, OverSampling_Button,
    Auto_Attack_Button, Auto_Attack_Glow, Auto_Release_Button, Auto_Release_Glow,
    AutoGain_Glow, FeedBack_Glow, OverSampling_Glow,
    Threshold_Knob, Ratio_Knob, Attack_Knob, Release_Knob, Punch_Knob, Groove_Knob, Imager_Knob, Output_Knob,
    Count
};

/** The eighteen controls with a value label, in the order the panel handles them. */
enum class Labelled
{
    Input, SC_Filter, Threshold, Ratio, Attack, Release, Punch, Groove, Imager, Output,
    Preamp_Mix, Glue_Mix, Master_Mix, LookAhead, Knee, Peak_RMS, Range, Noise,
    Count
};

/** A value label inside its control, in base units (the control scales them):
    the knob-bank picture behind the label, its place, and the label's place and size. */
struct Label_Place
{
    int background;
    int backgroundX, backgroundY;
    int labelX, labelY, width, height;
};

/** The one-unit corrections of the value labels for a chosen scale: slider
    labels, big-knob labels, and the labels of the three mix knobs. */
struct Label_Corrections
{
    int slider = 0, big = 0, small = 0;
};

Label_Corrections labelCorrections (float savedScale);

/** The whole layout for one input. */
struct Places
{
    std::array<juce::Rectangle<int>, (size_t) Part::Count> bounds;
    std::array<Label_Place, (size_t) Labelled::Count> labels;
    Label_Corrections corrections;
    /** The picture bleed of the trim knobs ("Input", "SC Filter") in this layout, base units. */
    int trimBleed = -1;

    juce::Rectangle<int> operator[] (Part p) const { return bounds[(size_t) p]; }
    const Label_Place& label (Labelled l) const { return labels[(size_t) l]; }
};

/** The panel's size in pixels: 870 x 590 base units, truncated. */
juce::Rectangle<int> panelBounds (float scale);

Places compute (const Input& input);
} // namespace KnobPanelLayout
