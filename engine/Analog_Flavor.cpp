#include "engine/Analog_Flavor.h"
#include "engine/VectorOps.h"

#include <algorithm>

namespace
{
// The framework's uniform partitioning costs in proportion to how many blocks a
// response spans. With small blocks at high rates (a 0.17 s response is over 500
// blocks of 64 samples at 192 kHz) two-stage partitioning, short zero-latency
// partitions for the head and long ones for the rest, costs less than half as
// much; with ordinary blocks uniform partitioning is the cheaper one. Both add no
// latency.
constexpr double twoStageAboveBlocksPerResponse = 200.0;
constexpr int twoStageHeadSize = 512;

bool wantsTwoStage (double sampleRate, int maximumBlockSize)
{
    return FlavorRateTable::longResponseSeconds * sampleRate / maximumBlockSize > twoStageAboveBlocksPerResponse;
}

std::unique_ptr<juce::dsp::Convolution> makeConvolver (bool twoStage)
{
    if (twoStage)
        return std::make_unique<juce::dsp::Convolution> (juce::dsp::Convolution::NonUniform { twoStageHeadSize });

    return std::make_unique<juce::dsp::Convolution>();
}
} // namespace

template <typename SampleType>
Analog_Flavor<SampleType>::Analog_Flavor()
    : Convolver (makeConvolver (false))
{
}

template <typename SampleType>
Analog_Flavor<SampleType>::~Analog_Flavor() = default;

template <typename SampleType>
void Analog_Flavor<SampleType>::prepare (double sampleRate, int maximumBlockSize, int numChannels)
{
    if (const auto* rate = FlavorRateTable::find (sampleRate))
    {
        IR_Latency = rate->latencySamples;
        IR_Level = rate->level;
        IR_Slots = EmbeddedAudio::flavorSet (sampleRate);
        Response_Set_Installed = std::all_of (IR_Slots.begin(), IR_Slots.end(), [] (const auto& file) { return file.isValid(); });
    }

    Prepared_Spec = { sampleRate, (juce::uint32) juce::jmax (1, maximumBlockSize), (juce::uint32) juce::jlimit (1, 2, numChannels) };

    const auto twoStage = wantsTwoStage (sampleRate, (int) Prepared_Spec.maximumBlockSize);

    if (twoStage != Convolver_Is_Two_Stage)
    {
        Convolver = makeConvolver (twoStage);
        Convolver_Is_Two_Stage = twoStage;
    }

    // The convolution takes the newest queued response when it is prepared, so it
    // starts on a response of the installed set: never the framework's starter
    // impulse, nor a response left from another rate. With "Bypass" requested the
    // last flavour used stands ready for the next pick.
    const auto requested = juce::jlimit (0, FlavorRateTable::numSlots, Requested_Choice.load());

    if (hasResponseSet())
        requestSlot (requested > 0 ? requested - 1 : juce::jmax (0, Loaded_Slot));

    Convolver->prepare (Prepared_Spec);
    Prepared_Slot = Loaded_Slot;
    Current_Choice = requested;
}

template <typename SampleType>
void Analog_Flavor<SampleType>::installRequestedResponse()
{
    reloadIfRequested();

    if (Loaded_Slot != Prepared_Slot && Prepared_Spec.sampleRate > 0.0)
    {
        Convolver->prepare (Prepared_Spec);
        Prepared_Slot = Loaded_Slot;
    }
}

template <typename SampleType>
void Analog_Flavor<SampleType>::reloadIfRequested() noexcept
{
    const auto requested = juce::jlimit (0, FlavorRateTable::numSlots, Requested_Choice.load());
    const auto previous = Current_Choice.load();

    if (requested == previous && ! Reload_Pending)
        return;

    Current_Choice = requested;
    Latency_Changed = true;

    // "Bypass" asks the convolution for nothing: it simply stops running and keeps
    // its response for the next pick.
    if (requested > 0 && hasResponseSet())
    {
        // A convolution that has not been running holds stale history; one that is
        // running keeps it and crossfades to the new response, so a change between
        // flavours does not drop out for the length of the delay.
        if (previous == 0 || Reload_Pending)
            Convolver->reset();

        if (requested - 1 != Loaded_Slot)
            requestSlot (requested - 1);
    }

    Reload_Pending = false;
}

template <typename SampleType>
void Analog_Flavor<SampleType>::requestSlot (int slot) noexcept
{
    const auto& file = IR_Slots[(size_t) slot];
    Convolver->loadImpulseResponse (file.data, file.numBytes,
                                    juce::dsp::Convolution::Stereo::yes,
                                    juce::dsp::Convolution::Trim::no,
                                    0,
                                    juce::dsp::Convolution::Normalise::no);
    Loaded_Slot = slot;
}

template <typename SampleType>
void Analog_Flavor<SampleType>::process (juce::AudioBuffer<float>& block) noexcept
{
    if (Out_Channels == 1)
        Conv_Channels = 1;
    else if (Out_Channels == 2)
        Conv_Channels = 2;

    if (Current_Choice.load() <= 0 || ! hasResponseSet())
        return;

    const auto numSamples = block.getNumSamples();
    const auto channels = juce::jmin (Conv_Channels, (int) Prepared_Spec.numChannels, block.getNumChannels());

    if (numSamples <= 0 || channels <= 0)
        return;

    juce::dsp::AudioBlock<float> audio (block.getArrayOfWritePointers(), (size_t) channels, (size_t) numSamples);
    Convolver->process (juce::dsp::ProcessContextReplacing<float> (audio));

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        VectorOps::scale (block.getWritePointer (channel), IR_Level, numSamples);
}

template <typename SampleType>
int Analog_Flavor<SampleType>::getLatencySamples() const noexcept
{
    return Current_Choice.load() > 0 && hasResponseSet() ? IR_Latency.load() : 0;
}

template class Analog_Flavor<double>;
