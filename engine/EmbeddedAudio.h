#pragma once

#include "engine/FlavorRateTable.h"

#include <array>
#include <cstddef>

/** One embedded WAV file: its bytes live in the program's binary data for as long
    as the program runs; nobody owns or frees them. */
struct EmbeddedFile
{
    const void* data = nullptr;
    size_t numBytes = 0;

    bool isValid() const noexcept { return data != nullptr && numBytes > 0; }
};

/** Finds the embedded flavour responses and noise loops by sample rate.
    Looks names up, so call it while preparing, not per block. */
namespace EmbeddedAudio
{
using FlavorSet = std::array<EmbeddedFile, FlavorRateTable::numSlots>;

/** The response of flavour slot 0..7 recorded at exactly this rate; invalid at any other rate. */
EmbeddedFile flavorResponse (double sampleRate, int slot);

/** The eight responses of exactly this rate; all invalid at any other rate. */
FlavorSet flavorSet (double sampleRate);

/** The noise loop of exactly this rate, or the 48000 Hz loop at any other rate. */
EmbeddedFile noiseLoop (double sampleRate);
} // namespace EmbeddedAudio
