#include "engine/PreampSpice.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
// name, model, drive (base, per mix), output gain (on, dB, dB per drive, dB per mix),
// wet, dry, gain before, gain after
const PreampSpice spices[PreampSpice::numChoices] {
    { "Harmonic",     -1, 2.5, 0.0, false,  0.0,  0.0,  0.0, 0.5, 0.5, 1.0,   0.8913 },
    { "Analog",       12, 0.4, 1.6, true,   0.0, -0.5,  0.0, 1.0, 1.0, 1.0,   1.0 },
    { "Smoggy",       -4, 1.0, 0.0, false,  0.0,  0.0,  0.0, 0.8, 0.8, 1.259, 0.55 },
    { "Retro Tape",   -3, 1.0, 0.0, false,  0.0,  0.0,  0.0, 1.0, 0.5, 1.259, 0.85 },
    { "Class A Hot",  -2, 1.0, 0.0, false,  0.0,  0.0,  0.0, 0.9, 0.9, 1.259, 0.77 },
    { "Class A Cool",  6, 1.0, 0.0, true,  -0.2,  0.0, -0.8, 1.0, 1.0, 1.0,   1.0 },
};
} // namespace

const PreampSpice* PreampSpice::find (int choice) noexcept
{
    return choice >= 0 && choice < numChoices ? &spices[choice] : nullptr;
}

double PreampSpice::driveFor (double mix) const noexcept
{
    return driveBase + driveMix * mix;
}

float PreampSpice::outGainFor (double mix) const noexcept
{
    if (! outGainOn)
        return 1.0f;

    const auto db = outGainDb + outGainDbPerDrive * driveFor (mix) + outGainDbPerMix * mix;
    return (float) juce::Decibels::decibelsToGain (db, -100.0);
}
