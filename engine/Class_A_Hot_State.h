#pragma once

namespace Saturation
{
/** "Class A Hot" saturation: removes the slow (constant) part of the signal with
    a one-pole low-pass, drives the rest hard into a sine curve, limits how fast
    the output may move per sample and scales it down. Two low-pass slots
    alternate from sample to sample. */
struct Class_A_Hot_State
{
    /** Takes the working sample rate; the low-pass follows it. */
    void prepare (double sampleRate) noexcept;

    /** Shapes numSamples samples in place: left alone when right is null, else
        both channels, left first within each sample. */
    void process (double* left, double* right, int numSamples) noexcept;

    double Sample_Rate = 44100.0;
    bool Parity = true;
    double Low_Pass[2][2] {};   // [slot: parity true, false][channel]
    double Prev_Out[2] {};      // last output before the output gain (slew reference)
    double Smooth_Base = 0.005832;
    double Slew_Limit = 0.33362176;
    double Hot_Drive = 1.6;     // rewritten at every block
    double Hot_Out_Gain = 0.54; // rewritten at every block
    double Rate_Ratio = 1.0;    // 44100 / sample rate
};
} // namespace Saturation
