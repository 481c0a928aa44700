/*
 * Checks a compressor core that holds its reduction as positive decibels and smooths it with one
 * pole for attack and one for release. process_M and process_LR pass through a mean-square stage
 * first; the curve and timing tests call compressor directly, because that averaging would blur
 * their results. Each call advances the state by one sample, and the tests read the reduction, the
 * level or the gain afterwards. A display instance is compared with an audio one to bound the
 * error of its table.
 */
#include <gtest/gtest.h>
#include "ModelHarness.h"
#include "StepResponse.h"

#include <cmath>

namespace
{
using Opto = ModelHarness::Instance<ModelHarness::OptoOps>;
using ModelHarness::fromDb;
using ModelHarness::toDb;
} // namespace

TEST (Master_NewVudu1, StaticCurveAlwaysHasASoftKnee)
{
    // Parameter threshold -17 -> -20 dB inside, ratio 4; the knee is
    // 0.48 x "Knee" + 12 dB wide.
    struct Case { float knee; double levelDb, reductionDb; };
    // With "Knee" 0 the knee runs from -26 to -14. At -20 the distance from its lower edge is 6,
    // so the reduction is 0.75 x 36 / 24 = 1.125 dB; at -8 the level is past the knee and the
    // plain 0.75 x 12 = 9 applies.
    const Case cases[] = { { 0.0f, -30.0, 0.0 }, { 0.0f, -20.0, 0.75 * 36.0 * 0.5 / 12.0 }, { 0.0f, -8.0, 9.0 },
                           { 100.0f, -50.0, 0.0 }, { 100.0f, -20.0, 0.75 * 900.0 * 0.5 / 60.0 }, { 100.0f, 10.0, 22.5 } };

    for (const auto& c : cases)
    {
        Opto o (48000.0, -17.0f, 4.0f, 10.0f, 30.0f, c.knee);
        const auto x = fromDb (c.levelDb);
        double gain = 0.0;

        // One second is more than seventy of the 13 ms attack constants, so the reduction has
        // settled.
        for (int i = 0; i < 48000; ++i)
            gain = o.core().compressor (x, x);

        EXPECT_NEAR (o.core().reduction, c.reductionDb, 1.0e-9) << "knee " << c.knee << " level " << c.levelDb;
        EXPECT_NEAR (gain, fromDb (-c.reductionDb), 1.0e-9);
    }

    EXPECT_EQ (Opto (48000.0, -17.0).core().kneeWidth, 12.0);
    EXPECT_DOUBLE_EQ (Opto (48000.0, -17.0f, 4.0f, 10.0f, 30.0f, 100.0f).core().kneeWidth, 60.0);
}

TEST (Master_NewVudu1, RmsPreStageIsAlwaysOn)
{
    // A setting of 0 still leaves 25 ms of averaging, and 100 adds another 100 ms.
    for (auto [peakRms, rmsMs] : { std::pair { 0.0f, 25.0 }, std::pair { 100.0f, 125.0 } })
        for (auto rate : { 22050.0, 96000.0 })
        {
            Opto o (rate, -17.0f, 4.0f, 10.0f, 30.0f, 0.0f, peakRms);
            auto& core = o.core();
            EXPECT_EQ (core.rmsTimeMs, rmsMs);

            // The mean square of a steady level covers 90 % in the RMS time.
            const auto samples = StepResponse::samplesToReach ([&] { core.process_M (1.0); return core.rmsState; },
                                                               0.0, 1.0, 0.9, 1 << 20);
            EXPECT_NEAR (samples, rmsMs * rate / 1000.0, 1.0);
        }
}

TEST (Master_NewVudu1, SilenceAndUnityGain)
{
    for (auto display : { false, true })
    {
        Opto o (48000.0, -17.0f, 4.0f, 10.0f, 30.0f, 0.0f, 0.0f, display);
        // Read before any sample is processed, so the floor has to be in place after preparation
        // alone.
        EXPECT_EQ (o.core().levelDb(), -120.0);                // settled by the preparation
        EXPECT_EQ (o.core().process_M (0.0), 1.0);             // no reduction: exactly unity
        EXPECT_EQ (o.core().process_LR (0.0, 0.0), 1.0);
        EXPECT_EQ (o.core().levelDb(), -120.0);
        EXPECT_EQ (o.core().reduction, 0.0);
    }
}

TEST (Master_NewVudu1, AttackAndReleaseAtEveryRate)
{
    for (auto rate : { 22050.0, 48000.0, 96000.0, 384000.0 })
        for (auto [attack, release] : { std::pair { 0.1f, 1.0f }, std::pair { 10.0f, 30.0f }, std::pair { 250.0f, 500.0f } })
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << " attack " << attack << " release " << release);
            Opto o (rate, -37.0f, 4.0f, attack, release);
            auto& core = o.core();

            // 20 dB over with a 12 dB knee: 15 dB of reduction wanted.
            const auto attackSamples = StepResponse::samplesToReach ([&] { core.compressor (0.1, 0.1); return core.reduction; },
                                                                     0.0, 15.0, StepResponse::oneTimeConstant, 1 << 22);
            // The setting is halved and 8 ms added: 10 gives 13 ms, or 624 samples at 48 kHz, and
            // even 0.1 gives 8.05 ms.
            EXPECT_NEAR (attackSamples, (0.5 * attack + 8.0) * rate / 1000.0, 1.0);

            // Starts the release from the full 15 dB, as the attack count ended short of it.
            core.reduction = 15.0;
            const auto releaseSamples = StepResponse::samplesToReach ([&] { core.compressor (0.0, 0.0); return core.reduction; },
                                                                      15.0, 0.0, StepResponse::oneTimeConstant, 1 << 22);
            // A setting of 30 gives 1.3 x 30 + 65 = 104 ms, or 4992 samples at 48 kHz.
            EXPECT_NEAR (releaseSamples, (1.3 * release + 65.0) * rate / 1000.0, 1.0);
        }
}

TEST (Master_NewVudu1, LinkedCallDetectsTheMeanOfThePair)
{
    Opto linked (48000.0, -37.0f), mono (48000.0, -37.0f);

    double l = 0.0, m = 0.0;

    for (int i = 0; i < 48000; ++i)
    {
        // Opposite signs do not cancel on this path, because the values are squared before they
        // are averaged.
        l = linked.core().process_LR (0.3, -0.3);
        m = mono.core().process_M (0.3);
    }

    EXPECT_NEAR (l, m, 1.0e-12);
    // Rules out a match between two instances that are not compressing at all.
    EXPECT_LT (m, 0.5);

    // Out-of-phase values cancel in the mean before the level is taken.
    linked.core().reduction = 0.0;
    // Called directly, compressor averages the signed values, so the same kind of pair falls to
    // the -120 dB floor.
    linked.core().compressor (0.5, -0.5);
    EXPECT_EQ (linked.core().levelDb(), -120.0);
}

TEST (Master_NewVudu1, DisplayInstanceUsesTheTable)
{
    Opto audio (48000.0, -47.0f, 6.0f, 0.1f), display (48000.0, -47.0f, 6.0f, 0.1f, 30.0f, 0.0f, 0.0f, true);
    bool differs = false;

    for (int i = 0; i < 48000; ++i)
    {
        // The slow sine sweeps the level from silence to about -6 dB and back several times, which
        // covers many places in the table.
        const auto x = 0.5 * std::sin (i * 0.001);
        const auto exact = audio.core().process_M (x), table = display.core().process_M (x);
        // A relative error of 0.0017 is about 0.015 dB.
        ASSERT_NEAR (table, exact, 0.0017 * exact);
        differs = differs || table != exact;
    }

    // Exact agreement throughout would mean that the display flag had not selected the table.
    EXPECT_TRUE (differs);
}
