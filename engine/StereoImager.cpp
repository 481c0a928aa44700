#include "engine/StereoImager.h"

#include <algorithm>
#include <cmath>

namespace
{
inline double signOf (double x) noexcept
{
    return x > 0.0 ? 1.0 : -1.0;
}

// Sine and cosine of 0 .. pi/2, where the shaper keeps its phases, from their
// Taylor series: within two units in the last place of the library's sine and
// 2.3e-16 of its cosine. Unlike the library calls they vectorise, so a block's
// side signal goes through each shaping stage several samples at a time.
inline double sinOfQuarterTurn (double t) noexcept
{
    const auto t2 = t * t;
    return t + t * t2 * (-0.16666666666666666 + t2 * (0.008333333333333333 + t2 * (-0.0001984126984126984
           + t2 * (2.7557319223985893e-06 + t2 * (-2.505210838544172e-08 + t2 * (1.6059043836821613e-10
           + t2 * (-7.647163731819816e-13 + t2 * (2.8114572543455206e-15 + t2 * (-8.22063524662433e-18
           + t2 * (1.9572941063391263e-20 + t2 * -3.868170170630684e-23))))))))));
}

inline double cosOfQuarterTurn (double t) noexcept
{
    const auto t2 = t * t;
    return 1.0 + t2 * (-0.5 + t2 * (0.041666666666666664 + t2 * (-0.001388888888888889 + t2 * (2.48015873015873e-05
           + t2 * (-2.755731922398589e-07 + t2 * (2.08767569878681e-09 + t2 * (-1.1470745597729725e-11
           + t2 * (4.779477332387385e-14 + t2 * (-1.5619206968586225e-16 + t2 * (4.110317623312165e-19
           + t2 * -8.896791392450574e-22))))))))));
}

/** One whole sine stage. */
inline double sineStage (double s, double c) noexcept
{
    return signOf (s) * sinOfQuarterTurn (std::min (std::abs (s) * c, c));
}

/** The last, fractional sine stage and the cosine blend. */
inline double finalStages (double s, double c, double n, double blend, double shapeScale) noexcept
{
    const auto u = sinOfQuarterTurn (std::min (std::abs (s) * c, c));
    const auto y = s + n * (signOf (s) * u - s);

    const auto w = (1.0 - cosOfQuarterTurn (std::min (std::abs (y) * c, c))) * shapeScale;
    return y + blend * (signOf (y) * w - y);
}

/** Samples shaped per pass of the block loop; the scratch lives on the stack. */
constexpr int chunkSize = 64;
} // namespace

StereoImager::StereoImager() noexcept
{
    setCoefficients (0.0f);
}

void StereoImager::set_Imager_Param (const float& newAmount) noexcept
{
    amount = static_cast<double> (newAmount) * 0.01;
    setCoefficients (static_cast<float> (static_cast<double> (newAmount) * 0.009));
}

void StereoImager::prepare (double newSampleRate, int newNumChannels) noexcept
{
    sampleRate = newSampleRate;
    numChannels = newNumChannels;
    lowState = 0.0;
    setCoefficients (static_cast<float> (amount * 0.9));
}

void StereoImager::setCoefficients (float x) noexcept
{
    base = 0.2;
    const auto xd = static_cast<double> (x);
    drive = 2.4 * xd;
    blend = 1.0 - 1.0 / (0.24 * xd + 1.0);
    rateRatio = sampleRate * 2.0833333333333333e-05;

    // The low cut's base coefficient is cubed in single precision.
    const auto b = static_cast<float> (base);
    lowCoef = static_cast<double> (b * b * b) / rateRatio;
}

double StereoImager::processSide (double side) noexcept
{
    const auto c = phaseLimit;
    auto s = side;
    auto n = drive;

    // Whole sine stages first, then a crossfade into one more by the fraction left.
    while (n > 1.0)
    {
        s = sineStage (s, c);
        n -= 1.0;
    }

    return lowCut (finalStages (s, c, n, blend, shapeScale), lowState);
}

// The shaping stages run several samples at a time; where the processor has
// them, in vectors twice as wide (chosen when the program loads; the same
// arithmetic, so the same results). Not in sanitizer builds: the chooser runs
// while the library is being loaded, before the sanitizer's own hooks are
// reachable, and crashes the load of the plug-in.
#if defined(__x86_64__) && defined(__GNUC__) && ! defined(__SANITIZE_THREAD__) && ! defined(__SANITIZE_ADDRESS__)
__attribute__ ((target_clones ("avx", "default")))
#endif
void StereoImager::process (juce::AudioBuffer<double>& block) noexcept
{
    if (! (amount > 0.0) || numChannels < 2 || block.getNumChannels() < 2)
        return;

    left = block.getWritePointer (0);
    right = block.getWritePointer (1);

    // The same steps as processSide, a stage at a time over a stretch of the
    // block: only the low cut runs from sample to sample.
    const auto c = phaseLimit;
    double side[chunkSize];

    for (int start = 0, total = block.getNumSamples(); start < total; start += chunkSize)
    {
        const auto num = juce::jmin (chunkSize, total - start);
        auto* l = left + start;
        auto* r = right + start;

        for (int i = 0; i < num; ++i)
            side[i] = l[i] - r[i];

        auto n = drive;

        while (n > 1.0)
        {
            for (int i = 0; i < num; ++i)
                side[i] = sineStage (side[i], c);

            n -= 1.0;
        }

        for (int i = 0; i < num; ++i)
            side[i] = finalStages (side[i], c, n, blend, shapeScale);

        // The state in a register: the block's channels might otherwise
        // share memory with it.
        auto state = lowState;

        for (int i = 0; i < num; ++i)
        {
            const auto v = lowCut (side[i], state);
            const auto sum = l[i] + r[i];
            l[i] = (sum + v) * 0.5;
            r[i] = (sum - v) * 0.5;
        }

        lowState = state;
    }
}
