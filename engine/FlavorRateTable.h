#pragma once

#include <array>
#include <cmath>

/** The sample rates the flavour stage and the noise bed ship audio for, with the
    delay their impulse responses carry and the gain the stage applies after the
    convolution at each rate.

    Plain C++ with no framework dependency: the asset generator that builds the
    embedded files reads the same table, so a response's delay and its gain at the
    reference frequency always agree with what the engine reports and applies. */
namespace FlavorRateTable
{
struct Rate
{
    double sampleRate;
    int latencySamples; // position of the responses' main peak
    float level;        // gain applied after the convolution
};

constexpr std::array<Rate, 9> rates {{
    { 22050.0,  10, 6.362825393676758f },
    { 32000.0,  14, 3.890451431274414f },
    { 44100.0,  19, 3.1878654956817627f },
    { 48000.0,  21, 2.9206197261810303f },
    { 64000.0,  28, 1.9498445987701416f },
    { 88200.0,  38, 1.6045379638671875f },
    { 96000.0,  41, 1.4596542119979858f },
    { 176400.0, 74, 0.7943282127380371f },
    { 192000.0, 81, 0.7292895913124084f },
}};

/** The rate whose loop stands in at any rate without a set of its own. */
constexpr double fallbackNoiseRate = 48000.0;

struct Slot
{
    const char* name; // the "Analog Flavor" choice this slot serves (choice = slot + 1)
    bool isLong;
};

constexpr int numSlots = 8;

constexpr std::array<Slot, numSlots> slots {{
    { "Rich Buffer", false },
    { "N-Type", false },
    { "S-Type", true },
    { "USA M Console", true },
    { "British Green ", false },
    { "Cheep Console", true },
    { "60s Surf", false },
    { "Analog+", true },
}};

constexpr double shortResponseSeconds = 0.109;
constexpr double longResponseSeconds = 0.172;
constexpr double noiseLoopSeconds = 5.9994;

/** The frequency at which every response, scaled by its rate's level, has unity gain. */
constexpr double referenceFrequency = 1000.0;

/** The entry for exactly this rate (no tolerance), or nullptr. */
inline const Rate* find (double sampleRate) noexcept
{
    for (const auto& r : rates)
        if (r.sampleRate == sampleRate)
            return &r;

    return nullptr;
}

inline int responseLength (const Rate& rate, int slot) noexcept
{
    const auto seconds = slots[(size_t) slot].isLong ? longResponseSeconds : shortResponseSeconds;
    return (int) std::lround (seconds * rate.sampleRate);
}

inline int noiseLoopLength (const Rate& rate) noexcept
{
    return (int) std::lround (noiseLoopSeconds * rate.sampleRate);
}
} // namespace FlavorRateTable
