/*
 * Checks the meter's level follower, the outputs it publishes and the smoothed values a display
 * reads. Most tests take a source from the meterBallistics table through makeSource, which also
 * prepares it, then feed process_Meter one level per channel and a sample count, and compare Out_L
 * and Out_R or the followers Env_L and Env_R with a closed formula or a per-sample loop. The later
 * tests turn to the ramps: how their length is derived, how RAMP_TIME_Edit changes it, and how
 * they behave while other threads write.
 */
#include <gtest/gtest.h>
#include "engine/QN_Meter_Manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

namespace
{
// The exponent constants of the ballistics: 2.2 in single precision over the time.
constexpr double k1ms = 2200.000047683716, k1200ms = 1.8333333730697632, k800ms = 2.7500000596046448,
                 k4s = 0.550000011920929, k1s = 2.200000047683716, k200ms = 11.000000238418579,
                 k50ms = 44.000000953674316;
constexpr double instant = -1.0; // coefficient exactly 1

// A time T enters as k = 2.2 / T, so after T seconds e to the minus 2.2, about 11 %, of the
// distance is left. For 1 ms at 48 kHz, k / fs is 2200 / 48000 and the coefficient about 0.0448.
double expectedCoefficient (double k, double fs)
{
    return k == instant ? 1.0 : 1.0 - std::exp (-k / fs);
}

// The index is the row in meterBallistics. The ramp steps go in at construction and the ballistics
// with prepare, so both must come from the same row.
std::unique_ptr<QN_Meter_Manager> makeSource (int index, double fs)
{
    auto source = std::make_unique<QN_Meter_Manager> (meterBallistics[(size_t) index].rampSteps);
    source->prepare (meterBallistics[(size_t) index], fs);
    return source;
}

double outL (const QN_Meter_Manager& m) { return m.Out_L.load(); }
double outR (const QN_Meter_Manager& m) { return m.Out_R.load(); }
} // namespace

TEST (QN_Meter_Manager, ConstructionValuesOfTheEightSources)
{
    const struct
    {
        const char* name;
        int rampSteps;
    } expected[] { { "Meter_In_Peak", 0 }, { "Meter_Out_Peak", 0 }, { "Meter_In_Rms", 30 }, { "Meter_Out_Rms", 30 },
                   { "Meter_In_Peak2", 0 }, { "Meter_Out_Peak2", 0 }, { "Graph_In_Level", 3 }, { "Graph_Out_Level", 3 } };

    for (size_t i = 0; i < meterBallistics.size(); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_STREQ (meterBallistics[i].name, expected[i].name);

        QN_Meter_Manager m (meterBallistics[i].rampSteps);
        EXPECT_FALSE (m.Smooth_On.load());
        EXPECT_EQ (m.Attack_Coef, 0.01);
        // Above 1 until prepare has run: a fall then multiplies by 1 - 1.3 = -0.3 and changes the
        // sign of the follower.
        EXPECT_EQ (m.Release_Coef, 1.3);
        EXPECT_EQ (m.Release_Coefs[0], 1.3);
        EXPECT_EQ (m.Release_Coefs[1], 1.3);
        // With no negative value among them, a sum of 0 means that each one is 0.
        EXPECT_EQ (outL (m) + outR (m) + m.Env_L + m.Env_R + m.Level_L + m.Level_R, 0.0);
        EXPECT_EQ (m.Gain_L.load(), 1.0);
        EXPECT_EQ (m.Gain_R.load(), 1.0);

        for (auto* s : { &m.Smooth_Text, &m.Smooth_L, &m.Smooth_R, &m.Smooth_GR })
            EXPECT_EQ (s->getRampSteps(), expected[i].rampSteps);

        EXPECT_EQ (m.Smooth_Text.getCurrentValue(), 0.0f);
        // The ramp rests at 1, the same value as Gain_L and Gain_R, so a fresh meter does not ramp
        // up from 0.
        EXPECT_EQ (m.Smooth_GR.getCurrentValue(), 1.0f);
        EXPECT_EQ (m.Smooth_GR.getTargetValue(), 1.0f);
    }
}

TEST (QN_Meter_Manager, PreparationSetsTheBallisticsOfEachSourceAtEveryRate)
{
    // Rows are matched to meterBallistics by position, so a change of order there must be made
    // here too.
    const struct
    {
        double attack, release, silentRelease;
    } expected[] {
        { k1ms, k1200ms, k800ms },    // Meter_In_Peak
        { k1ms, k1200ms, k800ms },    // Meter_Out_Peak
        { instant, instant, instant }, // Meter_In_Rms
        { instant, instant, instant }, // Meter_Out_Rms
        { instant, k4s, k1s },         // Meter_In_Peak2
        { instant, k4s, k1s },         // Meter_Out_Peak2
        { k1ms, k200ms, k50ms },       // Graph_In_Level
        { k1ms, k200ms, k50ms },       // Graph_Out_Level
    };

    for (const auto fs : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
    {
        for (int i = 0; i < 8; ++i)
        {
            SCOPED_TRACE (testing::Message() << meterBallistics[(size_t) i].name << " at " << fs);
            const auto m = makeSource (i, fs);

            EXPECT_DOUBLE_EQ (m->Attack_Coef, expectedCoefficient (expected[i].attack, fs));
            EXPECT_DOUBLE_EQ (m->Release_Coefs[0], expectedCoefficient (expected[i].release, fs));
            // Slot 0 holds the release used while there is signal, slot 1 the one for silence;
            // process_Meter picks between them for each block.
            EXPECT_DOUBLE_EQ (m->Release_Coefs[1], expectedCoefficient (expected[i].silentRelease, fs));
            EXPECT_TRUE (m->Smooth_On.load());
            EXPECT_EQ (m->Gain_L.load(), 1.0);
            EXPECT_EQ (m->Gain_R.load(), 1.0);
        }
    }
}

TEST (QN_Meter_Manager, AFallReachesEToTheMinus2Point2AfterItsTime)
{
    // The follower starts at 1 and falls for T seconds at a level below it;
    // a level above 1e-5 on one channel uses the release while signal.
    const struct
    {
        int source;
        double seconds;
        double level;
    } cases[] {
        { 0, 0.8, 0.0 },      // Meter_In_Peak, silent
        { 0, 1.2, 1.0e-4 },   // Meter_In_Peak, signal present
        { 4, 1.0, 0.0 },      // Meter_In_Peak2, silent
        { 4, 4.0, 1.0e-4 },   // Meter_In_Peak2, signal present
        { 6, 0.05, 0.0 },     // Graph_In_Level, silent
        { 7, 0.2, 1.0e-4 },   // Graph_Out_Level, signal present
    };

    for (const auto fs : { 44100.0, 48000.0, 96000.0, 384000.0 })
    {
        for (const auto& k : cases)
        {
            SCOPED_TRACE (testing::Message() << meterBallistics[(size_t) k.source].name << ", " << k.seconds << " s at " << fs);
            const auto m = makeSource (k.source, fs);
            // Setting the followers directly gives the fall an exact start. Both levels stay far
            // below the end value of about 0.11, so no sample turns into a rise.
            m->Env_L = m->Env_R = 1.0;

            // Rounding matters: at 44.1 kHz, 0.05 s is 2205 samples, and one sample too few would
            // shift the result by about 0.1 %, far more than the tolerance.
            const auto samples = (int) std::lround (k.seconds * fs);
            m->process_Meter (k.level, 0.0, samples);

            EXPECT_NEAR (outL (*m) / std::exp (-2.2), 1.0, 1.0e-6);
            // The right channel is fed 0 throughout but falls at the same speed as the left,
            // because one release serves both channels. The tolerance leaves room for the single
            // precision 2.2 in the constants.
            EXPECT_NEAR (outR (*m) / std::exp (-2.2), 1.0, 1.0e-6);
        }
    }
}

TEST (QN_Meter_Manager, ARiseCoversAllButEToTheMinus2Point2OfTheStepInTheAttackTime)
{
    // Rates at which 1 ms is a whole number of samples.
    for (const auto fs : { 32000.0, 48000.0, 96000.0, 384000.0 })
    {
        const auto m = makeSource (0, fs);
        m->Env_L = m->Env_R = 0.0;
        // At 48 kHz this is 48 samples, after which the left follower stands at about 0.889 and
        // the right, on its way to 0.5, at about 0.445.
        m->process_Meter (1.0, 0.5, (int) std::lround (0.001 * fs));

        SCOPED_TRACE (fs);
        EXPECT_NEAR (outL (*m), 1.0 - std::exp (-2.2), 1.0e-6);
        EXPECT_NEAR (outR (*m), 0.5 * (1.0 - std::exp (-2.2)), 1.0e-6);

        // Instant attack: the peak-hold sources jump to the level.
        const auto hold = makeSource (4, fs);
        // With a coefficient of exactly 1 the rise adds the whole distance, so a single sample is
        // enough and the comparison can be exact.
        hold->process_Meter (0.7, 0.2, 1);
        EXPECT_EQ (outL (*hold), 0.7);
        EXPECT_EQ (outR (*hold), 0.2);
    }
}

// The direction is chosen anew for each sample by comparing the follower with the level. A fall
// heads for zero, not for the level, so it can pass below the level and must then turn round.
TEST (QN_Meter_Manager, AConstantLevelAfterALouderBlockFallsThenRises)
{
    const auto m = makeSource (0, 48000.0);
    m->Env_L = 0.5;
    const auto fall = 1.0 - m->Release_Coefs[0];

    // One sample of fall from 0.5 lands below 0.49999: the next sample rises.
    m->process_Meter (0.49999, 0.49999, 1);
    // The release coefficient is about 0.0000382 here, so 0.5 drops to about 0.499981, just under
    // 0.49999.
    const auto afterFall = 0.5 * fall;
    EXPECT_DOUBLE_EQ (outL (*m), afterFall);

    m->process_Meter (0.49999, 0.49999, 1);
    EXPECT_DOUBLE_EQ (outL (*m), afterFall + (0.49999 - afterFall) * m->Attack_Coef);
}

TEST (QN_Meter_Manager, BothChannelsSilentUseTheSilentReleaseEvenWithOneStateHigh)
{
    const auto m = makeSource (0, 48000.0);
    m->Env_L = 0.9;
    m->Env_R = 0.0;

    // The limit of 1e-5 itself still counts as silent, and the negative level shows that the
    // magnitude is what is compared. The high left follower has no say in the choice.
    m->process_Meter (1.0e-5, -1.0e-5, 100);
    EXPECT_EQ (m->Release_Coef, m->Release_Coefs[1]);
    EXPECT_NEAR (outL (*m), 0.9 * std::pow (1.0 - m->Release_Coefs[1], 100), 1.0e-15);

    // One channel just above the limit is enough to bring back the slower release for both.
    m->process_Meter (1.1e-5, 0.0, 1);
    EXPECT_EQ (m->Release_Coef, m->Release_Coefs[0]);
}

TEST (QN_Meter_Manager, EveryRepetitionOfTheBlockLevelCountsWithinWhatADisplayCanShow)
{
    // The follower as a plain per-sample loop, next to the meter's shortcut over
    // whole blocks: rises, falls, falls through the level within a block,
    // silence and near-silence, blocks of 0 to 65536 samples. The published
    // values must stay within 1e-4 dB of the loop's (no display resolves
    // that), or both below -240 dB.
    const auto tolerance = std::pow (10.0, 1.0e-4 / 20.0) - 1.0;
    const auto close = [tolerance] (double a, double b)
    {
        return std::abs (a - b) <= tolerance * std::max (std::abs (a), std::abs (b)) || std::max (std::abs (a), std::abs (b)) < 1.0e-12;
    };

    for (const auto fs : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        juce::Random random (7);

        for (int source = 0; source < 8; ++source)
        {
            SCOPED_TRACE (testing::Message() << meterBallistics[(size_t) source].name << " at " << fs);
            const auto m = makeSource (source, fs);
            // The reference starts from the meter's followers and is never set to them again, so
            // errors of the shortcut would add up over the 400 blocks instead of being forgiven.
            auto refL = m->Env_L, refR = m->Env_R;

            for (int block = 0; block < 400; ++block)
            {
                // Loud and quiet stretches, silence and levels at the silence threshold.
                const auto phase = (block / 25) % 5;
                const auto scale = phase == 0 ? 1.0 : phase == 1 ? 0.01 : phase == 2 ? 0.0 : phase == 3 ? 1.0e-5 : 0.3;
                const auto l = scale * random.nextDouble(), r = (block % 3 == 0 ? 0.0 : scale) * random.nextDouble();
                const auto pick = random.nextInt (16);
                // Of 16 picks, one gives 0 to 2 samples, one gives 65536, two give 512 and the
                // other twelve give 0 to 8191, so the very short and very long blocks turn up in
                // every stretch of the run.
                const auto count = pick == 0 ? random.nextInt (3) : pick == 1 ? 65536 : pick < 4 ? 512 : random.nextInt (8192);

                // Decided once per block from both input levels, before the loop, as the meter
                // does; deciding per channel would give a silent channel beside a loud one the
                // wrong release.
                const auto silent = std::abs (l) <= 1.0e-5 && std::abs (r) <= 1.0e-5;
                const auto fallCoef = m->Release_Coefs[silent ? 1 : 0];

                for (int i = 0; i < count; ++i)
                {
                    // A fall scales the follower towards zero whatever the level is, and the next
                    // sample rises again once it is below. Near a constant level the follower
                    // therefore hovers around it and does not settle.
                    refL = refL > l ? refL * (1.0 - fallCoef) : refL + (l - refL) * m->Attack_Coef;
                    refR = refR > r ? refR * (1.0 - fallCoef) : refR + (r - refR) * m->Attack_Coef;
                }

                m->process_Meter (l, r, count);
                ASSERT_TRUE (close (m->Env_L, refL)) << "block " << block << ": " << m->Env_L << " against " << refL;
                ASSERT_TRUE (close (m->Env_R, refR)) << "block " << block << ": " << m->Env_R << " against " << refR;
                // A block without samples publishes 0 although the follower keeps its value.
                ASSERT_EQ (outL (*m), count > 0 ? m->Env_L : 0.0);
                ASSERT_EQ (outR (*m), count > 0 ? m->Env_R : 0.0);
            }
        }
    }
}

TEST (QN_Meter_Manager, ValuesThatAreNotFiniteStepAsTheFollowerDoes)
{
    // Before preparation the coefficients let a fall overshoot below zero, and
    // a level that is not a finite number spreads through the follower; both
    // take the per-sample steps.
    QN_Meter_Manager unprepared;
    unprepared.Env_L = 0.5;
    unprepared.process_Meter (0.25, 0.0, 2);
    const auto fall = 1.0 - unprepared.Release_Coef;
    const auto afterOne = 0.5 * fall; // below the level: rises next
    // In numbers: 0.5 x -0.3 = -0.15, then a rise of 1 % of the distance of 0.4 to the level,
    // which ends at -0.146.
    EXPECT_EQ (unprepared.Env_L, afterOne + (0.25 - afterOne) * unprepared.Attack_Coef);

    // An infinite level: the first step rises to infinity, the next one
    // (infinity minus infinity) leaves no number; the other channel is not
    // touched by it.
    const auto m = makeSource (0, 48000.0);
    // The right channel has 512 samples, more than ten attack times, so it arrives at 0.5 well
    // within the tolerance.
    m->process_Meter (std::numeric_limits<double>::infinity(), 0.5, 512);
    EXPECT_TRUE (std::isnan (outL (*m)));
    EXPECT_NEAR (outR (*m), 0.5, 1e-6);
}

TEST (QN_Meter_Manager, AnEmptyBlockPublishesZeroAndKeepsTheFollowers)
{
    const auto m = makeSource (0, 48000.0);
    m->process_Meter (0.8, 0.6, 480);
    const auto envL = m->Env_L, envR = m->Env_R;
    ASSERT_GT (envL, 0.0);

    for (const auto count : { 0, -5 })
    {
        m->process_Meter (0.3, 0.3, count);
        EXPECT_EQ (outL (*m), 0.0);
        EXPECT_EQ (outR (*m), 0.0);
        EXPECT_EQ (m->Env_L, envL);
        EXPECT_EQ (m->Env_R, envR);
        // The level is stored even when there are no samples to run it through the follower.
        EXPECT_EQ (m->Level_L, 0.3);
    }
}

// With all coefficients at 1, a fall multiplies by 0 and a rise lands on the level. A level below
// the follower thus costs one sample at 0 before the next sample reaches it.
TEST (QN_Meter_Manager, RmsSourcesShowTheBlockLevelExceptAFallingOneSampleBlock)
{
    const auto m = makeSource (2, 48000.0);

    m->process_Meter (0.6, 0.4, 256);
    EXPECT_EQ (outL (*m), 0.6);
    EXPECT_EQ (outR (*m), 0.4);

    m->process_Meter (0.3, 0.5, 1); // left below the previous output, right above
    EXPECT_EQ (outL (*m), 0.0);
    EXPECT_EQ (outR (*m), 0.5);

    for (const auto count : { 2, 3, 64 })
    {
        m->process_Meter (0.9, 0.9, 1);
        // From 0.9 the first sample falls to 0, the second rises to 0.25 and any further ones stay
        // there, so 2 samples already give the same output as 64.
        m->process_Meter (0.25, 0.125, count);
        EXPECT_EQ (outL (*m), 0.25);
        EXPECT_EQ (outR (*m), 0.125);
    }
}

// A new preparation does not clear the meter: it runs one silent sample through the followers,
// using the coefficients of the new rate, and publishes the result.
TEST (QN_Meter_Manager, PreparationKeepsTheFollowersAndAppliesOneSampleOfSilentFall)
{
    const auto m = makeSource (6, 48000.0);
    m->process_Meter (0.8, 0.4, 4800);
    // Moved away from 1 so that the reset by prepare can be seen.
    m->Gain_L = 0.25;
    const auto envL = m->Env_L, envR = m->Env_R;

    m->prepare (meterBallistics[6], 96000.0);
    const auto fall = 1.0 - QN_Meter_Manager::ballisticCoefficient (0.05, 96000.0);

    EXPECT_DOUBLE_EQ (m->Env_L, envL * fall);
    EXPECT_DOUBLE_EQ (outL (*m), envL * fall);
    EXPECT_DOUBLE_EQ (outR (*m), envR * fall);
    EXPECT_EQ (m->Gain_L.load(), 1.0);
    EXPECT_EQ (m->Release_Coef, m->Release_Coefs[1]);
}

// All rows fit 1.4 x 44100 / rate + 1.12 x block / 1024: 48 kHz and 1024 give 1.28625 + 1.12 =
// 2.40625. A block outside the range counts as 2048, which gives 3.64 at 44.1 kHz, and a rate of 0
// counts as 44100.
TEST (QN_Meter_Manager, GraphRampFollowsTheBlockSizeAndRate)
{
    const struct
    {
        double fs;
        int block;
        float seconds;
        int steps;
    } cases[] {
        { 44100.0, 512, 1.96f, 1 },
        { 48000.0, 1024, 2.40625f, 2 },
        { 96000.0, 64, 0.713125f, 0 },
        { 44100.0, 20000, 3.64f, 3 },   // block outside 31..16000
        { 44100.0, 20, 3.64f, 3 },
        { 44100.0, 30, 3.64f, 3 },
        { 44100.0, 31, 1.43390625f, 1 },
        { 44100.0, 16000, 18.9f, 18 },
        { 0.0, 512, 1.96f, 1 },         // no rate yet
        { 384000.0, 4096, 4.6407812f, 4 },
        { 22050.0, 256, 3.08f, 3 },
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (testing::Message() << k.fs << " Hz, block " << k.block);
        const auto t = QN_Meter_Manager::graphRampSeconds (k.fs, k.block);
        EXPECT_FLOAT_EQ (t, k.seconds);

        QN_Meter_Manager m (3);
        // The step count is the product of both arguments rounded down, so 1.96 gives 1 step, and
        // 0.713125 gives 0, which means no ramp at all.
        m.RAMP_TIME_Edit (1.0f, t);

        for (auto* s : { &m.Smooth_Text, &m.Smooth_L, &m.Smooth_R, &m.Smooth_GR })
            EXPECT_EQ (s->getRampSteps(), k.steps);
    }
}

TEST (QN_Meter_Manager, RampTimeEditSnapsEveryValueToItsTarget)
{
    QN_Meter_Manager m (3);
    m.Smooth_L.setTargetValue (0.9f);
    m.Smooth_GR.setTargetValue (0.5f);
    // One step of three leaves the value at about 0.3, so the jump to 0.9 below comes from
    // RAMP_TIME_Edit and not from a finished ramp.
    m.Smooth_L.getNextValue();
    ASSERT_TRUE (m.Smooth_L.isSmoothing());

    m.RAMP_TIME_Edit (2.0f, 1.25f); // floor (2.5) = 2 steps

    EXPECT_FALSE (m.Smooth_L.isSmoothing());
    EXPECT_EQ (m.Smooth_L.getCurrentValue(), 0.9f);
    EXPECT_EQ (m.Smooth_GR.getCurrentValue(), 0.5f);
    EXPECT_EQ (m.Smooth_L.getNextValue(), 0.9f);

    m.Smooth_L.setTargetValue (0.1f);
    // The new length holds from the next target on: 0.9 to 0.1 in 2 steps passes 0.5, and the last
    // step lands on the target exactly.
    EXPECT_FLOAT_EQ (m.Smooth_L.getNextValue(), 0.5f);
    EXPECT_EQ (m.Smooth_L.getNextValue(), 0.1f);
    EXPECT_FALSE (m.Smooth_L.isSmoothing());

    // Lengths that are not a number or negative pass values through.
    for (const auto seconds : { -1.0f, std::nanf ("") })
    {
        m.RAMP_TIME_Edit (1.0f, seconds);
        EXPECT_EQ (m.Smooth_R.getRampSteps(), 0);

        // Derived from the present target so that each pass asks for a real change; a nearly equal
        // target would be ignored and prove nothing.
        const auto next = m.Smooth_R.getTargetValue() + 0.25f;
        m.Smooth_R.setTargetValue (next);
        EXPECT_EQ (m.Smooth_R.getCurrentValue(), next);
    }
}

TEST (MeterSmoothedValue, RampsLinearlyAndIgnoresNearlyEqualTargets)
{
    MeterSmoothedValue v (0.0f, 4);
    v.setTargetValue (1.0f);

    for (const auto expected : { 0.25f, 0.5f, 0.75f, 1.0f, 1.0f })
        EXPECT_FLOAT_EQ (v.getNextValue(), expected);

    // Within float epsilon of the larger magnitude: no new ramp.
    v.setTargetValue (1.0f + 1.0e-7f);
    // The sum is the next float above 1. The old target stays in place, so tiny changes cannot
    // keep a display ramping.
    EXPECT_FALSE (v.isSmoothing());
    EXPECT_EQ (v.getTargetValue(), 1.0f);

    v.setTargetValue (0.0f);
    v.getNextValue();
    v.setTargetValue (0.5f); // a new target restarts the ramp from where it is
    // The ramp had come from 1 to 0.75. The new one again takes the full 4 steps, each of -0.0625,
    // so the first gives 0.6875.
    EXPECT_FLOAT_EQ (v.getNextValue(), 0.75f + (0.5f - 0.75f) / 4.0f);

    MeterSmoothedValue passThrough (0.0f, 0);
    passThrough.setTargetValue (0.3f);
    EXPECT_EQ (passThrough.getCurrentValue(), 0.3f);
    EXPECT_EQ (passThrough.getNextValue(), 0.3f);
}

TEST (QN_Meter_Manager, DisplaysPollWhilePreparationAndTheAudioThreadWrite)
{
    // Run under the thread sanitizer this shows the hand-over is race free;
    // in any build every value read is whole and inside its bounds.
    auto m = makeSource (7, 48000.0);
    // Set by the preparation thread alone, so polling overlaps all of its edits, while the audio
    // thread may still be running when the loop ends.
    std::atomic<bool> done { false };

    std::thread audio ([&]
    {
        for (int i = 0; i < 20000; ++i)
        {
            m->Gain_L.store (0.5, std::memory_order_relaxed);
            m->process_Meter (i % 2 == 0 ? 1.0 : 0.0, 0.5, 64);
        }
    });

    std::thread preparation ([&]
    {
        // Goes through 0 to 4 steps, so the ramp length changes, and every value snaps to its
        // target, while the polling loop is advancing the same ramps.
        for (int i = 0; i < 2000; ++i)
            m->RAMP_TIME_Edit (1.0f, (float) (i % 5));

        done = true;
    });

    int polls = 0;

    while (! done.load() || polls < 1000)
    {
        const auto level = juce::jmax (outL (*m), outR (*m));
        // The levels fed are 0, 0.5 and 1, and a prepared follower stays between 0 and the highest
        // of them; a value outside would point to a torn read.
        ASSERT_TRUE (level >= 0.0 && level <= 1.0);
        m->Smooth_Text.setTargetValue ((float) level);
        m->Smooth_GR.setTargetValue ((float) m->Gain_L.load (std::memory_order_relaxed));

        const auto shown = m->Smooth_Text.getNextValue();
        const auto gain = m->Smooth_GR.getNextValue();
        ASSERT_TRUE (shown >= 0.0f && shown <= 1.0f);
        // Gain_L is 1 after prepare and 0.5 from the audio thread's first store on, so the ramp
        // can only lie between the two.
        ASSERT_TRUE (gain >= 0.5f && gain <= 1.0f);
        ++polls;
    }

    // Both threads use m by reference, and one of them done as well, so they must have ended
    // before these locals are destroyed.
    audio.join();
    preparation.join();
}
