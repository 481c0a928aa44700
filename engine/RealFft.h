#pragma once

#include <cstddef>
#include <vector>

/** A single-precision FFT of real signals of a power-of-two length, made for
    the audio thread: everything it needs (twiddles, the bit-reversal table and
    its scratch) is allocated by the constructor, so forward and inverse neither
    allocate nor lock. Not for use by two threads at once (the scratch is shared).

    Spectra are held split: the N/2 + 1 bins of an N-point transform as one
    array of real parts and one of imaginary parts. The inverse is not scaled:
    inverse (forward (x)) gives N times x.

    Inside, a complex transform of half the length on split arrays: radix-4
    passes (one radix-2 pass where the number of levels is odd), four bins at a
    time in vector registers, the bit-reversed reordering folded into the first
    pass. */
class RealFft
{
public:
    /** Transforms of 2^order real samples; order at least 2. */
    explicit RealFft (int order);

    int getSize() const noexcept { return size; }
    int getNumBins() const noexcept { return size / 2 + 1; }

    /** size real samples in; getNumBins() bins out. */
    void forward (const float* input, float* re, float* im) noexcept;

    /** getNumBins() bins in (the imaginary parts of the first and last are
        ignored); size real samples out, times size. */
    void inverse (const float* re, const float* im, float* output) noexcept;

private:
    /** The complex transform of half the size into the scratch, reading its
        input in bit-reversed order from re and im, every stride-th value: a
        stride of 1 for split arrays, 2 for interleaved pairs (im is re + 1). */
    void transform (const float* re, const float* im, int stride) noexcept;

    void firstPass (const float* re, const float* im, int stride) noexcept;
    void radix2Pass (int span) noexcept;
    void radix4Pass (int quarter, const float* twiddles) noexcept;

    struct Pass
    {
        int quarter;   // length of each of the four transforms a pass combines
        std::size_t offset; // its twiddles: W^j, W^2j, W^3j, real and imaginary parts, quarter each
    };

    int size = 0, half = 0;
    bool radix2Level = false; // one radix-2 pass after the first
    std::vector<int> bitReverse;
    std::vector<Pass> passes;
    std::vector<float> twiddles;
    std::vector<float> splitRe, splitIm; // e^(-2 pi i k / size), k < half
    std::vector<float> workRe, workIm, tangledRe, tangledIm;
};
