// Cost per sample of the small engine blocks at 48 kHz and 384 kHz. The
// "per_sample" counter is the time for one sample of a stereo block.
#include <benchmark/benchmark.h>

#include "engine/AutoFactor.h"
#include "engine/QN_Meter_Manager.h"
#include "engine/SimpleDelay.h"
#include "engine/StereoImager.h"
#include "engine/VectorOps.h"

#include <cmath>
#include <memory>

namespace
{
constexpr int blockSize = 512;

juce::AudioBuffer<double> noiseBlock (int numSamples)
{
    juce::AudioBuffer<double> block (2, numSamples);
    juce::Random random (42);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            block.setSample (c, i, random.nextDouble() * 1.6 - 0.8);

    return block;
}

void reportPerSample (benchmark::State& state, int samplesPerIteration)
{
    state.SetItemsProcessed ((int64_t) state.iterations() * samplesPerIteration);
    state.counters["per_sample"] = benchmark::Counter ((double) samplesPerIteration,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SimpleDelay (benchmark::State& state)
{
    const auto fs = (double) state.range (0);
    juce::ScopedNoDenormals noDenormals;
    SimpleDelay line;
    line.prepare (fs, blockSize, 2, 81);
    line.setDelay (81.0, 0.005, (int) fs, blockSize, 2); // latency plus 5 ms look-ahead
    auto block = noiseBlock (blockSize);

    for (auto _ : state)
    {
        line.process (block);
        benchmark::ClobberMemory();
    }

    reportPerSample (state, blockSize);
}

void BM_SimpleDelayChange (benchmark::State& state)
{
    // A look-ahead change in every block: the block that takes it up clears
    // the ring; nothing is allocated. Per block, not per sample.
    const auto fs = (double) state.range (0);
    juce::ScopedNoDenormals noDenormals;
    SimpleDelay line;
    line.prepare (fs, blockSize, 2, 81);
    auto block = noiseBlock (blockSize);
    auto seconds = 0.001;

    for (auto _ : state)
    {
        line.setDelay (81.0, seconds, (int) fs, blockSize, 2);
        line.process (block);
        seconds = seconds < 0.02 ? seconds + 0.001 : 0.001;
        benchmark::ClobberMemory();
    }
}

void BM_MeterSources (benchmark::State& state)
{
    // All eight sources, each fed once per block as the audio road does.
    const auto fs = (double) state.range (0);
    std::unique_ptr<QN_Meter_Manager> meters[meterBallistics.size()];

    for (size_t i = 0; i < meterBallistics.size(); ++i)
    {
        meters[i] = std::make_unique<QN_Meter_Manager> (meterBallistics[i].rampSteps);
        meters[i]->prepare (meterBallistics[i], fs);
    }

    juce::ScopedNoDenormals noDenormals;
    int block = 0;

    for (auto _ : state)
    {
        const auto level = (++block & 64) != 0 ? 0.7 : 0.0;

        for (auto& m : meters)
            m->process_Meter (level, level * 0.5, blockSize);

        benchmark::DoNotOptimize (meters[0]->Out_L.load (std::memory_order_relaxed));
    }

    reportPerSample (state, blockSize);
}

void BM_BlockLevels (benchmark::State& state)
{
    // Peak and sum of squares of both channels of a block, as the audio road
    // measures the input and the output for the meters.
    const auto block = noiseBlock (blockSize);

    for (auto _ : state)
        for (int c = 0; c < 2; ++c)
            benchmark::DoNotOptimize (VectorOps::peakAndSquares (block.getReadPointer (c), blockSize));

    reportPerSample (state, blockSize);
}

void BM_StereoImager (benchmark::State& state)
{
    const auto fs = (double) state.range (0);
    juce::ScopedNoDenormals noDenormals;
    StereoImager imager;
    imager.prepare (fs, 2);
    imager.set_Imager_Param (100.0f);
    const auto source = noiseBlock (blockSize);
    juce::AudioBuffer<double> block (2, blockSize);

    for (auto _ : state)
    {
        block.makeCopyOf (source, true);
        imager.process (block);
        benchmark::ClobberMemory();
    }

    reportPerSample (state, blockSize);
}

void BM_AutoTimes (benchmark::State& state)
{
    // Both side-chain channels through the analyser and the two smoothers.
    const auto fs = (double) state.range (0);
    juce::ScopedNoDenormals noDenormals;
    AutoFactor analyser;
    SmoothingFilter attackSmoother, releaseSmoother;
    analyser.prepare (fs);
    attackSmoother.prepare (fs);
    releaseSmoother.prepare (fs);
    const auto block = noiseBlock (blockSize);

    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
        {
            analyser.process (block.getReadPointer (c), blockSize);
            benchmark::DoNotOptimize (analyser.attackTime (attackSmoother));
            benchmark::DoNotOptimize (analyser.releaseTime (releaseSmoother));
        }
    }

    reportPerSample (state, blockSize);
}
} // namespace

BENCHMARK (BM_SimpleDelay)->Arg (48000)->Arg (384000);
BENCHMARK (BM_SimpleDelayChange)->Arg (48000)->Arg (384000);
BENCHMARK (BM_MeterSources)->Arg (48000)->Arg (384000);
BENCHMARK (BM_BlockLevels);
BENCHMARK (BM_StereoImager)->Arg (48000)->Arg (384000);
BENCHMARK (BM_AutoTimes)->Arg (48000)->Arg (384000);
