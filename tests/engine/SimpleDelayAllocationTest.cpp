// Shows that changing the delay, processing and feeding never allocate once
// the line is prepared.
#include <gtest/gtest.h>
#include "support/AllocationCounter.h"
#include "engine/SimpleDelay.h"

#include <memory>
#include <vector>

TEST (SimpleDelayAllocation, TheCounterSeesTheFrameworksBufferStorage)
{
    // Guards the test below: a re-sized ring would be seen.
    if (! VUDU_COUNT_MALLOC)
        GTEST_SKIP() << "malloc is not counted in this build";

    AllocationCounter counter;
    juce::AudioBuffer<double> buffer (2, 4096);
    EXPECT_GT (counter.count(), 0);
}

TEST (SimpleDelayAllocation, ChangingTheDelayAndProcessingNeverAllocate)
{
    SimpleDelay line;
    line.prepare (384000.0, 1024, 2, 200);
    const auto* storage = line.getStorage();

    // Blocks of several lengths, made before counting starts.
    std::vector<std::unique_ptr<juce::AudioBuffer<double>>> blocks;

    for (const auto n : { 1024, 4096, 17 })
    {
        blocks.push_back (std::make_unique<juce::AudioBuffer<double>> (2, n));
        blocks.back()->clear();
    }

    AllocationCounter counter;

    struct Request
    {
        double samples, seconds;
        int rate, extra, channels;
    };

    const Request requests[] {
        { 0.0, 0.001, 384000, 1024, 2 },
        { 0.0, 0.02, 384000, 1024, 2 },      // the longest look-ahead
        { 200.0, 0.02, 384000, 1024, 2 },    // plus the largest latency
        { 21.0, 0.0, 48000, 64, 1 },         // shorter ring, fewer channels
        { 0.0, 0.0, 48000, 512, 2 },         // bypass
        { 1e9, 10.0, 384000, 100000, 16 },   // beyond the reserved room
        { 41.0, 0.005, 96000, 1024, 2 },
    };

    for (const auto& r : requests)
    {
        line.setDelay (r.samples, r.seconds, r.rate, r.extra, r.channels);

        for (auto& block : blocks)
        {
            line.process (*block);
            line.feed (*block, 0.5);
        }
    }

    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (line.getStorage(), storage);
}
