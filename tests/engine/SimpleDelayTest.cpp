#include <gtest/gtest.h>
#include "engine/SimpleDelay.h"

#include <cmath>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

namespace
{
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Sample n of channel c of the test stream: never 0, so that zeros from the
// ring are told apart from delayed input.
double streamSample (int c, int n)
{
    return (c + 1) * 1.0e6 + n + 1;
}

// Runs numSamples of the stream through the line in blocks of the given sizes
// (cycled) and returns the output stream per channel. Blocks marked in fed
// (cycled; none if empty) are only fed to the line, at the given gain.
std::vector<std::vector<double>> runStream (SimpleDelay& line, int numChannels, int numSamples, const std::vector<int>& blockSizes,
                                            const std::vector<bool>& fed = {}, double gain = 1.0)
{
    std::vector<std::vector<double>> out ((size_t) numChannels);
    juce::AudioBuffer<double> block;

    for (int pos = 0, i = 0; pos < numSamples; ++i)
    {
        const auto n = juce::jmin (blockSizes[(size_t) i % blockSizes.size()], numSamples - pos);
        block.setSize (numChannels, n);

        for (int c = 0; c < numChannels; ++c)
            for (int k = 0; k < n; ++k)
                block.setSample (c, k, streamSample (c, pos + k));

        if (! fed.empty() && fed[(size_t) i % fed.size()])
            line.feed (block, gain);
        else
            line.process (block);

        for (int c = 0; c < numChannels; ++c)
            out[(size_t) c].insert (out[(size_t) c].end(), block.getReadPointer (c), block.getReadPointer (c) + n);

        pos += n;
    }

    return out;
}

// The stream delayed by exactly delay samples, with zeros before it.
void expectDelayedStream (const std::vector<std::vector<double>>& out, int delay)
{
    for (int c = 0; c < (int) out.size(); ++c)
        for (int n = 0; n < (int) out[(size_t) c].size(); ++n)
            ASSERT_EQ (out[(size_t) c][(size_t) n], n < delay ? 0.0 : streamSample (c, n - delay))
                << "channel " << c << ", sample " << n;
}
} // namespace

TEST (SimpleDelay, SetDelayGivesTheDelayAndRingLengthOfItsInputs)
{
    struct Case
    {
        double samples, seconds;
        int rate, extra;
        int delay, length;
        bool bypassed;
    };

    const Case cases[] {
        { 0.0, 0.005, 48000, 512, 240, 752, false },    // 5 ms look-ahead
        { 21.0, 0.0, 48000, 512, 21, 533, false },      // flavour latency, any rate
        { 21.0, 0.0, 96000, 512, 21, 533, false },
        { 21.9, 0.0, 44100, 64, 21, 85, false },        // samples truncated toward zero
        { 0.5, 0.0, 48000, 512, 0, 512, false },        // active with no delay
        { 10.0, 0.001, 44100, 64, 54, 118, false },     // latency plus look-ahead
        { 0.0, 0.0207, 44100, 32, 912, 944, false },    // trunc (912.87)
        { 0.0, 0.0, 48000, 512, 0, 512, true },         // off, ring still sized
        { -5.0, 0.0, 48000, 512, 0, 512, true },
        { notANumber, notANumber, 48000, 512, 0, 512, true },         // not a number is not above zero
        { 5.0, notANumber, 48000, 512, 5, 517, false },        // an undefined time part adds nothing
    };

    for (const auto& k : cases)
    {
        SimpleDelay line;
        line.prepare (48000.0, 512, 2, 100);
        line.setDelay (k.samples, k.seconds, k.rate, k.extra, 2);

        SCOPED_TRACE (testing::Message() << "samples " << k.samples << ", seconds " << k.seconds << ", rate " << k.rate);
        EXPECT_EQ (line.getDelaySamples(), k.delay);
        EXPECT_EQ (line.getBufferLength(), k.length);
        EXPECT_EQ (line.isBypassed(), k.bypassed);
        EXPECT_EQ (line.getWritePosition(), 0);
    }
}

TEST (SimpleDelay, LeavesBlocksUnchangedUntilAPositiveDelayIsSet)
{
    SimpleDelay unprepared;
    unprepared.setDelay (0.0, 0.005, 48000, 512, 2); // no room reserved: nothing to delay with

    SimpleDelay bypassed;
    bypassed.prepare (48000.0, 512, 2, 100);
    bypassed.setDelay (0.0, 0.0, 48000, 512, 2);

    SimpleDelay zeroDelay;
    zeroDelay.prepare (48000.0, 512, 2, 100);
    zeroDelay.setDelay (0.5, 0.0, 48000, 512, 2);

    for (auto* line : { &unprepared, &bypassed, &zeroDelay })
        expectDelayedStream (runStream (*line, 2, 2000, { 512, 7, 300 }), 0);

    SimpleDelay neverSet;
    neverSet.prepare (48000.0, 512, 2, 100);
    expectDelayedStream (runStream (neverSet, 2, 600, { 512 }), 0);
}

TEST (SimpleDelay, OutputIsTheInputExactlyDelaySamplesLateForAnySplitOfBlocks)
{
    struct Case
    {
        double samples, seconds;
        int extra;
        std::vector<int> blocks;
    };

    // Every split crosses the ring's end several times; sizes vary up to the extra length.
    const Case cases[] {
        { 0.0, 0.005, 512, { 512 } },
        { 0.0, 0.005, 512, { 1, 511, 100, 3, 512, 37 } },
        { 21.0, 0.0, 64, { 64, 63, 1, 17 } },
        { 21.0, 0.005, 128, { 5, 128, 90 } },
        { 3.0, 0.0, 16, { 16, 15, 2 } },                 // delay shorter than the block
        { 0.0, 0.02, 512, { 480, 32, 512, 1 } },         // the longest look-ahead
    };

    for (const auto& k : cases)
    {
        SimpleDelay line;
        line.prepare (48000.0, 512, 2, 100);
        line.setDelay (k.samples, k.seconds, 48000, k.extra, 2);
        SCOPED_TRACE (testing::Message() << "delay " << line.getDelaySamples() << ", extra " << k.extra);

        expectDelayedStream (runStream (line, 2, 5000, k.blocks), line.getDelaySamples());
    }
}

TEST (SimpleDelay, BlocksLongerThanTheExtraLengthStayInTheRingAndKeepTheStream)
{
    // Extra length 64, blocks up to 1000: run in pieces, never past the ring.
    SimpleDelay line;
    line.prepare (48000.0, 64, 2, 30);
    line.setDelay (30.0, 0.0, 48000, 64, 2);
    ASSERT_EQ (line.getBufferLength(), 94);

    expectDelayedStream (runStream (line, 2, 6000, { 1000, 65, 3, 700 }), 30);
}

TEST (SimpleDelay, AFedLineHoldsTheRecentInputAsIfItHadRunAllAlong)
{
    // A line whose output is not wanted for a while is only fed: the block
    // passes unchanged, and once the line runs again it plays the input of
    // that while (times the gain it was fed at), never what it held before.
    struct Case
    {
        double samples, seconds;
        int extra;
        std::vector<int> blocks;
        std::vector<bool> fed;
        double gain;
    };

    const Case cases[] {
        { 0.0, 0.02, 512, { 512 }, { false, true, true, false }, 1.0 },          // the longest look-ahead
        { 21.0, 0.005, 128, { 5, 128, 90 }, { true, false, false, true, true }, 1.0 },
        { 3.0, 0.0, 16, { 16, 15, 2 }, { false, true }, 0.5 },                    // delay shorter than the block
        { 30.0, 0.0, 64, { 1000, 65, 3, 700 }, { true, false, true }, 2.0 },      // blocks longer than the ring
    };

    for (const auto& k : cases)
    {
        SimpleDelay line;
        line.prepare (48000.0, 512, 2, 100);
        line.setDelay (k.samples, k.seconds, 48000, k.extra, 2);
        const auto delay = line.getDelaySamples();
        SCOPED_TRACE (testing::Message() << "delay " << delay << ", extra " << k.extra << ", gain " << k.gain);

        constexpr int numSamples = 6000;
        const auto out = runStream (line, 2, numSamples, k.blocks, k.fed, k.gain);

        std::vector<bool> wasFed;
        for (int i = 0; (int) wasFed.size() < numSamples; ++i)
            wasFed.insert (wasFed.end(), (size_t) k.blocks[(size_t) i % k.blocks.size()], (bool) k.fed[(size_t) i % k.fed.size()]);

        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < numSamples; ++n)
            {
                const auto m = n - delay;
                const auto expected = wasFed[(size_t) n] ? streamSample (c, n)
                                    : m < 0          ? 0.0
                                                     : streamSample (c, m) * (wasFed[(size_t) m] ? k.gain : 1.0);
                ASSERT_EQ (out[(size_t) c][(size_t) n], expected) << "channel " << c << ", sample " << n;
            }
    }
}

TEST (SimpleDelay, RequestsBeyondTheReservedRoomAreShortenedNotGrown)
{
    SimpleDelay line;
    line.prepare (48000.0, 256, 2, 50); // 960 + 50 + 256 samples per channel
    const auto capacity = line.getCapacity();
    ASSERT_EQ (capacity, 1266);

    line.setDelay (5000.0, 0.02, 48000, 256, 8);
    EXPECT_EQ (line.getDelaySamples(), capacity - 1);
    EXPECT_EQ (line.getBufferLength(), capacity);
    EXPECT_EQ (line.getNumChannels(), 2);

    // A delay that fits with a larger block than reserved keeps its delay; the
    // ring takes what room is left and longer blocks run in pieces.
    line.setDelay (1000.0, 0.0, 48000, 4096, 2);
    EXPECT_EQ (line.getDelaySamples(), 1000);
    EXPECT_EQ (line.getBufferLength(), capacity);
    expectDelayedStream (runStream (line, 2, 5000, { 1024, 4096 }), 1000);

    line.setDelay (1e300, 1e300, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 2);
    EXPECT_LE (line.getBufferLength(), capacity);
    EXPECT_LT (line.getDelaySamples(), line.getBufferLength());
}

TEST (SimpleDelay, ChannelsBeyondTheRingPassUnchanged)
{
    SimpleDelay line;
    line.prepare (48000.0, 512, 1, 0);
    line.setDelay (4.0, 0.0, 48000, 512, 1);

    const auto out = runStream (line, 3, 100, { 50 });
    EXPECT_EQ (out[0][4], streamSample (0, 0));
    EXPECT_EQ (out[1][4], streamSample (1, 4));
    EXPECT_EQ (out[2][99], streamSample (2, 99));
}

TEST (SimpleDelay, RepeatingSetDelayKeepsTheStorageButRestartsFromSilence)
{
    SimpleDelay line;
    line.prepare (48000.0, 512, 2, 100);
    line.setDelay (0.0, 0.005, 48000, 512, 2);
    const auto* storage = line.getStorage();

    runStream (line, 2, 1000, { 333 });
    ASSERT_EQ (line.getWritePosition(), 1000 % 752);

    line.setDelay (0.0, 0.005, 48000, 512, 2);
    EXPECT_EQ (line.getStorage(), storage);
    expectDelayedStream (runStream (line, 2, 1000, { 333 }), 240);
    EXPECT_EQ (line.getWritePosition(), 1000 % 752);

    // A different delay and channel count re-shape the same storage.
    line.setDelay (21.0, 0.0, 48000, 512, 1);
    EXPECT_EQ (line.getStorage(), storage);
    expectDelayedStream (runStream (line, 1, 1000, { 512 }), 21);
}

TEST (SimpleDelay, PrepareReservesRoomForTheLongestLookAheadAtEveryRate)
{
    for (const auto rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
    {
        SimpleDelay line;
        line.prepare (rate, 512, 2, 81);
        line.setDelay (81.0, SimpleDelay::maxDelaySeconds, (int) rate, 512, 2);

        SCOPED_TRACE (rate);
        EXPECT_EQ (line.getDelaySamples(), (int) (rate * 0.02) + 81);
        EXPECT_EQ (line.getBufferLength(), line.getDelaySamples() + 512);
        EXPECT_LE (line.getBufferLength(), line.getCapacity());
    }
}

TEST (SimpleDelay, ANewDelaySetFromAnotherThreadTakesEffectAtABlockStart)
{
    // Run under the thread sanitizer this shows the hand-over is race free. In
    // any build every output sample is silence or the input delayed by one of
    // the delays set, and the last delay set governs the stream afterwards.
    SimpleDelay line;
    line.prepare (48000.0, 256, 2, 100);
    line.setDelay (10.0, 0.0, 48000, 256, 2);

    const int delays[] { 10, 57, 100, 0, 1000 };
    std::atomic<bool> stop { false };

    std::thread setter ([&]
    {
        for (int i = 0; ! stop.load(); ++i)
            line.setDelay (delays[i % 5], 0.0, 48000, 256, 2);
    });

    juce::AudioBuffer<double> block (2, 256);
    auto seen = 0;

    for (int pos = 0; pos < 256 * 2000; pos += 256)
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 256; ++k)
                block.setSample (c, k, streamSample (c, pos + k));

        line.process (block);

        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 256; ++k)
            {
                const auto v = block.getSample (c, k);

                if (v == 0.0)
                    continue;

                const auto delay = pos + k - (int) (v - streamSample (c, 0));
                ASSERT_TRUE (delay == 10 || delay == 57 || delay == 100 || delay == 1000 || delay == 0) << delay;
                ++seen;
            }
    }

    stop = true;
    setter.join();
    EXPECT_GT (seen, 0);

    line.setDelay (57.0, 0.0, 48000, 256, 2);
    expectDelayedStream (runStream (line, 2, 2000, { 256 }), 57);
}
