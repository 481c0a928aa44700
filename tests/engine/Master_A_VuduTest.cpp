/*
 * Checks a compressor core that keeps its threshold, knee and envelope in nepers, with the
 * envelope as a positive reduction and the gain as exp of its negative. The tests build an
 * instance through the harness, feed it linear levels one sample per call, and compare the
 * envelope or the returned gain with closed-form values. Preparation leaves the envelope at 1, not
 * 0, so tests that need a start from no reduction clear it first. The last test prepares the same
 * kind of core as a punch detector, with fixed times and ratio.
 */
#include <gtest/gtest.h>
#include "ModelHarness.h"
#include "StepResponse.h"

#include <cmath>

namespace
{
using Vca = ModelHarness::Instance<ModelHarness::VcaOps>;
using ModelHarness::fromDb;
using ModelHarness::toDb;
} // namespace

TEST (Master_A_Vudu, StaticCurveAndKneeInDecibels)
{
    // Threshold -20 dB, ratio 4 (slope 0.75); the knee is 0.64 x "Knee" dB wide.
    struct Case { float knee; double levelDb, gainDb; };
    // Knee 100 spans 64 dB, from -52 to 12. Inside it the reduction is 0.75 x d x d / (2 x 64),
    // with d the distance from the lower edge: at -36, d = 16 gives 0.75 x 2. At 12 it meets the
    // straight line, 0.75 x 32 = 24.
    const Case cases[] = { { 0.0f, -30.0, 0.0 }, { 0.0f, -20.0, 0.0 }, { 0.0f, -10.0, -7.5 }, { 0.0f, 0.0, -15.0 },
                           { 100.0f, -52.0, 0.0 }, { 100.0f, -20.0, -0.75 * 8.0 }, { 100.0f, -36.0, -0.75 * 2.0 },
                           { 100.0f, 12.0, -24.0 } };

    for (const auto& c : cases)
    {
        // A 0.0001 ms attack takes the target in one sample.
        Vca v (48000.0, -20.0f, 4.0f, 0.0001f, 30.0f, c.knee);
        // Without this the envelope would start at 1 neper and fall at the 30 ms release, so the
        // cases that want less reduction than that would read too much.
        v.core().envelope = 0.0;
        EXPECT_NEAR (toDb (v.core().processSidechain (fromDb (c.levelDb))), c.gainDb, 1.0e-9)
            << "knee " << c.knee << " level " << c.levelDb;
    }

    // One neper is 20 / ln 10, about 8.686 dB, which turns the stored width back into decibels.
    EXPECT_NEAR (Vca (48000.0, -20.0f, 4.0f, 10.0f, 30.0f, 100.0f).core().kneeWidth * 20.0 / std::log (10.0), 64.0, 1.0e-9);
}

TEST (Master_A_Vudu, OnePoleTimesAtEveryRate)
{
    for (auto rate : { 22050.0, 48000.0, 96000.0, 384000.0 })
        for (auto [attack, release] : { std::pair { 0.1f, 1.0f }, std::pair { 10.0f, 30.0f }, std::pair { 250.0f, 500.0f } })
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << " attack " << attack << " release " << release);
            Vca v (rate, -40.0f, 4.0f, attack, release);
            auto& core = v.core();
            core.envelope = 0.0;

            // 20 dB over the threshold: 15 dB of reduction, 1.727 nepers.
            const auto target = 15.0 * std::log (10.0) / 20.0;
            const auto attackSamples = StepResponse::samplesToReach ([&] { core.processSidechain (0.1); return core.envelope; },
                                                                     0.0, target, StepResponse::oneTimeConstant, 1 << 22);
            // A one-pole covers its first time constant in attack x rate / 1000 samples: 480 for
            // 10 ms at 48 kHz. The slack of one sample covers rounding up to a whole count.
            EXPECT_NEAR (attackSamples, attack * rate / 1000.0, 1.0);

            // Sets the exact starting point, since the attack measurement stopped partway to the
            // target.
            core.envelope = target;
            const auto releaseSamples = StepResponse::samplesToReach ([&] { core.processSidechain (0.0); return core.envelope; },
                                                                      target, 0.0, StepResponse::oneTimeConstant, 1 << 22);
            EXPECT_NEAR (releaseSamples, release * rate / 1000.0, 1.0);
        }
}

TEST (Master_A_Vudu, PreparationStartsFromOneNeperOfReduction)
{
    Vca v (48000.0, -20.0f, 4.0f, 10.0f, 30.0f);
    auto& core = v.core();
    // The 30 ms release is 1440 samples, so one silent sample takes the envelope from 1 to 1 -
    // coef, which the expected gain below uses.
    const auto coef = 1.0 - std::exp (-1.0 / (0.03 * 48000.0));

    EXPECT_EQ (core.envelope, 1.0);                                    // about 8.7 dB
    EXPECT_NEAR (core.processMono (0.0), std::exp (-(1.0 - coef)), 1.0e-12);

    const auto samples = StepResponse::samplesToReach ([&] { return core.processMono (0.0); },
                                                       std::exp (-1.0), 1.0, 0.9, 1 << 20);
    // The gain has to climb from 0.368 to about 0.937, where the envelope is near 0.065. That
    // takes about 2.7 time constants, so the count lies well beyond 1440.
    EXPECT_GT (samples, 30 * 48);                                      // releases over the release time
}

TEST (Master_A_Vudu, LinkedDetectionFollowsTheLouderChannel)
{
    // Both instances start in the same state, so exact equality shows that the pair is reduced to
    // its larger magnitude, sign dropped, before anything else happens.
    Vca linked (48000.0, -30.0f, 4.0f, 1.0f, 30.0f), mono (48000.0, -30.0f, 4.0f, 1.0f, 30.0f);

    for (int i = 0; i < 480; ++i)
        EXPECT_EQ (linked.core().processStereo (0.1, -0.7), mono.core().processMono (0.7));
}

TEST (Master_A_Vudu, PunchDetectorHoldsBackOnsetsThenClamps)
{
    for (auto rate : { 22050.0, 48000.0, 384000.0 })
    {
        SCOPED_TRACE (rate);
        Master_A_Vudu punch;
        // The threshold is set before preparation here and after it at the end of the test; both
        // orders have to take effect.
        punch.setPunchThreshold (-20.0);
        punch.preparePunchDetector (rate);
        auto& core = *punch.left;

        EXPECT_EQ (core.envelope, 1.0);
        EXPECT_NEAR (core.threshold, std::log (0.1), 1.0e-12);
        // 1 - 1/20, the slope of a 1:20 ratio.
        EXPECT_NEAR (core.slope, 0.95, 1.0e-15);
        EXPECT_EQ (core.kneeWidth, 0.0);
        // 8.333 / rate is 1 / (0.12 x rate), a time constant of 120 ms.
        EXPECT_NEAR (core.attackCoef, 1.0 - std::exp (-8.333333333333334 / rate), 1.0e-15);
        EXPECT_NEAR (core.releaseCoef, 1.0 - std::exp (-1000.0 / rate), 1.0e-15);

        // Releases from 1 neper in about 1 ms ...
        const auto releaseSamples = StepResponse::samplesToReach ([&] { core.processSidechain (0.0); return core.envelope; },
                                                                  1.0, 0.0, StepResponse::oneTimeConstant, 1 << 20);
        EXPECT_NEAR (releaseSamples, rate / 1000.0, 1.0);

        // Another 100 ms of silence, a hundred release constants, brings the envelope practically
        // to zero, where the attack measurement starts.
        for (int i = 0; i < (int) rate / 10; ++i)
            core.processSidechain (0.0);

        // ... and lets 120 ms of an onset 40 dB over the threshold pass before clamping it at 1:20.
        const auto attackSamples = StepResponse::samplesToReach ([&] { return -toDb (core.processSidechain (10.0)); },
                                                                 0.0, 38.0, StepResponse::oneTimeConstant, 1 << 22);
        // An input of 10 is +20 dB, 40 dB over the threshold, and 40 x 0.95 = 38 dB of reduction.
        EXPECT_NEAR (attackSamples, 0.12 * rate, 1.0);

        // Four seconds are about 33 attack constants, which leaves far less than the 1e-6 dB
        // tolerance.
        for (int i = 0; i < 4 * (int) rate; ++i)
            core.processSidechain (10.0);

        EXPECT_NEAR (toDb (core.processSidechain (10.0)), -38.0, 1.0e-6);
    }

    Master_A_Vudu punch;
    punch.preparePunchDetector (48000.0);
    punch.setPunchThreshold (-60.0);
    EXPECT_NEAR (punch.left->threshold, std::log (0.001), 1.0e-12);
    EXPECT_EQ (punch.right->threshold, punch.left->threshold);
}
