#pragma once

/** One second-order IIR section for one channel, in transposed direct form II.

    setBiquad designs the coefficients; the owner runs the filter inline in its
    own per-sample loop (processSample is that loop's body). A new design keeps
    z1 and z2, so a running filter changes its response without losing its
    memory; a new Biquad is a pass-through.

    Types: 0 low-pass, 1 high-pass, 2 band-pass, 3 notch, 4 peak, 5 low shelf and
    6 high shelf with their slope set by Q through shelfScale, 7 low shelf and
    8 high shelf with their slope set by Q directly.
*/
class Biquad
{
public:
    /** frequency is normalised (hertz / sample rate); gainDb is used by the peak
        and shelf types. A type outside 0..8 leaves the filter unchanged. */
    void setBiquad (const int& type, const double& frequency, const double& Q, const double& gainDb) noexcept;

    /** One sample through the filter. */
    inline double processSample (double x) noexcept
    {
        const auto y = a0 * x + z1;
        z1 = a1 * x + z2 - b1 * y;
        z2 = a2 * x - b2 * y;
        return y;
    }

    int type = 0;
    double a0 = 1.0, a1 = 0.0, a2 = 0.0;
    double b1 = 0.0, b2 = 0.0;
    double K = 0.0;
    double invQ = 0.0;
    double gain = 0.0;
    double z1 = 0.0, z2 = 0.0;
    double shelfScale = 0.0;

private:
    void setShelf (bool highShelf, double V, double P, double R) noexcept;
};
