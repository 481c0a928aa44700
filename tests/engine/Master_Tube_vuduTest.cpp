/*
 * Checks one compressor model's timing, knee, static curve, stereo link and re-preparation against
 * figures worked out by hand. Constructing a Tube builds the model, prepares it at the sample rate
 * and then applies the settings; core() gives the left core, whose coefficients and envelope the
 * tests read directly. The envelope carries over from sample to sample, so a gain depends on what
 * the same instance was fed before.
 */
#include <gtest/gtest.h>
#include "ModelHarness.h"
#include "StepResponse.h"

#include <cmath>

namespace
{
using Tube = ModelHarness::Instance<ModelHarness::TubeOps>;
using ModelHarness::fromDb;
using ModelHarness::toDb;
} // namespace

TEST (Master_Tube_vudu, TimesLeaveOnePercentOfAStep)
{
    // "Attack" 0.1 ms -> 0.2 ms to 1 %, "Attack" 250 -> 500 ms.
    EXPECT_NEAR (Tube (48000.0, -23.0f, 4.0f, 0.1f).core().attackCoef, 0.619, 0.0005);
    EXPECT_NEAR (Tube (48000.0, -23.0f, 4.0f, 250.0f).core().attackCoef, 0.99981, 0.000005);

    for (auto rate : { 22050.0, 48000.0, 96000.0, 384000.0 })
        for (auto [attack, release] : { std::pair { 0.1f, 1.0f }, std::pair { 10.0f, 30.0f }, std::pair { 250.0f, 500.0f } })
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << " attack " << attack << " release " << release);
            Tube t (rate, -23.0f, 4.0f, attack, release);
            auto& core = t.core();

            const auto attackSamples = StepResponse::samplesToReach ([&] { core.processMono (0.5); return core.envelope; },
                                                                     0.0, 0.5, 0.99, 1 << 22);

            // Each further attackSamples leaves 1 % of the remaining distance, so 20 of them bring
            // the envelope to 0.5 within double precision, the start value given to the release
            // count.
            for (int i = 0; i < 20 * attackSamples; ++i)
                core.processMono (0.5);

            const auto releaseSamples = StepResponse::samplesToReach ([&] { core.processMono (0.0); return core.envelope; },
                                                                      0.5, 0.0, 0.99, 1 << 23);
            EXPECT_NEAR (attackSamples, 2.0 * attack * rate / 1000.0, 1.0);
            EXPECT_NEAR (releaseSamples, 6.0 * release * rate / 1000.0, 1.0);
        }
}

TEST (Master_Tube_vudu, KneeScalesWithTheThreshold)
{
    // Parameter threshold -23 -> -20 dB inside; at "Knee" 25 the knee is 7.5 dB wide.
    Tube t (48000.0, -23.0, 4.0, 10.0, 30.0, 25.0);
    EXPECT_NEAR (t.core().kneeWidth, 7.5, 1.0e-12);
    EXPECT_NEAR (t.core().kneeLow, -23.75, 1.0e-12);
    EXPECT_NEAR (t.core().kneeHigh, -16.25, 1.0e-12);

    // At a threshold of 0 dB or above (a "Threshold" of -3 dB or more) there is no knee.
    for (auto threshold : { -3.0f, 0.0f, 2.0f })
        EXPECT_LE (Tube (48000.0, threshold, 4.0f, 10.0f, 30.0f, 100.0f).core().kneeWidth, 0.0) << threshold;
}

TEST (Master_Tube_vudu, StaticCurveNeverExceedsUnity)
{
    // Threshold -20 dB inside, ratio 4 (slope 0.75), knee -23.75 .. -16.25 dB.
    struct Case { double levelDb, gainDb; };
    // At -20 dB the level is 3.75 dB into the 7.5 dB knee, which gives 0.703 dB of reduction.
    // Above the knee it is 0.75 times the excess over the threshold: -10 dB is 10 dB over, so 7.5
    // dB.
    const Case cases[] = { { -40.0, 0.0 }, { -23.75, 0.0 }, { -20.0, -3.75 * 0.75 * 0.5 * 3.75 / 7.5 },
                           { -16.25, -3.75 * 0.75 }, { -10.0, -7.5 }, { 0.0, -15.0 }, { 12.0, -24.0 } };

    for (const auto& c : cases)
    {
        // A 0.0001 ms attack meets the coefficient floor of 0.0001: the level
        // is in after a few samples.
        Tube t (48000.0, -23.0, 4.0, 0.0001, 30.0, 25.0);
        EXPECT_EQ (t.core().attackCoef, 0.0001);
        double gain = 0.0;

        for (int i = 0; i < 8; ++i)
            gain = t.core().processMono (fromDb (c.levelDb));

        EXPECT_NEAR (toDb (gain), c.gainDb, 1.0e-9) << c.levelDb;
        EXPECT_NEAR (t.core().reductionDb, c.gainDb, 1.0e-9);
    }

    Tube t (48000.0, -23.0, 4.0, 0.0001, 30.0, 25.0);

    for (double levelDb = -100.0; levelDb < 24.0; levelDb += 0.25)
        ASSERT_LE (t.core().processMono (fromDb (levelDb)), 1.0) << levelDb;
}

TEST (Master_Tube_vudu, LinkedCallFollowsTheLouderChannel)
{
    // The louder left channel is negative, so equality with a mono 0.6 also needs the magnitude to
    // be taken before the channels are compared.
    Tube linked (48000.0, -33.0f, 4.0f, 1.0f), mono (48000.0, -33.0f, 4.0f, 1.0f);

    for (int i = 0; i < 4800; ++i)
        ASSERT_EQ (linked.core().processStereo (-0.6, 0.2), mono.core().processMono (0.6));
}

TEST (Master_Tube_vudu, PreparationKeepsTheRatio)
{
    Tube t (48000.0, -23.0f, 8.0f);
    // Calls the wrapper alone, without the setParameters that the harness adds: the threshold of
    // -20 dB inside returns to 0, which is why settings must follow every preparation.
    t.model->prepare (96000.0);
    EXPECT_EQ (t.core().ratio, 8.0);
    EXPECT_EQ (t.core().threshold, 0.0);
    EXPECT_EQ (t.core().kneeWidth, 0.0);
    EXPECT_NEAR (t.core().slope, 0.875, 1.0e-15);
    EXPECT_EQ (t.core().envelope, 0.0);
}
