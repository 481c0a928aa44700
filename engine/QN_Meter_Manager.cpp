#include "engine/QN_Meter_Manager.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Both channels at or below this level count as silence, which switches the
// follower to its faster silent release.
constexpr double silenceLevel = 1.0e-5;

// One step of the follower: a multiplicative fall while above the level,
// otherwise a rise by a fraction of the distance.
inline double follow (double envelope, double level, double fall, double attack) noexcept
{
    return envelope > level ? envelope * fall : envelope + (level - envelope) * attack;
}

double stepBlock (double envelope, double level, int numSamples, double fall, double attack) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto next = follow (envelope, level, fall, attack);

        // Once the follower stops moving, the rest of the block cannot move it
        // either: the level is the same for every repetition.
        if (next == envelope)
            break;
        envelope = next;
    }
    return envelope;
}
} // namespace

QN_Meter_Manager::QN_Meter_Manager (int smoothingRampSteps) noexcept
    : Smooth_Text (0.0f, smoothingRampSteps),
      Smooth_L (0.0f, smoothingRampSteps),
      Smooth_R (0.0f, smoothingRampSteps),
      Smooth_GR (1.0f, smoothingRampSteps)
{
}

void QN_Meter_Manager::process_Meter (const double& left, const double& right, const int& numSamples) noexcept
{
    const auto l = left, r = right;
    const auto count = numSamples;

    Level_L = l;
    Level_R = r;

    const auto silent = std::abs (l) <= silenceLevel && std::abs (r) <= silenceLevel;
    Release_Coef = Release_Coefs[silent ? 1 : 0];

    if (count < 1)
    {
        Out_L.store (0.0, relaxed);
        Out_R.store (0.0, relaxed);
        return;
    }

    const auto fall = 1.0 - Release_Coef;
    const auto keep = 1.0 - Attack_Coef;

    // The closed form holds for a follower that moves towards its level
    // without passing it; anything else (the construction values, a value
    // that is not a finite number) steps sample by sample.
    if (fall >= 0.0 && fall <= 1.0 && keep >= 0.0 && keep <= 1.0 && std::isfinite (l) && std::isfinite (r)
        && std::isfinite (Env_L) && std::isfinite (Env_R))
    {
        auto& fallPower = fallPowers[silent ? 1 : 0];
        fallPower.setFactor (fall);
        keepPowers.setFactor (keep);
        Env_L = followBlock (Env_L, l, count, fallPower);
        Env_R = followBlock (Env_R, r, count, fallPower);
    }
    else
    {
        Env_L = stepBlock (Env_L, l, count, fall, Attack_Coef);
        Env_R = stepBlock (Env_R, r, count, fall, Attack_Coef);
    }

    Out_L.store (Env_L, relaxed);
    Out_R.store (Env_R, relaxed);
}

void QN_Meter_Manager::StepPowers::setFactor (double newFactor) noexcept
{
    if (newFactor == factor)
        return;

    // Each power on its own rather than by repeated squaring, which would
    // double the rounding error with every entry.
    factor = newFactor;
    lastCount = -1;
    for (size_t j = 0; j < std::size (squares); ++j)
        squares[j] = std::pow (newFactor, (double) (1u << j));
}

double QN_Meter_Manager::StepPowers::power (int n) const noexcept
{
    auto result = 1.0;
    for (int j = 0; n > 0; ++j, n >>= 1)
        if ((n & 1) != 0)
            result *= squares[j];
    return result;
}

double QN_Meter_Manager::StepPowers::blockPower (int n) noexcept
{
    if (n != lastCount)
    {
        lastCount = n;
        lastPower = power (n);
    }
    return lastPower;
}

double QN_Meter_Manager::followBlock (double envelope, double level, int numSamples, StepPowers& fall) noexcept
{
    auto remaining = numSamples;

    if (envelope > level)
    {
        // Above the level it falls by a plain product. Either it stays above
        // until the last step, or it falls through the level after the last
        // step that starts above it, found bit by bit, and rises from there.
        const auto fallen = envelope * fall.blockPower (remaining);
        if (fallen > level)
            return fallen;

        auto stepsAbove = 0;
        for (int j = juce::findHighestSetBit ((juce::uint32) juce::jmax (1, remaining - 1)); j >= 0; --j)
        {
            const auto steps = 1 << j;
            if (steps <= remaining - 1 - stepsAbove && envelope * fall.squares[j] > level)
            {
                envelope *= fall.squares[j];
                stepsAbove += steps;
            }
        }

        envelope *= fall.factor;
        remaining -= stepsAbove + 1;

        if (remaining == 0)
            return envelope;
    }

    // At or below the level it rises by a fraction of the distance per step
    // and never passes the level.
    const auto kept = remaining == numSamples ? keepPowers.blockPower (remaining) : keepPowers.power (remaining);
    return level - (level - envelope) * kept;
}

void QN_Meter_Manager::RAMP_TIME_Edit (const float& rate, const float& seconds) noexcept
{
    const auto steps = std::floor (static_cast<double> (rate) * static_cast<double> (seconds));

    // A length that is not a number or is below 0 passes values through at once.
    const auto rampSteps = steps >= 0.0 ? static_cast<int> (juce::jmin (steps, static_cast<double> (std::numeric_limits<int>::max())))
                                        : 0;

    for (auto* smoothed : { &Smooth_Text, &Smooth_L, &Smooth_R, &Smooth_GR })
        smoothed->resetRamp (rampSteps);
}

void QN_Meter_Manager::prepare (const MeterBallistics& ballistics, double sampleRate) noexcept
{
    Smooth_On.store (true, relaxed);
    Attack_Coef = ballisticCoefficient (ballistics.attackSeconds, sampleRate);
    Release_Coefs[0] = ballisticCoefficient (ballistics.releaseSeconds, sampleRate);
    Release_Coefs[1] = ballisticCoefficient (ballistics.silentReleaseSeconds, sampleRate);
    Release_Coef = 0.0;
    Out_L.store (0.0, relaxed);
    Out_R.store (0.0, relaxed);
    Gain_L.store (1.0, relaxed);
    Gain_R.store (1.0, relaxed);

    // The powers for both releases and the rise, here rather than on the
    // audio thread.
    fallPowers[0].setFactor (1.0 - Release_Coefs[0]);
    fallPowers[1].setFactor (1.0 - Release_Coefs[1]);
    keepPowers.setFactor (1.0 - Attack_Coef);

    process_Meter (0.0, 0.0, 1);

    Gain_L.store (1.0, relaxed);
    Gain_R.store (1.0, relaxed);
}

double QN_Meter_Manager::ballisticCoefficient (double seconds, double sampleRate) noexcept
{
    if (! (seconds > 0.0))
        return 1.0;

    // The exponent constant is 2.2 in single precision over the time.
    const auto k = static_cast<double> (2.2f) / seconds;
    return 1.0 - std::exp (-k / sampleRate);
}

float QN_Meter_Manager::graphRampSeconds (double sampleRate, int blockSize) noexcept
{
    const auto a = (blockSize >= 31 && blockSize <= 16000) ? 0.00109375 * blockSize : 2.24;
    const auto b = sampleRate != 0.0 ? static_cast<float> (1.4 * 44100.0 / sampleRate) : 1.4f;
    return static_cast<float> (a + static_cast<double> (b));
}
