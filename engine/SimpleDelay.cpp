/*
 * Delays audio blocks through one ring per channel, with a delay that can change between blocks.
 * prepare reserves the storage; setDelay then turns a request into a Shape and publishes it as one
 * atomic word with a pending flag. process and feed start with takeUpPending, which adopts a
 * flagged word and restarts the ring, so the plain members that takeUp sets belong to the
 * block-handling side. prepare must not overlap the other calls, since it resizes the storage they
 * use.
 */
#include "engine/SimpleDelay.h"

#include <cmath>
#include <limits>

namespace
{
// trunc (value) limited to +-limit; a value that is not a number counts as 0,
// so that no input can reach an out-of-range conversion.
int truncatedWithin (double value, int limit) noexcept
{
    // This test has to come first: the comparisons inside jlimit are false for such a value and
    // would let it through to the conversion.
    if (std::isnan (value))
        return 0;

    const auto bound = static_cast<double> (limit);
    return static_cast<int> (std::trunc (juce::jlimit (-bound, bound, value)));
}

// r brought into 0 .. length - 1 the way the ring indexes are.
int wrapped (int r, int length) noexcept
{
    // One addition is enough because r is a ring position minus a delay shorter than the ring, so
    // it is above -length.
    if (r < 0)
        r += length;

    return r % length;
}
} // namespace

// Bits 0 to 23 hold the delay, 24 to 47 the length, 48 to 55 the channels and bit 56 the bypass.
// Fields must be non-negative and fit their width, or they spill into their neighbours.
// pendingFlag has to lie outside these bits, since takeUpPending unpacks a word that still carries
// it.
uint64_t SimpleDelay::Shape::pack() const noexcept
{
    return static_cast<uint64_t> (delay)
         | static_cast<uint64_t> (length) << 24
         | static_cast<uint64_t> (channels) << 48
         | static_cast<uint64_t> (bypassed ? 1 : 0) << 56;
}

SimpleDelay::Shape SimpleDelay::Shape::unpack (uint64_t word) noexcept
{
    Shape s;
    s.delay = static_cast<int> (word & 0xffffff);
    s.length = static_cast<int> ((word >> 24) & 0xffffff);
    s.channels = static_cast<int> ((word >> 48) & 0xff);
    s.bypassed = ((word >> 56) & 1) != 0;
    return s;
}

// Allocates, and drops any earlier request by storing a default shape without the pending flag, so
// setDelay has to be called afterwards. A rate that is not finite counts as 0, and at least one
// sample of block is reserved.
void SimpleDelay::prepare (double sampleRate, int maxBlockSize, int numChannels, int maxFixedSamples)
{
    const auto rate = std::isfinite (sampleRate) ? juce::jlimit (0.0, 1.0e7, sampleRate) : 0.0;
    const auto timePart = static_cast<int> (std::ceil (rate * maxDelaySeconds));
    const auto capacity = juce::jmin (maxRingLength,
                                      timePart + juce::jlimit (0, maxRingLength, maxFixedSamples) + juce::jlimit (1, maxRingLength, maxBlockSize));

    delayBuffer.setSize (juce::jlimit (0, maxRingChannels, numChannels), capacity);
    delayBuffer.clear();

    fixedSamples.store (0, std::memory_order_relaxed);
    delaySeconds.store (0.0, std::memory_order_relaxed);
    requestedShape.store (Shape().pack(), std::memory_order_release);
    takeUp (Shape());
}

void SimpleDelay::setDelay (double samples, double seconds, int sampleRate, int extraLength, int numChannels) noexcept
{
    // Written as negated comparisons so that a value that is not a number counts as no delay.
    const auto off = ! (samples > 0.0) && ! (seconds > 0.0);
    const auto fixed = off ? 0 : truncatedWithin (samples, std::numeric_limits<int>::max() / 2);
    const auto time = off ? 0.0 : seconds;

    fixedSamples.store (fixed, std::memory_order_relaxed);
    delaySeconds.store (time, std::memory_order_relaxed);

    Shape shape;
    shape.bypassed = off;

    // The ring keeps room for at least one sample of block beyond the delay,
    // and a request beyond the reserved storage is shortened rather than grown.
    if (const auto capacity = getCapacity(); capacity > 0)
    {
        const auto timePart = truncatedWithin (static_cast<double> (sampleRate) * time, capacity);
        // With capacity 30000, 100 samples plus 0.5 seconds at 48000 give a delay of 24100. An
        // extraLength of 512 makes the length 24612; one of 10000 is cut to 5900, for a length of
        // 30000.
        shape.delay = juce::jlimit (0, capacity - 1, timePart + juce::jlimit (-capacity, capacity, fixed));
        shape.length = shape.delay + juce::jlimit (1, capacity - shape.delay, extraLength);
        shape.channels = juce::jlimit (0, delayBuffer.getNumChannels(), numChannels);
    }

    // One word carries the whole shape, so a block cannot see the delay of one request with the
    // length of another. The flag is set even for unchanged values, which restarts the ring too.
    requestedShape.store (shape.pack() | pendingFlag, std::memory_order_release);
}

// These four report the latest request, which the blocks may not have taken up yet.
int SimpleDelay::getDelaySamples() const noexcept { return Shape::unpack (requestedShape.load (std::memory_order_acquire)).delay; }
int SimpleDelay::getBufferLength() const noexcept { return Shape::unpack (requestedShape.load (std::memory_order_acquire)).length; }
bool SimpleDelay::isBypassed() const noexcept     { return Shape::unpack (requestedShape.load (std::memory_order_acquire)).bypassed; }
int SimpleDelay::getNumChannels() const noexcept  { return Shape::unpack (requestedShape.load (std::memory_order_acquire)).channels; }

// Clears just the part of the ring in use, so the first delaySamples outputs after a change are
// silence, not remains of the old shape.
void SimpleDelay::takeUp (Shape shape) noexcept
{
    bypassed = shape.bypassed;
    delaySamples = shape.delay;
    bufferLength = shape.length;
    ringChannels = shape.channels;

    for (int c = 0; c < ringChannels; ++c)
        juce::FloatVectorOperations::clear (delayBuffer.getWritePointer (c), bufferLength);

    writePosition = 0;
}

bool SimpleDelay::takeUpPending() noexcept
{
    // A new shape is taken up only if no newer one replaced it meanwhile;
    // a newer one is then taken up by the next block.
    if (auto word = requestedShape.load (std::memory_order_acquire); (word & pendingFlag) != 0)
        if (requestedShape.compare_exchange_strong (word, word & ~pendingFlag, std::memory_order_acq_rel))
            takeUp (Shape::unpack (word));

    // False makes the callers leave at once, which also keeps a length of 0 away from their modulo
    // and run steps.
    return ! bypassed && bufferLength > 0;
}

void SimpleDelay::process (juce::AudioBuffer<double>& block) noexcept
{
    if (! takeUpPending())
        return;

    const auto numChannels = juce::jmin (block.getNumChannels(), ringChannels);
    const auto numSamples = block.getNumSamples();

    // A run no longer than the extra length never overwrites ring samples that
    // are still to be read, so longer blocks go through in several runs.
    const auto longestRun = bufferLength - delaySamples;

    for (int start = 0; start < numSamples; start += longestRun)
    {
        const auto n = juce::jmin (longestRun, numSamples - start);
        // Writing before reading lets a delay of 0 return the same samples. With delay 3 and
        // length 5 the runs are 2 long: the first writes places 0 and 1 and reads 2 and 3, the
        // second writes 2 and 3 and reads 4 and 0, so input 0 comes out as output 3.
        write (block, start, n, numChannels, 1.0);
        read (block, start, n, numChannels);
        writePosition = (writePosition + n) % bufferLength;
    }
}

void SimpleDelay::feed (const juce::AudioBuffer<double>& block, double gain) noexcept
{
    if (! takeUpPending())
        return;

    const auto numChannels = juce::jmin (block.getNumChannels(), ringChannels);
    const auto numSamples = block.getNumSamples();

    // Nothing is read back here, so a run may fill the whole ring.
    for (int start = 0; start < numSamples; start += bufferLength)
    {
        const auto n = juce::jmin (bufferLength, numSamples - start);
        write (block, start, n, numChannels, gain);
        writePosition = (writePosition + n) % bufferLength;
    }
}

void SimpleDelay::write (const juce::AudioBuffer<double>& block, int start, int numSamples, int numChannels,
                         double gain) noexcept
{
    using FVO = juce::FloatVectorOperations;
    const auto s = wrapped (writePosition, bufferLength);
    // A run is never longer than the ring, so it wraps at most once: at position 4 of 5, three
    // samples go to place 4 and then to 0 and 1.
    const auto writeFirst = juce::jmin (bufferLength - s, numSamples);

    for (int c = 0; c < numChannels; ++c)
    {
        const auto* in = block.getReadPointer (c, start);
        auto* ring = delayBuffer.getWritePointer (c);

        if (gain == 1.0)
        {
            FVO::copy (ring + s, in, writeFirst);
            if (numSamples > writeFirst)
                FVO::copy (ring, in + writeFirst, numSamples - writeFirst);
        }
        else
        {
            FVO::copyWithMultiply (ring + s, in, gain, writeFirst);
            if (numSamples > writeFirst)
                FVO::copyWithMultiply (ring, in + writeFirst, gain, numSamples - writeFirst);
        }
    }
}

void SimpleDelay::read (juce::AudioBuffer<double>& block, int start, int numSamples, int numChannels) noexcept
{
    using FVO = juce::FloatVectorOperations;
    // Relies on process moving writePosition only after this call, so that it still marks the
    // start of the run just written.
    const auto r = wrapped (writePosition - delaySamples, bufferLength);
    const auto readFirst = juce::jmin (bufferLength - r, numSamples);

    for (int c = 0; c < numChannels; ++c)
    {
        auto* out = block.getWritePointer (c, start);
        const auto* ring = delayBuffer.getReadPointer (c);
        FVO::copy (out, ring + r, readFirst);
        if (numSamples > readFirst)
            FVO::copy (out + readFirst, ring, numSamples - readFirst);
    }
}
