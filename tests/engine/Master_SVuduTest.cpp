/*
 * Checks a compressor core that takes its level in decibels and holds reductions as positive
 * decibels, along with the stage that limits how far its envelope may lag. Each processSample call
 * works out staticReduction from the curve at once and moves envelope towards it, so curve tests
 * need one call while timing tests count many. The mono and stereo calls start from linear samples
 * and convert them to a level first. Times here mean 90 % of the way, not one time constant.
 */
#include <gtest/gtest.h>
#include "ModelHarness.h"
#include "StepResponse.h"

#include <cmath>

namespace
{
using Modern = ModelHarness::Instance<ModelHarness::ModernOps>;
using ModelHarness::fromDb;
using ModelHarness::toDb;
} // namespace

TEST (Master_SVudu, SettingsGiveTheseTimes)
{
    // The last two columns differ because the release drops its fraction when used: 34.71522 ms
    // acts as 34. The attack keeps its fraction.
    struct Case { double attack, release, attackMs, releaseMs, releaseUsedMs; };
    const Case cases[] = { { 10.0, 30.0, 9.996, 33.0, 33.0 },
                           { 0.1, 1.0, 0.5712, 34.71522, 34.0 },
                           { 2.0, 10.0, 2.38, 31.980065, 31.0 },
                           { 250.0, 500.0, 238.476, 503.0, 503.0 },
                           { 10.0, 30.9, 9.996, 33.9, 33.0 } };    // whole milliseconds only

    for (auto rate : { 22050.0, 48000.0, 96000.0, 384000.0 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << " attack " << c.attack << " release " << c.release);
            Modern m (rate, -40.0, 4.0, c.attack, c.release);
            EXPECT_NEAR (m.core().attackMs, c.attackMs, 1.0e-9);
            EXPECT_NEAR (m.core().releaseMs, c.releaseMs, 1.0e-9);

            // Both stages move 90 % of the way in their time.
            auto& core = m.core();
            // This is a level in dB, not a silent sample: 0 dB over a -40 dB threshold at slope
            // 0.75 gives the 30 dB below.
            const auto loud = 0.0;      // 40 dB over: 30 dB of reduction
            const auto reduction = 30.0;
            const auto attackSamples = StepResponse::samplesToReach ([&] { core.processSample (loud); return core.envelope; },
                                                                     0.0, reduction, 0.9, 1 << 22);
            EXPECT_NEAR (attackSamples, c.attackMs * rate / 1000.0, 1.0);

            // Forty times the 90 % attack time leaves no meaningful distance to 30 dB, so the
            // release starts from a settled envelope.
            for (int i = 0; i < 40 * attackSamples; ++i)
                core.processSample (loud);

            const auto from = core.envelope;
            const auto releaseSamples = StepResponse::samplesToReach ([&] { core.processSample (-100.0); return core.envelope; },
                                                                      from, 0.0, 0.9, 1 << 22);
            // For release 30.9 at 48 kHz this expects 33 ms, 1584 samples; the unrounded 33.9 ms
            // would be about 1627 and fail.
            EXPECT_NEAR (releaseSamples, c.releaseUsedMs * rate / 1000.0, 1.0);
        }
}

TEST (Master_SVudu, StaticCurveAndKnee)
{
    // threshold -20 dB, ratio 4 (slope 0.75); knee 0 is 1e-6 dB wide, knee 100 is 60 dB wide.
    struct Case { double knee, levelDb, reductionDb; };
    // With knee 100 the curve bends from -50 to 10. At -35 the distance from the lower edge is 15,
    // so the reduction is 225 / 120 x 0.75, about 1.41 dB; at 20 the straight line gives 40 x 0.75
    // = 30.
    const Case cases[] = { { 0.0, -30.0, 0.0 }, { 0.0, -20.1, 0.0 }, { 0.0, -19.9, 0.075 }, { 0.0, 0.0, 15.0 },
                           { 100.0, -50.0, 0.0 }, { 100.0, -20.0, 30.0 * 30.0 * (0.5 / 60.0) * 0.75 },
                           { 100.0, -35.0, 15.0 * 15.0 * (0.5 / 60.0) * 0.75 }, { 100.0, 10.0, 22.5 },
                           { 100.0, 20.0, 30.0 } };

    for (const auto& c : cases)
    {
        Modern m (48000.0, -20.0, 4.0, 10.0, 30.0, c.knee);
        // One call is enough, because the static value has no attack or release in it.
        m.core().processSample (c.levelDb);
        EXPECT_NEAR (m.core().staticReduction, c.reductionDb, 1.0e-9) << "knee " << c.knee << " level " << c.levelDb;
    }

    EXPECT_NEAR (Modern (48000.0, -20.0, 4.0, 10.0, 30.0, 0.0).core().kneeWidth, 1.0e-6, 1.0e-18);
    EXPECT_NEAR (Modern (48000.0, -20.0, 4.0, 10.0, 30.0, 100.0).core().kneeWidth, 60.0, 1.0e-12);
}

TEST (Master_SVudu, SilenceCountsAsMinus100Db)
{
    // Threshold 10 dB below the floor: 0 and anything quieter than -100 dB read as
    // -100 dB, a 10 dB overshoot.
    for (auto x : { 0.0, 1.0e-7, -1.0e-9 })
    {
        // The threshold has to lie below the floor for the floor to show; above it each of these
        // inputs would simply give 0. Here (-100 + 110) x 0.5 = 5 dB, even for 1e-7, which is
        // really -140 dB.
        Modern m (48000.0, -110.0, 2.0, 10.0, 30.0, 0.0);
        m.mono (x);
        EXPECT_NEAR (m.core().staticReduction, 5.0, 1.0e-9) << x;
    }
}

TEST (Master_SVudu, SumDetectionReadsTheMidSignal)
{
    Modern m (48000.0, -110.0, 2.0);
    double l = 0.5, r = -0.5;

    // The switch has to reach both cores, though only the first one processes the pair.
    m.model->setSumDetection (true);            // |L + R| / 2: out of phase cancels to -100 dB
    EXPECT_TRUE (m.model->right->sumDetection);
    m.core().Process_Stereo (&l, &r);
    EXPECT_NEAR (m.core().staticReduction, 5.0, 1.0e-9);

    m.model->setSumDetection (false);           // (|L| + |R|) / 2 = 0.5
    m.core().Process_Stereo (&l, &r);
    // The magnitudes do not cancel: -6.02 dB is 103.98 dB over the threshold, which ratio 2 halves
    // to about 52 dB.
    EXPECT_NEAR (m.core().staticReduction, (20.0 * std::log10 (0.5) + 110.0) * 0.5, 1.0e-9);
}

TEST (Master_SVudu, RmsStageSmoothsTheReduction)
{
    EXPECT_EQ (Modern (48000.0, -20.0, 4.0, 10.0, 30.0, 0.0, 0.0).core().rmsTimeMs, 0.0);

    for (auto rate : { 44100.0, 192000.0 })
    {
        Modern m (rate, -40.0, 4.0, 10.0, 30.0, 0.0, 100.0);
        auto& core = m.core();
        EXPECT_NEAR (core.rmsTimeMs, 30.0, 1.0e-12);

        // The mean square of a steady 30 dB reduction covers 90 % in 30 ms.
        const auto samples = StepResponse::samplesToReach ([&] { core.processSample (0.0); return core.rmsState; },
                                                           0.0, 900.0, 0.9, 1 << 20);
        // The stage averages squared reduction, so 30 dB settles at 900. At 44.1 kHz, 30 ms is
        // 1323 samples.
        EXPECT_NEAR (samples, 30.0 * std::trunc (rate) / 1000.0, 1.0);
    }
}

TEST (Master_SVudu, HugeReductionGivesZeroGain)
{
    // Ratio 20 (slope 0.95) and a fast attack: 0 dBFS over a -106 dB threshold
    // wants 100.7 dB of reduction, which mutes; 0 dBFS over -104 dB does not.
    Modern mute (48000.0, -106.0, 20.0, 0.1, 30.0);
    // 104 x 0.95 = 98.8 dB, a gain of about 1.1e-5, which must still come through as a nonzero
    // value.
    Modern almost (48000.0, -104.0, 20.0, 0.1, 30.0);

    // 100 ms is far longer than the attack of about 0.57 ms, so both envelopes have settled before
    // the gains are read.
    for (int i = 0; i < 4800; ++i)
    {
        mute.mono (1.0);
        almost.mono (1.0);
    }

    EXPECT_EQ (mute.mono (1.0), 0.0);
    EXPECT_NEAR (almost.mono (1.0), fromDb (-98.8), 1.0e-8);
}

TEST (Opto_Detection, BoundsTheLagBehindTheStaticReduction)
{
    struct Case { double target, staticReduction, expected; };
    // A lag d behind the static value becomes 60 d / (60 + d), which stays below 60. For 0 against
    // 80 the lag shrinks from 80 to about 34.3, giving 45.7; for 0 against 1000 it is about 56.6.
    const Case cases[] = { { 10.0, 10.0, 10.0 },
                           { 20.0, 10.0, 20.0 },                                      // ahead: unchanged
                           { 9.0, 10.0, 60.0 / (0.01666667 + 1.0) - 50.0 },           // small lag: almost unchanged
                           { 0.0, 80.0, 60.0 / (80.0 * 0.01666667 + 1.0) + 20.0 },
                           { 0.0, 1000.0, 60.0 / (1000.0 * 0.01666667 + 1.0) + 940.0 } };

    Opto_Detection opto;

    for (const auto& c : cases)
    {
        EXPECT_NEAR (opto.processGainReduction (c.target, c.staticReduction), c.expected, 1.0e-9);
        // The stage remembers the target it was given, not the bounded value it returned.
        EXPECT_EQ (opto.current, c.target);
    }

    // The counterpart without the bound passes the target through, however large the lag.
    No_Opto_Detection plain;
    EXPECT_EQ (plain.processGainReduction (3.0, 40.0), 3.0);
}

TEST (Master_SVudu, SuddenOvershootNeverTrailsBy60Db)
{
    // 80 dB over the threshold at ratio 20 (76 dB static) with the slowest attack.
    Modern m (48000.0, -60.0, 20.0, 250.0, 500.0);
    auto& core = m.core();

    for (int i = 0; i < 48000; ++i)
    {
        // The sample has to be processed first: staticReduction and envelope are read below as
        // this same call left them.
        const auto gainDb = 20.0 * std::log10 (m.mono (fromDb (20.0)));
        const auto applied = -gainDb;

        ASSERT_LE (core.staticReduction - applied, 60.0) << i;
        // The bound may only add reduction, so the applied amount never falls below the envelope;
        // the small margin absorbs rounding in the trip through the logarithm.
        ASSERT_GE (applied, core.envelope - 1.0e-9) << i;
    }
}
