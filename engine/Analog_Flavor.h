#pragma once

#include "engine/EmbeddedAudio.h"
#include "engine/FlavorConvolution.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <memory>

/** The flavour stage: convolves the end of the output path with one of eight short
    embedded impulse responses, chosen by "Analog Flavor" (choice 0, "Bypass",
    selects none), and scales the result by the rate's level.

    Every response carries the rate's latency as the position of its main peak and
    has, times the rate's level, unity gain at 1 kHz, so picking a flavour colours
    the sound without moving its level.

    Preparation calls prepare, then (once the requested choice is final)
    installRequestedResponse; the audio thread calls reloadIfRequested and process
    once per block. Preparation decodes the rate's eight responses and computes
    all their spectra, so a change of flavour on the audio thread only switches
    (with a crossfade) to spectra that are ready: no loader thread, no allocation,
    no lock. Whenever a response set is installed the convolution holds one of
    that set's responses, so the level always applies to a response it belongs to.

    SampleType is the processor's sample type; the convolution itself runs on the
    single-precision copy of the output. */
template <typename SampleType>
class Analog_Flavor
{
public:
    Analog_Flavor();
    ~Analog_Flavor();

    /** Installs the responses, latency and level of this rate (an exact supported
        rate; at any other rate the last installed set stays) and prepares the
        convolution for the block size and channel count (1 or 2) with a response
        of the set in place (responses recorded at another rate are resampled to
        this one). Then Current_Choice = Requested_Choice.
        Preparing thread only, never while a block runs. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels);

    /** Makes the requested flavour's response the one the convolution plays from the
        next block on. Call it at the end of preparation, after the requested choice
        is final, never while a block runs. Does what the first block's reload would
        do (so it clears Reload_Pending and raises Latency_Changed when the choice
        changed). */
    void installRequestedResponse();

    /** Per block: when the requested flavour differs from the current one or a
        reload is pending, makes it current and queues its response. Audio thread;
        wait-free. */
    void reloadIfRequested() noexcept;

    /** Convolves the block's first Conv_Channels channels in place and applies the
        level, while a flavour is current and a response set is installed; otherwise
        the block passes unchanged. The block is no longer than the prepared size.
        Audio thread. */
    void process (juce::AudioBuffer<float>& block) noexcept;

    /** The delay the stage adds now, while a flavour is current and a response
        set is installed, else 0: IR_Latency at the set's own rate; at a rate
        without a set of its own, where the set plays resampled, the position of
        the current response's main peak at that rate. */
    int getLatencySamples() const noexcept;

    bool hasResponseSet() const noexcept { return Response_Set_Installed.load(); }

    /** Latency (in samples) of the installed responses. */
    std::atomic<int> IR_Latency { 21 };
    /** The flavour whose response was last made current, 0 for none. */
    std::atomic<int> Current_Choice { 0 };
    /** Set by preparation: the next block must request the response again. */
    bool Reload_Pending = false;
    /** Raised when the current flavour changed; the owner re-computes its latency and clears it. */
    bool Latency_Changed = false;
    std::unique_ptr<FlavorConvolution> Convolver;
    /** Gain applied after the convolution. */
    float IR_Level = 1.0f;
    /** The embedded response of each flavour 1..8 at the installed rate (slot k serves flavour k + 1). */
    EmbeddedAudio::FlavorSet IR_Slots {};
    /** Channels convolved per block: 1 or 2. */
    int Conv_Channels = 2;
    /** The processor's output channel count, set by preparation. */
    int Out_Channels = 1;
    /** The "Analog Flavor" index last chosen; written from any thread. */
    std::atomic<int> Requested_Choice { 0 };

private:
    void requestSlot (int slot, bool crossfade) noexcept;

    std::atomic<bool> Response_Set_Installed { false };
    /** Per slot: the delay of its response as the convolution plays it. */
    std::array<std::atomic<int>, FlavorRateTable::numSlots> Played_Latency {};
    double Prepared_Rate = 0.0;
    int Prepared_Block = 0, Prepared_Channels = 0;
    const void* Prepared_Set = nullptr; // the response set whose spectra the convolution holds
    int Loaded_Slot = -1;               // slot of the response most recently given to the convolution

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Analog_Flavor)
};
