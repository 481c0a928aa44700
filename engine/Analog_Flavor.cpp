#include "engine/Analog_Flavor.h"
#include "engine/VectorOps.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>

namespace
{
/** One embedded response at the processing rate: decoded (at most two
    channels) and, when it was recorded at another rate, resampled and scaled
    by the ratio of the rates, as the framework's convolution treats a response
    of another rate. */
juce::AudioBuffer<float> decodeResponse (const EmbeddedFile& file, double sampleRate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (file.data, file.numBytes, false), true));

    if (reader == nullptr || reader->lengthInSamples <= 0)
        return {};

    const auto channels = juce::jlimit (1, 2, (int) reader->numChannels);
    juce::AudioBuffer<float> response (channels, (int) reader->lengthInSamples);
    reader->read (response.getArrayOfWritePointers(), channels, 0, response.getNumSamples());

    const auto fileRate = reader->sampleRate;
    if (fileRate == sampleRate || fileRate <= 0.0 || sampleRate <= 0.0)
        return response;

    const auto ratio = fileRate / sampleRate;
    juce::MemoryAudioSource source (response, false);
    juce::ResamplingAudioSource resampler (&source, false, channels);
    const auto length = juce::roundToInt (juce::jmax (1.0, response.getNumSamples() / ratio));
    resampler.setResamplingRatio (ratio);
    resampler.prepareToPlay (length, fileRate);

    juce::AudioBuffer<float> resampled (channels, length);
    resampler.getNextAudioBlock ({ &resampled, 0, length });
    resampled.applyGain ((float) ratio);
    return resampled;
}

/** Where a response's main peak lies: the sample of the largest magnitude in
    any channel. */
int peakPosition (const juce::AudioBuffer<float>& response)
{
    int position = 0;
    float largest = -1.0f;
    for (int ch = 0; ch < response.getNumChannels(); ++ch)
        for (int i = 0; i < response.getNumSamples(); ++i)
            if (std::abs (response.getSample (ch, i)) > largest)
            {
                largest = std::abs (response.getSample (ch, i));
                position = i;
            }
    return position;
}
} // namespace

template <typename SampleType>
Analog_Flavor<SampleType>::Analog_Flavor()
    : Convolver (std::make_unique<FlavorConvolution>())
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

    const auto block = juce::jmax (1, maximumBlockSize);
    const auto channels = juce::jlimit (1, 2, numChannels);

    if (hasResponseSet())
    {
        // The spectra of all eight responses, computed once per rate, block size
        // and channel count.
        if (Prepared_Set != IR_Slots[0].data || Prepared_Rate != sampleRate || Prepared_Block != block
            || Prepared_Channels != channels)
        {
            // The set's responses carry its rate's latency as the position of
            // their main peak. Resampled to another rate, each peak lands
            // where that rate puts it, and there is the delay the host must hear of.
            const auto atOwnRate = FlavorRateTable::find (sampleRate) != nullptr;
            FlavorConvolution::ResponseSet responses;
            for (size_t s = 0; s < responses.size(); ++s)
            {
                responses[s] = decodeResponse (IR_Slots[s], sampleRate);
                Played_Latency[s] = atOwnRate ? IR_Latency.load() : peakPosition (responses[s]);
            }

            Convolver->prepare (responses, sampleRate, block, channels);
            Prepared_Set = IR_Slots[0].data;
            Prepared_Rate = sampleRate;
            Prepared_Block = block;
            Prepared_Channels = channels;
        }

        // The convolution starts from silence on a response of the installed set;
        // with "Bypass" requested the last flavour used stands ready for the next pick.
        const auto requested = juce::jlimit (0, FlavorRateTable::numSlots, Requested_Choice.load());
        Convolver->reset();
        requestSlot (requested > 0 ? requested - 1 : juce::jmax (0, Loaded_Slot), false);
    }

    Current_Choice = juce::jlimit (0, FlavorRateTable::numSlots, Requested_Choice.load());
}

template <typename SampleType>
void Analog_Flavor<SampleType>::installRequestedResponse()
{
    reloadIfRequested();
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
        // A convolution that has not been running holds stale history: it starts
        // from silence on the new response. One that is running keeps its history
        // and crossfades to the new response, so a change between flavours does
        // not drop out for the length of the delay.
        const auto restart = previous == 0 || Reload_Pending;

        if (restart)
            Convolver->reset();

        requestSlot (requested - 1, ! restart);
    }

    Reload_Pending = false;
}

template <typename SampleType>
void Analog_Flavor<SampleType>::requestSlot (int slot, bool crossfade) noexcept
{
    if (crossfade)
        Convolver->select (slot);
    else
        Convolver->selectWithoutFade (slot);

    Loaded_Slot = slot;
}

template <typename SampleType>
void Analog_Flavor<SampleType>::process (juce::AudioBuffer<float>& block) noexcept
{
    if (Out_Channels == 1)
        Conv_Channels = 1;
    else if (Out_Channels == 2)
        Conv_Channels = 2;

    if (Current_Choice.load() <= 0 || ! hasResponseSet() || ! Convolver->isReady())
        return;

    const auto numSamples = block.getNumSamples();
    const auto channels = juce::jmin (Conv_Channels, Prepared_Channels, block.getNumChannels());

    if (numSamples <= 0 || channels <= 0)
        return;

    Convolver->process (block.getArrayOfWritePointers(), channels, numSamples);

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        VectorOps::scale (block.getWritePointer (channel), IR_Level, numSamples);
}

template <typename SampleType>
int Analog_Flavor<SampleType>::getLatencySamples() const noexcept
{
    const auto choice = Current_Choice.load();
    return choice > 0 && hasResponseSet() ? Played_Latency[(size_t) choice - 1].load() : 0;
}

template class Analog_Flavor<double>;
