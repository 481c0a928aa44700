// Every building block at every supported rate, fed with silence, full-scale
// and step signals: values stay finite, inside their bounds and never
// subnormal while the audio thread's denormal flushing is on.
#include <gtest/gtest.h>
#include "SweepChecks.h"
#include "engine/AutoFactor.h"
#include "engine/QN_Meter_Manager.h"
#include "engine/SimpleDelay.h"
#include "engine/StereoImager.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace SweepChecks;

namespace
{
constexpr int blockSize = 512;

struct Signal
{
    const char* name;
    std::function<double (int channel, int n, double fs)> sample;
};

// Half a second of each, one after the other, then two seconds of silence so
// that every envelope decays towards zero.
const Signal signals[] {
    { "silence", [] (int, int, double) { return 0.0; } },
    { "full-scale", [] (int c, int n, double) { return (n % 2 == 0) == (c == 0) ? 1.0 : -1.0; } },
    { "step", [] (int c, int n, double fs) { return n < (int) (0.25 * fs) ? 0.0 : (c == 0 ? 1.0 : -1.0); } },
    { "tail", [] (int, int, double) { return 0.0; } },
};

double lengthOf (const Signal& s)
{
    return std::string (s.name) == "tail" ? 2.0 : 0.5;
}

/** All the blocks the audio road runs per block, prepared at one rate. */
struct Blocks
{
    SimpleDelay delay;
    std::vector<std::unique_ptr<QN_Meter_Manager>> meters;
    StereoImager imager;
    AutoFactor analyser;
    SmoothingFilter attackSmoother, releaseSmoother;

    explicit Blocks (double fs)
    {
        delay.prepare (fs, blockSize, 2, 81);
        delay.setDelay (81.0, SimpleDelay::maxDelaySeconds, (int) fs, blockSize, 2);

        for (const auto& b : meterBallistics)
        {
            meters.push_back (std::make_unique<QN_Meter_Manager> (b.rampSteps));
            meters.back()->prepare (b, fs);
        }

        imager.prepare (fs, 2);
        imager.set_Imager_Param (100.0f);
        analyser.prepare (fs);
        attackSmoother.prepare (fs);
        releaseSmoother.prepare (fs);
    }

    void expectHealthy (juce::AudioBuffer<double>& block, double delayedLimit)
    {
        const auto n = block.getNumSamples();
        double peak[2] {}, sumSquares[2] {};

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
            {
                const auto x = block.getSample (c, i);
                peak[c] = juce::jmax (peak[c], std::abs (x));
                sumSquares[c] += x * x;
            }

        for (int i = 0; i < (int) meters.size(); ++i)
        {
            const auto rms = i == 2 || i == 3;
            const auto l = rms ? std::sqrt (sumSquares[0] / n) : peak[0];
            const auto r = rms ? std::sqrt (sumSquares[1] / n) : peak[1];
            meters[(size_t) i]->process_Meter (l, r, n);
            ASSERT_TRUE (healthy (meters[(size_t) i]->Out_L.load(), 0.0, 1.0));
            ASSERT_TRUE (healthy (meters[(size_t) i]->Out_R.load(), 0.0, 1.0));
            ASSERT_TRUE (healthy (meters[(size_t) i]->Env_L, 0.0, 1.0));
        }

        for (int c = 0; c < 2; ++c)
        {
            analyser.process (block.getReadPointer (c), n);
            ASSERT_TRUE (healthy (analyser.attackTime (attackSmoother), 6.0, 54.0 + 1.0e-9));
            ASSERT_TRUE (healthy (analyser.releaseTime (releaseSmoother), 20.0, 572.0 + 1.0e-9));
            ASSERT_TRUE (healthy (analyser.peakEnv, -1.0, 1.0));
            ASSERT_TRUE (healthy (analyser.msEnv, -1.0, 1.0));
        }

        delay.process (block);
        imager.process (block);

        // The side becomes at most 2 pi wide after the shaper and the low cut.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE (healthy (block.getSample (c, i), -delayedLimit, delayedLimit)) << "channel " << c << ", sample " << i;

        ASSERT_TRUE (healthy (imager.lowState, -juce::MathConstants<double>::pi, juce::MathConstants<double>::pi));
    }
};
} // namespace

TEST (EngineBlocksSweep, FiniteBoundedAndNeverSubnormalFrom22050To384000Hz)
{
    juce::ScopedNoDenormals noDenormals;
    const auto limit = 1.0 + juce::MathConstants<double>::pi;

    for (const auto fs : sweepRates)
    {
        SCOPED_TRACE (fs);
        Blocks blocks (fs);
        juce::AudioBuffer<double> block (2, blockSize);

        for (const auto& s : signals)
        {
            SCOPED_TRACE (s.name);
            const auto total = (int) (lengthOf (s) * fs);

            for (int pos = 0; pos < total; pos += blockSize)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < blockSize; ++i)
                        block.setSample (c, i, s.sample (c, pos + i, fs));

                blocks.expectHealthy (block, limit);

                if (HasFatalFailure())
                    return;
            }
        }
    }
}

TEST (EngineBlocksSweep, StatesNearTheBottomOfTheRangeFlushToZero)
{
    // States seeded just above the smallest normal value fall through the
    // subnormal range within a block or two of silence.
    juce::ScopedNoDenormals noDenormals;

    for (const auto fs : sweepRates)
    {
        SCOPED_TRACE (fs);
        Blocks blocks (fs);

        for (auto& m : blocks.meters)
            m->Env_L = m->Env_R = 1.0e-307;

        blocks.imager.lowState = 1.0e-307;
        blocks.analyser.peakEnv = blocks.analyser.msEnv = 1.0e-307;

        juce::AudioBuffer<double> block (2, blockSize);

        for (int pos = 0; pos < (int) fs; pos += blockSize)
        {
            block.clear();
            blocks.expectHealthy (block, 1.0);

            if (HasFatalFailure())
                return;
        }

        // A second of silence takes the multiplicative falls below the smallest
        // normal value. (The low cut's steps flush to nothing first, so its
        // state just stays where it is, normal and inaudible.)
        for (auto& m : blocks.meters)
            EXPECT_EQ (m->Env_L, 0.0) << m->Env_L;

        EXPECT_EQ (blocks.analyser.peakEnv, 0.0);
        EXPECT_EQ (blocks.analyser.msEnv, 0.0);
    }
}
