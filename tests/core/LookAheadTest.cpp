// The look-ahead with the internal side chain: the compressor's gain reduction
// leads the delayed signal by the look-ahead time, at the level it has without
// look-ahead.

#include "core/ProcessorRig.h"

#include <cmath>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int stepAt = 24000 + 137; // not on a block boundary

struct LookAheadCase
{
    const char* name;
    bool oversampling;
    float preampMix;
    bool midSide;
};

/** A 1 kHz sine (never exactly zero) at quietLevel that jumps to loudLevel at
    stepSample, on both channels with a small phase offset between them. */
juce::AudioBuffer<double> steppedSine (int length, int stepSample, double quietLevel, double loudLevel)
{
    juce::AudioBuffer<double> b (2, length);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
        {
            const auto phase = 2.0 * juce::MathConstants<double>::pi * 1000.0 * (double) i / rate + 0.3 + 0.2 * ch;
            b.setSample (ch, i, (i < stepSample ? quietLevel : loudLevel) * std::sin (phase));
        }
    return b;
}

void configure (ProcessorRig& rig, const LookAheadCase& c, float lookAheadMs)
{
    rig.set ("Threshold", -30.0f);
    rig.set ("Ratio", 10.0f);
    rig.set ("Attack", 0.1f);
    rig.set ("Release", 200.0f);
    rig.set ("LookAhead Time", lookAheadMs);
    rig.set ("OverSampling", c.oversampling ? 1.0f : 0.0f);
    rig.set ("Preamp Spice", 1.0f); // "Analog"
    rig.set ("Preamp Mix", c.preampMix);
    rig.set ("MS Mode", c.midSide ? 1.0f : 0.0f);
    rig.prepare (rate, blockSize);
}

const LookAheadCase cases[] {
    { "plain", false, 0.0f, false },
    { "preamp", false, 50.0f, false },
    { "oversampled with preamp", true, 50.0f, false },
    { "mid/side", false, 0.0f, true },
};
} // namespace

TEST (LookAhead, GainReductionStartsTheLookAheadTimeBeforeTheStepArrives)
{
    constexpr float lookAheadMs = 10.0f;
    const auto lookAhead = (int) std::lround (lookAheadMs * 0.001 * rate);
    const auto length = stepAt + 4 * blockSize + lookAhead;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        ProcessorRig stepped, quiet;
        configure (stepped, c, lookAheadMs);
        configure (quiet, c, lookAheadMs);
        const auto latency = stepped.proc->getLatencySamples();
        ASSERT_GE (latency, lookAhead);

        const auto withStep = stepped.run (steppedSine (length, stepAt, 0.003, 0.5), blockSize);
        const auto without = quiet.run (steppedSine (length, length, 0.003, 0.5), blockSize);

        // Where the step reaches the output, and the first output sample whose
        // gain differs from the quiet run's.
        const auto arrival = stepAt + latency;
        int firstReduced = -1;
        for (int i = 0; i < arrival && firstReduced < 0; ++i)
            for (int ch = 0; ch < 2; ++ch)
                if (withStep.getSample (ch, i) != without.getSample (ch, i))
                    firstReduced = i;

        ASSERT_GE (firstReduced, 0) << "no reduction before the step arrived";
        const auto lead = arrival - firstReduced;
        if (c.oversampling)
            EXPECT_NEAR (lead, lookAhead, 2);
        else
            EXPECT_EQ (lead, lookAhead);

        // Just before the step arrives the quiet signal is already well reduced
        // (the side channel is reduced like the mid one in mid/side).
        for (int ch = 0; ch < 2; ++ch)
        {
            double reduced = 0.0, reference = 0.0;
            for (int i = arrival - 48; i < arrival; ++i)
            {
                reduced += std::pow (withStep.getSample (ch, i), 2.0);
                reference += std::pow (without.getSample (ch, i), 2.0);
            }
            EXPECT_LT (10.0 * std::log10 (reduced / reference), -6.0) << "channel " << ch;
        }
    }
}

TEST (LookAhead, SteadyGainReductionDoesNotDependOnTheLookAheadTime)
{
    const auto length = (int) rate;
    const auto window = 4800;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        double levels[2] {};
        int index = 0;

        for (auto ms : { 0.0f, 15.0f })
        {
            ProcessorRig rig;
            configure (rig, c, ms);
            const auto out = rig.run (steppedSine (length, 0, 0.5, 0.5), blockSize);

            double sum = 0.0;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = length - window; i < length; ++i)
                    sum += std::pow (out.getSample (ch, i), 2.0);
            levels[index++] = 10.0 * std::log10 (sum / (2.0 * window));
        }

        // Well compressed, and by the same amount.
        EXPECT_LT (levels[0], 20.0 * std::log10 (0.5 / std::sqrt (2.0)) - 6.0);
        EXPECT_NEAR (levels[0], levels[1], 0.01);
    }
}
