#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** One decoded noise recording with its play position. Shared between the noise
    source's list and the block that is playing it, so a recording that preparation
    replaces stays alive until the last holder lets go. */
class ReferenceCountedBuffer : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ReferenceCountedBuffer>;

    ReferenceCountedBuffer (const juce::String& name, int numChannels, int numSamples)
        : Buffer_Name (name), Samples (numChannels, numSamples)
    {
    }

    ~ReferenceCountedBuffer() override = default;

    /** Index of the next sample to play, 0 .. length - 1. */
    int Play_Position = 0;
    juce::String Buffer_Name;
    juce::AudioBuffer<float> Samples;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReferenceCountedBuffer)
};
