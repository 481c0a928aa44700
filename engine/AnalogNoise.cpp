/*
 * Turns an embedded WAV loop into a reference-counted recording and mixes it into output blocks.
 * loadLoop makes the new recording current and also lists it in Buffers, so a replaced one lives
 * on until releaseUnusedBuffers finds the list its sole holder. The play position is stored in the
 * recording, so it carries over from block to block and a fresh load does not inherit it.
 */
#include "engine/AnalogNoise.h"
#include "engine/VectorOps.h"

namespace
{
constexpr double longestLoopSeconds = 15.0;
}

bool AnalogNoise::loadLoop (const EmbeddedFile& file)
{
    if (! file.isValid())
        return false;

    std::unique_ptr<juce::AudioFormatReader> reader (
        Wav_Format.createReaderFor (new juce::MemoryInputStream (file.data, file.numBytes, false), true));

    // The rate is tested before it divides the length. At 48000 Hz, 720000 samples make exactly 15
    // s and are refused.
    if (reader == nullptr || reader->sampleRate <= 0.0 || reader->lengthInSamples <= 0
        || (double) reader->lengthInSamples / reader->sampleRate >= longestLoopSeconds)
        return false;

    ReferenceCountedBuffer::Ptr recording (new ReferenceCountedBuffer ({}, (int) reader->numChannels, (int) reader->lengthInSamples));
    reader->read (&recording->Samples, 0, recording->Samples.getNumSamples(), 0, true, true);

    Current_Buffer = recording;
    Buffers.add (recording);
    releaseUnusedBuffers();
    return true;
}

void AnalogNoise::releaseUnusedBuffers()
{
    // A recording held by nothing but this list is no longer current and no block
    // is playing it: freeing it here keeps the list (and memory) bounded, and keeps
    // the freeing off the audio thread.
    for (int i = Buffers.size() - 1; i >= 0; --i)
    {
        // Going from the end, a removal shifts only entries already visited.
        auto* recording = Buffers.getObjectPointerUnchecked (i);

        if (recording != Current_Buffer.get() && recording->getReferenceCount() == 1)
            Buffers.remove (i);
    }
}

void AnalogNoise::play (juce::AudioBuffer<float>& block, float gain) noexcept
{
    // A local reference for the whole step: the recording cannot go away meanwhile.
    const auto recording = Current_Buffer;

    if (recording == nullptr)
        return;

    const auto& samples = recording->Samples;
    const auto length = samples.getNumSamples();
    const auto loopChannels = samples.getNumChannels();
    const auto channels = juce::jmin (Num_Channels, block.getNumChannels());
    // Read before getWritePointer, which resets the cleared flag; a silent block can then be
    // overwritten instead of added to.
    const auto targetIsSilent = block.hasBeenCleared();

    if (length <= 0 || loopChannels <= 0)
        return;

    auto position = recording->Play_Position;
    auto offset = 0;

    for (auto remaining = block.getNumSamples(); remaining > 0;)
    {
        // With length 1000, position 900 and a block of 256, the chunks are 100 and 156, leaving
        // position at 156.
        const auto chunk = juce::jmin (length - position, remaining);

        for (int channel = 0; channel < channels; ++channel)
        {
            const auto* source = samples.getReadPointer (channel % loopChannels, position);
            auto* dest = block.getWritePointer (channel, offset);

            if (targetIsSilent)
                VectorOps::scale (dest, source, gain, chunk);
            else
                VectorOps::scaleAndAdd (dest, source, gain, chunk);
        }

        offset += chunk;
        position += chunk;
        remaining -= chunk;

        // Wrapping at once keeps position below length, so the next chunk is never empty and the
        // loop ends.
        if (position == length)
            position = 0;
    }

    recording->Play_Position = position;
}
