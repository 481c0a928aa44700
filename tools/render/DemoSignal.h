#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace VuduRender
{
inline constexpr double demoSampleRate = 48000.0;

/** Four seconds of stereo drum-like hits (kick, snare, hats) over a bass line at
    48 kHz, peaking at about -3 dBFS: the signal rendered when no input file is
    given. Generated, and the same on every run. */
juce::AudioBuffer<float> makeDemoSignal();
} // namespace VuduRender
