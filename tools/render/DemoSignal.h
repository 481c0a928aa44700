#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace VuduRender
{
inline constexpr double demoSampleRate = 48000.0;

/** Four seconds of stereo drum-like hits (kick, snare, hats) over a bass line,
    peaking at about -3 dBFS: at 48 kHz, the signal rendered when no input file
    is given; the benchmark plays it at its own rates. Generated, and the same on
    every run. */
juce::AudioBuffer<float> makeDemoSignal (double rate = demoSampleRate);
} // namespace VuduRender
