// The vudu-render program itself, run as a child process: a successful render
// from the command line, and the one-line error for each kind of bad input.
#include <gtest/gtest.h>

#include "tools/RenderTestFiles.h"

using RenderTest::halfScaleSine;
using RenderTest::readWav;
using RenderTest::ScratchFolder;
using RenderTest::writeWav;

namespace
{
struct Run
{
    int exitCode = -1;
    juce::String output; ///< stdout and stderr together
};

Run runTool (const juce::StringArray& args)
{
    juce::StringArray command { juce::File (VUDU_BUILD_DIR).getChildFile ("vudu-render").getFullPathName() };
    command.addArray (args);

    juce::ChildProcess child;
    if (! child.start (command))
        return {};

    Run run;
    run.output = child.readAllProcessOutput();
    if (child.waitForProcessToFinish (60000))
        run.exitCode = (int) child.getExitCode();
    return run;
}
} // namespace

TEST (RenderTool, RendersAWavFileNextToItWithTheSameShape)
{
    const struct
    {
        int channels;
        double sampleRate;
        int sideChainChannels; // 0: no side chain
        const char* block;
        bool floatOutput;
    } cases[] = {
        { 2, 44100.0, 0, nullptr, false },
        { 1, 48000.0, 2, "300", true },
    };

    for (auto& c : cases)
    {
        ScratchFolder scratch;
        const auto length = (int) (c.sampleRate / 2);
        writeWav (scratch.file ("take.wav"), c.channels, c.sampleRate, length, halfScaleSine);

        juce::StringArray args { scratch.file ("take.wav").getFullPathName(), "--set", "Threshold=-20", "--set", "Vudu Mode=OPTO" };
        if (c.block != nullptr)
            args.addArray ({ "--block", c.block });
        if (c.floatOutput)
            args.add ("--float");
        if (c.sideChainChannels > 0)
        {
            writeWav (scratch.file ("kick.wav"), c.sideChainChannels, c.sampleRate, length / 3, halfScaleSine);
            args.addArray ({ "--sidechain", scratch.file ("kick.wav").getFullPathName() });
        }

        const auto run = runTool (args);
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const auto out = readWav (scratch.file ("take-vudu.wav"));
        EXPECT_EQ (out.sampleRate, c.sampleRate);
        EXPECT_EQ (out.numChannels, c.channels);
        EXPECT_EQ (out.bitsPerSample, c.floatOutput ? 32 : 24);
        EXPECT_EQ (out.audio.getNumSamples(), length);

        auto expectedFiles = juce::StringArray { "take.wav", "take-vudu.wav" };
        if (c.sideChainChannels > 0)
            expectedFiles.add ("kick.wav");
        expectedFiles.sort (false);
        EXPECT_EQ (scratch.fileNames(), expectedFiles);

        for (auto* line : { "Threshold = -20.0dB, Vudu Mode = OPTO", "Latency:",
                            "Input level:  peak -6.0 dBFS, RMS -9.0 dBFS", "Output level:", "Largest gain reduction:" })
            EXPECT_TRUE (run.output.contains (line)) << line << " missing from:\n" << run.output;
        if (c.sideChainChannels > 0)
        {
            EXPECT_TRUE (run.output.contains ("EXT SideChain = On")) << run.output;
        }
    }
}

TEST (RenderTool, BadInputGivesOneLineErrorNonZeroExitAndNoOutputFile)
{
    ScratchFolder scratch;
    writeWav (scratch.file ("in.wav"), 2, 48000.0, 4800, halfScaleSine);
    writeWav (scratch.file ("three.wav"), 3, 48000.0, 4800, halfScaleSine);
    writeWav (scratch.file ("sc44k.wav"), 2, 44100.0, 4410, halfScaleSine);
    scratch.file ("notes.wav").replaceWithText ("not audio at all");
    scratch.file ("folder.wav").createDirectory();
    const auto filesBefore = scratch.fileNames();

    const auto path = [&] (const char* name) { return scratch.file (name).getFullPathName(); };
    const auto in = path ("in.wav");

    const struct
    {
        juce::StringArray args;
        juce::String message;
    } cases[] = {
        { { path ("missing.wav") }, "input file not found: " + path ("missing.wav") },
        { { path ("notes.wav") }, "cannot read " + path ("notes.wav") + " as a WAV file" },
        { { path ("three.wav") }, path ("three.wav") + " has 3 channels; only mono and stereo are supported" },
        { { in, "--set", "Treshold=-20" }, "unknown parameter \"Treshold\"" },
        { { in, "--set", "Threshold=loud" }, "Threshold: \"loud\" is not a number" },
        { { in, "--set", "Vudu Mode=Vintage" }, "Vudu Mode: \"Vintage\" is not one of" },
        { { in, "--set", "Ratio=40" }, "Ratio: 40 is outside 1 to 20" },
        { { in, "--block", "0" }, "bad block size \"0\"" },
        { { in, "--block", "many" }, "bad block size \"many\"" },
        { { in, "--sidechain", path ("gone.wav") }, "side-chain file not found: " + path ("gone.wav") },
        { { in, "--sidechain", path ("sc44k.wav") }, "side-chain file runs at 44100 Hz, the input at 48000 Hz" },
        { { in, "--output", path ("no-folder/out.wav") }, "cannot write " + path ("no-folder/out.wav") + ": no such folder" },
        { { in, "--output", path ("folder.wav") }, "cannot write " + path ("folder.wav") + ": it is a folder" },
        { { in, "--gain", "3" }, "unknown option --gain" },
    };

    for (auto& c : cases)
    {
        const auto run = runTool (c.args);
        const auto what = c.args.joinIntoString (" ");
        EXPECT_NE (run.exitCode, 0) << what;
        EXPECT_TRUE (run.output.startsWith ("vudu-render: " + c.message)) << what << " gave: " << run.output;
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << what << " gave more than one line: " << run.output;
        EXPECT_EQ (scratch.fileNames(), filesBefore) << what;
    }
}
