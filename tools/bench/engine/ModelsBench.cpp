// Cost of the compressor models, the punch and groove detectors and the biquad
// section, per sample at 48 kHz and 384 kHz (the highest rate the compressor
// hub runs at: 192 kHz hosts with oversampling).
//
// "per_sample" is the time of one model call: for the unlinked rows one mono
// call per channel sample (each channel through its own core), for the linked
// rows one linked call per stereo frame (one gain for both channels). The
// display instances of "60s FET", "Studio Master" and "OPTO" read their gains
// from the dB table; the other models' display instances are the audio ones.

#include <benchmark/benchmark.h>

#include "engine/Biquad.h"
#include "tests/engine/ModelHarness.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int blockSize = 4096;
const double benchRates[] = { 48000.0, 384000.0 };

/** Noise in bursts 40 dB apart, so every model spends time in attack, release
    and below its threshold. */
std::vector<double> programSignal (unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    std::vector<double> x (blockSize);

    for (int i = 0; i < blockSize; ++i)
        x[(size_t) i] = noise (random) * ((i / 512) % 2 == 0 ? 0.9 : 0.009);

    return x;
}

void setPerSample (benchmark::State& state, int callsPerBlock)
{
    state.counters["per_sample"] = benchmark::Counter ((double) callsPerBlock,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void benchModel (benchmark::State& state, size_t modelIndex, bool linked, double rate)
{
    juce::ScopedNoDenormals noDenormals;
    auto models = ModelHarness::makeAll();
    auto& model = *models[modelIndex];
    model.prepare (rate, { -20.0, 4.0, 10.0, 100.0, 25.0, 0.0 });

    const auto left = programSignal (1), right = programSignal (2);
    std::vector<double> gainL (blockSize), gainR (blockSize);

    for (auto _ : state)
    {
        if (linked)
            model.processLinked (left.data(), right.data(), gainL.data(), blockSize);
        else
            model.processUnlinked (left.data(), right.data(), gainL.data(), gainR.data(), blockSize);

        benchmark::DoNotOptimize (gainL.data());
        benchmark::DoNotOptimize (gainR.data());
        benchmark::ClobberMemory();
    }

    setPerSample (state, linked ? blockSize : 2 * blockSize);
}

void benchBiquad (benchmark::State& state, double rate)
{
    juce::ScopedNoDenormals noDenormals;
    Biquad filter;
    filter.setBiquad (5, 2756.0 / rate, 7.15, 14.0);     // "Studio Console" glue shelf
    const auto input = programSignal (3);
    std::vector<double> output (blockSize);

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
            output[(size_t) i] = filter.processSample (input[(size_t) i]);

        benchmark::DoNotOptimize (output.data());
        benchmark::ClobberMemory();
    }

    setPerSample (state, blockSize);
}

const bool registered = []
{
    const auto models = ModelHarness::makeAll();

    for (auto rate : benchRates)
    {
        const auto rateName = "/" + std::to_string ((int) rate / 1000) + "kHz";

        for (size_t m = 0; m < models.size(); ++m)
            for (auto linked : { false, true })
                benchmark::RegisterBenchmark (("Models/" + models[m]->name + (linked ? "/linked" : "/unlinked") + rateName).c_str(),
                                              benchModel, m, linked, rate);

        benchmark::RegisterBenchmark (("Models/Biquad" + rateName).c_str(), benchBiquad, rate);
    }

    return true;
}();
} // namespace
