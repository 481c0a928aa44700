/*
 * Checks the analysis that derives automatic attack and release times from a signal's crest
 * factor, and the one-pole smoother those times pass through. A small rig feeds generated signals
 * block by block: process updates the envelopes and the values for the block, then attackTime and
 * releaseTime turn these into milliseconds, each through its own smoother. prepare has to come
 * first, because the decay depends on the sample rate. Further tests drive the analyser directly
 * to check silence, empty blocks and the state carried between blocks.
 */
#include <gtest/gtest.h>
#include "engine/AutoFactor.h"

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// One analyser serves both channels, so its envelopes run on from the first channel of a block
// into the second. Attack and release need separate smoothers, as each smoother holds state.
struct AutoTimes
{
    AutoFactor analyser;
    SmoothingFilter attackSmoother, releaseSmoother;
    double attackMs = 0.0, releaseMs = 0.0;

    explicit AutoTimes (double fs)
    {
        analyser.prepare (fs);
        attackSmoother.prepare (fs);
        releaseSmoother.prepare (fs);
    }

    // Runs the signal through in blocks as the compressor hub does, both
    // channels in turn, and keeps the times of the last channel.
    void run (const std::function<double (int)>& signal, int numSamples, int blockSize = 512)
    {
        std::vector<double> block ((size_t) blockSize);

        for (int pos = 0; pos < numSamples; pos += blockSize)
        {
            // The last block may be shorter: 144000 samples in blocks of 512 leave 128 at the end.
            const auto n = std::min (blockSize, numSamples - pos);

            for (int i = 0; i < n; ++i)
                block[(size_t) i] = signal (pos + i);

            for (int channel = 0; channel < 2; ++channel)
            {
                // process has to run before the two time calls, which take only a smoother and
                // work from what it left in the analyser.
                analyser.process (block.data(), n);
                attackMs = analyser.attackTime (attackSmoother);
                releaseMs = analyser.releaseTime (releaseSmoother);
            }
        }
    }
};
} // namespace

TEST (AutoFactor, DecayFollowsTheRate)
{
    for (const auto fs : { 22050.0, 44100.0, 48000.0, 96000.0, 384000.0 })
    {
        AutoFactor a;
        a.prepare (fs);
        // This is a time constant of 0.2 s at any rate: at 48000 Hz an envelope with no input
        // falls to 1/e in 9600 samples.
        EXPECT_DOUBLE_EQ (a.decay, std::exp (-5.0 / fs));
        EXPECT_DOUBLE_EQ (a.oneMinusDecay, 1.0 - a.decay);
        EXPECT_EQ (a.attackScale, 0.08);
        EXPECT_EQ (a.releaseScale, 1.0);
    }
}

TEST (AutoFactor, TimesFollowTheCrestFactorAtEveryRate)
{
    // The expected times fit 6 + 48 / C for the attack and 20 + 552 / C for the release, where C
    // is the squared crest factor. A square wave has C = 1, giving 54 and 572 ms; a sine has C =
    // 2, giving 30 and 296 ms. Silence takes the minimum of 6 and 20 ms. The square wave gets a
    // tight tolerance because its squared value is constant.
    const struct
    {
        const char* name;
        std::function<double (int, double)> signal; // sample n at rate fs
        double attackMs, releaseMs, tolerance;
    } cases[] {
        { "sine", [] (int n, double fs) { return 0.7 * std::sin (2.0 * 3.141592653589793 * 1000.0 * n / fs); }, 30.0, 296.0, 0.3 },
        { "square", [] (int n, double fs) { return (n / (int) (fs / 2000.0)) % 2 == 0 ? 0.5 : -0.5; }, 54.0, 572.0, 1.0e-9 },
        { "silence", [] (int, double) { return 0.0; }, 6.0, 20.0, 0.0 },
    };

    for (const auto fs : { 44100.0, 48000.0, 96000.0, 384000.0 })
    {
        for (const auto& k : cases)
        {
            SCOPED_TRACE (testing::Message() << k.name << " at " << fs);
            // Three seconds are 15 time constants, which leaves about 3e-7 of the starting state.
            AutoTimes times (fs);
            times.run ([&] (int n) { return k.signal (n, fs); }, (int) (3.0 * fs));

            EXPECT_NEAR (times.attackMs, k.attackMs, k.tolerance);
            // The release moves 0.92 / 0.08 = 11.5 times as far as the attack.
            EXPECT_NEAR (times.releaseMs, k.releaseMs, k.tolerance * 11.5);
        }
    }
}

TEST (AutoFactor, PeakySignalsTendToTheShortestTimes)
{
    AutoTimes times (48000.0);
    // One unit sample every 0.1 s has a peak of 1 but a mean square of only 1/4800, so the times
    // land just above their minimum of 6 and 20 ms.
    times.run ([] (int n) { return n % 4800 == 0 ? 1.0 : 0.0; }, 96000);

    EXPECT_LT (times.attackMs, 6.5);
    EXPECT_LT (times.releaseMs, 26.0);
    EXPECT_GE (times.attackMs, 6.0);
    EXPECT_GE (times.releaseMs, 20.0);
}

TEST (AutoFactor, SilenceLeavesTheEnvelopesAtZeroAndEmptyBlocksCountAsSilence)
{
    AutoFactor a;
    a.prepare (48000.0);
    const std::vector<double> zeros (256, 0.0);
    a.process (zeros.data(), 256);

    EXPECT_EQ (a.peakEnv, 0.0);
    EXPECT_EQ (a.msEnv, 0.0);
    EXPECT_EQ (a.meanAttack, 0.0);
    EXPECT_EQ (a.meanRelease, 0.0);
    // Peak and mean square are both 0 here, so a plain ratio would be 0 / 0; the result has to be
    // 0 and not NaN.
    EXPECT_EQ (a.crestSquared, 0.0);

    const std::vector<double> ones (64, 1.0);
    a.process (ones.data(), 64);
    ASSERT_GT (a.meanAttack, 0.0);

    // The ASSERT above makes sure there is a value to reset. With no samples the pointer must not
    // be read, and no division by the sample count may spoil the envelopes.
    a.process (nullptr, 0);
    EXPECT_EQ (a.meanAttack, 0.0);
    EXPECT_EQ (a.meanRelease, 0.0);
    EXPECT_TRUE (std::isfinite (a.peakEnv) && std::isfinite (a.msEnv));
}

TEST (AutoFactor, EnvelopesContinueAcrossBlocksAndStartFromTheFirstSample)
{
    std::vector<double> signal (3000);

    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = 0.3 * std::sin (0.05 * (double) i) + 0.1;

    AutoFactor whole, split;
    whole.prepare (48000.0);
    split.prepare (48000.0);

    whole.process (signal.data(), 3000);

    // Four blocks of 750 cover the same 3000 samples. Only the envelopes are compared, since the
    // means belong to the latest block.
    for (int start = 0; start < 3000; start += 750)
        split.process (signal.data() + start, 750);

    EXPECT_DOUBLE_EQ (split.peakEnv, whole.peakEnv);
    EXPECT_DOUBLE_EQ (split.msEnv, whole.msEnv);

    // An envelope at exactly 0 starts from the first sample value itself.
    AutoFactor fresh;
    fresh.prepare (48000.0);
    const double one[] { 0.5 };
    fresh.process (one, 1);
    // The seed is the sample 0.5 and not its square. It then moves one step towards 0.25, which
    // gives about 0.499974 at 48000 Hz.
    EXPECT_DOUBLE_EQ (fresh.msEnv, 0.5 * fresh.decay + 0.25 * fresh.oneMinusDecay);
    EXPECT_DOUBLE_EQ (fresh.peakEnv, fresh.msEnv);
}

TEST (SmoothingFilter, PassesItsInputWithTheDefaultWeights)
{
    SmoothingFilter s;
    EXPECT_TRUE (s.firstRun);
    EXPECT_EQ (s.process (0.3), 0.3);
    EXPECT_FALSE (s.firstRun);
    EXPECT_EQ (s.process (0.7), 0.7);

    // With other weights it is a one-pole stage seeded by its first input.
    SmoothingFilter onePole;
    onePole.inputWeight = 0.25;
    onePole.stateWeight = 0.75;
    // Without seeding, the first output would be 0.25 * 1.0. The second one is 0.25 * 0.0 + 0.75 *
    // 1.0 = 0.75.
    EXPECT_DOUBLE_EQ (onePole.process (1.0), 1.0);
    EXPECT_DOUBLE_EQ (onePole.process (0.0), 0.75);

    // prepare puts the pass-through weights back, so custom weights have to be set after it.
    onePole.prepare (96000.0);
    EXPECT_EQ (onePole.inputWeight, 1.0);
    EXPECT_EQ (onePole.stateWeight, 0.0);
    EXPECT_EQ (onePole.sampleRate, 96000.0);
}
