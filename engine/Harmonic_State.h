#pragma once

namespace Saturation
{
/** "Harmonic" saturation: a hard clip whose input gain follows the signal. The
    gain creeps up while the scaled signal stays quiet and falls while it is loud,
    within Gain_Min .. Gain_Max; one gain is shared by both channels, so a loud
    channel also lowers the gain of a quiet one. The gain is never reset. */
struct Harmonic_State
{
    static constexpr double defaultGainMin = 0.3;
    static constexpr double defaultGainMax = 2.0;

    /** Puts the bounds of the gain in use back to their defaults. */
    void resetBounds() noexcept;

    /** Shapes numSamples samples in place: left alone when right is null, else
        the pair as one stereo signal. */
    void process (double* left, double* right, int numSamples) noexcept;

    int Seed = 17;
    double Gain = 1.0;
    double Gain_Min = defaultGainMin;
    double Gain_Max = defaultGainMax;
};
} // namespace Saturation
