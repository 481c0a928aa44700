/*
 * Checks how the stereo imager derives its coefficients and what it does to left and right. The
 * imager works on the side, left minus right, and leaves their sum alone, so the tests look at the
 * sum and the difference of the outputs. A low cut keeps state from sample to sample, which is why
 * the reference values hold only for the first sample after preparation. Amount and rate can be
 * set in either order.
 */
#include <gtest/gtest.h>
#include "engine/StereoImager.h"

namespace
{
// Every sample is the same, so the side is the constant l - r. The default length of one gives the
// response of a fresh state.
juce::AudioBuffer<double> stereoBlock (double l, double r, int numSamples = 1)
{
    juce::AudioBuffer<double> block (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        block.setSample (0, i, l);
        block.setSample (1, i, r);
    }

    return block;
}
} // namespace

TEST (StereoImager, CoefficientsFollowTheAmountAndRate)
{
    // The drive is 2.16 times the amount as a fraction, so 50 % gives 1.08. The low-cut
    // coefficient is 0.008 at 48 kHz and scales with 48000 / fs: at 384 kHz it is 0.001. The blend
    // does not grow in proportion, 0.097 at 50 % against 0.178 at 100 %.
    const struct
    {
        float imager;
        double fs;
        double drive, blend, lowCoef;
    } cases[] {
        { 100.0f, 48000.0, 2.159999942779541, 0.17763157507760696, 0.00800000037997961 },
        { 100.0f, 96000.0, 2.159999942779541, 0.17763157507760696, 0.004000000189989805 }, // half at 96 kHz
        { 50.0f, 48000.0, 1.0799999713897706, 0.09747292185726475, 0.00800000037997961 },
        { 10.0f, 44100.0, 0.21600000858306884, 0.021143305442599236, 0.00870748340678053 },
        { 0.0f, 384000.0, 0.0, 0.0, 0.0010000000474974513 },
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (testing::Message() << k.imager << " % at " << k.fs);
        StereoImager imager;
        imager.prepare (k.fs, 2);
        imager.set_Imager_Param (k.imager);

        EXPECT_DOUBLE_EQ (imager.amount, k.imager * 0.01);
        EXPECT_DOUBLE_EQ (imager.drive, k.drive);
        EXPECT_DOUBLE_EQ (imager.blend, k.blend);
        EXPECT_DOUBLE_EQ (imager.lowCoef, k.lowCoef);
        EXPECT_DOUBLE_EQ (imager.rateRatio, k.fs / 48000.0);

        // Preparing again recomputes the same coefficients from the stored amount.
        StereoImager reprepared;
        reprepared.set_Imager_Param (k.imager);
        reprepared.prepare (k.fs, 2);
        EXPECT_DOUBLE_EQ (reprepared.drive, k.drive);
        EXPECT_DOUBLE_EQ (reprepared.lowCoef, k.lowCoef);
    }
}

TEST (StereoImager, WidensTheSideAndKeepsTheMid)
{
    // First sample from a fresh low cut; reference values worked out separately.
    const struct
    {
        float imager;
        double fs, l, r;
        double outL, outR;
    } cases[] {
        { 100.0f, 48000.0, 0.5, 0.0, 0.86067983829886907, -0.36067983829886907 },   // two sine stages, then 0.16
        { 100.0f, 48000.0, 0.25, -0.75, 0.43582595977123106, -0.93582595977123106 },
        { 100.0f, 48000.0, 1.0, -1.0, 0.68582595977123106, -0.68582595977123106 },  // side beyond the shaper's range
        { 100.0f, 96000.0, -0.6, 0.4, -0.78801659894356224, 0.58801659894356229 },
        { 50.0f, 48000.0, 0.9, 0.1, 1.0697906922930529, -0.069790692293052792 },     // one stage
        { 10.0f, 44100.0, 0.2, 0.15, 0.20252453920845379, 0.14747546079154619 },     // crossfade only
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (testing::Message() << k.imager << " %, L " << k.l << ", R " << k.r);
        StereoImager imager;
        imager.prepare (k.fs, 2);
        imager.set_Imager_Param (k.imager);

        auto block = stereoBlock (k.l, k.r);
        imager.process (block);

        EXPECT_NEAR (block.getSample (0, 0), k.outL, 1.0e-14);
        EXPECT_NEAR (block.getSample (1, 0), k.outR, 1.0e-14);
        // The side is added to one channel and taken from the other, so it cancels in the sum.
        EXPECT_NEAR (block.getSample (0, 0) + block.getSample (1, 0), k.l + k.r, 1.0e-15);
    }
}

TEST (StereoImager, ZeroAmountOrOneChannelLeavesTheBlockUnchanged)
{
    StereoImager off;
    off.prepare (48000.0, 2);
    off.set_Imager_Param (0.0f);
    auto block = stereoBlock (0.5, -0.25, 64);
    off.process (block);
    EXPECT_EQ (block.getSample (0, 63), 0.5);
    EXPECT_EQ (block.getSample (1, 63), -0.25);

    StereoImager mono;
    mono.prepare (48000.0, 1);
    mono.set_Imager_Param (100.0f);
    juce::AudioBuffer<double> one (1, 16);
    // A new AudioBuffer holds undefined values until it is cleared.
    one.clear();
    one.setSample (0, 3, 0.7);
    mono.process (one);
    EXPECT_EQ (one.getSample (0, 3), 0.7);
}

TEST (StereoImager, AMonoBlockStaysMonoApartFromTheDecayingLowCut)
{
    StereoImager imager;
    imager.prepare (48000.0, 2);
    imager.set_Imager_Param (100.0f);

    // From a fresh state, L = R passes bit for bit.
    auto mono = stereoBlock (0.4, 0.4, 256);
    imager.process (mono);
    EXPECT_EQ (mono.getSample (0, 255), 0.4);
    EXPECT_EQ (mono.getSample (1, 255), 0.4);

    // After a wide passage the low cut's state leaks into the side and decays.
    auto wide = stereoBlock (0.8, -0.8, 4800);
    imager.process (wide);
    const auto state = imager.lowState;
    // With a state of zero there would be no leak, and the decay check below could not hold.
    ASSERT_GT (state, 0.0);

    auto after = stereoBlock (0.4, 0.4, 4800);
    imager.process (after);
    const auto firstSide = after.getSample (0, 0) - after.getSample (1, 0);
    const auto lastSide = after.getSample (0, 4799) - after.getSample (1, 4799);
    // The side of this block is 0, so what comes out is minus the state after one decay step of
    // lowCoef / 3, here a factor of about 0.99733. At that rate 4800 samples leave about 3e-6 of
    // it, within the 1e-4 allowed below.
    EXPECT_NEAR (firstSide, -state * (1.0 - imager.lowCoef / 3.0), 1.0e-12);
    EXPECT_LT (std::abs (lastSide), std::abs (firstSide) * 1.0e-4);
    EXPECT_DOUBLE_EQ (after.getSample (0, 100) + after.getSample (1, 100), 0.8);

    // Preparation clears it.
    imager.prepare (48000.0, 2);
    EXPECT_EQ (imager.lowState, 0.0);
}
