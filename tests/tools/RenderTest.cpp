// Rendering through a processor the way a host does: alignment by the reported
// latency, the side-chain input, the demo signal and the plug-in's own render.
#include <gtest/gtest.h>

#include "core/PluginProcessor.h"
#include "tools/render/DemoSignal.h"
#include "tools/render/OfflineRender.h"
#include "tools/RenderTestFiles.h"

using namespace VuduRender;
using RenderTest::readWav;
using RenderTest::ScratchFolder;
using RenderTest::writeWav;

namespace
{
/** Stands in for the plug-in where a test needs a known transfer: it delays its
    main input by a fixed latency, or, with the side chain switched on, plays
    the side-chain input on its main output. */
class StandInProcessor final : public juce::AudioProcessor
{
public:
    // The side-chain bus starts disabled, so the code that hosts the processor has to enable it
    // before processBlock can read it.
    explicit StandInProcessor (int latencyToReport)
        : AudioProcessor (BusesProperties()
                              .withInput ("Main In", juce::AudioChannelSet::stereo(), true)
                              .withOutput ("Main Out", juce::AudioChannelSet::stereo(), true)
                              .withInput ("EXT-SC", juce::AudioChannelSet::stereo(), false)),
          latency (latencyToReport)
    {
        // The base class owns the parameter; sideChainOn only points to it and stays valid as long
        // as the processor lives.
        addParameter (sideChainOn = new juce::AudioParameterBool ({ "EXT SideChain", 1 }, "EXT SideChain", false));
    }

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        // Only the main buses are checked, and they must match as mono or stereo. The side chain
        // may have any width, which the case with a mono main and a stereo side chain relies on.
        const auto main = layouts.getMainOutputChannelSet();
        return main.size() >= 1 && main.size() <= 2 && layouts.getMainInputChannelSet() == main;
    }

    void prepareToPlay (double sampleRate, int blockSize) override
    {
        preparedRate = sampleRate;
        preparedBlockSize = blockSize;
        // The ring has one slot per sample of delay. At latency 0 it still gets one slot, though
        // processBlock then returns before touching it.
        ring.setSize (getMainBusNumOutputChannels(), juce::jmax (1, latency));
        ring.clear();
        ringPos = 0;
        // The latency is reported here and not in the constructor, so a caller has to prepare the
        // processor before reading it.
        setLatencySamples (latency);
    }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        EXPECT_LE (buffer.getNumSamples(), preparedBlockSize);
        // The bus buffer refers to the channels of the host's own buffer, so what is written to it
        // is the output.
        auto main = getBusBuffer (buffer, false, 0);

        if (sideChainOn->get())
        {
            // Input bus 1 is the side chain. It needs at least as many channels as the main
            // output, and it is copied without passing through the ring, so this path adds no
            // delay.
            const auto side = getBusBuffer (buffer, true, 1);
            for (int ch = 0; ch < main.getNumChannels(); ++ch)
                main.copyFrom (ch, 0, side, ch, 0, buffer.getNumSamples());
            return;
        }

        // The input already sits in the output channels, so leaving them alone passes it through.
        // Going on would also take a remainder by zero when ringPos advances.
        if (latency == 0)
            return;

        // The position moves once per sample, after all channels have used the slot, and carries
        // over between calls, so the delay does not depend on how the audio is cut into blocks.
        for (int i = 0; i < buffer.getNumSamples(); ++i, ringPos = (ringPos + 1) % latency)
            for (int ch = 0; ch < main.getNumChannels(); ++ch)
            {
                // The slot is read before it is overwritten, so it gives back what was stored
                // latency samples ago. With a latency of 3, samples 0 to 2 fill slots 0 to 2 and
                // put out silence; sample 3 comes back to slot 0 and puts out sample 0.
                const auto delayed = ring.getSample (ch, ringPos);
                ring.setSample (ch, ringPos, main.getSample (ch, i));
                main.setSample (ch, i, delayed);
            }
    }

    const juce::String getName() const override { return "Stand-in"; }
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioParameterBool* sideChainOn = nullptr;
    double preparedRate = 0.0;
    int preparedBlockSize = 0;

private:
    const int latency;
    juce::AudioBuffer<float> ring;
    int ringPos = 0;
};

// Distinct, exactly representable 16-bit values, so any shift or swap shows.
double ramp (int ch, int i) { return ((i * 37 + ch * 1011) % 2000 - 1000) / 32768.0; }

// Passing an empty input file makes the render play the demo signal, as the plug-in tests below
// do.
RenderOptions optionsFor (const juce::File& input, const juce::File& output, int blockSize)
{
    RenderOptions options;
    options.input = input;
    options.output = output;
    options.blockSize = blockSize;
    return options;
}
} // namespace

TEST (Render, OutputLinesUpWithTheInputWhateverTheReportedLatency)
{
    // The length is no multiple of the block size: 11 blocks cover 2816 samples and leave 185, so
    // the end of the file falls inside a block.
    constexpr int length = 3001, blockSize = 256;
    ScratchFolder scratch;
    writeWav (scratch.file ("in.wav"), 2, 44100.0, length, ramp);

    // The latencies are none, one sample, one short of a block, exactly a block, several blocks,
    // and more than the whole file. At 5000 the first input sample comes out only after all 3001
    // have gone in, so the render has to keep feeding the processor past the end.
    for (const int latency : { 0, 1, 255, 256, 1000, 5000 })
    {
        StandInProcessor processor (latency);
        RenderSummary summary;
        const auto result = render (processor, optionsFor (scratch.file ("in.wav"), scratch.file ("out.wav"), blockSize), summary);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

        EXPECT_EQ (processor.preparedRate, 44100.0);
        EXPECT_EQ (processor.preparedBlockSize, blockSize);
        EXPECT_EQ (summary.latency, latency);

        const auto out = readWav (scratch.file ("out.wav"));
        // This has to stop the test on a mismatch, because the loop below reads length samples
        // from each channel.
        ASSERT_EQ (out.audio.getNumSamples(), length) << "latency " << latency;
        ASSERT_EQ (out.numChannels, 2);
        // Exact equality holds because the ramp's steps of 1/32768 fit both the 16-bit input and
        // the 24-bit output. Sample 0 is -1000/32768 on the left and 11/32768 on the right.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (out.audio.getSample (ch, i), (float) ramp (ch, i)) << "latency " << latency << ", channel " << ch << ", sample " << i;
    }
}

// Values between the steps of a 24-bit file, and some above full scale: the
// float file keeps every one exactly, where the 24-bit file rounds and clips.
TEST (Render, FloatOutputKeepsEverySampleUnroundedAndUnclipped)
{
    constexpr int length = 2000, latency = 300;
    // The sine swings to about 1.5, and the slope added to it reaches 0.000002 at the last sample,
    // some 17 steps of a 24-bit file.
    const auto value = [] (int ch, int i) { return 1.5 * std::sin (0.01 * i + ch) + 1.0e-9 * i; };

    ScratchFolder scratch;
    // At 32 bits the WAV writer stores floating-point samples, so the values above 1.0 survive in
    // the input; the default 16 bits would clip them before the render began.
    writeWav (scratch.file ("in.wav"), 2, 48000.0, length, value, 32);

    for (const bool floatOutput : { true, false })
    {
        StandInProcessor processor (latency);
        auto options = optionsFor (scratch.file ("in.wav"), scratch.file ("out.wav"), 256);
        options.floatOutput = floatOutput;
        RenderSummary summary;
        const auto result = render (processor, options, summary);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

        // The output is compared with the input as read back, so only what the render changes can
        // count as a difference.
        const auto in = readWav (scratch.file ("in.wav"));
        const auto out = readWav (scratch.file ("out.wav"));
        ASSERT_EQ (out.audio.getNumSamples(), length);
        EXPECT_EQ (out.bitsPerSample, floatOutput ? 32 : 24);

        int exact = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
                exact += out.audio.getSample (ch, i) == in.audio.getSample (ch, i) ? 1 : 0;

        // The count covers both channels, 4000 samples in all. The sine is above full scale for a
        // little over half of them, so in the 24-bit file those cannot match, even before rounding
        // is counted.
        if (floatOutput)
            EXPECT_EQ (exact, 2 * length);
        else
            EXPECT_LT (exact, length); // fewer than half
        EXPECT_EQ (out.audio.getMagnitude (0, length) > 1.0f, floatOutput);

        const auto text = formatSummary (summary);
        EXPECT_TRUE (text.contains (floatOutput ? "out.wav (32-bit float)" : "out.wav (24-bit)")) << text;
        EXPECT_EQ (text.contains ("clipped in the file"), ! floatOutput) << text;
    }
}

TEST (Render, SideChainFileReachesTheSideChainInputAndSwitchesItOn)
{
    // The side chain ends 400 samples before the main input, so the loop below also covers the
    // silence after it.
    constexpr int length = 1000, sideLength = 600;
    const struct
    {
        // With a mono main and a stereo side chain, the expected output is the left side-chain
        // channel alone, not a mix of the two.
        int mainChannels, sideChannels;
    } cases[] = { { 2, 1 }, { 2, 2 }, { 1, 2 } };

    for (auto& c : cases)
    {
        ScratchFolder scratch;
        // The main input is a constant 0.25, far above the ramp's largest value of about 0.03, so
        // any of it reaching the output shows.
        writeWav (scratch.file ("in.wav"), c.mainChannels, 48000.0, length, [] (int, int) { return 0.25; });
        writeWav (scratch.file ("kick.wav"), c.sideChannels, 48000.0, sideLength, ramp);

        StandInProcessor processor (0);
        auto options = optionsFor (scratch.file ("in.wav"), scratch.file ("out.wav"), 128);
        options.sideChain = scratch.file ("kick.wav");
        RenderSummary summary;
        const auto result = render (processor, options, summary);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        // No setting in the options asks for this, so the render itself must have switched the
        // parameter on.
        EXPECT_TRUE (processor.sideChainOn->get());
        EXPECT_TRUE (summary.settings.contains ("EXT SideChain = On")) << summary.settings.joinIntoString (", ");

        // A mono side chain feeds both sides; past its end the side chain is silent.
        const auto out = readWav (scratch.file ("out.wav"));
        ASSERT_EQ (out.numChannels, c.mainChannels);
        ASSERT_EQ (out.audio.getNumSamples(), length);
        for (int ch = 0; ch < c.mainChannels; ++ch)
            for (int i = 0; i < length; ++i)
            {
                const auto expected = i < sideLength ? (float) ramp (c.sideChannels == 1 ? 0 : ch, i) : 0.0f;
                ASSERT_EQ (out.audio.getSample (ch, i), expected)
                    << c.mainChannels << " main, " << c.sideChannels << " side; channel " << ch << ", sample " << i;
            }
    }
}

TEST (Render, DemoSignalIsTheSameEveryTimeAndHasAHitOnEveryBeat)
{
    const auto a = makeDemoSignal();
    const auto b = makeDemoSignal();
    ASSERT_EQ (a.getNumChannels(), 2);
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    // Comparing bytes is stricter than comparing floats, which would take 0.0 and -0.0 as equal.
    // The equal lengths asserted above keep the read inside both buffers.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()), 0);

    const auto seconds = a.getNumSamples() / demoSampleRate;
    EXPECT_GE (seconds, 2.0);
    EXPECT_LE (seconds, 10.0);
    // The peak is taken over both channels. The input level of -3.1 dBFS expected from the plug-in
    // render follows from this 0.7.
    EXPECT_NEAR (a.getMagnitude (0, a.getNumSamples()), 0.7f, 1.0e-6f);

    const auto beat = juce::roundToInt (0.5 * demoSampleRate);
    // A beat lasts half a second, and an incomplete one at the end is not checked.
    for (int start = 0; start + beat <= a.getNumSamples(); start += beat)
        EXPECT_GT (a.getMagnitude (start, beat), 0.2f) << "beat at sample " << start;
}

TEST (Render, PluginRendersTheDemoWithASaneSummary)
{
    ScratchFolder scratch;
    QN_Plugin_Template processor;
    RenderSummary summary;
    const auto result = render (processor, optionsFor ({}, scratch.file ("demo.wav"), 512), summary);
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

    const auto demoLength = makeDemoSignal().getNumSamples();
    const auto out = readWav (scratch.file ("demo.wav"));
    EXPECT_EQ (out.sampleRate, demoSampleRate);
    EXPECT_EQ (out.numChannels, 2);
    EXPECT_EQ (out.bitsPerSample, 24);
    EXPECT_EQ (out.audio.getNumSamples(), demoLength);
    // The output must be the only thing left in the folder, with no temporary file beside it.
    EXPECT_EQ (scratch.fileNames(), juce::StringArray { "demo.wav" });

    EXPECT_EQ (summary.numSamples, demoLength);
    EXPECT_EQ (summary.settings, (juce::StringArray { "Threshold = -20.0dB", "Ratio = 1:4.0" }));
    EXPECT_GE (summary.latency, 0);
    EXPECT_NEAR (summary.inputLevels.peakDb, 20.0 * std::log10 (0.7), 0.01);
    EXPECT_LT (summary.inputLevels.rmsDb, summary.inputLevels.peakDb);
    // These bounds are wide on purpose: they catch a silent or runaway output without fixing the
    // plug-in's exact level.
    EXPECT_GT (summary.outputLevels.peakDb, -60.0);
    EXPECT_LT (summary.outputLevels.peakDb, 30.0);
    EXPECT_LE (summary.outputLevels.rmsDb, summary.outputLevels.peakDb);
    // The most the compressor took off the demo (its gain at the end of a block).
    ASSERT_TRUE (summary.largestGainReductionDb.has_value());
    // The figure belongs to this demo, these settings and blocks of 512 samples; changing any of
    // them can move it. The tolerance still keeps it at 9.4 when rounded for the summary line
    // below.
    EXPECT_NEAR (*summary.largestGainReductionDb, 9.3755, 0.005);

    const auto text = formatSummary (summary);
    for (auto* line : { "Latency:", "Input level:  peak -3.1 dBFS, RMS", "Output level: peak", "Largest gain reduction: 9.4 dB\n" })
        EXPECT_TRUE (text.contains (line)) << line << " missing from:\n" << text;
}

TEST (Render, LargestGainReductionIsTheGainTheCompressorApplied)
{
    struct Case
    {
        const char* name;
        std::vector<Setting> settings; // on top of the demo's own
        // Both bounds are inclusive, so 0.0 to 0.0 asks for exactly zero. Minus zero would pass
        // them too, and only the text check at the end of the loop tells it apart.
        double low, high;
        const char* line;
    };
    // The demo peaks at -3.1 dBFS, so a threshold of 2 with no knee is never reached. At -60 and
    // 20:1 the peak is 56.9 dB over, and 19/20 of that is about 54 dB, inside 40 to 60.
    const Case cases[] = {
        { "nothing reduced reads zero, not minus zero", { { "Threshold", "2" }, { "Knee", "0" } }, 0.0, 0.0,
          "Largest gain reduction: 0.0 dB\n" },
        { "more than the meter's 40 dB shows", { { "Threshold", "-60" }, { "Ratio", "20" }, { "Knee", "0" } }, 40.0, 60.0,
          "Largest gain reduction: " },
        { "held at the range", { { "Threshold", "-60" }, { "Ratio", "20" }, { "Knee", "0" }, { "Range", "-6" } },
          6.0 - 1e-9, 6.0 + 1e-9, "Largest gain reduction: 6.0 dB\n" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchFolder scratch;
        QN_Plugin_Template processor;
        RenderSummary summary;
        auto options = optionsFor ({}, scratch.file ("demo.wav"), 512);
        options.settings = c.settings;
        const auto result = render (processor, options, summary);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        ASSERT_TRUE (summary.largestGainReductionDb.has_value());
        EXPECT_GE (*summary.largestGainReductionDb, c.low);
        EXPECT_LE (*summary.largestGainReductionDb, c.high);
        const auto text = formatSummary (summary);
        EXPECT_TRUE (text.contains (c.line)) << text;
        EXPECT_FALSE (text.contains ("-0.0 dB")) << text;
    }
}

TEST (Render, SummaryShowsSilenceAsMinusInfinityAndAMissingMeterAsNotAvailable)
{
    // The levels and the gain reduction keep their defaults, as if nothing had been measured.
    RenderSummary summary;
    summary.numChannels = 1;
    summary.sampleRate = 48000.0;
    const auto text = formatSummary (summary);
    EXPECT_TRUE (text.contains ("Input level:  peak -inf dBFS, RMS -inf dBFS")) << text;
    EXPECT_TRUE (text.contains ("Largest gain reduction: n/a")) << text;
}
