#pragma once

#include "engine/EmbeddedAudio.h"
#include "engine/ReferenceCountedBuffer.h"

#include <juce_audio_formats/juce_audio_formats.h>

/** The noise bed: a looping recording of analog hiss that the output path adds at
    the "Noise" level.

    Preparation loads the loop of the host rate (loadLoop); the audio thread plays
    it (play), continuing across blocks and wrapping without a gap. A mono loop
    feeds every channel with the same noise. */
class AnalogNoise
{
public:
    AnalogNoise() = default;

    /** Decodes one embedded WAV loop, makes it the current recording (playing from
        its start) and releases the recordings that no block holds any more.
        Preparing thread only. Returns false, keeping the current recording, when the
        file does not open or lasts 15 s or more. */
    bool loadLoop (const EmbeddedFile& file);

    /** Adds the current recording, times gain, into the first Num_Channels channels
        of the block, continuing from its play position. Audio thread; allocates
        nothing. The position advances whatever the gain. */
    void play (juce::AudioBuffer<float>& block, float gain) noexcept;

    /** Every recording that may still be in use, oldest first; the current one last. */
    juce::ReferenceCountedArray<ReferenceCountedBuffer> Buffers;
    ReferenceCountedBuffer::Ptr Current_Buffer;
    /** How many channels of the output receive noise (the main bus's channel count). */
    int Num_Channels = 1;
    juce::WavAudioFormat Wav_Format;

private:
    void releaseUnusedBuffers();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnalogNoise)
};
