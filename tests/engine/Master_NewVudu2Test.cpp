#include <gtest/gtest.h>
#include "ModelHarness.h"
#include "StepResponse.h"

#include <cmath>

namespace
{
using Fet = ModelHarness::Instance<ModelHarness::FetOps>;
using ModelHarness::fromDb;
using ModelHarness::toDb;

/** Gain once a steady level has settled in the detector. */
double settledGain (NewVudu2& core, double levelDb)
{
    const auto x = fromDb (levelDb);
    double g = 0.0;

    for (int i = 0; i < 64; ++i)
        g = core.processNoLRLink (x);

    return g;
}
} // namespace

TEST (Master_NewVudu2, TimeConstantsScaleWithTheRate)
{
    // Time constant in samples = rate x base / 435.33 with base 0.004 x attack
    // or 2 x release + 48: "Attack" 10 is about 4.4 samples and "Release" 30
    // about 248 ms at 48 kHz, "Attack" 250 about 2.3 ms.
    struct Case { double attack, release; };
    const Case cases[] = { { 10.0, 30.0 }, { 250.0, 500.0 }, { 2.0, 1.0 } };

    for (auto rate : { 22050.0, 48000.0, 96000.0, 384000.0 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << " attack " << c.attack << " release " << c.release);
            Fet f (rate, -20.0, 4.0, c.attack, c.release);
            auto& core = f.core();

            const auto attackSamples = StepResponse::samplesToReach ([&] { core.detect (0.5); return core.envelope; },
                                                                     0.0, 0.5, StepResponse::oneTimeConstant, 1 << 20);
            EXPECT_NEAR (attackSamples, rate * 0.004 * c.attack / 435.3339357479107, 1.0);

            for (int i = 0; i < 50 * attackSamples; ++i)
                core.detect (0.5);

            const auto releaseSamples = StepResponse::samplesToReach ([&] { core.detect (0.0); return core.envelope; },
                                                                      0.5, 0.0, StepResponse::oneTimeConstant, 1 << 24);
            EXPECT_NEAR (releaseSamples, rate * (2.0 * c.release + 48.0) / 435.3339357479107, 1.0);
        }

    Fet at48k (48000.0, -20.0);
    EXPECT_NEAR (48000.0 * at48k.core().releaseBase / 435.3339357479107 / 48.0, 248.0, 0.5);   // ms
    EXPECT_LT (Fet (48000.0, -20.0f, 4.0f, 0.1f).core().attackCoef, 1.0e-9);                  // practically instant
}

TEST (Master_NewVudu2, DetectorStaysWithinFullScaleAndSilence)
{
    Fet f (48000.0, -20.0f, 4.0f, 0.1f, 1.0f);
    auto& core = f.core();

    EXPECT_EQ (core.detect (0.0), -96.0);
    EXPECT_EQ (core.detect (8.0), 0.0);      // clamped to full scale
    EXPECT_EQ (core.envelope, 1.0);

    for (int i = 0; i < 48000 * 12; ++i)
        core.detect (0.0);

    EXPECT_EQ (core.envelope, 0.0);          // tiny values are flushed, not left subnormal
    EXPECT_EQ (core.detect (0.0), -96.0);
}

TEST (Master_NewVudu2, GainComputerAndKnee)
{
    // Parameter threshold -20 -> -16 dB inside; ratio 4 (h = 0.75); the knee is
    // 0.12 x "Knee" dB wide and starts at threshold - half of it.
    struct Case { float threshold, knee; double levelDb, reductionDb; };
    const Case cases[] = {
        { -20.0f, 0.0f, -30.0, 0.0 },  { -20.0f, 0.0f, -6.0, -7.5 },  { -20.0f, 0.0f, -16.0, 0.0 },
        { -20.0f, 50.0f, -20.0, 0.0 }, { -20.0f, 50.0f, -16.0, -3.0 * 0.375 }, { -20.0f, 50.0f, -13.0, -4.5 },
        { -20.0f, 50.0f, -6.0, -9.75 },
        // threshold + half the knee above 0 dBFS: the knee ends at 0 dBFS
        { 0.0f, 100.0f, -1.0, -1.0 * 0.375 }, { 0.0f, 100.0f, -3.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        Fet f (48000.0, c.threshold, 4.0f, 0.1f, 30.0f, c.knee);
        EXPECT_NEAR (20.0 * std::log10 (settledGain (f.core(), c.levelDb)), c.reductionDb, 1.0e-6)
            << "threshold " << c.threshold << " knee " << c.knee << " level " << c.levelDb;
    }

    // A ratio below 1 compresses like 1: nothing.
    Fet lowRatio (48000.0, -20.0, 0.5, 0.1);
    EXPECT_EQ (settledGain (lowRatio.core(), 0.0), 1.0);
}

TEST (Master_NewVudu2, LinkedDetectionUsesTheMeanMagnitude)
{
    Fet mono (48000.0, -40.0f, 4.0f, 0.1f), linked (48000.0, -40.0f, 4.0f, 0.1f);

    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (linked.core().processLRLink (0.75, -0.25), mono.core().processNoLRLink (0.5));
}

TEST (Master_NewVudu2, DisplayInstanceDiffersOnlyByTheTableInterpolation)
{
    Fet audio (48000.0, -50.0f, 8.0f, 0.1f, 30.0f, 30.0f), display (48000.0, -50.0f, 8.0f, 0.1f, 30.0f, 30.0f, 0.0f, true);
    EXPECT_TRUE (display.core().useTable);
    EXPECT_FALSE (audio.core().useTable);

    bool differs = false;

    for (double levelDb = -60.0; levelDb <= 0.0; levelDb += 0.7)
    {
        const auto exact = settledGain (audio.core(), levelDb), table = settledGain (display.core(), levelDb);
        EXPECT_GE (table, exact * (1.0 - 1.0e-12)) << levelDb;
        EXPECT_LE (table, exact * 1.0017) << levelDb;
        differs = differs || table != exact;
    }

    EXPECT_TRUE (differs);
}
