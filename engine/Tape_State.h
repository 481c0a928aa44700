#pragma once

namespace Saturation
{
/** "Retro Tape" saturation: a gentle low-cut into a sine curve, then a head
    integrator minus a low "bump" taken from a sparse tap sum of the recent
    shaped signal, and a second sine curve. The taps sit at fixed sample
    distances; the two-slot states alternate from sample to sample. */
struct Tape_State
{
    static constexpr int tapSpan = 131;
    static constexpr int tapBufferSize = 263;

    /** Takes the working sample rate and derives the rate-dependent coefficients. */
    void prepare (double sampleRate) noexcept;

    /** Shapes numSamples samples in place: left alone when right is null, else
        both channels, left first within each sample. */
    void process (double* left, double* right, int numSamples) noexcept;

    double Sample_Rate = 44100.0;
    double Low_Pass_L[2] {};
    double Taps_L[tapBufferSize] {};
    double Head_L[2] {};
    double Bump_L[2] {};
    double Low_Pass_R[2] {};
    double Taps_R[tapBufferSize] {};
    double Head_R[2] {};
    double Bump_R[2] {};
    int Tap_Pos = 0;
    bool Parity = true;
    double Tape_Amount = 0.51;
    double Tape_In_Gain = 0.8128305161640992;   // -1.8 dB
    double Tape_Out_Gain = 0.36982817978026616; // -8.64 dB
    double Rate_Scale = 1.0;                    // sample rate / 44100
    double Tape_F = 1.0;
    double Tape_K = 1.0;
    double Head_Leak = 1.0;
    double Bump_Leak = 1.0;
    double Head_Scale = 1.0;
};
} // namespace Saturation
