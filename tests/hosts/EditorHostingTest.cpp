// The built LV2 and VST3 plug-ins open their editor in JUCE's hosting, are
// resized to three scales and closed, twenty times, in a process of their own
// (vudu-editor-cycle) whose whole output is read: no framework assertion, no
// leaked object reported when the plug-in is unloaded, the last size kept, and
// memory that stops growing once the pictures are decoded. Also over an
// options file that would crash or block an editor's opening.
#include "HostedPlugin.h"

#include <cstdlib>
#include <iostream>
#include <map>

namespace
{
using HostTest::Format;

struct CycleRun
{
    juce::String output;
    int exitCode = -1;
    bool finished = false;
};

/** damage: empty, or what the options file is at the first opening ("nested", "pipe"). */
CycleRun runCycles (Format format, int cycles, const juce::String& damage = {})
{
    juce::StringArray args { VUDU_EDITOR_CYCLE, format == Format::lv2 ? "lv2" : "vst3",
                             format == Format::lv2 ? VUDU_LV2_FOLDER : VUDU_VST3_BUNDLE, VUDU_LV2_URI,
                             juce::String (cycles) };
    if (damage.isNotEmpty())
        args.add (damage);

    // The plug-in prints the framework's assertion lines only when asked.
    ::setenv ("VUDU_LOG_ASSERTIONS", "1", 1);

    // A home of its own: the other format's run may be going on beside this
    // one, and both would keep their last size in the same options file.
    const juce::TemporaryFile home;
    home.getFile().createDirectory();
    ::setenv ("HOME", home.getFile().getFullPathName().toRawUTF8(), 1);

    CycleRun run;
    juce::ChildProcess child;
    if (child.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        run.output = child.readAllProcessOutput();
        run.finished = child.waitForProcessToFinish (120000);
        run.exitCode = run.finished ? (int) child.getExitCode() : -1;
    }

    home.getFile().deleteRecursively();
    return run;
}

/** Where the framework assertions of the output come from ("file:line"), but
    for three that come from the framework's own code whatever the editor does:
    - the VST3 host's, on a latency change reported from the plug-in's own
      message thread (as in the other hosting tests);
    - the LV2 wrapper's, when it loads a plug-in whose parameter IDs hold
      blanks (they are escaped in the plug-in's URIs, as hosts keep them);
    - the framework's image cache, when the plug-in is unloaded within the
      cache's time-out after its editor closed: the framework's shutdown then
      deletes the cache, timer still running, from the host's thread. Only
      once the editor rounds are over ("closed"). */
juce::StringArray assertions (const juce::String& output)
{
    const juce::String marker ("JUCE Assertion failure in ");
    const auto closed = output.indexOf ("closed ");
    juce::StringArray found;

    for (auto at = output.indexOf (marker); at >= 0; at = output.indexOf (at + 1, marker))
    {
        const auto place = output.substring (at + marker.length()).initialSectionNotContaining (" \r\n\t");
        const auto unloading = closed >= 0 && at > closed;

        if (place.endsWith (VUDU_TOLERATED_ASSERTION) || place == "juce_LV2_Client.cpp:132"
            || (unloading && place == "juce_Timer.cpp:325"))
            continue;

        found.add (place);
    }

    return found;
}

class EditorHosting : public testing::TestWithParam<Format>
{
};

TEST_P (EditorHosting, OpensResizesAndClosesTheEditorTwentyTimes)
{
#if defined(__SANITIZE_THREAD__)
    // Under the thread sanitizer a round takes some fifteen seconds on a busy
    // two-core machine; eight rounds still meet every thread the editor starts
    // and leave three openings after the fifth for the memory check.
    constexpr int cycles = 8;
#else
    constexpr int cycles = 20;
#endif
    const auto run = runCycles (GetParam(), cycles);
    SCOPED_TRACE (run.output.toStdString());

    ASSERT_TRUE (run.finished);
    EXPECT_EQ (run.exitCode, 0);
    EXPECT_TRUE (run.output.contains ("done " + juce::String (cycles)));
    // A leaked object shows as the framework's assertion when the plug-in is unloaded.
    EXPECT_TRUE (assertions (run.output).isEmpty()) << assertions (run.output).joinIntoString ("\n");

    std::map<int, long> memory;
    juce::String measure;
    std::map<int, double> saved;
    std::map<int, int> openedWidth;

    for (const auto& line : juce::StringArray::fromLines (run.output))
    {
        const auto fields = juce::StringArray::fromTokens (line, false);
        if (fields.size() < 3)
            continue;

        const auto cycle = fields[1].getIntValue();
        if (fields[0] == "opened" && fields.size() == 4)
        {
            openedWidth[cycle] = fields[2].getIntValue();
            EXPECT_NEAR (fields[2].getIntValue() * 590.0 / 870.0, fields[3].getIntValue(), 1.0) << "the ratio holds: " << line;
        }
        else if (fields[0] == "memory" && fields.size() == 4)
        {
            memory[cycle] = fields[2].getLargeIntValue();
            measure = fields[3];
        }
        else if (fields[0] == "saved")
            saved[cycle] = fields[2].getDoubleValue();
    }

    // The host's last resize asked for scale 1.5 (as far as the monitor's
    // limits allow); closing the window must not undo it, and the next
    // opening takes it up.
    ASSERT_EQ (saved.size(), (size_t) cycles);
    for (int cycle = 1; cycle <= cycles; ++cycle)
    {
        EXPECT_GT (saved[cycle], 1.05) << "cycle " << cycle;
        if (cycle < cycles)
        {
            EXPECT_NEAR (openedWidth[cycle + 1], 870.0 * saved[cycle], 1.0) << "cycle " << cycle + 1;
        }
    }

    // The pictures are decoded at the first opening and then shared; later
    // openings must not add up. (A sanitizer build counts the heap in use: its
    // resident size grows with its own bookkeeping.)
    ASSERT_EQ (memory.size(), (size_t) cycles);
    const auto growthKb = memory[cycles] - memory[5];
    std::cout << measure << " memory: " << memory[1] / 1024 << " MB after the first opening, " << memory[cycles] / 1024
              << " MB after the last; " << growthKb << " kB more than after the fifth\n";
    EXPECT_LT (growthKb, 24 * 1024) << measure << " memory grew by " << growthKb << " kB from the 5th to the last opening";
}

TEST_P (EditorHosting, OpensOverAnOptionsFileOfNestedBracketsOrAPipeAndWritesItAnew)
{
    // 50,000 nested brackets overflow the framework's recursive parser, and a
    // read from a pipe blocks for ever: an editor that handed either on would
    // crash or hang the host at every opening until the user found the file.
    // The cycle program ends itself if it hangs.
    for (const auto* damage : { "nested", "pipe" })
    {
        SCOPED_TRACE (damage);
        const auto run = runCycles (GetParam(), 2, damage);
        SCOPED_TRACE (run.output.toStdString());

        ASSERT_TRUE (run.finished);
        EXPECT_EQ (run.exitCode, 0);
        EXPECT_TRUE (run.output.contains ("done 2"));
        EXPECT_TRUE (assertions (run.output).isEmpty()) << assertions (run.output).joinIntoString ("\n");

        // Closing the first editor wrote a complete options file in its place,
        // holding the host's last resize.
        const auto saved = run.output.fromFirstOccurrenceOf ("saved 1 ", false, false).getDoubleValue();
        EXPECT_GT (saved, 1.05);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, EditorHosting, testing::Values (Format::lv2, Format::vst3), HostTest::formatName);
} // namespace
