#include "engine/VectorOps.h"

using FVO = juce::FloatVectorOperations;

namespace VectorOps
{
void clear (double* dest, int num) noexcept { FVO::clear (dest, num); }
void clear (float* dest, int num) noexcept { FVO::clear (dest, num); }

// A unity gain leaves every value as it is (x * 1 is x, bit for bit), so
// the pass over the buffer is skipped: most gains of the road sit at unity.
void scale (double* dest, double gain, int num) noexcept
{
    if (gain != 1.0)
        FVO::multiply (dest, gain, num);
}

void scale (float* dest, float gain, int num) noexcept
{
    if (gain != 1.0f)
        FVO::multiply (dest, gain, num);
}


void scale (double* dest, const double* src, double gain, int num) noexcept { FVO::multiply (dest, src, gain, num); }
void scale (float* dest, const float* src, float gain, int num) noexcept { FVO::multiply (dest, src, gain, num); }

void scaleAndAdd (double* dest, const double* src, double gain, int num) noexcept { FVO::addWithMultiply (dest, src, gain, num); }
void scaleAndAdd (float* dest, const float* src, float gain, int num) noexcept { FVO::addWithMultiply (dest, src, gain, num); }

void add (float* dest, const float* src, int num) noexcept { FVO::add (dest, src, num); }

void scaleRamped (juce::AudioBuffer<double>& buffer, int numChannels, double from, double to) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    for (int c = 0; c < numChannels; ++c)
    {
        auto* samples = buffer.getWritePointer (c);

        if (from == to)
        {
            scale (samples, to, numSamples);
            continue;
        }

        const auto step = (to - from) / numSamples;

        for (int i = 0; i < numSamples; ++i)
            samples[i] *= from + i * step;
    }
}
} // namespace VectorOps
