#include "engine/QN_Meter_Manager.h"

#include <cmath>
#include <limits>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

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

namespace
{
/** The followers of the chosen chains over a block, step by step, two at a
    time side by side; each step is the one follow () computes. A follower that
    stops moving stays where it is for the rest of the block, so stepping it
    on changes nothing; the block ends early once all have stopped. */
void followBlocks (const int* chains, int numChains, const double* start, const double* level, const double* fall,
                   const double* attack, double* result, int numSamples) noexcept
{
#if defined(__SSE2__)
    constexpr int maxPairs = 8;
    __m128d e[maxPairs], l[maxPairs], f[maxPairs], a[maxPairs];
    const auto numPairs = (numChains + 1) / 2;

    for (int p = 0; p < numPairs; ++p)
    {
        const auto j0 = chains[2 * p];
        const auto j1 = 2 * p + 1 < numChains ? chains[2 * p + 1] : j0;
        e[p] = _mm_set_pd (start[j1], start[j0]);
        l[p] = _mm_set_pd (level[j1], level[j0]);
        f[p] = _mm_set_pd (fall[j1], fall[j0]);
        a[p] = _mm_set_pd (attack[j1], attack[j0]);
    }

    for (int i = 0; i < numSamples; ++i)
    {
        auto moving = 0;
        for (int p = 0; p < numPairs; ++p)
        {
            const auto above = _mm_cmpgt_pd (e[p], l[p]);
            const auto fallen = _mm_mul_pd (e[p], f[p]);
            const auto risen = _mm_add_pd (e[p], _mm_mul_pd (_mm_sub_pd (l[p], e[p]), a[p]));
            const auto next = _mm_or_pd (_mm_and_pd (above, fallen), _mm_andnot_pd (above, risen));
            moving |= _mm_movemask_pd (_mm_cmpneq_pd (next, e[p]));
            e[p] = next;
        }
        if (moving == 0)
            break;
    }

    for (int p = 0; p < numPairs; ++p)
    {
        double pair[2];
        _mm_storeu_pd (pair, e[p]);
        result[chains[2 * p]] = pair[0];
        if (2 * p + 1 < numChains)
            result[chains[2 * p + 1]] = pair[1];
    }
#else
    for (int c = 0; c < numChains; ++c)
    {
        const auto j = chains[c];
        auto envelope = start[j];
        for (int i = 0; i < numSamples; ++i)
        {
            const auto next = follow (envelope, level[j], fall[j], attack[j]);
            if (next == envelope)
                break;
            envelope = next;
        }
        result[j] = envelope;
    }
#endif
}
} // namespace

void QN_Meter_Manager::process_Meters (const Feed* feeds, int numFeeds, int numSamples) noexcept
{
    constexpr int maxFeeds = 8, maxChains = 2 * maxFeeds;

    if (numSamples < 1 || numFeeds > maxFeeds)
    {
        for (int k = 0; k < numFeeds; ++k)
            feeds[k].meter->process_Meter (feeds[k].left, feeds[k].right, numSamples);
        return;
    }

    // Each channel of each meter is one chain. A follower above its level falls
    // by a plain product per sample, so chains that start above their level run
    // as products side by side for the whole block; those that end up at or
    // below their level within it, and those that start there, are then
    // followed step by step. Either way every value is computed exactly as
    // process_Meter computes it.
    double start[maxChains] {}, level[maxChains] {}, fall[maxChains] {}, attack[maxChains] {};
    double product[maxChains] {}, factor[maxChains] {}, beforeLast[maxChains] {};

    for (int k = 0; k < numFeeds; ++k)
    {
        auto& m = *feeds[k].meter;
        const auto l = feeds[k].left, r = feeds[k].right;
        m.Level_L = l;
        m.Level_R = r;
        const auto silent = std::abs (l) <= silenceLevel && std::abs (r) <= silenceLevel;
        m.Release_Coef = m.Release_Coefs[silent ? 1 : 0];

        const double envelopes[2] { m.Env_L, m.Env_R }, levels[2] { l, r };
        for (int c = 0; c < 2; ++c)
        {
            const auto j = 2 * k + c;
            start[j] = product[j] = envelopes[c];
            level[j] = levels[c];
            fall[j] = 1.0 - m.Release_Coef;
            attack[j] = m.Attack_Coef;
            factor[j] = start[j] > level[j] && fall[j] > 0.0 ? fall[j] : 1.0;
        }
    }

    for (int i = 0; i < numSamples - 1; ++i)
        for (int j = 0; j < maxChains; ++j)
            product[j] *= factor[j];

    for (int j = 0; j < maxChains; ++j)
    {
        beforeLast[j] = product[j];
        product[j] *= factor[j];
    }

    // The other chains step by step, side by side.
    int stepped[maxChains] {};
    int numStepped = 0;
    double result[maxChains] {};

    for (int j = 0; j < 2 * numFeeds; ++j)
    {
        if (factor[j] != 1.0 && beforeLast[j] > level[j])
            result[j] = product[j];
        else
            stepped[numStepped++] = j;
    }

    followBlocks (stepped, numStepped, start, level, fall, attack, result, numSamples);

    for (int k = 0; k < numFeeds; ++k)
    {
        auto& m = *feeds[k].meter;
        m.Env_L = result[2 * k];
        m.Env_R = result[2 * k + 1];
        m.Out_L.store (result[2 * k], relaxed);
        m.Out_R.store (result[2 * k + 1], relaxed);
    }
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
