// The built LV2 and VST3 binaries, loaded through JUCE's hosting, against the
// plug-in's processor driven directly, in a process of its own
// (vudu-host-reference): the same input, settings and block size must give the
// same output, sample for sample, once each is aligned by the latency it reports.
#include "HostedPlugin.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <tuple>
#include <vector>

using HostTest::Format;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

/** Both sides run the same single-precision processBlock of the same code, so
    anything above float precision is a real difference. */
constexpr float tolerance = 1.0e-5f;

/** A parameter setting in the form vudu-render reads. */
struct Setting
{
    const char* name;
    const char* value;
};

struct Case
{
    const char* name;
    std::vector<Setting> settings;
};

const Case cases[] = {
    { "Defaults", {} },
    { "Compressing", { { "Threshold", "-24" }, { "Ratio", "6" }, { "Vudu Mode", "OPTO" } } },
    { "Full",
      { { "OverSampling", "On" },
        { "Preamp Mix", "50" },
        { "Preamp Spice", "Analog" },
        { "Glue MIX", "50" },
        { "Analog Flavor", "S-Type" },
        { "Noise", "20" },
        { "LookAhead Time", "5" } } },
};

/** The length of the quiet start of the input. */
constexpr int leadIn = (int) (0.5 * sampleRate);

/** Two seconds of stereo, partials and noise: the quiet lead-in, then loud,
    quiet and loud again, so that the compressor has work to do and to let go of. */
juce::AudioBuffer<float> makeInput()
{
    const auto length = (int) (2.0 * sampleRate);
    juce::AudioBuffer<float> input (2, length);
    juce::Random random (42);

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        const auto level = (t >= 0.5 && t < 1.0) || t >= 1.5 ? 0.7 : 0.05;
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto v = 0.6 * std::sin (juce::MathConstants<double>::twoPi * (110.0 + 20.0 * ch) * t)
                         + 0.3 * std::sin (juce::MathConstants<double>::twoPi * 1700.0 * t + ch)
                         + 0.1 * (random.nextDouble() * 2.0 - 1.0);
            input.setSample (ch, i, (float) (level * v));
        }
    }
    return input;
}

/** The first sample compared. The VST3 plug-in hears its settings before its
    preparation, as the processor does, and is compared from the start. A JUCE
    LV2 plug-in is prepared as the host instantiates it, before any setting can
    reach it, and hears them in its first block: it glides to them over a few
    dozen milliseconds and its convolution's loader thread brings in the
    flavour's response, which it crossfades to. The lead-in gives it room for
    that, and is left out of its comparison. */
int firstComparedSample (Format format)
{
    return format == Format::lv2 ? leadIn : 0;
}

//==============================================================================
// The reference.

/** A parameter as the reference set it. */
struct ReferenceParameter
{
    juce::String name;
    float normalised = 0.0f;
    float plain = 0.0f; ///< in the parameter's own unit (a choice's index, 0 or 1 for a switch)
};

struct Reference
{
    juce::String failure; ///< empty when the reference ran
    juce::AudioBuffer<float> output;
    std::vector<ReferenceParameter> parameters;
    int latency = -1, latencyAtEnd = -1;

    static Reference failed (const juce::String& message)
    {
        Reference r;
        r.failure = message;
        return r;
    }
};

void writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        file.createOutputStream().release(), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    std::unique_ptr<juce::AudioFormatReader> reader (
        juce::WavAudioFormat().createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

Reference renderReference (const juce::File& folder, const juce::AudioBuffer<float>& input, const Case& c)
{
    const auto in = folder.getChildFile ("input.wav");
    const auto out = folder.getChildFile ("reference.wav");
    writeFloatWav (in, input);

    juce::StringArray command { VUDU_HOST_REFERENCE, in.getFullPathName(), "--output", out.getFullPathName(),
                                "--block", juce::String (blockSize) };
    for (const auto& s : c.settings)
        command.addArray ({ "--set", juce::String (s.name) + "=" + s.value });

    Reference reference;
    juce::ChildProcess child;
    if (! child.start (command))
        return Reference::failed ("cannot start " + command.joinIntoString (" "));

    const auto text = child.readAllProcessOutput();
    if (! child.waitForProcessToFinish (60000) || child.getExitCode() != 0 || text.contains ("JUCE Assertion failure"))
        return Reference::failed (command.joinIntoString (" ") + " failed:\n" + text);

    for (const auto& line : juce::StringArray::fromLines (text))
    {
        const auto fields = juce::StringArray::fromTokens (line, "\t", {});
        if (fields[0] == "parameter" && fields.size() == 4)
            reference.parameters.push_back ({ fields[1], std::strtof (fields[2].toRawUTF8(), nullptr),
                                              std::strtof (fields[3].toRawUTF8(), nullptr) });
        else if (fields[0] == "latency" && fields.size() == 3)
        {
            reference.latency = fields[1].getIntValue();
            reference.latencyAtEnd = fields[2].getIntValue();
        }
    }

    reference.output = readWav (out);
    if (reference.latency < 0 || reference.parameters.size() != c.settings.size()
        || reference.output.getNumSamples() != input.getNumSamples())
        return Reference::failed ("unexpected output from " + command.joinIntoString (" ") + ":\n" + text);

    return reference;
}

//==============================================================================
// The hosted plug-in.

/** The value to give the hosted parameter. A VST3 host passes the plug-in's own
    normalised value through unchanged. An LV2 host sends the value in the
    parameter's unit and normalises it linearly between the declared minimum and
    maximum, where a choice or a switch has its steps at its indices. (Not by its
    labels: the framework declares a choice's labels at values from 0 to 1, while
    its range runs over the indices.) */
float hostedValue (Format format, const juce::AudioProcessorParameter& p, const ReferenceParameter& r)
{
    if (format == Format::vst3)
        return r.normalised;

    if (p.isDiscrete())
        return r.plain / (float) (p.getNumSteps() - 1);

    return p.getValueForText (juce::String (r.plain));
}

int numChannels (const juce::AudioPluginInstance& plugin)
{
    return juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
}

struct Difference
{
    float largest = 0.0f;
    int channel = -1, sample = -1; ///< where it is
};

/** The largest difference over the reference's samples from up to to, with the
    hosted output read latency samples later. */
Difference largestDifference (const juce::AudioBuffer<float>& hosted, int latency, const juce::AudioBuffer<float>& reference,
                              int from, int to)
{
    Difference d;
    for (int ch = 0; ch < reference.getNumChannels(); ++ch)
        for (int i = juce::jmax (0, from); i < juce::jmin (to, reference.getNumSamples()); ++i)
        {
            const auto diff = std::abs (hosted.getSample (ch, latency + i) - reference.getSample (ch, i));
            if (! (diff <= d.largest))
                d = { diff, ch, i };
        }
    return d;
}

/** Runs the input, followed by silence to make room for the latency, through the
    plug-in in blocks of the reference's size. Before settleUntil, after a block
    that still differs from the reference, the host pauses for a moment: an
    offline render must not outrun the plug-in's loader thread. */
juce::AudioBuffer<float> process (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                  const Reference& reference, int settleUntil)
{
    const auto length = input.getNumSamples() + reference.latency + blockSize;
    juce::AudioBuffer<float> io (numChannels (plugin), length);
    io.clear();
    for (int ch = 0; ch < input.getNumChannels(); ++ch)
        io.copyFrom (ch, 0, input, ch, 0, input.getNumSamples());

    juce::MidiBuffer midi;
    for (int start = 0; start < length; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, length - start);
        juce::AudioBuffer<float> block (io.getArrayOfWritePointers(), io.getNumChannels(), start, n);
        plugin.processBlock (block, midi);

        const auto latency = reference.latency;
        if (start < settleUntil
            && largestDifference (io, latency, reference.output, start - latency, start + n - latency).largest > tolerance)
            juce::Thread::sleep (5);
    }
    return io;
}

/** The latency the plug-in reports once the report has caught up with it. A
    JUCE VST3 plug-in prepares when the host activates it, after the host has
    read its latency, and tells it the new figure through the host's message
    loop. An LV2 plug-in reports a change made inside a block from its own
    message thread, and the host reads it from the latency port after a block.
    So, until the report matches the reference or a generous while has passed,
    the host's message loop runs and silent blocks follow the compared audio. */
int settledLatency (juce::AudioPluginInstance& plugin, int expected)
{
    juce::AudioBuffer<float> silence (numChannels (plugin), blockSize);
    juce::MidiBuffer midi;
    for (int attempt = 0; attempt < 1000 && plugin.getLatencySamples() != expected; ++attempt)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        silence.clear();
        plugin.processBlock (silence, midi);
    }
    return plugin.getLatencySamples();
}

//==============================================================================
class HostedOutput : public testing::TestWithParam<std::tuple<Format, int>>
{
protected:
    void SetUp() override { ASSERT_TRUE (host.found()) << "the built plug-in was not found"; }

    void TearDown() override { folder.deleteRecursively(); }

    const Format format = std::get<0> (GetParam());
    const Case& settings = cases[std::get<1> (GetParam())];
    HostTest::BuiltPlugin host { format };
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("vudu-hosted-output-" + juce::Uuid().toString());
};

TEST_P (HostedOutput, MatchesTheInProcessProcessor)
{
    ASSERT_TRUE (folder.createDirectory());
    const auto input = makeInput();
    const auto reference = renderReference (folder, input, settings);
    ASSERT_TRUE (reference.failure.isEmpty()) << reference.failure;
    ASSERT_EQ (reference.latencyAtEnd, reference.latency) << "the reference changed its latency while it ran";
    ASSERT_GT (reference.output.getMagnitude (0, reference.output.getNumSamples()), 0.05f) << "the reference is silent";

    const auto plugin = host.load();
    ASSERT_NE (plugin, nullptr);
    plugin->setNonRealtime (true); // offline, as the reference renders

    // Everything is set before preparation, as when a host opens a project.
    for (const auto& r : reference.parameters)
    {
        auto* p = HostTest::findParameter (*plugin, r.name);
        ASSERT_NE (p, nullptr) << r.name;
        p->setValueNotifyingHost (hostedValue (format, *p, r));
    }

    plugin->prepareToPlay (sampleRate, blockSize);
    const auto hosted = process (*plugin, input, reference, firstComparedSample (format));
    const auto latency = settledLatency (*plugin, reference.latency);
    plugin->releaseResources();

    EXPECT_EQ (latency, reference.latency);
    ASSERT_LE (latency, reference.latency + blockSize) << "more than the render left room for";

    const auto d = largestDifference (hosted, latency, reference.output, firstComparedSample (format),
                                      reference.output.getNumSamples());
    EXPECT_LE (d.largest, tolerance) << "at channel " << d.channel << ", sample " << d.sample << " (reference "
                                     << reference.output.getSample (d.channel, d.sample) << ")";
}

std::string caseName (const testing::TestParamInfo<std::tuple<Format, int>>& info)
{
    return HostTest::formatName ({ std::get<0> (info.param), info.index }) + "_" + cases[std::get<1> (info.param)].name;
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedOutput,
                          testing::Combine (testing::Values (Format::lv2, Format::vst3),
                                            testing::Range (0, (int) std::size (cases))),
                          caseName);
} // namespace
