#pragma once

#include "core/ParamText.h"

/** Parameter IDs in host order; each ID equals the parameter's name. */
namespace ParamID
{
inline constexpr const char* All[] = {
    "Vudu Mode", "Preamp Spice", "Preamp Mix", "Analog Flavor", "Glue Magic", "Glue MIX", "Input", "Threshold",
    "Ratio", "Attack", "Auto Attack", "Release", "Auto Release", "Punch", "Groove", "Imager", "Output",
    "LookAhead Time", "Knee", "Peak RMS", "Range", "Noise", "EXT SideChain", "SC Filter", "SC Listen", "AutoGain",
    "FeedBack", "MS Mode", "Stereo Link", "OverSampling", "Master Mix", "Bypass"
};
inline constexpr int Count = 32;
inline constexpr const char* Reduction = "reduction";
} // namespace ParamID

/** Ranges, defaults, choices and value texts of the 32 parameters. Needs only
    juce_core, so that build-time tools (the factory preset generator) read the
    same numbers as the parameter layout. */
namespace ParameterSpecs
{
struct FloatSpec
{
    const char* id;
    float start, end, interval, skew, defaultValue;
    const Text::FloatKind* text;
};

struct BoolSpec
{
    const char* id;
    bool defaultValue;
    const Text::BoolKind* text;
};

struct ChoiceSpec
{
    const char* id;
    juce::StringArray choices;
};

// Single-precision range numbers: 0.1f, 0.01f, 0.52f, 0.43f and 0.38f are the
// floats nearest to the decimal values, as a host stores them.
inline const FloatSpec floatSpecs[] = {
    // id                start   end     step   skew   default
    { "Preamp Mix",      0.0f,   100.0f, 0.1f,  1.0f,  0.0f,   &Text::Percent2_w_Off },
    { "Glue MIX",        0.0f,   100.0f, 0.1f,  1.0f,  0.0f,   &Text::Percent2_w_Off },
    { "Input",           -30.0f, 30.0f,  0.1f,  1.0f,  0.0f,   &dB_Text },
    { "Threshold",       -60.0f, 2.0f,   0.01f, 1.0f,  0.0f,   &dB_Text },
    { "Ratio",           1.0f,   20.0f,  0.01f, 0.52f, 4.0f,   &Ratio_Text },
    { "Attack",          0.1f,   250.0f, 0.01f, 0.43f, 10.0f,  &Time_Text },
    { "Release",         1.0f,   500.0f, 0.01f, 0.38f, 30.0f,  &Time_Text },
    { "Punch",           0.0f,   100.0f, 0.1f,  1.0f,  0.0f,   &Text::Percent2_w_Off },
    { "Groove",          0.0f,   100.0f, 0.1f,  1.0f,  0.0f,   &Text::Percent2_w_Off },
    { "Imager",          0.0f,   100.0f, 0.1f,  1.0f,  0.0f,   &Text::Percent2_w_Off },
    { "Output",          -30.0f, 30.0f,  0.1f,  1.0f,  0.0f,   &dB_Text },
    { "LookAhead Time",  0.0f,   20.0f,  1.0f,  1.0f,  0.0f,   &LookAhead_Text },
    { "Knee",            0.0f,   100.0f, 0.1f,  1.0f,  25.0f,  &Text::Knee },
    { "Peak RMS",        0.0f,   100.0f, 0.1f,  1.0f,  0.0f,   &Text::Peak_RMS },
    { "Range",           -60.0f, -1.0f,  0.1f,  1.0f,  -60.0f, &dB_Text },
    { "Noise",           0.0f,   100.0f, 0.01f, 1.0f,  0.0f,   &Text::Percent2_w_Off },
    { "SC Filter",       19.0f,  800.0f, 1.0f,  1.0f,  19.0f,  &Text::SideChain },
    { "Master Mix",      0.0f,   100.0f, 0.1f,  1.0f,  100.0f, &Text::WetDry },
};

inline const BoolSpec boolSpecs[] = {
    { "Auto Attack",   false, &ManualAuto_Text },
    { "Auto Release",  false, &ManualAuto_Text },
    { "EXT SideChain", false, &Text::OnOff1 },
    { "SC Listen",     false, &Text::OnOff1 },
    { "AutoGain",      false, &ManualAuto_Text },
    { "FeedBack",      false, &FeedBack_Text },
    { "MS Mode",       false, &MSMode_Text },
    { "Stereo Link",   true,  &Link_Text },
    { "OverSampling",  false, &Text::OnOff1 },
    { "Bypass",        false, &Text::OnOff1 },
};

inline const ChoiceSpec choiceSpecs[] = {
    { "Vudu Mode", { "Modern", "60s FET", "Luxe VCA", "Studio Master", "OPTO", "TUBE" } },
    { "Preamp Spice", { "Harmonic", "Analog", "Smoggy", "Retro Tape", "Class A Hot", "Class A Cool" } },
    // "British Green " keeps its trailing blank: stored states and presets match it.
    { "Analog Flavor", { "Bypass", "Rich Buffer", "N-Type", "S-Type", "USA M Console", "British Green ",
                         "Cheep Console", "60s Surf", "Analog+" } },
    { "Glue Magic", { "Studio Console", "Pumping", "Pop Tune", "Deep Bass" } },
};

/** The row of a table whose ID is id, or null. */
template <typename Spec, size_t N>
const Spec* find (const Spec (&specs)[N], const juce::String& id)
{
    for (auto& s : specs)
        if (id == s.id)
            return &s;
    return nullptr;
}
} // namespace ParameterSpecs
