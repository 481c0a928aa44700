#pragma once

#include "engine/FlavorRateTable.h"
#include "engine/PartitionedConvolution.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

/** The flavour stage's convolution: one or two channels convolved, without
    latency, with one of a set of responses whose spectra are all computed in
    preparation, so a change of response costs no work on another thread and
    allocates nothing.

    Long responses with small blocks run in two stages: the head of the
    response in partitions of the block size, the rest in longer partitions
    that cost one transform per long block (the layout is chosen in preparation
    from an estimate of the work per sample). A change of response crossfades
    linearly over 50 ms from the old response's output to the new one's, both
    computed over the same input history; a change asked for during a fade
    starts when that fade ends.

    prepare allocates; everything else runs on the audio thread and neither
    allocates nor locks. */
class FlavorConvolution
{
public:
    static constexpr int numSlots = FlavorRateTable::numSlots;
    using ResponseSet = std::array<juce::AudioBuffer<float>, numSlots>;

    /** Computes the spectra of the responses (each one or two channels, at the
        processing rate; the channel c response serves channel c, a mono one
        every channel) for blocks of up to maximumBlockSize samples and
        numChannels (1 or 2) channels. Selects nothing and clears the history. */
    void prepare (const ResponseSet& responses, double sampleRate, int maximumBlockSize, int numChannels);

    /** Silence in the history; a fade in progress ends at its target. */
    void reset() noexcept;

    /** Makes slot (0 .. numSlots - 1) the response heard, crossfading from the
        one heard so far (after a fade that is still running). */
    void select (int slot) noexcept;

    /** Makes slot the response heard from the next sample on, without a fade. */
    void selectWithoutFade (int slot) noexcept;

    /** Convolves the first numChannels channels in place (at most the prepared
        count); passes them unchanged while nothing is selected. */
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

    bool isReady() const noexcept { return currentSlot >= 0; }
    /** The length of the response heard (or faded to), 0 while nothing is selected. */
    int getCurrentIRSize() const noexcept;
    int getHeadPartitionSize() const noexcept { return headSize; }
    /** 0 when the whole response runs in the head's partitions. */
    int getTailPartitionSize() const noexcept { return tailSize; }

private:
    void processPiece (float* const* channels, int numChannels, int numSamples) noexcept;
    void startFade (int slot) noexcept;
    void setVoices (int voice, int slot) noexcept;

    struct Channel
    {
        PartitionedConvolution head, tail;
    };

    struct Spectra
    {
        std::array<PartitionSpectra, 2> head, tail; // by response channel
        int numChannels = 0;
        int length = 0;
    };

    std::array<Spectra, numSlots> spectra;
    std::array<Channel, 2> channelState;
    std::array<std::array<std::vector<float>, 2>, PartitionedConvolution::maxVoices> voiceOut; // [voice][channel]
    int preparedChannels = 0, maximumBlock = 0, headSize = 0, tailSize = 0;
    int currentSlot = -1, previousSlot = -1, pendingSlot = -1;
    int fadeSteps = 0, fadePosition = 0;
    bool fading = false;
};
