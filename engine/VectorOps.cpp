#include "engine/VectorOps.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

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

PeakAndSquares peakAndSquares (const double* src, int num) noexcept
{
    PeakAndSquares result;
    int i = 0;

#if defined(__SSE2__)
    // Eight samples a step in four pairs: four chains of additions keep the
    // adder busy where one would wait for each sum in turn. The maximum takes
    // the old peak when the new value is not a number.
    const auto magnitude = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffffLL));
    __m128d peak[4], sum[4];
    for (int k = 0; k < 4; ++k)
        peak[k] = sum[k] = _mm_setzero_pd();

    for (; i + 8 <= num; i += 8)
        for (int k = 0; k < 4; ++k)
        {
            const auto v = _mm_loadu_pd (src + i + 2 * k);
            sum[k] = _mm_add_pd (sum[k], _mm_mul_pd (v, v));
            peak[k] = _mm_max_pd (_mm_and_pd (v, magnitude), peak[k]);
        }

    const auto peaks = _mm_max_pd (_mm_max_pd (peak[0], peak[1]), _mm_max_pd (peak[2], peak[3]));
    const auto sums = _mm_add_pd (_mm_add_pd (sum[0], sum[1]), _mm_add_pd (sum[2], sum[3]));
    double p[2], s[2];
    _mm_storeu_pd (p, peaks);
    _mm_storeu_pd (s, sums);
    result.peak = std::max (p[0], p[1]);
    result.sumOfSquares = s[0] + s[1];
#endif

    for (; i < num; ++i)
    {
        const auto v = src[i];
        result.sumOfSquares += v * v;
        if (std::abs (v) > result.peak)
            result.peak = std::abs (v);
    }

    return result;
}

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
