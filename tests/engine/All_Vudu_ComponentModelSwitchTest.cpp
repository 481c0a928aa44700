// Only the chosen model runs; one chosen while a signal plays, or the right
// channel's core once the link is off, must take over where it would be had it
// been running all along, not from the state its cores were left in.
#include <gtest/gtest.h>
#include "HubTestSupport.h"

#include <string>

using namespace HubTestSupport;

namespace TakeOver
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

/** A 220 Hz tone at half scale; the side chain, where external, an octave up. */
double tone (int, int i)
{
    return 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * (double) i / rate);
}

double sideTone (int, int i)
{
    return 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * (double) i / rate);
}

/** Compressing the tone by some 30 dB with a slow attack. */
Vudu_Settings hardWith (int mode, bool link, int external)
{
    return settingsWith ([=] (Vudu_Settings& s)
    {
        s.Vudu_Mode_Choice = mode;
        s.Threshold_dB = -50.0;
        s.Ratio_Value = 20.0;
        s.Attack_ms = 100.0;
        s.Release_ms = 200.0;
        s.Knee_Amount = 0.0;
        s.Stereo_Link_On = link;
        s.Ext_SideChain_On = external;
    });
}

/** Runs blocks from sample `start` for `seconds`; returns the last block's output. */
Block play (Hub& hub, int channels, int external, int& start, double seconds)
{
    Block out;

    for (const auto end = start + (int) (seconds * rate); start < end; start += blockSize)
    {
        const auto input = makeBlock (channels, blockSize, tone, start);
        const auto side = makeBlock (channels, blockSize, external != 0 ? sideTone : tone, start);
        out = process (hub, input, &side);
    }

    return out;
}

double peakDb (const Block& block, int channel)
{
    return juce::Decibels::gainToDecibels (block.getMagnitude (channel, 0, block.getNumSamples()));
}
} // namespace TakeOver

TEST (All_Vudu_ComponentModelSwitch, ACoreTakingOverStartsWhereItWouldBeHadItBeenRunning)
{
    // Each hub plays a second of the tone with one setting and its first block
    // with another; the same block from a hub that had the second setting all
    // along is what it must sound like, to within what the half second of
    // history leaves out.
    struct Row
    {
        const char* name;
        int channels;
        bool linkBefore, linkAfter;
        int external;
        bool modelChanges;
    };
    const Row rows[] = {
        { "stereo, linked", 2, true, true, 0, true },
        { "mono", 1, true, true, 0, true },
        { "stereo, unlinked", 2, false, false, 0, true },
        { "external side chain", 2, true, true, 1, true },
        { "link turned off with the model", 2, true, false, 0, true },
        { "link turned off, same model", 2, true, false, 0, false },
    };

    for (const auto& row : rows)
        for (int from = 0; from < 6; ++from)
            for (int to = 0; to < 6; ++to)
            {
                if ((from != to) != row.modelChanges)
                    continue;

                SCOPED_TRACE (std::string (row.name) + ", " + modelNames[from] + " to " + modelNames[to]);
                auto switched = makeHub (TakeOver::hardWith (from, row.linkBefore, row.external), row.channels, TakeOver::rate);
                auto allAlong = makeHub (TakeOver::hardWith (to, row.linkAfter, row.external), row.channels, TakeOver::rate);
                int switchedAt = 0, allAlongAt = 0;
                TakeOver::play (*switched, row.channels, row.external, switchedAt, 1.0);
                TakeOver::play (*allAlong, row.channels, row.external, allAlongAt, 1.0);

                switched->applySettings (TakeOver::hardWith (to, row.linkAfter, row.external));
                const auto first = TakeOver::play (*switched, row.channels, row.external, switchedAt, TakeOver::blockSize / TakeOver::rate);
                const auto expected = TakeOver::play (*allAlong, row.channels, row.external, allAlongAt, TakeOver::blockSize / TakeOver::rate);

                for (int c = 0; c < row.channels; ++c)
                    EXPECT_NEAR (TakeOver::peakDb (first, c), TakeOver::peakDb (expected, c), 0.5) << "channel " << c;
            }
}
