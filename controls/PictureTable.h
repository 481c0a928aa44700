#pragma once

#include <array>
#include <cstdio>
#include <string>

// Every picture of the editor: the members of the two image banks and the large
// pictures the panels load by their embedded picture number. The artwork
// generator draws from this table and the plug-in loads from it, so both agree
// on which picture is which, its size and its frames. Plain data only: the
// generator compiles it without the rest of the plug-in.

namespace Artwork
{
/** Which bank holds a picture: the knob bank (QN_Knob_Image), the general bank
    (QN_BrowserImage), or neither (the large pictures loaded by embedded number). */
enum class Bank
{
    None,
    Knob,
    Browser
};

/** One picture. Filmstrips hold their frames stacked top to bottom. */
struct Picture
{
    Bank bank;
    int member;     // member number in its bank, -1 outside the banks
    int embedded;   // embedded picture number the panels use, -1 where none names it
    int width;      // whole picture, pixels (twice the base size unless the role says)
    int height;
    int frames;     // 1 unless a filmstrip
    const char* role;
    int sharesWith = -1;   // member of the same bank whose data this member reuses (identical picture)

    constexpr int frameHeight() const noexcept { return height / frames; }
};
} // namespace Artwork

/** Knob bank members (QN_Knob_Image), by number. */
namespace Knob_Pic
{
enum Member : int
{
    Undo_Redo_Greyed = 0,     // both arrows greyed
    Undo_Redo_Undo,           // undo active, redo greyed
    Undo_Redo_Redo,           // undo greyed, redo active
    Undo_Redo_Both,           // both active
    Undo_Pressed,             // undo key pressed, redo greyed
    Undo_Pressed_Redo,        // undo key pressed, redo active
    Redo_Pressed,             // redo key pressed, undo greyed
    Redo_Pressed_Undo,        // redo key pressed, undo active
    Prev_Next,                // 8
    Prev_Pressed,
    Next_Pressed,
    AB_A_Lit,                 // 11
    AB_A_Pressed_B_Lit,
    AB_A_Pressed,
    AB_B_Lit,
    AB_B_Pressed_A_Lit,
    AB_B_Pressed,
    Copy_Save,                // 17
    Copy_Pressed,
    Save_Pressed,
    Menu,                     // 20
    Menu_Pressed,
    Update_Bell,              // 22
    Colour_Open,              // 23, on and off picture of the colour-panel button
    Colour_Open_Hover,
    Layout_Wave,              // 25, layout switch of the normal layout (on and off)
    Layout_Wave_Pressed,
    SC_Internal_On,           // 27
    SC_Internal_Off,
    SC_Internal_Pressed,
    SC_External_On,           // 30
    SC_External_Off,
    SC_External_Pressed,
    SC_Listen_On,             // 33
    SC_Listen_Off,
    SC_Listen_Pressed,
    Alt_SC_Internal_On,       // 36: the same nine for the alternative layout
    Alt_SC_Internal_Off,
    Alt_SC_Internal_Pressed,
    Alt_SC_External_On,
    Alt_SC_External_Off,
    Alt_SC_External_Pressed,
    Alt_SC_Listen_On,
    Alt_SC_Listen_Off,
    Alt_SC_Listen_Pressed,
    Expand,                   // 45, layout switch of the alternative layout (on and off)
    Expand_Pressed,
    Auto_Attack_On,           // 47
    Auto_Attack_Pressed,
    Auto_Attack_Off,
    Auto_Release_On,          // 50
    Auto_Release_Pressed,
    Auto_Release_Off,
    Auto_Attack_Glow,         // 53
    Auto_Release_Glow,
    Bypass_Off,               // 55: the plug-in runs, power symbol lit
    Bypass_Pressed,
    Bypass_On,                // 57: bypassed, power symbol unlit
    AutoGain_On,              // 58
    AutoGain_Off,
    AutoGain_Pressed,
    FeedBack_On,              // 61
    FeedBack_Off,
    FeedBack_Pressed,
    MS_Mode_On,               // 64
    MS_Mode_Off,
    MS_Mode_Pressed,
    Stereo_Link_On,           // 67
    Stereo_Link_Off,
    Stereo_Link_Pressed,
    OverSampling_On,          // 70
    OverSampling_Off,
    OverSampling_Pressed,
    Toggle_Glow,              // 73
    Threshold_Strip,          // 74
    Ratio_Strip,
    Attack_Strip,
    Release_Strip,
    Attack_Grey,              // 78
    Release_Grey,
    Punch_Strip,              // 80
    Groove_Strip,
    Imager_Strip,
    Output_Strip,
    Preamp_Mix_Strip,         // 84
    Glue_Mix_Strip,
    Master_Mix_Strip,
    Input_Strip,
    SC_Filter_Strip,
    Colour_Reset,             // 89
    Colour_Backdrop,          // 90
    Spare_Plate_A,            // 91 to 93: loaded with the bank, not drawn
    Spare_Plate_B,
    Spare_Plate_C,
    Label_Threshold,          // 94: value-label backgrounds
    Label_Ratio,
    Label_Attack,
    Label_Release,
    Label_Punch,
    Label_Groove,
    Label_Imager,
    Label_Output,
    Label_Preamp_Mix,         // 102
    Label_Glue_Mix,
    Label_Master_Mix,
    Label_Trim,               // 105: "Input" and "SC Filter"
    Label_Slider,             // 106: the five sliders
    LookAhead_Thumb,          // 107
    LookAhead_Track,
    Knee_Thumb,
    Knee_Track,
    Peak_RMS_Thumb,
    Peak_RMS_Track,
    Range_Thumb,
    Range_Track,
    Noise_Thumb,
    Noise_Track,
    Count                     // 117
};
} // namespace Knob_Pic

/** General bank members (QN_BrowserImage), by number. */
namespace Browser_Pic
{
enum Member : int
{
    Save_Dialog = 0,          // titled SAVE PATCH NAME
    Delete_Dialog,            // titled DELETE PATCH?
    Cancel_Button,            // 2
    Cancel_Button_Hover,
    Save_Button,
    Save_Button_Hover,
    Delete_Button,
    Delete_Button_Hover,
    Tab_Factory,              // 8
    Tab_User,
    Action_Bar_Dimmed,        // 10: Delete greyed out
    Action_Bar,
    Magnifier,                // 12
    Lock_Tab_Closed,          // 13: double chevron pointing right
    Lock_Tab_Open,            // 14: double chevron pointing left
    Lock_Threshold_Lit,       // 15: the seven preset-load locks, lit then dark
    Lock_Threshold_Dark,
    Lock_Input_Lit,
    Lock_Input_Dark,
    Lock_Output_Lit,
    Lock_Output_Dark,
    Lock_Master_Mix_Lit,
    Lock_Master_Mix_Dark,
    Lock_Analog_Flavor_Lit,
    Lock_Analog_Flavor_Dark,
    Lock_SC_Filter_Lit,
    Lock_SC_Filter_Dark,
    Lock_OverSampling_Lit,
    Lock_OverSampling_Dark,
    Scale_Strip_10,           // 29: meter-scale strips by floor, -10 dB ...
    Scale_Strip_20,
    Scale_Strip_30,
    Scale_Strip_40,
    Scale_Strip_50,
    Scale_Strip_60,           // 34: ... to -60 dB
    Update_Auto,              // 35: automatic update check switch, auto lit
    Update_Manual,            // manual lit
    Check_Now,                // 37
    Check_Now_Pressed,
    Download,
    Download_Pressed,
    Range_5dB,                // 41: Input/Output display range, the chosen part lit
    Range_10dB,
    Range_30dB,
    Ring_Knob,                // 44: rotated-image knob of the colour panel and the options menu
    Click_Double,             // 45
    Click_Single,
    Anime_Off,                // 47
    Anime_On,
    Reset_Icon,               // 49
    Reset_Icon_Dark,
    Badge_Modern,             // 51: the 25 model badges, in a storage order of their own
    Badge_60s_FET,
    Badge_Luxe_VCA,
    Badge_Studio_Master,
    Badge_OPTO,
    Badge_TUBE,
    Badge_Harmonic,           // 57
    Badge_Analog,
    Badge_Smoggy,
    Badge_Class_A_Hot,
    Badge_Class_A_Cool,
    Badge_Retro_Tape,         // 62
    Badge_Bypass,             // 63
    Badge_N_Type,
    Badge_S_Type,
    Badge_USA_M_Console,
    Badge_British_Green,
    Badge_Analog_Plus,
    Badge_Rich_Buffer,
    Badge_60s_Surf,
    Badge_Cheep_Console,
    Badge_Studio_Console,     // 72
    Badge_Pop_Tune,
    Badge_Pumping,
    Badge_Deep_Bass,
    Vudu_Glow_Ring,           // 76: glow ring behind the selected badge of each pop-up
    Drive_Glow_Ring,
    Analog_Glow_Ring,
    Glue_Glow_Ring,
    Vudu_Tiles = 80,          // tiles of models 1..n, then the lit tiles, then the small tiles
    Drive_Tiles = 86,
    Analog_Tiles = 92,
    Glue_Tiles = 101,
    Vudu_Lit_Tiles = 105,
    Drive_Lit_Tiles = 111,
    Analog_Lit_Tiles = 117,
    Glue_Lit_Tiles = 126,
    Vudu_Small_Tiles = 130,
    Drive_Small_Tiles = 136,
    Analog_Small_Tiles = 142,
    Glue_Small_Tiles = 151,
    Count = 155
};
} // namespace Browser_Pic

/** The large pictures outside the banks, by embedded picture number. */
namespace Embedded_Pic
{
enum Number : int
{
    List_Tall = 35,           // preset-list backgrounds: tall (normal) layout ...
    List_Tall_Lock = 36,      // ... with the lock column
    List_Short = 39,          // short (alternative) layout
    List_Short_Lock = 40,
    Options_Panel = 93,
    Backdrop_40 = 102,        // normal-layout backdrops, by the floors they serve
    Backdrop_50 = 103,
    Backdrop_20_10 = 104,
    Backdrop_60_30 = 105,
    Face_Mono = 106,
    Face_Stereo = 107,
    Alt_Backdrop = 108,
    Alt_Face_Mono = 109,
    Alt_Face_Stereo = 110,
    Alt_Meters_10 = 111,      // meter frames of the alternative layout, by floor
    Alt_Meters_20 = 112,
    Alt_Meters_30 = 113,
    Alt_Meters_40 = 114,
    Alt_Meters_50 = 115,
    Alt_Meters_60 = 116,
    // Bank members the panels name by number.
    Ring_Knob = 0,
    Reset_Icon = 2,
    Reset_Icon_Dark = 3,
    Update_Auto = 19,
    Update_Manual = 20,
    Check_Now = 21,
    Check_Now_Pressed = 22,
    Download = 23,
    Download_Pressed = 24,
    Click_Double = 95,
    Click_Single = 96,
    Anime_Off = 97,
    Anime_On = 98,
    Range_5dB = 99,
    Range_10dB = 100,
    Range_30dB = 101,
    Scale_Strip_10 = 340,
    Scale_Strip_20 = 341,
    Scale_Strip_30 = 342,
    Scale_Strip_40 = 343,
    Scale_Strip_50 = 344,
    Scale_Strip_60 = 345
};
} // namespace Embedded_Pic

namespace Artwork
{
/** The four model selectors: their models in id order with the pictures of each. */
struct Selector
{
    const char* parameterID;
    int models;
    std::array<const char*, 9> names;   // the parameter's value strings, in id order
    std::array<int, 9> badges;          // general-bank badge of model id k at index k - 1
    int tiles, litTiles, smallTiles;    // general-bank member of model 1; model k follows at + k - 1
    int glowRing;
    int tileSize, smallTileSize;        // pixels, square
};

inline constexpr std::array<Selector, 4> Selectors {{
    { "Vudu Mode", 6,
      { "Modern", "60s FET", "Luxe VCA", "Studio Master", "OPTO", "TUBE" },
      { 51, 52, 53, 54, 55, 56 },
      Browser_Pic::Vudu_Tiles, Browser_Pic::Vudu_Lit_Tiles, Browser_Pic::Vudu_Small_Tiles,
      Browser_Pic::Vudu_Glow_Ring, 234, 117 },
    { "Preamp Spice", 6,
      { "Harmonic", "Analog", "Smoggy", "Retro Tape", "Class A Hot", "Class A Cool" },
      { 57, 58, 59, 62, 60, 61 },
      Browser_Pic::Drive_Tiles, Browser_Pic::Drive_Lit_Tiles, Browser_Pic::Drive_Small_Tiles,
      Browser_Pic::Drive_Glow_Ring, 236, 116 },
    { "Analog Flavor", 9,
      { "Bypass", "Rich Buffer", "N-Type", "S-Type", "USA M Console", "British Green ",
        "Cheep Console", "60s Surf", "Analog+" },
      { 63, 69, 64, 65, 66, 67, 71, 70, 68 },
      Browser_Pic::Analog_Tiles, Browser_Pic::Analog_Lit_Tiles, Browser_Pic::Analog_Small_Tiles,
      Browser_Pic::Analog_Glow_Ring, 234, 115 },
    { "Glue Magic", 4,
      { "Studio Console", "Pumping", "Pop Tune", "Deep Bass" },
      { 72, 74, 73, 75 },
      Browser_Pic::Glue_Tiles, Browser_Pic::Glue_Lit_Tiles, Browser_Pic::Glue_Small_Tiles,
      Browser_Pic::Glue_Glow_Ring, 236, 116 },
}};

/** The scale strips and alternative-layout meter frames, one per meter floor. */
struct MeterFloor
{
    int floorDb;     // -60 .. -10
    int stepDb;      // distance between labels
    int firstDb;     // the strip's top label (the frames start at 0 dB)
    int strip;       // general-bank member of the strip
    int frame;       // embedded number of the alternative-layout meter frame
};

inline constexpr std::array<MeterFloor, 6> MeterFloors {{
    { -60, 10, -10, Browser_Pic::Scale_Strip_60, Embedded_Pic::Alt_Meters_60 },
    { -50, 10, -10, Browser_Pic::Scale_Strip_50, Embedded_Pic::Alt_Meters_50 },
    { -40,  5,  -5, Browser_Pic::Scale_Strip_40, Embedded_Pic::Alt_Meters_40 },
    { -30,  5,  -5, Browser_Pic::Scale_Strip_30, Embedded_Pic::Alt_Meters_30 },
    { -20,  2,  -2, Browser_Pic::Scale_Strip_20, Embedded_Pic::Alt_Meters_20 },
    { -10,  1,  -1, Browser_Pic::Scale_Strip_10, Embedded_Pic::Alt_Meters_10 },
}};

/** The normal-layout backdrops: each serves the floors whose divisions it marks. */
struct Backdrop
{
    int embedded;
    int divisions;                 // tick marks from 0 dB to the floor
    std::array<int, 2> floorsDb;   // the floors it serves (the second may repeat the first)
};

inline constexpr std::array<Backdrop, 4> Backdrops {{
    { Embedded_Pic::Backdrop_60_30, 6, { -60, -30 } },
    { Embedded_Pic::Backdrop_50, 5, { -50, -50 } },
    { Embedded_Pic::Backdrop_40, 8, { -40, -40 } },
    { Embedded_Pic::Backdrop_20_10, 10, { -20, -10 } },
}};

/** The strip and meter frame for a meter floor in dB; any other floor shows the
    -30 dB ones. */
constexpr const MeterFloor& meterFloorFor (double floorDb)
{
    for (const auto& f : MeterFloors)
        if ((double) f.floorDb == floorDb)
            return f;
    return MeterFloors[3];
}

/** The normal layout's backdrop (embedded number) for a meter floor in dB; any
    other floor shows the one of -60 and -30 dB. */
constexpr int backdropFor (double floorDb)
{
    for (const auto& b : Backdrops)
        for (int f : b.floorsDb)
            if ((double) f == floorDb)
                return b.embedded;
    return Embedded_Pic::Backdrop_60_30;
}

/** The preset-load lock pictures of the lock panel, in lock order. */
struct LockPicture
{
    const char* name;
    int lit, dark;
};

inline constexpr std::array<LockPicture, 7> LockPictures {{
    { "Threshold", Browser_Pic::Lock_Threshold_Lit, Browser_Pic::Lock_Threshold_Dark },
    { "Input", Browser_Pic::Lock_Input_Lit, Browser_Pic::Lock_Input_Dark },
    { "Output", Browser_Pic::Lock_Output_Lit, Browser_Pic::Lock_Output_Dark },
    { "Master Mix", Browser_Pic::Lock_Master_Mix_Lit, Browser_Pic::Lock_Master_Mix_Dark },
    { "Analog Flavor", Browser_Pic::Lock_Analog_Flavor_Lit, Browser_Pic::Lock_Analog_Flavor_Dark },
    { "Sidechain Filter", Browser_Pic::Lock_SC_Filter_Lit, Browser_Pic::Lock_SC_Filter_Dark },
    { "Over Sampling", Browser_Pic::Lock_OverSampling_Lit, Browser_Pic::Lock_OverSampling_Dark },
}};

namespace Detail
{
constexpr Picture knob (int member, int w, int h, const char* role, int frames = 1, int sharesWith = -1)
{
    return { Bank::Knob, member, -1, w, h, frames, role, sharesWith };
}

constexpr Picture browser (int member, int w, int h, const char* role, int embedded = -1)
{
    return { Bank::Browser, member, embedded, w, h, 1, role };
}

constexpr Picture large (int embedded, int w, int h, const char* role)
{
    return { Bank::None, -1, embedded, w, h, 1, role };
}
} // namespace Detail

namespace Detail
{
using namespace Knob_Pic;
using namespace Browser_Pic;

// clang-format off
inline constexpr std::array<Picture, Knob_Pic::Count + Browser_Pic::Count + 20> table {{
    knob (Undo_Redo_Greyed, 128, 68, "undo/redo, both greyed"),
    knob (Undo_Redo_Undo, 128, 68, "undo/redo, undo active"),
    knob (Undo_Redo_Redo, 128, 68, "undo/redo, redo active"),
    knob (Undo_Redo_Both, 128, 68, "undo/redo, both active"),
    knob (Undo_Pressed, 128, 68, "undo pressed, redo greyed"),
    knob (Undo_Pressed_Redo, 128, 68, "undo pressed, redo active"),
    knob (Redo_Pressed, 128, 68, "redo pressed, undo greyed"),
    knob (Redo_Pressed_Undo, 128, 68, "redo pressed, undo active"),
    knob (Prev_Next, 128, 68, "previous/next preset"),
    knob (Prev_Pressed, 128, 68, "previous pressed"),
    knob (Next_Pressed, 128, 68, "next pressed"),
    knob (AB_A_Lit, 124, 68, "A/B, A lit"),
    knob (AB_A_Pressed_B_Lit, 124, 68, "A pressed, B lit"),
    knob (AB_A_Pressed, 124, 68, "A pressed, nothing lit"),
    knob (AB_B_Lit, 124, 68, "A/B, B lit"),
    knob (AB_B_Pressed_A_Lit, 124, 68, "B pressed, A lit"),
    knob (AB_B_Pressed, 124, 68, "B pressed, nothing lit"),
    knob (Copy_Save, 180, 68, "Copy/Save"),
    knob (Copy_Pressed, 180, 68, "Copy pressed"),
    knob (Save_Pressed, 180, 68, "Save pressed"),
    knob (Menu, 66, 68, "options menu"),
    knob (Menu_Pressed, 66, 68, "options menu pressed"),
    knob (Update_Bell, 52, 52, "update bell"),
    knob (Colour_Open, 82, 82, "graph-colour button"),
    knob (Colour_Open_Hover, 82, 82, "graph-colour button, hover"),
    knob (Layout_Wave, 82, 82, "layout switch (normal layout)"),
    knob (Layout_Wave_Pressed, 82, 82, "layout switch pressed"),
    knob (SC_Internal_On, 204, 80, "Internal, lit"),
    knob (SC_Internal_Off, 204, 80, "Internal, unlit"),
    knob (SC_Internal_Pressed, 204, 80, "Internal, pressed"),
    knob (SC_External_On, 204, 80, "External, lit"),
    knob (SC_External_Off, 204, 80, "External, unlit"),
    knob (SC_External_Pressed, 204, 80, "External, pressed"),
    knob (SC_Listen_On, 204, 80, "SC Listen, lit"),
    knob (SC_Listen_Off, 204, 80, "SC Listen, unlit"),
    knob (SC_Listen_Pressed, 204, 80, "SC Listen, pressed"),
    knob (Alt_SC_Internal_On, 204, 80, "Internal, lit (alt.)"),
    knob (Alt_SC_Internal_Off, 204, 80, "Internal, unlit (alt.)"),
    knob (Alt_SC_Internal_Pressed, 204, 80, "Internal, pressed (alt.)"),
    knob (Alt_SC_External_On, 204, 80, "External, lit (alt.)"),
    knob (Alt_SC_External_Off, 204, 80, "External, unlit (alt.)"),
    knob (Alt_SC_External_Pressed, 204, 80, "External, pressed (alt.)"),
    knob (Alt_SC_Listen_On, 204, 80, "SC Listen, lit (alt.)"),
    knob (Alt_SC_Listen_Off, 204, 80, "SC Listen, unlit (alt.)"),
    knob (Alt_SC_Listen_Pressed, 204, 80, "SC Listen, pressed (alt.)"),
    knob (Expand, 236, 80, "Expand (alt. layout switch)"),
    knob (Expand_Pressed, 236, 80, "Expand pressed"),
    knob (Auto_Attack_On, 96, 56, "Auto Attack, on"),
    knob (Auto_Attack_Pressed, 96, 56, "Auto Attack, pressed"),
    knob (Auto_Attack_Off, 96, 56, "Auto Attack, off"),
    knob (Auto_Release_On, 96, 56, "Auto Release, on"),
    knob (Auto_Release_Pressed, 96, 56, "Auto Release, pressed"),
    knob (Auto_Release_Off, 96, 56, "Auto Release, off"),
    knob (Auto_Attack_Glow, 140, 98, "Auto Attack glow"),
    knob (Auto_Release_Glow, 140, 98, "Auto Release glow"),
    knob (Bypass_Off, 210, 158, "Bypass off (power lit)"),
    knob (Bypass_Pressed, 210, 158, "Bypass pressed"),
    knob (Bypass_On, 210, 158, "Bypass on (power unlit)"),
    knob (AutoGain_On, 204, 40, "AutoGain, on"),
    knob (AutoGain_Off, 204, 40, "AutoGain, off"),
    knob (AutoGain_Pressed, 204, 40, "AutoGain, pressed"),
    knob (FeedBack_On, 204, 40, "FeedBack, on"),
    knob (FeedBack_Off, 204, 40, "FeedBack, off"),
    knob (FeedBack_Pressed, 204, 40, "FeedBack, pressed"),
    knob (MS_Mode_On, 204, 40, "MS Mode, on"),
    knob (MS_Mode_Off, 204, 40, "MS Mode, off"),
    knob (MS_Mode_Pressed, 204, 40, "MS Mode, pressed"),
    knob (Stereo_Link_On, 204, 40, "Stereo Link, on"),
    knob (Stereo_Link_Off, 204, 40, "Stereo Link, off"),
    knob (Stereo_Link_Pressed, 204, 40, "Stereo Link, pressed"),
    knob (OverSampling_On, 204, 40, "OverSampling, on"),
    knob (OverSampling_Off, 204, 40, "OverSampling, off"),
    knob (OverSampling_Pressed, 204, 40, "OverSampling, pressed"),
    knob (Toggle_Glow, 140, 98, "toggle-column glow"),
    knob (Threshold_Strip, 140, 17810, "Threshold knob", 137),
    knob (Ratio_Strip, 134, 17810, "Ratio knob", 137),
    knob (Attack_Strip, 130, 17810, "Attack knob", 137),
    knob (Release_Strip, 130, 17810, "Release knob", 137, Attack_Strip),
    knob (Attack_Grey, 130, 130, "Attack grey knob"),
    knob (Release_Grey, 130, 130, "Release grey knob", 1, Attack_Grey),
    knob (Punch_Strip, 130, 17810, "Punch knob", 137, Attack_Strip),
    knob (Groove_Strip, 130, 17810, "Groove knob", 137, Attack_Strip),
    knob (Imager_Strip, 130, 17810, "Imager knob", 137, Attack_Strip),
    knob (Output_Strip, 136, 17810, "Output knob", 137),
    knob (Preamp_Mix_Strip, 130, 11102, "Preamp Mix knob", 91),
    knob (Glue_Mix_Strip, 114, 11648, "Glue MIX knob", 91),
    knob (Master_Mix_Strip, 101, 8736, "Master Mix knob", 91),
    knob (Input_Strip, 124, 11284, "Input knob", 91),
    knob (SC_Filter_Strip, 124, 11284, "SC Filter knob", 91, Input_Strip),
    knob (Colour_Reset, 112, 40, "colour panel Reset"),
    knob (Colour_Backdrop, 409, 207, "colour panel backdrop"),
    knob (Spare_Plate_A, 288, 182, "spare plate (not drawn)"),
    knob (Spare_Plate_B, 230, 182, "spare plate (not drawn)"),
    knob (Spare_Plate_C, 252, 182, "spare plate (not drawn)"),
    knob (Label_Threshold, 184, 84, "value label, Threshold"),
    knob (Label_Ratio, 170, 84, "value label, Ratio"),
    knob (Label_Attack, 170, 84, "value label, Attack"),
    knob (Label_Release, 172, 84, "value label, Release"),
    knob (Label_Punch, 172, 84, "value label, Punch"),
    knob (Label_Groove, 170, 84, "value label, Groove"),
    knob (Label_Imager, 170, 84, "value label, Imager"),
    knob (Label_Output, 170, 84, "value label, Output"),
    knob (Label_Preamp_Mix, 128, 66, "value label, Preamp Mix"),
    knob (Label_Glue_Mix, 126, 66, "value label, Glue MIX"),
    knob (Label_Master_Mix, 170, 66, "value label, Master Mix"),
    knob (Label_Trim, 114, 38, "value label, Input/SC Filter"),
    knob (Label_Slider, 120, 38, "value label, sliders"),
    knob (LookAhead_Thumb, 46, 46, "LookAhead thumb"),
    knob (LookAhead_Track, 143, 8, "LookAhead track"),
    knob (Knee_Thumb, 46, 46, "Knee thumb"),
    knob (Knee_Track, 143, 8, "Knee track"),
    knob (Peak_RMS_Thumb, 46, 46, "Peak RMS thumb"),
    knob (Peak_RMS_Track, 143, 8, "Peak RMS track"),
    knob (Range_Thumb, 46, 46, "Range thumb"),
    knob (Range_Track, 143, 8, "Range track"),
    knob (Noise_Thumb, 46, 46, "Noise thumb"),
    knob (Noise_Track, 143, 8, "Noise track"),

    browser (Save_Dialog, 840, 266, "save dialog"),
    browser (Delete_Dialog, 840, 266, "delete dialog"),
    browser (Cancel_Button, 291, 91, "Cancel"),
    browser (Cancel_Button_Hover, 291, 91, "Cancel, hover"),
    browser (Save_Button, 291, 91, "Save"),
    browser (Save_Button_Hover, 291, 91, "Save, hover"),
    browser (Delete_Button, 291, 91, "Delete"),
    browser (Delete_Button_Hover, 291, 91, "Delete, hover"),
    browser (Tab_Factory, 366, 44, "tabs, FACTORY lit"),
    browser (Tab_User, 366, 44, "tabs, USER lit"),
    browser (Action_Bar_Dimmed, 572, 44, "action bar, Delete dimmed"),
    browser (Action_Bar, 572, 44, "action bar"),
    browser (Magnifier, 25, 25, "magnifier"),
    browser (Lock_Tab_Closed, 57, 66, "lock tab, closed"),
    browser (Lock_Tab_Open, 57, 66, "lock tab, open"),
    browser (Lock_Threshold_Lit, 137, 33, "lock Threshold, lit"),
    browser (Lock_Threshold_Dark, 137, 33, "lock Threshold, dark"),
    browser (Lock_Input_Lit, 82, 33, "lock Input, lit"),
    browser (Lock_Input_Dark, 82, 33, "lock Input, dark"),
    browser (Lock_Output_Lit, 102, 33, "lock Output, lit"),
    browser (Lock_Output_Dark, 102, 33, "lock Output, dark"),
    browser (Lock_Master_Mix_Lit, 146, 33, "lock Master Mix, lit"),
    browser (Lock_Master_Mix_Dark, 146, 33, "lock Master Mix, dark"),
    browser (Lock_Analog_Flavor_Lit, 177, 33, "lock Analog Flavor, lit"),
    browser (Lock_Analog_Flavor_Dark, 177, 33, "lock Analog Flavor, dark"),
    browser (Lock_SC_Filter_Lit, 199, 33, "lock Sidechain Filter, lit"),
    browser (Lock_SC_Filter_Dark, 199, 33, "lock Sidechain Filter, dark"),
    browser (Lock_OverSampling_Lit, 186, 33, "lock Over Sampling, lit"),
    browser (Lock_OverSampling_Dark, 186, 33, "lock Over Sampling, dark"),
    browser (Scale_Strip_10, 42, 530, "scale strip, floor -10", Embedded_Pic::Scale_Strip_10),
    browser (Scale_Strip_20, 42, 530, "scale strip, floor -20", Embedded_Pic::Scale_Strip_20),
    browser (Scale_Strip_30, 42, 530, "scale strip, floor -30", Embedded_Pic::Scale_Strip_30),
    browser (Scale_Strip_40, 42, 530, "scale strip, floor -40", Embedded_Pic::Scale_Strip_40),
    browser (Scale_Strip_50, 42, 530, "scale strip, floor -50", Embedded_Pic::Scale_Strip_50),
    browser (Scale_Strip_60, 42, 530, "scale strip, floor -60", Embedded_Pic::Scale_Strip_60),
    browser (Update_Auto, 192, 37, "update check, auto lit", Embedded_Pic::Update_Auto),
    browser (Update_Manual, 192, 37, "update check, manual lit", Embedded_Pic::Update_Manual),
    browser (Check_Now, 411, 37, "check now", Embedded_Pic::Check_Now),
    browser (Check_Now_Pressed, 411, 37, "check now, pressed", Embedded_Pic::Check_Now_Pressed),
    browser (Download, 411, 37, "download", Embedded_Pic::Download),
    browser (Download_Pressed, 411, 37, "download, pressed", Embedded_Pic::Download_Pressed),
    browser (Range_5dB, 419, 38, "display range, 5 dB lit", Embedded_Pic::Range_5dB),
    browser (Range_10dB, 419, 38, "display range, 10 dB lit", Embedded_Pic::Range_10dB),
    browser (Range_30dB, 419, 38, "display range, 30 dB lit", Embedded_Pic::Range_30dB),
    browser (Ring_Knob, 96, 96, "ring knob (rotated)", Embedded_Pic::Ring_Knob),
    browser (Click_Double, 330, 74, "double-click mode (quarter size)", Embedded_Pic::Click_Double),
    browser (Click_Single, 330, 74, "single-click mode (quarter size)", Embedded_Pic::Click_Single),
    browser (Anime_Off, 266, 74, "animations off (quarter size)", Embedded_Pic::Anime_Off),
    browser (Anime_On, 266, 74, "animations on (quarter size)", Embedded_Pic::Anime_On),
    browser (Reset_Icon, 58, 60, "options reset", Embedded_Pic::Reset_Icon),
    browser (Reset_Icon_Dark, 58, 60, "options reset, hover", Embedded_Pic::Reset_Icon_Dark),
    browser (Badge_Modern, 198, 198, "badge Modern"),
    browser (Badge_60s_FET, 198, 198, "badge 60s FET"),
    browser (Badge_Luxe_VCA, 198, 198, "badge Luxe VCA"),
    browser (Badge_Studio_Master, 198, 198, "badge Studio Master"),
    browser (Badge_OPTO, 198, 198, "badge OPTO"),
    browser (Badge_TUBE, 198, 198, "badge TUBE"),
    browser (Badge_Harmonic, 198, 198, "badge Harmonic"),
    browser (Badge_Analog, 198, 198, "badge Analog"),
    browser (Badge_Smoggy, 198, 198, "badge Smoggy"),
    browser (Badge_Class_A_Hot, 198, 198, "badge Class A Hot"),
    browser (Badge_Class_A_Cool, 198, 198, "badge Class A Cool"),
    browser (Badge_Retro_Tape, 198, 198, "badge Retro Tape"),
    browser (Badge_Bypass, 198, 198, "badge Bypass"),
    browser (Badge_N_Type, 198, 198, "badge N-Type"),
    browser (Badge_S_Type, 198, 198, "badge S-Type"),
    browser (Badge_USA_M_Console, 198, 198, "badge USA M Console"),
    browser (Badge_British_Green, 198, 198, "badge British Green"),
    browser (Badge_Analog_Plus, 198, 198, "badge Analog+"),
    browser (Badge_Rich_Buffer, 198, 198, "badge Rich Buffer"),
    browser (Badge_60s_Surf, 198, 198, "badge 60s Surf"),
    browser (Badge_Cheep_Console, 198, 198, "badge Cheep Console"),
    browser (Badge_Studio_Console, 198, 198, "badge Studio Console"),
    browser (Badge_Pop_Tune, 198, 198, "badge Pop Tune"),
    browser (Badge_Pumping, 198, 198, "badge Pumping"),
    browser (Badge_Deep_Bass, 198, 198, "badge Deep Bass"),
    browser (Vudu_Glow_Ring, 312, 286, "Vudu Mode glow ring"),
    browser (Drive_Glow_Ring, 328, 286, "Preamp Spice glow ring"),
    browser (Analog_Glow_Ring, 328, 286, "Analog Flavor glow ring"),
    browser (Glue_Glow_Ring, 328, 286, "Glue Magic glow ring"),
    browser (80, 234, 234, "tile Modern"),
    browser (81, 234, 234, "tile 60s FET"),
    browser (82, 234, 234, "tile Luxe VCA"),
    browser (83, 234, 234, "tile Studio Master"),
    browser (84, 234, 234, "tile OPTO"),
    browser (85, 234, 234, "tile TUBE"),
    browser (86, 236, 236, "tile Harmonic"),
    browser (87, 236, 236, "tile Analog"),
    browser (88, 236, 236, "tile Smoggy"),
    browser (89, 236, 236, "tile Retro Tape"),
    browser (90, 236, 236, "tile Class A Hot"),
    browser (91, 236, 236, "tile Class A Cool"),
    browser (92, 234, 234, "tile Bypass"),
    browser (93, 234, 234, "tile Rich Buffer"),
    browser (94, 234, 234, "tile N-Type"),
    browser (95, 234, 234, "tile S-Type"),
    browser (96, 234, 234, "tile USA M Console"),
    browser (97, 234, 234, "tile British Green"),
    browser (98, 234, 234, "tile Cheep Console"),
    browser (99, 234, 234, "tile 60s Surf"),
    browser (100, 234, 234, "tile Analog+"),
    browser (101, 236, 236, "tile Studio Console"),
    browser (102, 236, 236, "tile Pumping"),
    browser (103, 236, 236, "tile Pop Tune"),
    browser (104, 236, 236, "tile Deep Bass"),
    browser (105, 234, 234, "lit tile Modern"),
    browser (106, 234, 234, "lit tile 60s FET"),
    browser (107, 234, 234, "lit tile Luxe VCA"),
    browser (108, 234, 234, "lit tile Studio Master"),
    browser (109, 234, 234, "lit tile OPTO"),
    browser (110, 234, 234, "lit tile TUBE"),
    browser (111, 236, 236, "lit tile Harmonic"),
    browser (112, 236, 236, "lit tile Analog"),
    browser (113, 236, 236, "lit tile Smoggy"),
    browser (114, 236, 236, "lit tile Retro Tape"),
    browser (115, 236, 236, "lit tile Class A Hot"),
    browser (116, 236, 236, "lit tile Class A Cool"),
    browser (117, 234, 234, "lit tile Bypass"),
    browser (118, 234, 234, "lit tile Rich Buffer"),
    browser (119, 234, 234, "lit tile N-Type"),
    browser (120, 234, 234, "lit tile S-Type"),
    browser (121, 234, 234, "lit tile USA M Console"),
    browser (122, 234, 234, "lit tile British Green"),
    browser (123, 234, 234, "lit tile Cheep Console"),
    browser (124, 234, 234, "lit tile 60s Surf"),
    browser (125, 234, 234, "lit tile Analog+"),
    browser (126, 236, 236, "lit tile Studio Console"),
    browser (127, 236, 236, "lit tile Pumping"),
    browser (128, 236, 236, "lit tile Pop Tune"),
    browser (129, 236, 236, "lit tile Deep Bass"),
    browser (130, 117, 117, "small tile Modern"),
    browser (131, 117, 117, "small tile 60s FET"),
    browser (132, 117, 117, "small tile Luxe VCA"),
    browser (133, 117, 117, "small tile Studio Master"),
    browser (134, 117, 117, "small tile OPTO"),
    browser (135, 117, 117, "small tile TUBE"),
    browser (136, 116, 116, "small tile Harmonic"),
    browser (137, 116, 116, "small tile Analog"),
    browser (138, 116, 116, "small tile Smoggy"),
    browser (139, 116, 116, "small tile Retro Tape"),
    browser (140, 116, 116, "small tile Class A Hot"),
    browser (141, 116, 116, "small tile Class A Cool"),
    browser (142, 115, 115, "small tile Bypass"),
    browser (143, 115, 115, "small tile Rich Buffer"),
    browser (144, 115, 115, "small tile N-Type"),
    browser (145, 115, 115, "small tile S-Type"),
    browser (146, 115, 115, "small tile USA M Console"),
    browser (147, 115, 115, "small tile British Green"),
    browser (148, 115, 115, "small tile Cheep Console"),
    browser (149, 115, 115, "small tile 60s Surf"),
    browser (150, 115, 115, "small tile Analog+"),
    browser (151, 116, 116, "small tile Studio Console"),
    browser (152, 116, 116, "small tile Pumping"),
    browser (153, 116, 116, "small tile Pop Tune"),
    browser (154, 116, 116, "small tile Deep Bass"),

    large (Embedded_Pic::List_Tall, 712, 1008, "preset list background"),
    large (Embedded_Pic::List_Tall_Lock, 1018, 1008, "preset list background, lock column"),
    large (Embedded_Pic::List_Short, 707, 893, "preset list background (alt.)"),
    large (Embedded_Pic::List_Short_Lock, 1013, 893, "preset list background, lock column (alt.)"),
    large (Embedded_Pic::Options_Panel, 1740, 842, "options menu panel"),
    large (Embedded_Pic::Backdrop_40, 870, 590, "backdrop, floor -40 (base size)"),
    large (Embedded_Pic::Backdrop_50, 870, 590, "backdrop, floor -50 (base size)"),
    large (Embedded_Pic::Backdrop_20_10, 870, 590, "backdrop, floors -20 and -10 (base size)"),
    large (Embedded_Pic::Backdrop_60_30, 870, 590, "backdrop, floors -60 and -30 (base size)"),
    large (Embedded_Pic::Face_Mono, 1740, 1180, "face, mono"),
    large (Embedded_Pic::Face_Stereo, 1740, 1180, "face, stereo"),
    large (Embedded_Pic::Alt_Backdrop, 870, 445, "backdrop, alt. layout (base size)"),
    large (Embedded_Pic::Alt_Face_Mono, 1740, 890, "face, mono (alt.)"),
    large (Embedded_Pic::Alt_Face_Stereo, 1740, 890, "face, stereo (alt.)"),
    large (Embedded_Pic::Alt_Meters_10, 1740, 890, "meter frame, floor -10 (alt.)"),
    large (Embedded_Pic::Alt_Meters_20, 1740, 890, "meter frame, floor -20 (alt.)"),
    large (Embedded_Pic::Alt_Meters_30, 1740, 890, "meter frame, floor -30 (alt.)"),
    large (Embedded_Pic::Alt_Meters_40, 1740, 890, "meter frame, floor -40 (alt.)"),
    large (Embedded_Pic::Alt_Meters_50, 1740, 890, "meter frame, floor -50 (alt.)"),
    large (Embedded_Pic::Alt_Meters_60, 1740, 890, "meter frame, floor -60 (alt.)"),
}};
// clang-format on
} // namespace Detail

/** Every picture: the knob bank in member order, the general bank in member order,
    then the large pictures outside the banks. */
inline constexpr const auto& Pictures = Detail::table;

/** The row of a bank member, or nullptr. */
constexpr const Picture* findMember (Bank bank, int member)
{
    for (const auto& p : Pictures)
        if (p.bank == bank && p.member == member)
            return &p;
    return nullptr;
}

/** The row of an embedded picture number, or nullptr. */
constexpr const Picture* findEmbedded (int number)
{
    for (const auto& p : Pictures)
        if (p.embedded == number)
            return &p;
    return nullptr;
}

/** The name of the PNG file that holds a picture's data, without extension:
    "knob_074", "browser_051", "picture_106"; a member that shares another's data
    names that member's file. The embedded resource is named after the file
    ("knob_074_png"). */
inline std::string fileStem (const Picture& p)
{
    const char* prefix = p.bank == Bank::Knob ? "knob" : p.bank == Bank::Browser ? "browser" : "picture";
    const int number = p.bank == Bank::None ? p.embedded : p.sharesWith >= 0 ? p.sharesWith : p.member;
    char digits[16];
    std::snprintf (digits, sizeof (digits), "%03d", number);
    return std::string (prefix) + "_" + digits;
}

/** True for the pictures that own their data (every picture but the sharing members). */
constexpr bool ownsData (const Picture& p)
{
    return p.sharesWith < 0;
}

namespace Detail
{
constexpr bool tableInOrder()
{
    for (int k = 0; k < Knob_Pic::Count; ++k)
        if (Pictures[(size_t) k].bank != Bank::Knob || Pictures[(size_t) k].member != k)
            return false;

    for (int k = 0; k < Browser_Pic::Count; ++k)
        if (Pictures[(size_t) (Knob_Pic::Count + k)].bank != Bank::Browser
            || Pictures[(size_t) (Knob_Pic::Count + k)].member != k)
            return false;

    for (const auto& p : Pictures)
    {
        if (p.frames < 1 || p.height % p.frames != 0)
            return false;

        if (p.sharesWith >= 0)
        {
            // The owner is looked up without a pointer: under the undefined-
            // behaviour sanitizer's null checks a pointer compared here is no
            // constant expression.
            bool ownerFits = false;
            for (const auto& owner : Pictures)
            {
                if (owner.bank == p.bank && owner.member == p.sharesWith)
                {
                    ownerFits = owner.sharesWith < 0 && owner.width == p.width && owner.height == p.height
                             && owner.frames == p.frames;
                    break;
                }
            }
            if (! ownerFits)
                return false;
        }
    }

    return true;
}

static_assert (backdropFor (-60) == 105 && backdropFor (-30) == 105 && backdropFor (-50) == 103 && backdropFor (-40) == 102
               && backdropFor (-20) == 104 && backdropFor (-10) == 104 && backdropFor (-35) == 105,
               "backdrops by meter floor");
static_assert (meterFloorFor (-10).strip == Browser_Pic::Scale_Strip_10 && meterFloorFor (-10).frame == 111
               && meterFloorFor (-60).strip == Browser_Pic::Scale_Strip_60 && meterFloorFor (-60).frame == 116
               && meterFloorFor (-33).floorDb == -30,
               "strips and meter frames by meter floor");
static_assert (tableInOrder(), "bank members in member order, filmstrips of whole frames, shared data only between pictures of one size");
} // namespace Detail
} // namespace Artwork
