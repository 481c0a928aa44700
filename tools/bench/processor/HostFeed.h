#pragma once

#include "tools/bench/processor/BenchSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace VuduBench
{
/** Feeds a processor the looped program material in host-sized float blocks,
    in place, the way a host does, and times it on the calling thread. */
class HostFeed
{
public:
    /** A buffer of numChannels channels, of which the first numFedChannels get
        the signal (channels past the signal's two take its left and right in
        turn, as a side chain fed the same material). */
    HostFeed (HostSetup setup, const juce::AudioBuffer<float>& signal, int numChannels, int numFedChannels);

    /** Processes at least the given length of audio; gives the CPU seconds this
        thread spent doing it, and the audio seconds processed. */
    double run (juce::AudioProcessor& processor, double seconds, double& audioSeconds);

    const HostSetup setup;

private:
    const juce::AudioBuffer<float>& signal;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    int numFedChannels;
    int position = 0;
};
} // namespace VuduBench
