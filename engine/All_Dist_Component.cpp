/*
 * Drives a block into one of several saturation curves in place and blends the result with the
 * undriven input. Settings come from a preset looked up by number and a mix fraction; processStage
 * then trims the block, runs the blend and trims it again. Model numbers below 0 go through
 * objects that keep a state and need a saved dry copy, while 0 and above take a single pass
 * without one. Both routes share the previous drive, wet and dry gains, from which the next block
 * ramps, so each route must leave them at its final values.
 */
#include "engine/All_Dist_Component.h"
#include "engine/PreampSpice.h"
#include "engine/VectorOps.h"

#include <type_traits>

template <typename SampleType>
All_Dist_Component<SampleType>::All_Dist_Component()
    : Shapers { std::make_unique<Distortion<SampleType>>(), std::make_unique<Distortion<SampleType>>() },
      Harmonic_State (std::make_unique<Saturation::Harmonic_State>()),
      Class_A_Hot_State (std::make_unique<Saturation::Class_A_Hot_State>()),
      Tape_State (std::make_unique<Saturation::Tape_State>()),
      Smog_State (std::make_unique<Saturation::Smog_State>())
{
}

template <typename SampleType>
void All_Dist_Component<SampleType>::prepareToPlay (double sampleRate, int maximumBlockSize, int numChannels)
{
    jassert (sampleRate > 0.0);

    Num_Channels = numChannels;
    Dry_Copy.setSize (juce::jmax (0, numChannels), juce::jmax (0, maximumBlockSize), false, false, true);

    // All three are prepared whatever Model is, so a later switch finds them ready for this rate.
    Class_A_Hot_State->prepare (sampleRate);
    Tape_State->prepare (sampleRate);
    Smog_State->prepare (sampleRate);
}

namespace
{
/** A gain that moves linearly across a block when it changed, as
    VectorOps::scaleRamped applies it: sample i of N gets from + i (to - from) / N. */
struct BlockRamp
{
    BlockRamp (double fromGain, double toGain, int numSamples) noexcept
        : from (fromGain), to (toGain), step ((toGain - fromGain) / numSamples), steady (fromGain == toGain)
    {
    }

    // From 0.5 to 1.0 over 4 samples gives 0.5, 0.625, 0.75 and 0.875; the target itself is the
    // first value of the next block, which starts from it.
    double at (int i) const noexcept { return steady ? to : from + i * step; }

    double from, to, step;
    bool steady;
};
} // namespace

template <typename SampleType>
void All_Dist_Component<SampleType>::processAudio (juce::AudioBuffer<SampleType>& block, const bool&)
{
    if (Model >= 0)
    {
        processMemoryless (block);
        return;
    }

    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    // Grows only for a block larger than the prepared one.
    Dry_Copy.setSize (numChannels, numSamples, false, false, true);

    // The copy must come before the drive, which overwrites the block.
    for (int c = 0; c < numChannels; ++c)
        Dry_Copy.copyFrom (c, 0, block, c, 0, numSamples);

    VectorOps::scaleRamped (block, numChannels, Prev_Drive, Drive);
    Prev_Drive = Drive;

    saturate (block);

    const auto wet = wetGain();
    VectorOps::scaleRamped (block, numChannels, Prev_Wet_Gain, wet);
    Prev_Wet_Gain = wet;

    const auto dry = dryGain();
    // The dry gain is one minus the stored value: Dry_Weight 1 and Mix 0.25 leave the dry copy at
    // 0.75. The ramp ends are inverted in the same way.
    VectorOps::scaleRamped (Dry_Copy, numChannels, 1.0 - Prev_Dry_Gain, 1.0 - dry);
    Prev_Dry_Gain = dry;

    for (int c = 0; c < juce::jmin (Num_Channels, numChannels); ++c)
        VectorOps::scaleAndAdd (block.getWritePointer (c), Dry_Copy.getReadPointer (c), (SampleType) 1, numSamples);
}

template <typename SampleType>
void All_Dist_Component<SampleType>::processMemoryless (juce::AudioBuffer<SampleType>& block) noexcept
{
    static_assert (std::is_same_v<SampleType, double>, "the preamp works in double precision");

    // The same steps as for the models with a state, in the same order for
    // each sample (drive, curve, output gain, wet gain, then the dry blend),
    // so the same values; but one pass over the block, a stretch at a time.
    // Mono uses the first shaper only; any other layout shapes the first two
    // channels. Model 0 has no curve: the block is only driven and blended.
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();
    const auto shaped = Model > 0 ? juce::jmin (Num_Channels == 1 ? 1 : 2, numChannels) : 0;
    const auto blended = juce::jmin (Num_Channels, numChannels);
    // Out_Gain is applied on this route only; models below 0 ignore it.
    const auto outGain = Model > 0 && Out_Gain_On ? Out_Gain : 1.0;
    const BlockRamp drive (Prev_Drive, Drive, numSamples), wet (Prev_Wet_Gain, wetGain(), numSamples),
        dry (1.0 - Prev_Dry_Gain, 1.0 - dryGain(), numSamples);
    constexpr int stretch = 64;

    for (int start = 0; start < numSamples; start += stretch)
    {
        // A block of 150 samples runs as 64, 64 and 22.
        const auto n = juce::jmin (stretch, numSamples - start);

        for (int c = 0; c < numChannels; ++c)
        {
            auto* x = block.getWritePointer (c) + start;
            double y[stretch];

            // The driven signal goes to y so that x still holds the dry input for the blend.
            // Indexing the ramp by start + i carries it on across stretches instead of restarting
            // it.
            for (int i = 0; i < n; ++i)
                y[i] = x[i] * drive.at (start + i);

            if (c < shaped)
            {
                auto& shaper = *Shapers[(size_t) c];
                shaper.Type = Model;
                shaper.processBlock (y, n);
            }

            if (c < blended)
                for (int i = 0; i < n; ++i)
                    x[i] = y[i] * outGain * wet.at (start + i) + x[i] * dry.at (start + i);
            else
                for (int i = 0; i < n; ++i)
                    x[i] = y[i] * outGain * wet.at (start + i);
        }
    }

    Prev_Drive = Drive;
    Prev_Wet_Gain = wetGain();
    Prev_Dry_Gain = dryGain();
}

template <typename SampleType>
void All_Dist_Component<SampleType>::saturate (juce::AudioBuffer<SampleType>& block)
{
    const auto numSamples = block.getNumSamples();

    // Returning here leaves the block driven but uncurved; processAudio still applies the wet gain
    // and the blend.
    if ((Num_Channels != 1 && Num_Channels != 2) || block.getNumChannels() < Num_Channels)
        return;

    auto* left = block.getWritePointer (0);
    auto* right = Num_Channels == 2 ? block.getWritePointer (1) : nullptr;

    switch (Model)
    {
        case -1: Harmonic_State->process (left, right, numSamples); break;
        case -2: Class_A_Hot_State->process (left, right, numSamples); break;
        case -3: Tape_State->process (left, right, numSamples); break;
        case -4: Smog_State->process (left, right, numSamples); break;
        default: break;
    }
}

template <typename SampleType>
bool All_Dist_Component<SampleType>::applySpice (int choice, double mixFraction) noexcept
{
    const auto* spice = PreampSpice::find (choice);

    // Checked before the first write, so an unknown choice leaves the settings whole. The previous
    // gains are not touched on success either, which makes the next block ramp to the new
    // settings.
    if (spice == nullptr)
        return false;

    Model = spice->model;
    Drive = spice->driveFor (mixFraction);
    Mix = (float) mixFraction;
    Out_Gain_On = spice->outGainOn;
    Out_Gain = (double) spice->outGainFor (mixFraction);
    Wet_Weight = spice->wetWeight;
    Dry_Weight = spice->dryWeight;

    if (Model == -1)
        Harmonic_State->resetBounds();

    return true;
}

// Without this call after construction, the first block would ramp its drive and wet gain up from
// 0 and its dry gain down from 1.
template <typename SampleType>
void All_Dist_Component<SampleType>::seedRamps() noexcept
{
    Prev_Wet_Gain = wetGain();
    Prev_Dry_Gain = dryGain();
    Prev_Drive = Drive;
}

template <typename SampleType>
void All_Dist_Component<SampleType>::processStage (juce::AudioBuffer<SampleType>& block, int choice, double mixFraction)
{
    // Written as a negation so that NaN is skipped too. The previous gains stay as they were, so
    // the next block that runs ramps from them.
    if (! (mixFraction > 0.0))
        return;

    // The choice selects only the trims here; model and gains are whatever applySpice last wrote,
    // so both need the same choice. Both trims lie outside the blend and scale wet and dry alike.
    const auto* spice = PreampSpice::find (choice);
    const auto trim = [&block] (double gain)
    {
        if (gain != 1.0)
            for (int c = 0; c < block.getNumChannels(); ++c)
                VectorOps::scale (block.getWritePointer (c), (SampleType) gain, block.getNumSamples());
    };

    if (spice != nullptr)
        trim (spice->gainBefore);

    processAudio (block, false);

    if (spice != nullptr)
        trim (spice->gainAfter);
}

// The member definitions live in this source file, so other files can link only against the double
// version instantiated here.
template class All_Dist_Component<double>;
