#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The stereo width stage behind "Imager": the side signal goes through a
    chain of sine shapers, a cosine blend and a level-dependent low cut, while
    the mid signal passes unchanged. A plain record the compressor hub drives
    inline. */
struct StereoImager
{
    StereoImager() noexcept;

    /** amount is "Imager" in percent (0..100). */
    void set_Imager_Param (const float& amount) noexcept;

    /** Takes a new rate and channel count, clears the low cut and recomputes the
        coefficients from the stored amount. */
    void prepare (double newSampleRate, int newNumChannels) noexcept;

    /** Widens the first two channels of the block in place. Does nothing when
        "Imager" is 0 or there are fewer than two channels. */
    void process (juce::AudioBuffer<double>& block) noexcept;

    /** The new side signal (times 2) for a side difference S = L - R; advances
        the low cut by one sample. */
    double processSide (double side) noexcept;

    double sampleRate = 48000.0;
    int numChannels = 2;
    bool fastMath = false; // only the library sine and cosine are used
    double* left = nullptr;
    double* right = nullptr;
    double lowState = 0.0;
    double shapeScale = juce::MathConstants<double>::pi;
    double phaseLimit = juce::MathConstants<double>::halfPi;
    double drive = 0.0;
    double blend = 0.0;
    double rateRatio = 1.0;
    double lowCoef = 0.0;
    double amount = 0.0;
    double base = 0.2;

private:
    /** The level-dependent low cut on the shaped side: advances its state
        by one sample. Inline, so that the wider copy of process keeps it in
        its loop, and on a state the caller may keep in a register. */
    inline double lowCut (double v, double& state) const noexcept
    {
        // The quieter the side, the slower the low cut follows it.
        const auto k = juce::jlimit (0.0, 1.0, std::abs (v) * 0.33333333333333 + 0.333333333333336);
        state += lowCoef * (v - state) * k;
        return v - state;
    }

    // x is "Imager" x 0.009 in single precision (0 .. 0.9).
    void setCoefficients (float x) noexcept;
};
