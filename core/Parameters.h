#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The 32 automatable parameters in host order, each with its range and value texts. */
juce::AudioProcessorValueTreeState::ParameterLayout getParameterLayout();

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
