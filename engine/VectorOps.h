#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Whole-buffer vector routines the engine uses for gains, mixes and clears.
    One thin layer so the rest of the engine never cares which vector library
    sits underneath. */
namespace VectorOps
{
void clear (double* dest, int num) noexcept;
void clear (float* dest, int num) noexcept;

/** dest[i] *= gain (nothing to do for a gain of exactly 1) */
void scale (double* dest, double gain, int num) noexcept;
void scale (float* dest, float gain, int num) noexcept;

/** dest[i] = src[i] * gain */
void scale (double* dest, const double* src, double gain, int num) noexcept;
void scale (float* dest, const float* src, float gain, int num) noexcept;

/** dest[i] += src[i] * gain */
void scaleAndAdd (double* dest, const double* src, double gain, int num) noexcept;
void scaleAndAdd (float* dest, const float* src, float gain, int num) noexcept;

/** dest[i] += src[i] */
void add (float* dest, const float* src, int num) noexcept;

/** The largest magnitude of src[0 .. num - 1] (a value that is not a number
    is passed over) and the sum of their squares; both 0 when num is 0 or
    less. The sum runs in several partial sums side by side, so it may differ
    from a sum in sample order in its last bits. */
struct PeakAndSquares
{
    double peak = 0.0, sumOfSquares = 0.0;
};
PeakAndSquares peakAndSquares (const double* src, int num) noexcept;

/** Multiplies the first numChannels channels by a gain that moves linearly
    across the block when it changed: sample i of N gets from + i * (to - from) / N,
    so the ramp starts at the old value and ends one step short of the new one.
    An unchanged gain (from == to) scales whole channels at once. */
void scaleRamped (juce::AudioBuffer<double>& buffer, int numChannels, double from, double to) noexcept;
} // namespace VectorOps
