#include "engine/StereoImager.h"

#include <algorithm>
#include <cmath>

namespace
{
inline double signOf (double x) noexcept
{
    return x > 0.0 ? 1.0 : -1.0;
}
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
        s = signOf (s) * std::sin (std::min (std::abs (s) * c, c));
        n -= 1.0;
    }

    const auto u = std::sin (std::min (std::abs (s) * c, c));
    const auto y = s + n * (signOf (s) * u - s);

    const auto w = (1.0 - std::cos (std::min (std::abs (y) * c, c))) * shapeScale;
    auto v = y + blend * (signOf (y) * w - y);

    // The quieter the side, the slower the low cut follows it.
    const auto k = juce::jlimit (0.0, 1.0, std::abs (v) * 0.33333333333333 + 0.333333333333336);
    lowState += lowCoef * (v - lowState) * k;
    v -= lowState;
    return v;
}

void StereoImager::process (juce::AudioBuffer<double>& block) noexcept
{
    if (! (amount > 0.0) || numChannels < 2 || block.getNumChannels() < 2)
        return;

    left = block.getWritePointer (0);
    right = block.getWritePointer (1);

    for (int i = 0, n = block.getNumSamples(); i < n; ++i)
    {
        const auto l = left[i], r = right[i];
        const auto v = processSide (l - r);
        left[i] = (l + r + v) * 0.5;
        right[i] = (l + r - v) * 0.5;
    }
}
