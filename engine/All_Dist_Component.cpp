#include "engine/All_Dist_Component.h"
#include "engine/PreampSpice.h"
#include "engine/VectorOps.h"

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

    Class_A_Hot_State->prepare (sampleRate);
    Tape_State->prepare (sampleRate);
    Smog_State->prepare (sampleRate);
}

template <typename SampleType>
void All_Dist_Component<SampleType>::processAudio (juce::AudioBuffer<SampleType>& block, const bool&)
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    // Grows only for a block larger than the prepared one.
    Dry_Copy.setSize (numChannels, numSamples, false, false, true);

    for (int c = 0; c < numChannels; ++c)
        Dry_Copy.copyFrom (c, 0, block, c, 0, numSamples);

    VectorOps::scaleRamped (block, numChannels, Prev_Drive, Drive);
    Prev_Drive = Drive;

    saturate (block);

    const auto wet = wetGain();
    VectorOps::scaleRamped (block, numChannels, Prev_Wet_Gain, wet);
    Prev_Wet_Gain = wet;

    const auto dry = dryGain();
    VectorOps::scaleRamped (Dry_Copy, numChannels, 1.0 - Prev_Dry_Gain, 1.0 - dry);
    Prev_Dry_Gain = dry;

    for (int c = 0; c < juce::jmin (Num_Channels, numChannels); ++c)
        VectorOps::scaleAndAdd (block.getWritePointer (c), Dry_Copy.getReadPointer (c), (SampleType) 1, numSamples);
}

template <typename SampleType>
void All_Dist_Component<SampleType>::saturate (juce::AudioBuffer<SampleType>& block)
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    if (Model > 0)
    {
        // Mono uses the first shaper only; any other layout shapes the first two channels.
        const auto shaped = juce::jmin (Num_Channels == 1 ? 1 : 2, numChannels);

        for (int c = 0; c < shaped; ++c)
        {
            auto& shaper = *Shapers[(size_t) c];
            shaper.Type = Model;
            shaper.processBlock (block.getWritePointer (c), numSamples);
        }

        if (Out_Gain_On)
            for (int c = 0; c < numChannels; ++c)
                VectorOps::scale (block.getWritePointer (c), (SampleType) Out_Gain, numSamples);

        return;
    }

    if (Model == 0 || (Num_Channels != 1 && Num_Channels != 2) || numChannels < Num_Channels)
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
    if (! (mixFraction > 0.0))
        return;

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

template class All_Dist_Component<double>;
