// Cost of the flavour stage and the noise bed, per sample, at the two settings that
// bound their use: 48 kHz with 512-sample blocks and 192 kHz with 64-sample blocks.
// Stereo, with a long response. "s/sample" is the figure to read: the cost of one
// sample frame (both channels).
#include <benchmark/benchmark.h>

#include "engine/AnalogNoise.h"
#include "engine/Analog_Flavor.h"
#include "engine/RealFft.h"

#include <juce_dsp/juce_dsp.h>

#include <random>
#include <vector>

namespace
{
constexpr int longFlavor = 4; // "USA M Console": a long response

juce::AudioBuffer<float> noiseInput (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> input (numChannels, numSamples);
    std::mt19937 random (7);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);

    for (int c = 0; c < numChannels; ++c)
        for (int n = 0; n < numSamples; ++n)
            input.setSample (c, n, uniform (random));

    return input;
}

void setCostPerSample (benchmark::State& state, int blockSize)
{
    state.counters["s/sample"] = benchmark::Counter ((double) blockSize,
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void flavorStage (benchmark::State& state)
{
    const auto rate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);

    Analog_Flavor<double> stage;
    stage.Out_Channels = 2;
    stage.Requested_Choice = longFlavor;
    stage.prepare (rate, blockSize, 2);
    stage.installRequestedResponse();

    const auto input = noiseInput (2, blockSize);
    juce::AudioBuffer<float> block (2, blockSize);

    for (auto _ : state)
    {
        block.makeCopyOf (input, true);
        stage.reloadIfRequested();
        stage.process (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    setCostPerSample (state, blockSize);
}

void noiseBed (benchmark::State& state)
{
    const auto rate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);

    AnalogNoise noise;
    noise.Num_Channels = 2;
    noise.loadLoop (EmbeddedAudio::noiseLoop (rate));

    const auto input = noiseInput (2, blockSize);
    juce::AudioBuffer<float> block (2, blockSize);

    for (auto _ : state)
    {
        block.makeCopyOf (input, true);
        noise.play (block, 0.05f);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    setCostPerSample (state, blockSize);
}

/** One forward and one inverse real transform of 2^order samples, the work
    the convolution does per partition and channel. */
void realFft (benchmark::State& state)
{
    const auto order = (int) state.range (0);
    RealFft fft (order);
    const auto n = fft.getSize();
    const auto input = noiseInput (1, n);
    std::vector<float> re ((size_t) fft.getNumBins()), im ((size_t) fft.getNumBins()), output ((size_t) n);

    for (auto _ : state)
    {
        fft.forward (input.getReadPointer (0), re.data(), im.data());
        fft.inverse (re.data(), im.data(), output.data());
        benchmark::DoNotOptimize (output.data());
    }
}

/** The framework's convolution alone on a long response, uniform partitioning
    (head 0) against two-stage partitioning with the given head size: what the
    stage's own convolution (flavorStage above) is measured against. */
void convolutionPartitioning (benchmark::State& state)
{
    const auto rate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);
    const auto headSize = (int) state.range (2);

    auto convolution = headSize > 0 ? std::make_unique<juce::dsp::Convolution> (juce::dsp::Convolution::NonUniform { headSize })
                                    : std::make_unique<juce::dsp::Convolution>();
    const auto file = EmbeddedAudio::flavorResponse (rate, longFlavor - 1);
    convolution->loadImpulseResponse (file.data, file.numBytes, juce::dsp::Convolution::Stereo::yes,
                                      juce::dsp::Convolution::Trim::no, 0, juce::dsp::Convolution::Normalise::no);
    convolution->prepare ({ rate, (juce::uint32) blockSize, 2 });

    const auto input = noiseInput (2, blockSize);
    juce::AudioBuffer<float> block (2, blockSize);

    for (auto _ : state)
    {
        block.makeCopyOf (input, true);
        juce::dsp::AudioBlock<float> audio (block);
        convolution->process (juce::dsp::ProcessContextReplacing<float> (audio));
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    setCostPerSample (state, blockSize);
}
} // namespace

BENCHMARK (flavorStage)->ArgNames ({ "rate", "block" })->Args ({ 48000, 512 })->Args ({ 192000, 64 });
BENCHMARK (realFft)->ArgName ("order")->Arg (7)->Arg (10)->Arg (13);
BENCHMARK (noiseBed)->ArgNames ({ "rate", "block" })->Args ({ 48000, 512 })->Args ({ 192000, 64 });
BENCHMARK (convolutionPartitioning)
    ->ArgNames ({ "rate", "block", "head" })
    ->ArgsProduct ({ { 48000 }, { 512 }, { 0, 256, 512, 1024 } })
    ->ArgsProduct ({ { 192000 }, { 64 }, { 0, 256, 512, 1024 } });
