#include "engine/RealFft.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

RealFft::RealFft (int order)
    : size (1 << order), half (size / 2)
{
    assert (order >= 2 && order <= 24);

    bitReverse.resize ((size_t) half);
    int bits = 0;
    while ((1 << bits) < half)
        ++bits;

    for (int i = 0; i < half; ++i)
    {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        bitReverse[(size_t) i] = r;
    }

    // Twiddles in double, rounded once.
    const auto pi = 3.14159265358979323846;
    twiddleRe.assign ((size_t) std::max (half, 2), 0.0f);
    twiddleIm.assign ((size_t) std::max (half, 2), 0.0f);

    for (int h = 1; h < half; h *= 2)
        for (int j = 0; j < h; ++j)
        {
            const auto angle = -pi * (double) j / (double) h;
            twiddleRe[(size_t) (h + j)] = (float) std::cos (angle);
            twiddleIm[(size_t) (h + j)] = (float) std::sin (angle);
        }

    splitRe.resize ((size_t) half);
    splitIm.resize ((size_t) half);

    for (int k = 0; k < half; ++k)
    {
        const auto angle = -2.0 * pi * (double) k / (double) size;
        splitRe[(size_t) k] = (float) std::cos (angle);
        splitIm[(size_t) k] = (float) std::sin (angle);
    }

    workRe.resize ((size_t) half);
    workIm.resize ((size_t) half);
}

void RealFft::transformScratch() noexcept
{
    auto* __restrict re = workRe.data();
    auto* __restrict im = workIm.data();

    // Spans 2 and 4 together: twiddles 1 and -i.
    if (half >= 4)
    {
        for (int g = 0; g < half; g += 4)
        {
            const auto ar = re[g] + re[g + 1], ai = im[g] + im[g + 1];
            const auto br = re[g] - re[g + 1], bi = im[g] - im[g + 1];
            const auto cr = re[g + 2] + re[g + 3], ci = im[g + 2] + im[g + 3];
            const auto dr = re[g + 2] - re[g + 3], di = im[g + 2] - im[g + 3];

            re[g] = ar + cr;
            im[g] = ai + ci;
            re[g + 2] = ar - cr;
            im[g + 2] = ai - ci;
            // (dr + i di) * -i = di - i dr
            re[g + 1] = br + di;
            im[g + 1] = bi - dr;
            re[g + 3] = br - di;
            im[g + 3] = bi + dr;
        }
    }
    else
    {
        for (int g = 0; g < half; g += 2)
        {
            const auto ar = re[g], ai = im[g];
            re[g] = ar + re[g + 1];
            im[g] = ai + im[g + 1];
            re[g + 1] = ar - re[g + 1];
            im[g + 1] = ai - im[g + 1];
        }
    }

    for (int h = 4; h < half; h *= 2)
    {
        const auto* wr = twiddleRe.data() + h;
        const auto* wi = twiddleIm.data() + h;

        for (int g = 0; g < half; g += 2 * h)
        {
            auto* ar = re + g;
            auto* ai = im + g;
            auto* br = re + g + h;
            auto* bi = im + g + h;

#if defined(__SSE2__)
            for (int j = 0; j < h; j += 4)
            {
                const auto xr = _mm_loadu_ps (br + j), xi = _mm_loadu_ps (bi + j);
                const auto cr = _mm_loadu_ps (wr + j), ci = _mm_loadu_ps (wi + j);
                const auto tr = _mm_sub_ps (_mm_mul_ps (xr, cr), _mm_mul_ps (xi, ci));
                const auto ti = _mm_add_ps (_mm_mul_ps (xr, ci), _mm_mul_ps (xi, cr));
                const auto ur = _mm_loadu_ps (ar + j), ui = _mm_loadu_ps (ai + j);
                _mm_storeu_ps (ar + j, _mm_add_ps (ur, tr));
                _mm_storeu_ps (ai + j, _mm_add_ps (ui, ti));
                _mm_storeu_ps (br + j, _mm_sub_ps (ur, tr));
                _mm_storeu_ps (bi + j, _mm_sub_ps (ui, ti));
            }
#else
            for (int j = 0; j < h; ++j)
            {
                const auto tr = br[j] * wr[j] - bi[j] * wi[j];
                const auto ti = br[j] * wi[j] + bi[j] * wr[j];
                const auto ur = ar[j], ui = ai[j];
                ar[j] = ur + tr;
                ai[j] = ui + ti;
                br[j] = ur - tr;
                bi[j] = ui - ti;
            }
#endif
        }
    }
}

void RealFft::forward (const float* input, float* re, float* im) noexcept
{
    // The even samples as real parts, the odd ones as imaginary parts.
    for (int j = 0; j < half; ++j)
    {
        const auto r = (size_t) bitReverse[(size_t) j];
        workRe[r] = input[2 * j];
        workIm[r] = input[2 * j + 1];
    }

    transformScratch();

    // Untangle the two half-length spectra.
    const auto* zr = workRe.data();
    const auto* zi = workIm.data();
    re[0] = zr[0] + zi[0];
    im[0] = 0.0f;
    re[half] = zr[0] - zi[0];
    im[half] = 0.0f;

    for (int k = 1; k < half; ++k)
    {
        const auto a = zr[k], b = zi[k], c = zr[half - k], d = zi[half - k];
        const auto er = 0.5f * (a + c), ei = 0.5f * (b - d);
        const auto orr = 0.5f * (b + d), oi = 0.5f * (c - a);
        const auto wr = splitRe[(size_t) k], wi = splitIm[(size_t) k];
        re[k] = er + wr * orr - wi * oi;
        im[k] = ei + wr * oi + wi * orr;
    }
}

void RealFft::inverse (const float* re, const float* im, float* output) noexcept
{
    // Tangle the spectrum back into one of half length, conjugated so that the
    // forward transform computes the inverse.
    for (int k = 0; k < half; ++k)
    {
        const auto a = re[k], b = k == 0 ? 0.0f : im[k];
        const auto c = re[half - k], d = k == 0 ? 0.0f : -im[half - k];
        // E = X[k] + conj X[half - k]; O = (X[k] - conj X[half - k]) conj W^k
        const auto er = a + c, ei = b + d;
        const auto dr = a - c, di = b - d;
        const auto wr = splitRe[(size_t) k], wi = -splitIm[(size_t) k];
        const auto orr = dr * wr - di * wi, oi = dr * wi + di * wr;
        // Z = E + i O, stored conjugated.
        const auto r = (size_t) bitReverse[(size_t) k];
        workRe[r] = er - oi;
        workIm[r] = -(ei + orr);
    }

    transformScratch();

    for (int j = 0; j < half; ++j)
    {
        output[2 * j] = workRe[(size_t) j];
        output[2 * j + 1] = -workIm[(size_t) j];
    }
}
