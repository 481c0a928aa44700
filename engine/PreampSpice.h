#pragma once

/** What each "Preamp Spice" choice sets up in and around the preamp hub: the
    saturation it selects, the drive and output gain (which may follow
    "Preamp Mix"), the wet and dry weights of the blend and the fixed trims the
    process road puts before and after the hub. One row per choice, in the
    order of the parameter's choices. */
struct PreampSpice
{
    static constexpr int numChoices = 6;

    /** The row of a choice, or nullptr for an index outside 0 .. numChoices - 1. */
    static const PreampSpice* find (int choice) noexcept;

    /** Drive for a "Preamp Mix" fraction 0..1. */
    double driveFor (double mix) const noexcept;

    /** Waveshaper output gain for a "Preamp Mix" fraction, computed in double and
        kept in single precision (0 at or below -100 dB); 1 when outGainOn is false. */
    float outGainFor (double mix) const noexcept;

    const char* name;
    int model;              // waveshaper type when above 0, inline model when below 0
    double driveBase;       // drive = driveBase + driveMix * mix
    double driveMix;
    bool outGainOn;
    double outGainDb;       // dB = outGainDb + outGainDbPerDrive * drive + outGainDbPerMix * mix
    double outGainDbPerDrive;
    double outGainDbPerMix;
    double wetWeight;
    double dryWeight;
    double gainBefore;      // trims of the process road; 1 means none
    double gainAfter;
};
