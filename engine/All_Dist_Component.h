#pragma once

#include "engine/Class_A_Hot_State.h"
#include "engine/Distortion.h"
#include "engine/Harmonic_State.h"
#include "engine/Smog_State.h"
#include "engine/Tape_State.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <memory>

/** The preamp stage: drives the block into the selected saturation and blends
    the result with the untouched block through a wet and a dry gain that follow
    "Preamp Mix".

    The drive, wet and dry gains are ramped linearly across the one block in
    which they change and applied as whole-channel gains otherwise. Every
    saturation model keeps its running state whichever model is selected, so
    coming back to a model resumes where it left off.

    The settings are plain fields: write them (applySpice does it for a
    "Preamp Spice" choice) between blocks on the audio thread, never while
    processAudio runs. */
template <typename SampleType>
class All_Dist_Component
{
public:
    All_Dist_Component();

    /** Takes the working sample rate (the host rate, or twice it while
        oversampling) and the channel count (1 mono, 2 stereo), and sizes the dry
        copy for blocks of up to maximumBlockSize samples at that rate, so that
        processing allocates nothing. Running states are kept. */
    void prepareToPlay (double sampleRate, int maximumBlockSize, int numChannels);

    /** Processes the block in place. The flag is part of the caller's interface;
        the stage always behaves as for false. Blocks must have at least
        Num_Channels channels. */
    void processAudio (juce::AudioBuffer<SampleType>& block, const bool& flag);

    /** Writes the settings of a "Preamp Spice" choice (0..5) at a "Preamp Mix"
        fraction; returns false and changes nothing for any other choice. */
    bool applySpice (int choice, double mixFraction) noexcept;

    /** Makes the current settings the start of the ramps, so the next block has
        no ramp. Call after preparation once the settings are written. */
    void seedRamps() noexcept;

    /** The whole preamp stage of the process road: the choice's fixed trim, the
        hub and the trim after it; skipped altogether (trims included) unless
        mixFraction is above 0. */
    void processStage (juce::AudioBuffer<SampleType>& block, int choice, double mixFraction);

    /** Wet gain of a block with the current settings: Wet_Weight * Mix. */
    double wetGain() const noexcept { return Wet_Weight * (double) Mix; }

    /** Dry weight times mix of a block with the current settings; the dry copy
        is multiplied by 1 minus this. */
    double dryGain() const noexcept { return Dry_Weight * (double) Mix; }

    juce::AudioBuffer<SampleType> Dry_Copy;
    int Num_Channels = 2;
    int Model = 0;
    double Drive = 0.0;
    float Mix = 0.0f;
    double Out_Gain = 1.0;
    bool Out_Gain_On = false;
    std::array<std::unique_ptr<Distortion<SampleType>>, 2> Shapers;
    std::unique_ptr<Saturation::Harmonic_State> Harmonic_State;
    std::unique_ptr<Saturation::Class_A_Hot_State> Class_A_Hot_State;
    std::unique_ptr<Saturation::Tape_State> Tape_State;
    std::unique_ptr<Saturation::Smog_State> Smog_State;
    double Prev_Wet_Gain = 0.0;
    double Prev_Dry_Gain = 0.0;
    double Prev_Drive = 0.0;
    double Wet_Weight = 1.0;
    double Dry_Weight = 1.0;

private:
    /** processAudio for the curves without a state (and for no curve at all). */
    void processMemoryless (juce::AudioBuffer<SampleType>& block) noexcept;

    /** The models with a state, over the whole block. */
    void saturate (juce::AudioBuffer<SampleType>& block);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (All_Dist_Component)
};
