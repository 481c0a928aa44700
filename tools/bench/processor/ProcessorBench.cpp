/*
 * Sets up one processor for a setting, model and host setup, then runs it through its own
 * HostFeed. create() must succeed before run(), as it makes the feed; the editor flag can be
 * switched between runs.
 */
#include "tools/bench/processor/ProcessorBench.h"

#include "tools/render/ParameterSetter.h"

namespace VuduBench
{
juce::Result BenchProcessor::create (const BenchSetting& setting, const char* model, HostSetup setup,
                                     const juce::AudioBuffer<float>& signal, std::unique_ptr<BenchProcessor>& result)
{
    std::unique_ptr<BenchProcessor> bench (new BenchProcessor());
    auto& processor = bench->processor;

    // Only the main buses are changed; further buses keep the layout they had.
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    if (! processor.setBusesLayout (layout))
        return juce::Result::fail ("the processor does not accept stereo");

    // The model goes last, so it would override a "Vudu Mode" among the setting's own values.
    auto values = setting.values;
    values.push_back ({ "Vudu Mode", model });
    for (const auto& v : values)
        if (auto r = VuduRender::setParameter (processor, v.name, v.value); r.failed())
            return juce::Result::fail (juce::String (setting.name) + ": " + r.getErrorMessage());

    // Prepared after the parameters are set, so preparation already sees the values to be
    // measured.
    processor.setRateAndBufferSizeDetails (setup.rate, setup.blockSize);
    processor.prepareToPlay (setup.rate, setup.blockSize);

    // The main input is fed; the side chain stays silent, as it is off.
    bench->feed = std::make_unique<HostFeed> (
        setup, signal, juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), 2);
    // Handed over only on success; after a failure the caller's pointer is untouched.
    result = std::move (bench);
    return juce::Result::ok();
}

void BenchProcessor::setEditorOpen (bool open) noexcept
{
    // Only the processor's flag changes; no editor is created.
    processor.Editor_Open = open ? 1 : 0;
}

double BenchProcessor::run (double seconds, double& audioSeconds)
{
    return feed->run (processor, seconds, audioSeconds);
}
} // namespace VuduBench
