/*
 * Cycles a signal through a processor block by block and measures the thread's CPU time for it.
 * The read position carries over from one run() to the next, so a warm-up and the measurement
 * after it play on without a jump. The signal is held by reference and must outlive the feed.
 */
#include "tools/bench/processor/HostFeed.h"

#include <cmath>

namespace VuduBench
{
HostFeed::HostFeed (HostSetup s, const juce::AudioBuffer<float>& source, int numChannels, int numFed)
    : setup (s), signal (source), buffer (numChannels, s.blockSize), numFedChannels (juce::jmin (numFed, numChannels))
{
    buffer.clear();
}

double HostFeed::run (juce::AudioProcessor& processor, double seconds, double& audioSeconds)
{
    // Rounded up to whole blocks: 0.25 s at 48 kHz in blocks of 512 is 23.4, so 24 blocks run and
    // 0.256 s is reported.
    const auto blocks = juce::jmax (1, (int) std::ceil (seconds * setup.rate / setup.blockSize));
    const auto length = signal.getNumSamples();
    const auto start = threadCpuSeconds();

    for (int b = 0; b < blocks; ++b)
    {
        // As a host does: the next stretch of the (looped) input into the
        // buffer the processor works in place on.
        for (int ch = 0; ch < numFedChannels; ++ch)
        {
            const auto* src = signal.getReadPointer (ch % signal.getNumChannels());
            auto* dst = buffer.getWritePointer (ch);
            // The wrap is tested per sample, so a block may straddle the end of the signal.
            for (int i = 0, p = position; i < setup.blockSize; ++i, p = p + 1 == length ? 0 : p + 1)
                dst[i] = src[p];
        }
        position = (position + setup.blockSize) % length;

        processor.processBlock (buffer, midi);
    }

    audioSeconds = (double) blocks * setup.blockSize / setup.rate;
    return threadCpuSeconds() - start;
}
} // namespace VuduBench
