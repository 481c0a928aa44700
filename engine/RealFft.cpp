/*
 * Computes FFTs of real signals by treating pairs of real samples as complex values of half the
 * count. The constructor builds the tables and the list of passes. forward runs transform on the
 * packed samples and separates the even and odd spectra; inverse merges them again, runs the same
 * transform and unpacks the samples. transform goes through firstPass, then radix2Pass where the
 * length calls for it, then one radix4Pass per list entry. Its result stays in workRe and workIm
 * until the next transform, so it has to be read out before another one starts. The SSE2 branches
 * work on four values at a time.
 */
#include "engine/RealFft.h"

#include <cassert>
#include <cmath>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
constexpr double pi = 3.14159265358979323846;

#if defined(__SSE2__)
/** The four values in the opposite order. */
inline __m128 reversed (__m128 v) noexcept
{
    // _MM_SHUFFLE names the source of the highest lane first, so 0, 1, 2, 3 puts element 3 into
    // lane 0 and element 0 into lane 3.
    return _mm_shuffle_ps (v, v, _MM_SHUFFLE (0, 1, 2, 3));
}

// Flips the sign bit of the four values by exclusive or with -0.0f, whose only set bit is the
// sign; a zero changes its sign too.
inline __m128 negated (__m128 v) noexcept
{
    return _mm_xor_ps (v, _mm_set1_ps (-0.0f));
}
#endif
} // namespace

// Builds the tables once, so that the transforms only read them. The steps depend on each other:
// levels sets the bit reversal and radix2Level, and radix2Level decides both how the twiddle table
// starts and the first quarter of the pass list.
RealFft::RealFft (int order)
    : size (1 << order), half (size / 2)
{
    // Order 2 gives size 4 and half 2, the smallest case firstPass handles.
    assert (order >= 2 && order <= 24);

    // levels becomes log2 of half: order 10 gives size 1024, half 512 and levels 9.
    int levels = 0;
    while ((1 << levels) < half)
        ++levels;

    bitReverse.resize ((size_t) half);
    for (int i = 0; i < half; ++i)
    {
        // Bit b of i moves to bit levels - 1 - b. With half 8 and levels 3, i = 3 (011) becomes 6
        // (110).
        int r = 0;
        for (int b = 0; b < levels; ++b)
            r |= ((i >> b) & 1) << (levels - 1 - b);
        bitReverse[(size_t) i] = r;
    }

    // The first pass covers two levels (one when half is 2); an odd number of
    // levels after it takes one radix-2 pass, the rest radix-4 passes. Twiddles
    // in double, rounded once.
    radix2Level = levels > 2 && (levels - 2) % 2 == 1;

    // These eight values must go in first, because radix2Pass reads from the very start of the
    // table: four cosines, then four sines, of the angles 0, -45, -90 and -135 degrees.
    if (radix2Level)
        for (int part = 0; part < 2; ++part)
            for (int j = 0; j < 4; ++j)
            {
                const auto angle = -pi * (double) j / 4.0;
                twiddles.push_back ((float) (part == 0 ? std::cos (angle) : std::sin (angle)));
            }

    // quarter is the transform length reached so far, 4 after firstPass or 8 after the radix-2
    // pass. For half 512 the entries are 8, 32 and 128, the last one ending at 4 * 128 = 512; for
    // half 2, 4 or 8 the list stays empty.
    for (int quarter = radix2Level ? 8 : 4; 4 * quarter <= half; quarter *= 4)
    {
        // An offset is stored, not a pointer, since the push_back calls below may move the table.
        passes.push_back ({ quarter, twiddles.size() });

        for (int power = 1; power <= 3; ++power)
            for (int part = 0; part < 2; ++part)
                for (int j = 0; j < quarter; ++j)
                {
                    // This is -2 pi * power * j over the combined length 4 * quarter. radix4Pass
                    // relies on the nesting of these loops: six runs of quarter floats, real
                    // before imaginary, for the powers 1, 2 and 3.
                    const auto angle = -pi * (double) (power * j) / (2.0 * (double) quarter);
                    twiddles.push_back ((float) (part == 0 ? std::cos (angle) : std::sin (angle)));
                }
    }

    splitRe.resize ((size_t) half);
    splitIm.resize ((size_t) half);

    for (int k = 0; k < half; ++k)
    {
        const auto angle = -2.0 * pi * (double) k / (double) size;
        splitRe[(size_t) k] = (float) std::cos (angle);
        splitIm[(size_t) k] = (float) std::sin (angle);
    }

    // The tangled pair is separate from the work pair because inverse feeds it to transform, whose
    // first pass reads in scattered order while it writes; with one shared pair it would overwrite
    // values still to be read.
    for (auto* v : { &workRe, &workIm, &tangledRe, &tangledIm })
        v->resize ((size_t) half);
}

//==============================================================================
void RealFft::firstPass (const float* re, const float* im, int stride) noexcept
{
    auto* __restrict outRe = workRe.data();
    auto* __restrict outIm = workIm.data();
    const auto* rev = bitReverse.data();
    const auto at = [&] (const float* src, int i) { return src[(size_t) (rev[i] * stride)]; };

    // With half 2 there is a single level, so one two-point butterfly is the whole transform; the
    // groups of four below would read past the end of the table.
    if (half == 2)
    {
        const auto ar = at (re, 0), ai = at (im, 0), br = at (re, 1), bi = at (im, 1);
        outRe[0] = ar + br;
        outIm[0] = ai + bi;
        outRe[1] = ar - br;
        outIm[1] = ai - bi;
        return;
    }

    // Groups of four, with twiddles 1 and -i.
#if defined(__SSE2__)
    // The group g holds the samples rev (g) + {0, 2, 1, 3} x half / 4, so the
    // groups of four consecutive rev (g) read four runs of four neighbours:
    // four groups side by side (lane l holds group rev (s + l)), turned back
    // into rows of a group each for the stores.
    if (half >= 16)
    {
        // half is a power of two of at least 16 here, so quarter is a multiple of 4 and the steps
        // of s cover it exactly.
        const auto quarter = half / 4;
        const auto load = [re, im, stride] (int index, __m128& r, __m128& i)
        {
            if (stride == 1)
            {
                r = _mm_loadu_ps (re + index);
                i = _mm_loadu_ps (im + index);
            }
            else // interleaved pairs, re[0] im[0] re[1] im[1] ...
            {
                // im is not used here: the imaginary parts come from re as well, which is right
                // only because im is re + 1 at stride 2. Eight floats are split into the even
                // places for r and the odd ones for i.
                const auto v0 = _mm_loadu_ps (re + 2 * index), v1 = _mm_loadu_ps (re + 2 * index + 4);
                r = _mm_shuffle_ps (v0, v1, _MM_SHUFFLE (2, 0, 2, 0));
                i = _mm_shuffle_ps (v0, v1, _MM_SHUFFLE (3, 1, 3, 1));
            }
        };

        for (int s = 0; s < quarter; s += 4)
        {
            __m128 ar, ai, br, bi, cr, ci, dr, di;
            // The lowest bits of a place are the highest bits of its sample index, so the second
            // value of a group lies half / 2 after the first and the third only half / 4. That is
            // why b is loaded at 2 * quarter and c at quarter.
            load (s, ar, ai);
            load (s + 2 * quarter, br, bi);
            load (s + quarter, cr, ci);
            load (s + 3 * quarter, dr, di);

            const auto t0r = _mm_add_ps (ar, br), t0i = _mm_add_ps (ai, bi);
            const auto t1r = _mm_sub_ps (ar, br), t1i = _mm_sub_ps (ai, bi);
            const auto t2r = _mm_add_ps (cr, dr), t2i = _mm_add_ps (ci, di);
            const auto t3r = _mm_sub_ps (cr, dr), t3i = _mm_sub_ps (ci, di);

            // Row m holds output m of four groups. Multiplying t3 by -i swaps its parts and
            // negates the new imaginary one, hence t1r + t3i goes with t1i - t3r.
            __m128 x[2][4] { { _mm_add_ps (t0r, t2r), _mm_add_ps (t1r, t3i), _mm_sub_ps (t0r, t2r), _mm_sub_ps (t1r, t3i) },
                             { _mm_add_ps (t0i, t2i), _mm_sub_ps (t1i, t3r), _mm_sub_ps (t0i, t2i), _mm_add_ps (t1i, t3r) } };

            _MM_TRANSPOSE4_PS (x[0][0], x[0][1], x[0][2], x[0][3]);
            _MM_TRANSPOSE4_PS (x[1][0], x[1][1], x[1][2], x[1][3]);

            for (int l = 0; l < 4; ++l)
            {
                // With half 16, s = 0 and l = 1, g is rev[1] = 8: places 8 to 11, built from the
                // samples 1, 9, 5 and 13.
                const auto g = rev[s + l];
                _mm_storeu_ps (outRe + g, x[0][l]);
                _mm_storeu_ps (outIm + g, x[1][l]);
            }
        }
        return;
    }
#endif

    // Serves half 4 and 8 in SSE2 builds, and every half from 4 upwards in the others.
    for (int g = 0; g < half; g += 4)
    {
        const auto ar = at (re, g), ai = at (im, g), br = at (re, g + 1), bi = at (im, g + 1);
        const auto cr = at (re, g + 2), ci = at (im, g + 2), dr = at (re, g + 3), di = at (im, g + 3);

        const auto t0r = ar + br, t0i = ai + bi, t1r = ar - br, t1i = ai - bi;
        const auto t2r = cr + dr, t2i = ci + di, t3r = cr - dr, t3i = ci - di;

        outRe[g] = t0r + t2r;
        outIm[g] = t0i + t2i;
        outRe[g + 2] = t0r - t2r;
        outIm[g + 2] = t0i - t2i;
        // t1 -+ i t3
        outRe[g + 1] = t1r + t3i;
        outIm[g + 1] = t1i - t3r;
        outRe[g + 3] = t1r - t3i;
        outIm[g + 3] = t1i + t3r;
    }
}

// Joins neighbouring transforms of span values into ones of 2 * span, in place: the upper one is
// multiplied by its twiddles, then added to and subtracted from the lower. The table start holds
// twiddles for a span of 4 only, and the vector loop needs a multiple of 4.
void RealFft::radix2Pass (int span) noexcept
{
    auto* __restrict re = workRe.data();
    auto* __restrict im = workIm.data();
    const auto* wr = twiddles.data();
    const auto* wi = wr + span;

    for (int g = 0; g < half; g += 2 * span)
    {
        auto* ar = re + g;
        auto* ai = im + g;
        auto* br = re + g + span;
        auto* bi = im + g + span;

#if defined(__SSE2__)
        for (int j = 0; j < span; j += 4)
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
        for (int j = 0; j < span; ++j)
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

// Works in place. The vector loop needs quarter to be a multiple of 4, which the pass list ensures
// by starting at 4 or 8. w points at the 6 * quarter floats that belong to this pass.
void RealFft::radix4Pass (int quarter, const float* w) noexcept
{
    // Four transforms of a quarter's length become one: in bit-reversed order
    // they hold the samples 4m, 4m + 2, 4m + 1 and 4m + 3 of it, and take the
    // twiddles 1, W^2j, W^j and W^3j.
    auto* __restrict re = workRe.data();
    auto* __restrict im = workIm.data();
    const auto q = quarter;
    const auto* w1r = w;
    const auto* w1i = w + q;
    const auto* w2r = w + 2 * q;
    const auto* w2i = w + 3 * q;
    const auto* w3r = w + 4 * q;
    const auto* w3i = w + 5 * q;

    for (int g = 0; g < half; g += 4 * q)
    {
        auto* r0 = re + g;
        auto* i0 = im + g;

#if defined(__SSE2__)
        const auto times = [] (__m128 xr, __m128 xi, __m128 cr, __m128 ci, __m128& outR, __m128& outI)
        {
            outR = _mm_sub_ps (_mm_mul_ps (xr, cr), _mm_mul_ps (xi, ci));
            outI = _mm_add_ps (_mm_mul_ps (xr, ci), _mm_mul_ps (xi, cr));
        };

        for (int j = 0; j < q; j += 4)
        {
            const auto ar = _mm_loadu_ps (r0 + j), ai = _mm_loadu_ps (i0 + j);
            __m128 br, bi, cr, ci, dr, di;
            times (_mm_loadu_ps (r0 + q + j), _mm_loadu_ps (i0 + q + j), _mm_loadu_ps (w2r + j), _mm_loadu_ps (w2i + j), br, bi);
            times (_mm_loadu_ps (r0 + 2 * q + j), _mm_loadu_ps (i0 + 2 * q + j), _mm_loadu_ps (w1r + j), _mm_loadu_ps (w1i + j), cr, ci);
            times (_mm_loadu_ps (r0 + 3 * q + j), _mm_loadu_ps (i0 + 3 * q + j), _mm_loadu_ps (w3r + j), _mm_loadu_ps (w3i + j), dr, di);

            const auto t0r = _mm_add_ps (ar, br), t0i = _mm_add_ps (ai, bi);
            const auto t1r = _mm_sub_ps (ar, br), t1i = _mm_sub_ps (ai, bi);
            const auto t2r = _mm_add_ps (cr, dr), t2i = _mm_add_ps (ci, di);
            const auto t3r = _mm_sub_ps (cr, dr), t3i = _mm_sub_ps (ci, di);

            // The results go back to the four places just read, so all loads have to come before
            // the first store.
            _mm_storeu_ps (r0 + j, _mm_add_ps (t0r, t2r));
            _mm_storeu_ps (i0 + j, _mm_add_ps (t0i, t2i));
            _mm_storeu_ps (r0 + q + j, _mm_add_ps (t1r, t3i));
            _mm_storeu_ps (i0 + q + j, _mm_sub_ps (t1i, t3r));
            _mm_storeu_ps (r0 + 2 * q + j, _mm_sub_ps (t0r, t2r));
            _mm_storeu_ps (i0 + 2 * q + j, _mm_sub_ps (t0i, t2i));
            _mm_storeu_ps (r0 + 3 * q + j, _mm_sub_ps (t1r, t3i));
            _mm_storeu_ps (i0 + 3 * q + j, _mm_add_ps (t1i, t3r));
        }
#else
        for (int j = 0; j < q; ++j)
        {
            const auto ar = r0[j], ai = i0[j];
            const auto xr = r0[q + j], xi = i0[q + j], yr = r0[2 * q + j], yi = i0[2 * q + j];
            const auto zr = r0[3 * q + j], zi = i0[3 * q + j];
            const auto br = xr * w2r[j] - xi * w2i[j], bi = xr * w2i[j] + xi * w2r[j];
            const auto cr = yr * w1r[j] - yi * w1i[j], ci = yr * w1i[j] + yi * w1r[j];
            const auto dr = zr * w3r[j] - zi * w3i[j], di = zr * w3i[j] + zi * w3r[j];

            const auto t0r = ar + br, t0i = ai + bi, t1r = ar - br, t1i = ai - bi;
            const auto t2r = cr + dr, t2i = ci + di, t3r = cr - dr, t3i = ci - di;

            r0[j] = t0r + t2r;
            i0[j] = t0i + t2i;
            r0[q + j] = t1r + t3i;
            i0[q + j] = t1i - t3r;
            r0[2 * q + j] = t0r - t2r;
            i0[2 * q + j] = t0i - t2i;
            r0[3 * q + j] = t1r - t3i;
            i0[3 * q + j] = t1i + t3r;
        }
#endif
    }
}

// The passes must run in the order of growing length, each starting from what the last one left:
// for half 512 that is 4 after firstPass, 8 after radix2Pass, then 32, 128 and 512. The spectrum
// ends up in natural order.
void RealFft::transform (const float* re, const float* im, int stride) noexcept
{
    firstPass (re, im, stride);

    if (radix2Level)
        radix2Pass (4);

    for (const auto& pass : passes)
        radix4Pass (pass.quarter, twiddles.data() + pass.offset);
}

//==============================================================================
void RealFft::forward (const float* input, float* re, float* im) noexcept
{
    // The even samples as real parts, the odd ones as imaginary parts.
    transform (input, input + 1, 2);

    // Untangle the two half-length spectra.
    const auto* zr = workRe.data();
    const auto* zi = workIm.data();
    // zr[0] is the sum of the even samples and zi[0] that of the odd ones, so bin 0 is their sum
    // and bin half their difference. The input 1, 2, 3, 4 gives 4 + 6 = 10 and 4 - 6 = -2.
    re[0] = zr[0] + zi[0];
    im[0] = 0.0f;
    re[half] = zr[0] - zi[0];
    im[half] = 0.0f;

    int k = 1;

#if defined(__SSE2__)
    // Bins k .. k + 3 with their mirrors half - k .. half - k - 3.
    const auto onehalf = _mm_set1_ps (0.5f);
    // Starting at 1 keeps the mirrors between 1 and half - 1; bin 0 would need zr[half], which is
    // past the end. For half 8 this loop does bins 1 to 4 and leaves 5 to 7 to the plain loop.
    for (; k + 4 <= half; k += 4)
    {
        const auto a = _mm_loadu_ps (zr + k), b = _mm_loadu_ps (zi + k);
        const auto c = reversed (_mm_loadu_ps (zr + half - k - 3)), d = reversed (_mm_loadu_ps (zi + half - k - 3));
        const auto er = _mm_mul_ps (onehalf, _mm_add_ps (a, c)), ei = _mm_mul_ps (onehalf, _mm_sub_ps (b, d));
        const auto orr = _mm_mul_ps (onehalf, _mm_add_ps (b, d)), oi = _mm_mul_ps (onehalf, _mm_sub_ps (c, a));
        const auto wr = _mm_loadu_ps (splitRe.data() + k), wi = _mm_loadu_ps (splitIm.data() + k);
        _mm_storeu_ps (re + k, _mm_sub_ps (_mm_add_ps (er, _mm_mul_ps (wr, orr)), _mm_mul_ps (wi, oi)));
        _mm_storeu_ps (im + k, _mm_add_ps (_mm_add_ps (ei, _mm_mul_ps (wr, oi)), _mm_mul_ps (wi, orr)));
    }
#endif

    for (; k < half; ++k)
    {
        // For Z = E + i O, E is (Z[k] + conj Z[half - k]) / 2 and O is (Z[k] - conj Z[half - k]) /
        // 2i. orr and oi are the parts of O, and the bin is E + W^k O.
        const auto a = zr[k], b = zi[k], c = zr[half - k], d = zi[half - k];
        const auto er = 0.5f * (a + c), ei = 0.5f * (b - d);
        const auto orr = 0.5f * (b + d), oi = 0.5f * (c - a);
        const auto wr = splitRe[(size_t) k], wi = splitIm[(size_t) k];
        re[k] = er + wr * orr - wi * oi;
        im[k] = ei + wr * oi + wi * orr;
    }
}

// Leaves out the halving that forward applies, so E and O come out doubled; with the unscaled
// transform of length half this makes the factor 2 * half = size. A four-point spectrum whose bins
// are all 1 gives 4, 0, 0, 0.
void RealFft::inverse (const float* re, const float* im, float* output) noexcept
{
    // Tangle the spectrum back into one of half length, conjugated so that the
    // forward transform computes the inverse:
    // E = X[k] + conj X[half - k]; O = (X[k] - conj X[half - k]) conj W^k;
    // Z = E + i O, stored conjugated.
    auto* __restrict tr = tangledRe.data();
    auto* __restrict ti = tangledIm.data();
    // c and d take the mirror bin already conjugated, so the caller negates its imaginary part. wi
    // is negated here to give conj W^k.
    const auto tangle = [&] (int k, float a, float b, float c, float d)
    {
        const auto er = a + c, ei = b + d;
        const auto dr = a - c, di = b - d;
        const auto wr = splitRe[(size_t) k], wi = -splitIm[(size_t) k];
        const auto orr = dr * wr - di * wi, oi = dr * wi + di * wr;
        tr[k] = er - oi;
        ti[k] = -(ei + orr);
    };

    // The mirror of bin 0 is bin half. Both are real for a real signal, so zeros stand in for
    // their imaginary parts.
    tangle (0, re[0], 0.0f, re[half], 0.0f);
    int k = 1;

#if defined(__SSE2__)
    for (; k + 4 <= half; k += 4)
    {
        const auto a = _mm_loadu_ps (re + k), b = _mm_loadu_ps (im + k);
        const auto c = reversed (_mm_loadu_ps (re + half - k - 3));
        const auto d = negated (reversed (_mm_loadu_ps (im + half - k - 3)));
        const auto er = _mm_add_ps (a, c), ei = _mm_add_ps (b, d);
        const auto dr = _mm_sub_ps (a, c), di = _mm_sub_ps (b, d);
        const auto wr = _mm_loadu_ps (splitRe.data() + k), wi = negated (_mm_loadu_ps (splitIm.data() + k));
        const auto orr = _mm_sub_ps (_mm_mul_ps (dr, wr), _mm_mul_ps (di, wi));
        const auto oi = _mm_add_ps (_mm_mul_ps (dr, wi), _mm_mul_ps (di, wr));
        _mm_storeu_ps (tr + k, _mm_sub_ps (er, oi));
        _mm_storeu_ps (ti + k, negated (_mm_add_ps (ei, orr)));
    }
#endif

    for (; k < half; ++k)
        tangle (k, re[k], im[k], re[half - k], -im[half - k]);

    transform (tr, ti, 1);

    const auto* zr = workRe.data();
    const auto* zi = workIm.data();
    int j = 0;

#if defined(__SSE2__)
    for (; j + 4 <= half; j += 4)
    {
        // The spectrum went in conjugated, so the result comes out conjugated and negating zi
        // undoes it. The real parts are the even samples and the imaginary parts the odd ones,
        // which the two unpacks interleave.
        const auto a = _mm_loadu_ps (zr + j), b = negated (_mm_loadu_ps (zi + j));
        _mm_storeu_ps (output + 2 * j, _mm_unpacklo_ps (a, b));
        _mm_storeu_ps (output + 2 * j + 4, _mm_unpackhi_ps (a, b));
    }
#endif

    // In SSE2 builds this runs only for half 2, since a larger half is a multiple of 4.
    for (; j < half; ++j)
    {
        output[2 * j] = zr[j];
        output[2 * j + 1] = -zi[j];
    }
}
