/*
 * Turns a sample rate and a slot into the name of an embedded resource and returns a view of its
 * bytes. An unsupported flavour request and a name that isn't found both give an empty
 * EmbeddedFile, which isValid reports.
 */
#include "engine/EmbeddedAudio.h"

#include <AudioAssets.h>
#include <juce_core/juce_core.h>

namespace
{
// The generator names its files flavor_<rate>_<slot>.wav and noise_<rate>.wav; the
// binary-data step turns the dots into underscores.
EmbeddedFile namedFile (const juce::String& name)
{
    int numBytes = 0;

    if (const auto* data = AudioAssets::getNamedResource (name.toRawUTF8(), numBytes))
        return { data, (size_t) numBytes };

    return {};
}

juce::String rateName (double sampleRate)
{
    // The cast drops the fraction, so 44100.0 becomes "44100" with no decimal point.
    return juce::String ((juce::int64) sampleRate);
}
} // namespace

namespace EmbeddedAudio
{
EmbeddedFile flavorResponse (double sampleRate, int slot)
{
    if (FlavorRateTable::find (sampleRate) == nullptr || ! juce::isPositiveAndBelow (slot, FlavorRateTable::numSlots))
        return {};

    return namedFile ("flavor_" + rateName (sampleRate) + "_" + juce::String (slot) + "_wav");
}

FlavorSet flavorSet (double sampleRate)
{
    FlavorSet set;

    for (int slot = 0; slot < FlavorRateTable::numSlots; ++slot)
        set[(size_t) slot] = flavorResponse (sampleRate, slot);

    return set;
}

EmbeddedFile noiseLoop (double sampleRate)
{
    // Nothing here resamples: the fallback loop keeps its own rate.
    const auto rate = FlavorRateTable::find (sampleRate) != nullptr ? sampleRate : FlavorRateTable::fallbackNoiseRate;
    return namedFile ("noise_" + rateName (rate) + "_wav");
}
} // namespace EmbeddedAudio
