// Cost of the preamp stage (fixed trims, drive, saturation, wet/dry blend) for
// each "Preamp Spice" choice on a stereo block. The "per_sample" counter is the
// time per stereo sample frame.
#include <benchmark/benchmark.h>

#include "engine/All_Dist_Component.h"
#include "engine/PreampSpice.h"

#include <cmath>

namespace
{
void preampStage (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;

    const auto choice = (int) state.range (0);
    const auto rate = (double) state.range (1);
    const auto blockSize = (int) state.range (2);
    constexpr double mix = 0.75;

    All_Dist_Component<double> hub;
    hub.prepareToPlay (rate, blockSize, 2);
    hub.applySpice (choice, mix);
    hub.seedRamps();

    // A few seconds' worth of a loud two-tone signal, cycled block by block.
    juce::AudioBuffer<double> source (2, blockSize * 64);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (c, i, 0.9 * std::sin (0.0131 * i + c) + 0.3 * std::sin (0.173 * i));

    juce::AudioBuffer<double> block (2, blockSize);
    int offset = 0;

    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            block.copyFrom (c, 0, source, c, offset, blockSize);

        hub.processStage (block, choice, mix);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        offset = (offset + blockSize) % source.getNumSamples();
    }

    state.SetLabel (PreampSpice::find (choice)->name);
    state.counters["per_sample"] = benchmark::Counter ((double) blockSize,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void preampArguments (benchmark::internal::Benchmark* bench)
{
    bench->ArgNames ({ "spice", "rate", "block" });

    for (const auto [rate, blockSize] : { std::pair { 48000, 512 }, std::pair { 192000, 64 } })
        for (int choice = 0; choice < PreampSpice::numChoices; ++choice)
            bench->Args ({ choice, rate, blockSize });
}
} // namespace

BENCHMARK (preampStage)->Apply (preampArguments);
