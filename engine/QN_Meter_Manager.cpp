#include "engine/QN_Meter_Manager.h"

#include <cmath>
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
    const auto attack = Attack_Coef;
    auto envL = Env_L, envR = Env_R;

    for (int i = 0; i < count; ++i)
    {
        const auto nextL = follow (envL, l, fall, attack);
        const auto nextR = follow (envR, r, fall, attack);

        // Once neither follower moves any more, the rest of the block cannot
        // change them either: the level is the same for every repetition.
        if (nextL == envL && nextR == envR)
            break;

        envL = nextL;
        envR = nextR;
    }

    Env_L = envL;
    Env_R = envR;
    Out_L.store (envL, relaxed);
    Out_R.store (envR, relaxed);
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
