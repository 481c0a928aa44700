/*
 * Convolves one or two channels in place with one of several responses and crossfades when the
 * choice changes. prepare turns every response into partition spectra: a head of short partitions
 * and, where the estimate favours it, a tail of long ones. Selecting a slot then only points voice
 * 0 at other spectra, while voice 1 carries the outgoing response during a fade. prepare has to
 * come first, then a selection; until then process leaves the audio as it is.
 */
#include "engine/FlavorConvolution.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double fadeSeconds = 0.05;
constexpr int smallestPartition = 16;
constexpr int largestPartition = 16384;

// Rounds up between powers; 1024 gives 10.
int log2Of (int powerOfTwo) noexcept
{
    int order = 0;
    while ((1 << order) < powerOfTwo)
        ++order;
    return order;
}

/** Samples up to the last non-zero one, over every channel. */
int audibleLength (const juce::AudioBuffer<float>& response)
{
    int length = 0;
    for (int c = 0; c < response.getNumChannels(); ++c)
    {
        const auto* x = response.getReadPointer (c);
        // Searching only above the length found so far means a later channel can lengthen the
        // result but never shorten it.
        for (int n = response.getNumSamples(); n > length; --n)
            if (x[n - 1] != 0.0f)
            {
                length = n;
                break;
            }
    }
    return length;
}

/** Estimated work per sample of a stage of partitions of size p covering
    length samples (of which the first skip partitions are zero), run in calls
    of callLength samples. A real transform of n points counts 5 n log2 n, a
    complex multiply-add 8 per bin. */
double stageCost (int p, int length, int skip, int callLength)
{
    const auto transform = 5.0 * (2.0 * p) * std::log2 (2.0 * p);
    const auto perBin = 8.0 * (p + 1);
    const auto partitions = (length + p - 1) / p;

    // The head transforms on every call, even for part of a partition, so with p = 512 and calls
    // of 480 that cost is spread over 480 samples. The products of the later partitions count once
    // per p samples.
    if (skip == 0)
        return (2.0 * transform + perBin) / std::min (callLength, p) + (partitions - 1) * perBin / p;

    return (2.0 * transform + (partitions - skip) * perBin) / p;
}
} // namespace

void FlavorConvolution::prepare (const ResponseSet& responses, double sampleRate, int maximumBlockSize, int numChannels)
{
    preparedChannels = juce::jlimit (1, 2, numChannels);
    maximumBlock = juce::jmax (1, maximumBlockSize);

    int longest = 0;
    for (const auto& r : responses)
        longest = juce::jmax (longest, audibleLength (r));

    // Partitions of the block size; and, where it costs less, a tail of longer ones.
    headSize = juce::jlimit (smallestPartition, largestPartition, juce::nextPowerOfTwo (maximumBlock));
    tailSize = 0;
    auto best = stageCost (headSize, juce::jmax (1, longest), 0, maximumBlock);

    // With headSize 512 this tries 2048, 4096, 8192 and 16384, as long as the tail would begin
    // inside the longest response. The strict comparison below keeps the smaller size on a tie,
    // and no tail at all without a gain.
    for (auto t = 4 * headSize; t <= largestPartition && t < longest; t *= 2)
    {
        const auto cost = stageCost (headSize, t, 0, maximumBlock) + stageCost (t, longest, 1, maximumBlock);
        if (cost < best)
        {
            best = cost;
            tailSize = t;
        }
    }

    // Transforms are twice the partition size, so that the convolution of two partitions fits
    // without wrapping round.
    RealFft headFft (log2Of (2 * headSize));
    std::unique_ptr<RealFft> tailFft;
    if (tailSize > 0)
        tailFft = std::make_unique<RealFft> (log2Of (2 * tailSize));

    // The largest counts over all slots size the channel states, which every slot shares.
    int headPartitions = 1, tailPartitions = 1;

    for (size_t s = 0; s < responses.size(); ++s)
    {
        const auto& response = responses[s];
        auto& slot = spectra[s];
        slot.numChannels = juce::jlimit (0, 2, response.getNumChannels());
        slot.length = response.getNumSamples();

        for (int c = 0; c < slot.numChannels; ++c)
        {
            const auto* data = response.getReadPointer (c);
            const auto headEnd = tailSize > 0 ? juce::jmin (tailSize, slot.length) : slot.length;
            slot.head[(size_t) c].build (headFft, data, 0, headEnd, headSize);
            headPartitions = juce::jmax (headPartitions, slot.head[(size_t) c].Num_Partitions);

            if (tailSize > 0)
            {
                slot.tail[(size_t) c].build (*tailFft, data, tailSize, slot.length, tailSize);
                tailPartitions = juce::jmax (tailPartitions, slot.tail[(size_t) c].Num_Partitions);
            }
            else
            {
                // Drops spectra left by an earlier prepare that did use a tail.
                slot.tail[(size_t) c] = {};
            }
        }
    }

    for (int c = 0; c < preparedChannels; ++c)
    {
        channelState[(size_t) c].head.prepare (headSize, headPartitions);
        if (tailSize > 0)
            channelState[(size_t) c].tail.prepare (tailSize, tailPartitions);
    }

    for (auto& voice : voiceOut)
        for (auto& channel : voice)
            channel.assign ((size_t) maximumBlock, 0.0f);

    // As the framework's convolution ramps its crossfade.
    fadeSteps = (int) std::floor (fadeSeconds * sampleRate);
    // -1 means nothing is chosen, so a slot must be selected again after each prepare; that first
    // selection doesn't fade.
    currentSlot = previousSlot = pendingSlot = -1;
    fading = false;
    fadePosition = 0;
}

void FlavorConvolution::reset() noexcept
{
    for (int c = 0; c < preparedChannels; ++c)
    {
        channelState[(size_t) c].head.reset();
        if (tailSize > 0)
            channelState[(size_t) c].tail.reset();
    }

    fading = false;
    previousSlot = -1;

    // A slot still waiting for the interrupted fade to end takes over at once.
    if (pendingSlot >= 0 && pendingSlot != currentSlot)
        selectWithoutFade (pendingSlot);
}

void FlavorConvolution::setVoices (int voice, int slot) noexcept
{
    const auto& s = spectra[(size_t) slot];

    for (int c = 0; c < preparedChannels; ++c)
    {
        // A mono response serves both channels: for c = 1 and one response channel, min (1, 0)
        // gives 0. With no channels the index is still valid, but the voice gets a null pointer.
        const auto rc = (size_t) juce::jlimit (0, 1, juce::jmin (c, s.numChannels - 1));
        auto& state = channelState[(size_t) c];
        state.head.setVoice (voice, s.numChannels > 0 ? &s.head[rc] : nullptr);
        if (tailSize > 0)
            state.tail.setVoice (voice, s.numChannels > 0 ? &s.tail[rc] : nullptr);
    }
}

void FlavorConvolution::selectWithoutFade (int slot) noexcept
{
    slot = juce::jlimit (0, numSlots - 1, slot);

    if (preparedChannels == 0)
        return;

    setVoices (0, slot);
    currentSlot = pendingSlot = slot;
    previousSlot = -1;
    fading = false;
}

void FlavorConvolution::select (int slot) noexcept
{
    slot = juce::jlimit (0, numSlots - 1, slot);

    // During a fade only the latest request is kept: if 3 and then 6 arrive, only 6 follows.
    // Asking for the slot being faded in cancels the wait.
    if (currentSlot < 0)
        selectWithoutFade (slot);
    else if (fading)
        pendingSlot = slot;
    else if (slot != currentSlot)
        startFade (slot);
}

void FlavorConvolution::startFade (int slot) noexcept
{
    // Also keeps processPiece from dividing by zero steps.
    if (fadeSteps <= 0)
    {
        selectWithoutFade (slot);
        return;
    }

    // Must come before setVoices, which replaces voice 0; the copy lets the old response go on
    // sounding as voice 1.
    for (int c = 0; c < preparedChannels; ++c)
    {
        channelState[(size_t) c].head.copyVoiceZeroToOne();
        if (tailSize > 0)
            channelState[(size_t) c].tail.copyVoiceZeroToOne();
    }

    setVoices (0, slot);
    previousSlot = currentSlot;
    currentSlot = pendingSlot = slot;
    fading = true;
    fadePosition = 0;
}

int FlavorConvolution::getCurrentIRSize() const noexcept
{
    return currentSlot >= 0 ? spectra[(size_t) currentSlot].length : 0;
}

void FlavorConvolution::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (currentSlot < 0)
        return;

    float* piece[2] {};
    const auto n = juce::jmin (numChannels, preparedChannels, 2);

    // The voice buffers hold maximumBlock samples, so a longer call is split: 1200 samples with a
    // maximum of 512 run as 512, 512 and 176.
    for (int start = 0; start < numSamples; start += maximumBlock)
    {
        for (int c = 0; c < n; ++c)
            piece[c] = channels[c] + start;

        processPiece (piece, n, juce::jmin (maximumBlock, numSamples - start));
    }
}

void FlavorConvolution::processPiece (float* const* channels, int numChannels, int numSamples) noexcept
{
    const auto numVoices = fading ? 2 : 1;

    for (int c = 0; c < numChannels; ++c)
    {
        float* outputs[PartitionedConvolution::maxVoices] {};
        for (int v = 0; v < numVoices; ++v)
        {
            outputs[v] = voiceOut[(size_t) v][(size_t) c].data();
            // Head and tail sum into the same buffers, so these start at zero.
            std::fill (outputs[v], outputs[v] + numSamples, 0.0f);
        }

        auto& state = channelState[(size_t) c];
        state.head.process (channels[c], outputs, numVoices, numSamples);
        if (tailSize > 0)
            state.tail.process (channels[c], outputs, numVoices, numSamples);

        // Written only now, because until here the channel was the input of both stages.
        auto* y = channels[c];
        const auto* current = outputs[0];

        if (! fading)
        {
            std::copy (current, current + numSamples, y);
            continue;
        }

        // The previous response's share falls from 1 to 0 in fadeSteps steps.
        const auto* previous = outputs[1];
        const auto step = 1.0f / (float) fadeSteps;

        for (int i = 0; i < numSamples; ++i)
        {
            // At 48000 Hz fadeSteps is 2400: the first sample has a share of 1 - 1/2400, the
            // 1200th 0.5 and the 2400th exactly 0. The rest of the piece stays at 0.
            const auto done = fadePosition + i + 1;
            const auto share = done >= fadeSteps ? 0.0f : 1.0f - (float) done * step;
            y[i] = current[i] * (1.0f - share) + previous[i] * share;
        }
    }

    if (fading)
    {
        // Advances once, after the channel loop, so that all channels fade with the same shares.
        fadePosition += numSamples;

        if (fadePosition >= fadeSteps)
        {
            fading = false;
            previousSlot = -1;

            // Starts the waiting slot's fade from the next piece on, with the position back at 0.
            if (pendingSlot != currentSlot)
                startFade (pendingSlot);
        }
    }
}
