#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

/** Delays every channel of a double-precision block by a whole number of
    samples, in place, through a ring buffer.

    The ring's storage is reserved once by prepare() for the largest delay and
    block the line will see; setDelay() never allocates, so a new look-ahead or
    latency takes effect without touching the heap. Each new delay restarts the
    delayed stream from silence.

    setDelay() may be called from any thread, also while process() runs on the
    audio thread: it only posts the new shape of the ring as one atomic word,
    and process() takes it up (clearing the ring and restarting at index 0) at
    the start of its next block. prepare() must not run alongside process(). */
class SimpleDelay
{
public:
    /** The longest time part of a delay the line reserves room for: the
        largest "LookAhead Time". */
    static constexpr double maxDelaySeconds = 0.020;

    SimpleDelay() = default;

    /** Reserves the ring for a rate, the largest block, the channel count and
        the largest sample-count part of a delay (the latency in samples); the
        time part may reach maxDelaySeconds at that rate. Allocates: call it
        from preparation only. Leaves the line bypassed until the next
        setDelay(). */
    void prepare (double sampleRate, int maxBlockSize, int numChannels, int maxFixedSamples);

    /** Sets the delay to trunc (samples) + trunc (sampleRate * seconds) samples,
        from silence; neither input above zero bypasses the line. extraLength is
        the largest block the caller will pass. Any thread; never allocates. A
        request larger than the reserved storage is shortened to fit. */
    void setDelay (double samples, double seconds, int sampleRate, int extraLength, int numChannels) noexcept;

    /** Audio thread: delays the block in place by getDelaySamples(), continuing
        the stream of the previous call. Blocks longer than the extra length are
        run in pieces; channels beyond the ring's are left untouched. */
    void process (juce::AudioBuffer<double>& block) noexcept;

    /** Audio thread: writes the block, times gain, into the line as process()
        would, without reading the line back, so that a line whose output is
        not wanted for a while still holds the recent input when it is used
        again. The block is left untouched. */
    void feed (const juce::AudioBuffer<double>& block, double gain = 1.0) noexcept;

    /** The shape last set (taken up by the next block if it is still pending). */
    int getDelaySamples() const noexcept;
    int getBufferLength() const noexcept;
    bool isBypassed() const noexcept;
    int getNumChannels() const noexcept;
    int getFixedSamples() const noexcept      { return fixedSamples.load (std::memory_order_relaxed); }
    double getDelaySeconds() const noexcept   { return delaySeconds.load (std::memory_order_relaxed); }

    /** Audio thread: ring index at which the next block is written. */
    int getWritePosition() const noexcept     { return writePosition; }

    /** Samples per channel reserved by prepare(): the upper bound of getBufferLength(). */
    int getCapacity() const noexcept          { return delayBuffer.getNumSamples(); }

    /** Address of the ring's storage, which stays put between preparations. */
    const double* getStorage() const noexcept { return delayBuffer.getNumChannels() > 0 ? delayBuffer.getReadPointer (0) : nullptr; }

private:
    // The shape of the ring packed into one word, so that it passes between
    // threads whole: delay and ring length in 24 bits each, the channel count
    // in 8, the bypass flag, and a flag for a shape not yet taken up.
    struct Shape
    {
        int delay = 0, length = 0, channels = 0;
        bool bypassed = true;

        uint64_t pack() const noexcept;
        static Shape unpack (uint64_t word) noexcept;
    };

    static constexpr int maxRingLength = (1 << 24) - 1;
    static constexpr int maxRingChannels = 255;
    static constexpr uint64_t pendingFlag = uint64_t { 1 } << 63;

    void takeUp (Shape shape) noexcept;
    /** Takes up a pending shape; false while the line is bypassed. */
    bool takeUpPending() noexcept;
    void write (const juce::AudioBuffer<double>& block, int start, int numSamples, int numChannels, double gain) noexcept;
    void read (juce::AudioBuffer<double>& block, int start, int numSamples, int numChannels) noexcept;

    juce::AudioBuffer<double> delayBuffer;
    int bufferLength = 0;
    int delaySamples = 0;
    std::atomic<double> delaySeconds { 0.0 };
    int writePosition = 0;
    bool bypassed = true;
    std::atomic<int> fixedSamples { 0 };

    // Channels of the ring in use (at most the reserved ones).
    int ringChannels = 0;

    // The shape last set, with pendingFlag until the audio thread takes it up.
    std::atomic<uint64_t> requestedShape { Shape().pack() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleDelay)
};
