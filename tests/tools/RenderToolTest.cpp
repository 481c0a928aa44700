// The vudu-render program itself, run as a child process: a successful render
// from the command line, and the one-line error for each kind of bad input.
#include <gtest/gtest.h>

#include "tools/RenderTestFiles.h"

using RenderTest::halfScaleSine;
using RenderTest::readWav;
using RenderTest::ScratchFolder;
using RenderTest::truncateFile;
using RenderTest::writeWav;

namespace
{
struct Run
{
    // The value stays -1 when the child cannot be started or does not finish in time. That also
    // counts as non-zero, so a test that expects a failure has to check the output text as well.
    int exitCode = -1;
    juce::String output; ///< stdout and stderr together
};

Run runTool (const juce::StringArray& args)
{
    // The program and its arguments go in as separate strings, so a space, as in "Vudu Mode=OPTO",
    // does not split an argument.
    juce::StringArray command { juce::File (VUDU_BUILD_DIR).getChildFile ("vudu-render").getFullPathName() };
    command.addArray (args);

    juce::ChildProcess child;
    if (! child.start (command))
        return {};

    Run run;
    // The output is read to its end before the wait. In the other order, a child that filled the
    // pipe would block, and the wait would run out.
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
        // With nullptr the option is left out and the tool uses its own block size.
        const char* block;
        bool floatOutput;
    } cases[] = {
        { 2, 44100.0, 0, nullptr, false },
        { 1, 48000.0, 2, "300", true },
    };

    for (auto& c : cases)
    {
        ScratchFolder scratch;
        // Half a second is 22050 or 24000 samples. Both end on a whole quarter of the sine's
        // 200-sample period, so the RMS stays at the -9.0 dBFS expected below.
        const auto length = (int) (c.sampleRate / 2);
        writeWav (scratch.file ("take.wav"), c.channels, c.sampleRate, length, halfScaleSine);

        // No output path is given, so the tool has to derive take-vudu.wav from the input's name
        // and put it in the same folder.
        juce::StringArray args { scratch.file ("take.wav").getFullPathName(), "--set", "Threshold=-20", "--set", "Vudu Mode=OPTO" };
        if (c.block != nullptr)
            args.addArray ({ "--block", c.block });
        if (c.floatOutput)
            args.add ("--float");
        if (c.sideChainChannels > 0)
        {
            // The side chain is only a third as long as the input, 8000 samples against 24000, and
            // the output must still have the input's full length.
            writeWav (scratch.file ("kick.wav"), c.sideChainChannels, c.sampleRate, length / 3, halfScaleSine);
            args.addArray ({ "--sidechain", scratch.file ("kick.wav").getFullPathName() });
        }

        const auto run = runTool (args);
        ASSERT_EQ (run.exitCode, 0) << run.output;

        // If the file is missing or unreadable, readWav returns an empty Wav, and the checks below
        // fail on its zeros.
        const auto out = readWav (scratch.file ("take-vudu.wav"));
        EXPECT_EQ (out.sampleRate, c.sampleRate);
        EXPECT_EQ (out.numChannels, c.channels);
        EXPECT_EQ (out.bitsPerSample, c.floatOutput ? 32 : 24);
        EXPECT_EQ (out.audio.getNumSamples(), length);

        auto expectedFiles = juce::StringArray { "take.wav", "take-vudu.wav" };
        if (c.sideChainChannels > 0)
            expectedFiles.add ("kick.wav");
        // The folder listing comes sorted, so the expected names need the same case-sensitive sort
        // to compare equal.
        expectedFiles.sort (false);
        EXPECT_EQ (scratch.fileNames(), expectedFiles);

        for (auto* line : { "Threshold = -20.0dB, Vudu Mode = OPTO", "Latency:",
                            "Input level:  peak -6.0 dBFS, RMS -9.0 dBFS", "Output level:", "Largest gain reduction:" })
            EXPECT_TRUE (run.output.contains (line)) << line << " missing from:\n" << run.output;
        // The arguments never set this parameter; giving a side-chain file has to be enough to
        // switch it on.
        if (c.sideChainChannels > 0)
        {
            EXPECT_TRUE (run.output.contains ("EXT SideChain = On")) << run.output;
        }
    }
}

TEST (RenderTool, BadInputGivesOneLineErrorNonZeroExitAndNoOutputFile)
{
    ScratchFolder scratch;
    // This file is valid, so in the cases that use it the option under test is the only thing
    // wrong.
    writeWav (scratch.file ("in.wav"), 2, 48000.0, 4800, halfScaleSine);
    writeWav (scratch.file ("three.wav"), 3, 48000.0, 4800, halfScaleSine);
    writeWav (scratch.file ("sc44k.wav"), 2, 44100.0, 4410, halfScaleSine);
    scratch.file ("notes.wav").replaceWithText ("not audio at all");
    scratch.file ("folder.wav").createDirectory();

    // Cut off: an 8-bit file down to its header (its missing samples would read as
    // full-scale DC), a 16-bit one and a side chain halfway through their samples.
    writeWav (scratch.file ("header-only.wav"), 1, 48000.0, 4800, halfScaleSine, 8);
    // An 8-bit mono sample takes one byte, so removing 4800 bytes removes all 4800 samples.
    truncateFile (scratch.file ("header-only.wav"), scratch.file ("header-only.wav").getSize() - 4800);
    writeWav (scratch.file ("half.wav"), 2, 48000.0, 4800, halfScaleSine, 16);
    // A 16-bit stereo frame takes 4 bytes. Cutting 9601 of the 19200 bytes leaves 9599, which is
    // 2399 whole frames and 3 stray bytes, and the expected message counts only the whole ones.
    truncateFile (scratch.file ("half.wav"), scratch.file ("half.wav").getSize() - 2400 * 4 - 1);
    writeWav (scratch.file ("sc-half.wav"), 1, 48000.0, 4800, halfScaleSine, 8);
    truncateFile (scratch.file ("sc-half.wav"), scratch.file ("sc-half.wav").getSize() - 2400);
    // The list is taken once all inputs exist and before the first run. The cases share the
    // folder, so a file left by one of them would also fail those after it.
    const auto filesBefore = scratch.fileNames();

    const auto path = [&] (const char* name) { return scratch.file (name).getFullPathName(); };
    const auto in = path ("in.wav");

    const struct
    {
        juce::StringArray args;
        // This is the start of the message after the program's name. The tool may add more on the
        // same line, such as the list of choices after "is not one of".
        juce::String message;
    } cases[] = {
        { { path ("missing.wav") }, "input file not found: " + path ("missing.wav") },
        { { path ("notes.wav") }, "cannot read " + path ("notes.wav") + " as a WAV file" },
        { { path ("three.wav") }, path ("three.wav") + " has 3 channels; only mono and stereo are supported" },
        { { path ("header-only.wav") },
          "input file " + path ("header-only.wav") + " is truncated: its header promises 4800 samples, the file holds 0" },
        { { path ("half.wav") },
          "input file " + path ("half.wav") + " is truncated: its header promises 4800 samples, the file holds 2399" },
        { { in, "--sidechain", path ("sc-half.wav") },
          "side-chain file " + path ("sc-half.wav") + " is truncated: its header promises 4800 samples, the file holds 2400" },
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
        // The newline that ends the message is trimmed first, so any newline still found means a
        // second line.
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << what << " gave more than one line: " << run.output;
        EXPECT_EQ (scratch.fileNames(), filesBefore) << what;
    }
}

TEST (RenderTool, AnEightBitFileWithoutItsPadByteIsWhole)
{
    // An odd-sized data chunk ends in a pad byte that many writers leave out;
    // every sample is there all the same.
    ScratchFolder scratch;
    const auto in = scratch.file ("odd.wav");
    writeWav (in, 1, 48000.0, 4801, halfScaleSine, 8);
    // The 4801 one-byte samples make an odd-sized chunk, so the last byte of the file is the pad.
    // Removing it takes no sample away, and the truncation check must let the file through.
    truncateFile (in, in.getSize() - 1);

    const auto run = runTool ({ in.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (readWav (scratch.file ("odd-vudu.wav")).audio.getNumSamples(), 4801);
}
