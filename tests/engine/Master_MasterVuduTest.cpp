#include <gtest/gtest.h>
#include "ModelHarness.h"
#include "StepResponse.h"

#include <cmath>

namespace
{
using StudioMaster = ModelHarness::Instance<ModelHarness::StudioMasterOps>;
using ModelHarness::fromDb;
using ModelHarness::toDb;
} // namespace

TEST (Master_MasterVudu, SteadyOvershootSettlesOnTheEasedCurve)
{
    // Parameter threshold -21 -> -20 dB inside. 12 dB over at ratio 4 wants
    // -9 dB; the core returns g x (2 - g) of that, about 0.58 instead of 0.35.
    StudioMaster m (48000.0, -21.0);
    double gain = 0.0;

    for (int i = 0; i < 48000; ++i)
        gain = m.core().ProcessMono (fromDb (-8.0));

    const auto g = fromDb (-9.0);
    EXPECT_NEAR (m.core().reduction, -9.0, 1.0e-9);
    EXPECT_NEAR (gain, g * (2.0 - g), 1.0e-9);
    EXPECT_NEAR (gain, 0.5837, 1.0e-4);
}

TEST (Master_MasterVudu, StaticCurveAndKnee)
{
    // Threshold -20 dB inside, ratio 4; the knee is 0.4 x "Knee" dB wide, and
    // 1e-6 dB (a hard knee in practice) at "Knee" 0.
    struct Case { double knee, overshoot, targetDb; };
    const Case cases[] = { { 0.0, -10.0, 0.0 }, { 0.0, 0.0, -0.75 * 0.25e-12 * 500000.0 }, { 0.0, 12.0, -9.0 }, { 0.0, 40.0, -30.0 },
                           { 100.0, -25.0, 0.0 }, { 100.0, -20.0, 0.0 }, { 100.0, 0.0, -0.75 * 400.0 * 0.5 / 40.0 },
                           { 100.0, -10.0, -0.75 * 100.0 * 0.5 / 40.0 }, { 100.0, 20.0, -15.0 } };

    for (const auto& c : cases)
    {
        // A 0.0001 ms attack takes the target in one sample.
        StudioMaster m (48000.0, -21.0, 4.0, 0.0001, 30.0, c.knee);
        m.core().ProcessMono (fromDb (-20.0 + c.overshoot));
        EXPECT_NEAR (m.core().reduction, c.targetDb, 1.0e-9) << "knee " << c.knee << " overshoot " << c.overshoot;
    }

    EXPECT_EQ (StudioMaster (48000.0, -21.0).core().kneeWidth, 1.0e-6);
}

TEST (Master_MasterVudu, DetectorAndReductionTimesAtEveryRate)
{
    for (auto rate : { 22050.0, 48000.0, 96000.0, 384000.0 })
        for (auto [attack, release] : { std::pair { 0.1, 1.0 }, std::pair { 10.0, 30.0 }, std::pair { 250.0, 500.0 } })
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << " attack " << attack << " release " << release);
            StudioMaster m (rate, -41.0, 4.0, attack, release);
            auto& core = m.core();

            // 20 dB over: -15 dB wanted, reached by a one-pole of the attack time.
            const auto attackSamples = StepResponse::samplesToReach ([&] { core.ProcessMono (0.1); return core.reduction; },
                                                                     0.0, -15.0, StepResponse::oneTimeConstant, 1 << 22);
            EXPECT_NEAR (attackSamples, attack * rate / 1000.0, 1.0);

            core.reduction = -15.0;
            const auto releaseSamples = StepResponse::samplesToReach ([&] { return core.tick (0.0); },
                                                                      -15.0, 0.0, StepResponse::oneTimeConstant, 1 << 22);
            EXPECT_NEAR (releaseSamples, release * rate / 1000.0, 1.0);
        }

    // The level detector takes a rise at once and releases over 0.1 s.
    for (auto rate : { 22050.0, 384000.0 })
    {
        StudioMaster m (rate, -21.0);
        auto& core = m.core();
        core.ProcessMono (0.5);
        EXPECT_EQ (core.detector, 0.5);

        const auto samples = StepResponse::samplesToReach ([&] { core.ProcessMono (0.0); return core.detector; },
                                                           0.5, 0.0, StepResponse::oneTimeConstant, 1 << 22);
        EXPECT_NEAR (samples, 0.1 * rate, 1.0);
    }
}

TEST (Master_MasterVudu, LinkedLevelIsTheMeanOfTwoDetectorSteps)
{
    StudioMaster m (48000.0, -61.0, 4.0, 0.0001, 30.0);
    auto& core = m.core();
    const auto c = core.detectorRelease;

    // Left 1 lifts the detector at once, right 0 starts its release: the level
    // is the mean of 1 and 1 - c.
    core.ProcessStereo (1.0, 0.0);
    const auto levelDb = 20.0 * std::log10 ((1.0 + (1.0 - c)) * 0.5);
    EXPECT_NEAR (core.reduction, (levelDb + 60.0) * (0.25 - 1.0), 1.0e-9);
    EXPECT_EQ (core.detector, 1.0 - c);
}

TEST (Master_MasterVudu, DisplayInstanceUsesTheTableOnItsLinkedCallOnly)
{
    StudioMaster audio (48000.0, -41.0, 3.0, 0.0001, 30.0, 20.0), display (48000.0, -41.0, 3.0, 0.0001, 30.0, 20.0, 0.0, true);
    bool differs = false;

    for (double levelDb = -60.0; levelDb <= 0.0; levelDb += 0.9)
    {
        const auto x = fromDb (levelDb);
        const auto exact = audio.core().ProcessStereo (x, x), table = display.core().ProcessStereo (x, x);
        EXPECT_NEAR (table, exact, 0.0017 * exact) << levelDb;
        differs = differs || table != exact;

        EXPECT_EQ (display.model->right->ProcessMono (x), audio.model->right->ProcessMono (x)) << levelDb;
    }

    EXPECT_TRUE (differs);
}

TEST (Master_MasterVudu, GrooveDetectorSettings)
{
    for (auto rate : { 22050.0, 48000.0, 384000.0 })
    {
        SCOPED_TRACE (rate);
        Master_MasterVudu groove (true);
        groove.setGrooveThreshold (-10.0);
        groove.prepareGrooveDetector (rate);
        auto& core = *groove.left;

        EXPECT_EQ (core.threshold, -35.0);
        EXPECT_EQ (core.invRatio, 0.1);
        EXPECT_EQ (core.attackCoef, 1.0);
        EXPECT_NEAR (core.releaseCoef, 1.0 - std::exp (-20.0 / rate), 1.0e-15);
        EXPECT_EQ (core.kneeWidth, 1.0e-6);
        EXPECT_EQ (core.rmsTimeMs, 0.0);
        EXPECT_FALSE (core.useTable);

        // 15 dB over at ratio 10: -13.5 dB at once, exact gain g x (2 - g).
        const auto gain = core.ProcessStereo (fromDb (-20.0), fromDb (-20.0));
        const auto g = fromDb (-13.5);
        EXPECT_NEAR (gain, g * (2.0 - g), 1.0e-12);
    }

    Master_MasterVudu groove;
    groove.prepareGrooveDetector (48000.0);
    groove.setGrooveThreshold (2.0);
    EXPECT_EQ (groove.left->threshold, -23.0);
    EXPECT_EQ (groove.right->threshold, -23.0);
}
