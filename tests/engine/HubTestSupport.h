#pragma once

// Building blocks for the compressor hub's tests: hubs prepared the way the
// processor prepares them, and blocks filled from a signal function.

#include "engine/All_Vudu_Component.h"

#include <functional>
#include <memory>

namespace HubTestSupport
{
using Hub = All_Vudu_Component<double>;
using Block = juce::AudioBuffer<double>;
using Signal = std::function<double (int channel, int index)>;

constexpr const char* modelNames[] { "Modern", "60s FET", "Luxe VCA", "Studio Master", "OPTO", "TUBE" };

/** Settings edited from the defaults. */
inline Vudu_Settings settingsWith (const std::function<void (Vudu_Settings&)>& edit)
{
    Vudu_Settings s;
    edit (s);
    return s;
}

/** A row of a table of hub cases: its name, the channel count, whether an
    editor is open, and what it changes in the default settings. */
struct Variant
{
    const char* name;
    int channels;
    bool display;
    void (*edit) (Vudu_Settings&);
};

/** A hub prepared, with room for its history at twice the rate, given its
    settings and with its ramps seeded, as the processor's preparation leaves
    it. */
inline std::unique_ptr<Hub> makeHub (const Vudu_Settings& settings, int channels = 2, double rate = 48000.0, bool display = false)
{
    auto hub = std::make_unique<Hub>();
    hub->reserveHistory (2.0 * rate);
    hub->prepareToPlay (rate, 512, channels);
    hub->applySettings (settings);
    hub->seedRamps();
    hub->Display_Active = display;
    return hub;
}

/** Samples start .. start + length - 1 of a signal. */
inline Block makeBlock (int channels, int length, const Signal& signal, int start = 0)
{
    Block block (channels, length);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            block.setSample (c, i, signal (c, start + i));

    return block;
}

/** Runs a block through the hub; without a side chain the hub gets a copy of
    the input, as the process road gives it while the external side chain is off. */
inline Block process (Hub& hub, const Block& input, const Block* sideChain = nullptr)
{
    Block out (input);
    Block side (sideChain != nullptr ? *sideChain : input);
    hub.processAudio (out, side);
    return out;
}
} // namespace HubTestSupport
