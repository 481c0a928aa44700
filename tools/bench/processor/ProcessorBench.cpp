#include "tools/bench/processor/ProcessorBench.h"

#include "tools/render/ParameterSetter.h"

#include <ctime>

namespace VuduBench
{
const char* const modelNames[6] { "Modern", "60s FET", "Luxe VCA", "Studio Master", "OPTO", "TUBE" };

const std::vector<BenchSetting>& benchSettings()
{
    static const std::vector<BenchSetting> settings {
        { "default", {}, 2000.0 },
        { "oversampled", { { "OverSampling", "On" } }, 0.0 },
        { "full",
          { { "OverSampling", "On" },
            { "Preamp Spice", "Analog" },
            { "Preamp Mix", "50" },
            { "Glue MIX", "50" },
            { "Punch", "50" },
            { "Groove", "50" },
            { "Imager", "50" },
            { "Analog Flavor", "S-Type" },
            { "Noise", "20" },
            { "LookAhead Time", "5" },
            { "Auto Attack", "On" },
            { "Auto Release", "On" },
            { "AutoGain", "On" } },
          150.0 },
    };
    return settings;
}

double threadCpuSeconds() noexcept
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

//==============================================================================
BenchProcessor::BenchProcessor (HostSetup s, const juce::AudioBuffer<float>& source)
    : setup (s), signal (source)
{
}

juce::Result BenchProcessor::create (const BenchSetting& setting, const char* model, HostSetup setup,
                                     const juce::AudioBuffer<float>& signal, std::unique_ptr<BenchProcessor>& result)
{
    std::unique_ptr<BenchProcessor> bench (new BenchProcessor (setup, signal));
    auto& processor = bench->processor;

    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    if (! processor.setBusesLayout (layout))
        return juce::Result::fail ("the processor does not accept stereo");

    auto values = setting.values;
    values.push_back ({ "Vudu Mode", model });
    for (const auto& v : values)
        if (auto r = VuduRender::setParameter (processor, v.name, v.value); r.failed())
            return juce::Result::fail (juce::String (setting.name) + ": " + r.getErrorMessage());

    processor.setRateAndBufferSizeDetails (setup.rate, setup.blockSize);
    processor.prepareToPlay (setup.rate, setup.blockSize);

    bench->hostBuffer.setSize (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                               setup.blockSize);
    result = std::move (bench);
    return juce::Result::ok();
}

void BenchProcessor::setEditorOpen (bool open) noexcept
{
    processor.Editor_Open = open ? 1 : 0;
}

double BenchProcessor::run (double seconds, double& audioSeconds)
{
    const auto blocks = juce::jmax (1, (int) std::ceil (seconds * setup.rate / setup.blockSize));
    const auto length = signal.getNumSamples();
    const auto start = threadCpuSeconds();

    for (int b = 0; b < blocks; ++b)
    {
        // As a host does: the next stretch of the (looped) input into the
        // buffer the processor works in place on.
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto* src = signal.getReadPointer (ch);
            auto* dst = hostBuffer.getWritePointer (ch);
            for (int i = 0, p = position; i < setup.blockSize; ++i, p = p + 1 == length ? 0 : p + 1)
                dst[i] = src[p];
        }
        position = (position + setup.blockSize) % length;

        processor.processBlock (hostBuffer, midi);
    }

    audioSeconds = (double) blocks * setup.blockSize / setup.rate;
    return threadCpuSeconds() - start;
}
} // namespace VuduBench
