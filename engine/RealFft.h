#pragma once

#include <vector>

/** A single-precision FFT of real signals of a power-of-two length, made for
    the audio thread: everything it needs (twiddles, the bit-reversal table and
    its scratch) is allocated by the constructor, so forward and inverse neither
    allocate nor lock. Not for use by two threads at once (the scratch is shared).

    Spectra are held split: the N/2 + 1 bins of an N-point transform as one
    array of real parts and one of imaginary parts. The inverse is not scaled:
    inverse (forward (x)) gives N times x. */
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
    /** The complex transform of half the size, in place on the scratch, whose
        input is already in bit-reversed order. */
    void transformScratch() noexcept;

    int size = 0, half = 0;
    std::vector<int> bitReverse;
    std::vector<float> twiddleRe, twiddleIm; // stage of span 2h at [h, 2h)
    std::vector<float> splitRe, splitIm;     // e^(-2 pi i k / size), k < half
    std::vector<float> workRe, workIm;
};
