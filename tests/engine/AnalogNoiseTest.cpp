/*
 * Checks a looping noise player that mixes a recording into audio blocks. A short ramp is written
 * to a WAV in memory, loaded with loadLoop and mixed in with play, and the block is then compared
 * with values worked out from the same ramp formula. The play position belongs to the current
 * buffer and carries over from one play call to the next, so the tests predict it modulo the loop
 * length. Each playing test sets Num_Channels before it calls play. The later tests cover refused
 * files, the embedded loops and the release of replaced recordings through their reference counts.
 */
#include <gtest/gtest.h>

#include "engine/AnalogNoise.h"

#include <vector>

namespace
{
/** A WAV file in memory, 24-bit, made from the given channels. */
struct MemoryWav
{
    // file() passes on the address of this block, so the MemoryWav has to outlive the use of what
    // file() returns.
    juce::MemoryBlock bytes;

    MemoryWav (const std::vector<std::vector<float>>& channels, double sampleRate)
    {
        // The first channel sets the length for all of them. The list must not be empty, and each
        // further channel needs at least as many samples, because copyFrom reads that many from
        // it.
        juce::AudioBuffer<float> audio ((int) channels.size(), (int) channels.front().size());

        for (int c = 0; c < audio.getNumChannels(); ++c)
            audio.copyFrom (c, 0, channels[(size_t) c].data(), audio.getNumSamples());

        juce::WavAudioFormat format;
        // The writer takes over the stream. Its destruction at the end of this constructor
        // completes the WAV header and trims the block to the bytes written, so bytes is a
        // finished file only after that.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::MemoryOutputStream (bytes, false), sampleRate,
                                    (unsigned int) audio.getNumChannels(), 24, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    EmbeddedFile file() const { return { bytes.getData(), bytes.getSize() }; }
};

constexpr int loopLength = 10;
// A power of two, so scaling a loop sample adds no rounding and the tests can compare with
// EXPECT_EQ.
constexpr float gain = 0.5f;

/** Loop sample n of the test loop: exact in 24 bits. */
float loopValue (int n, int channel = 0)
{
    // The ramp runs from 1/64 to 10/64 and is never 0, so a skipped or repeated sample shows.
    // Channel 1 has the opposite sign, which reveals swapped or merged channels.
    return (float) (n + 1) / 64.0f * (channel == 0 ? 1.0f : -1.0f);
}

std::vector<float> testLoop (int channel = 0)
{
    std::vector<float> loop;

    for (int n = 0; n < loopLength; ++n)
        loop.push_back (loopValue (n, channel));

    return loop;
}

struct NoiseRig
{
    AnalogNoise noise;

    explicit NoiseRig (int loopChannels = 1)
    {
        std::vector<std::vector<float>> channels;

        for (int c = 0; c < loopChannels; ++c)
            channels.push_back (testLoop (c));

        wav = std::make_unique<MemoryWav> (channels, 48000.0);
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE (noise.loadLoop (wav->file()));
    }

    std::unique_ptr<MemoryWav> wav;
};
} // namespace

TEST (AnalogNoise, LoopContinuesAcrossBlocksAndWrapsWithoutAGap)
{
    NoiseRig rig;
    rig.noise.Num_Channels = 1;
    auto expectedPosition = 0;

    // Blocks shorter than the loop, longer than the rest of it, and several loops long.
    for (const auto blockLength : { 4, 8, 25, 10, 3, 0 })
    {
        SCOPED_TRACE (blockLength);
        juce::AudioBuffer<float> block (1, blockLength);

        // Starting from 1 and not from silence proves that play adds to the block instead of
        // overwriting it.
        for (int i = 0; i < blockLength; ++i)
            block.setSample (0, i, 1.0f);

        rig.noise.play (block, gain);

        for (int i = 0; i < blockLength; ++i)
            EXPECT_EQ (block.getSample (0, i), 1.0f + gain * loopValue ((expectedPosition + i) % loopLength)) << i;

        // The positions after the six blocks are 4, 2, 7, 7, 0 and 0. For example, 2 + 25 = 27
        // wraps to 7, and the empty block must leave the position alone.
        expectedPosition = (expectedPosition + blockLength) % loopLength;
        EXPECT_EQ (rig.noise.Current_Buffer->Play_Position, expectedPosition);
    }
}

TEST (AnalogNoise, MonoLoopFeedsTheNoisyChannelsAlike)
{
    NoiseRig rig;

    for (const auto noisyChannels : { 1, 2 })
    {
        rig.noise.Num_Channels = noisyChannels;
        // Both passes share one rig, so the second one starts at sample 6, which is 16 % 10.
        const auto start = rig.noise.Current_Buffer->Play_Position;
        juce::AudioBuffer<float> block (2, 16);
        block.clear(); // marked silent: the loop is copied in, scaled

        rig.noise.play (block, gain);

        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ (block.getSample (0, i), gain * loopValue ((start + i) % loopLength));
            // With one noisy channel the right side has to stay silent; with two it gets the same
            // mono samples as the left.
            EXPECT_EQ (block.getSample (1, i), noisyChannels == 2 ? block.getSample (0, i) : 0.0f);
        }
    }
}

TEST (AnalogNoise, StereoLoopKeepsItsChannelsAndGainZeroStillAdvances)
{
    NoiseRig rig (2);
    rig.noise.Num_Channels = 2;
    juce::AudioBuffer<float> block (2, 6);
    block.clear();

    rig.noise.play (block, gain);

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (block.getSample (0, i), gain * loopValue (i, 0));
        EXPECT_EQ (block.getSample (1, i), gain * loopValue (i, 1));
    }

    // Gain 0 adds nothing, yet the loop moves on: (6 + 6) % 10 = 2.
    rig.noise.play (block, 0.0f);
    EXPECT_EQ (rig.noise.Current_Buffer->Play_Position, 2);
}

TEST (AnalogNoise, WithoutARecordingTheBlockIsUntouched)
{
    AnalogNoise noise;
    noise.Num_Channels = 2;
    juce::AudioBuffer<float> block (2, 8);
    block.clear();

    noise.play (block, 1.0f);

    EXPECT_EQ (block.getMagnitude (0, 8), 0.0f);
    EXPECT_EQ (noise.Buffers.size(), 0);
}

TEST (AnalogNoise, UnreadableOrOverlongFilesKeepTheCurrentLoop)
{
    NoiseRig rig;
    auto* current = rig.noise.Current_Buffer.get();

    const char garbage[] = "RIFF----WAVEnot really a wav file";
    // 15000 samples at 1000 Hz last exactly 15 s and are refused, while 14999 samples are
    // accepted, so the limit itself is excluded. The low rate keeps the files small.
    const MemoryWav fifteenSeconds ({ std::vector<float> (15000, 0.1f) }, 1000.0);
    const MemoryWav justUnder ({ std::vector<float> (14999, 0.1f) }, 1000.0);

    EXPECT_FALSE (rig.noise.loadLoop ({ garbage, sizeof (garbage) }));
    EXPECT_FALSE (rig.noise.loadLoop ({}));
    EXPECT_FALSE (rig.noise.loadLoop (fifteenSeconds.file()));
    EXPECT_EQ (rig.noise.Current_Buffer.get(), current);

    EXPECT_TRUE (rig.noise.loadLoop (justUnder.file()));
    EXPECT_EQ (rig.noise.Current_Buffer->Samples.getNumSamples(), 14999);
    EXPECT_EQ (rig.noise.Current_Buffer->Play_Position, 0);
}

TEST (AnalogNoise, EmbeddedLoopsLoadByRateWithTheFallback)
{
    AnalogNoise noise;

    // ASSERT stops the test here on failure, because the next lines dereference Current_Buffer.
    ASSERT_TRUE (noise.loadLoop (EmbeddedAudio::noiseLoop (44100.0)));
    EXPECT_EQ (noise.Current_Buffer->Samples.getNumSamples(), FlavorRateTable::noiseLoopLength (*FlavorRateTable::find (44100.0)));
    EXPECT_EQ (noise.Current_Buffer->Samples.getNumChannels(), 1);

    ASSERT_TRUE (noise.loadLoop (EmbeddedAudio::noiseLoop (50000.0)));
    EXPECT_EQ (noise.Current_Buffer->Samples.getNumSamples(), FlavorRateTable::noiseLoopLength (*FlavorRateTable::find (48000.0)));
}

TEST (AnalogNoise, RecordingsStayBoundedOverManyPreparations)
{
    AnalogNoise noise;

    for (int i = 0; i < 200; ++i)
    {
        const auto& rate = FlavorRateTable::rates[(size_t) i % FlavorRateTable::rates.size()];
        ASSERT_TRUE (noise.loadLoop (EmbeddedAudio::noiseLoop (rate.sampleRate)));
        // The replaced recording has to go within the same loadLoop call, otherwise the list would
        // grow with each pass.
        ASSERT_EQ (noise.Buffers.size(), 1) << i;
        ASSERT_EQ (noise.Buffers.getFirst(), noise.Current_Buffer);
    }

    // A recording something still holds (a block in flight) is kept until it is let go,
    // and freed by the next preparation after that.
    auto held = noise.Current_Buffer;
    ASSERT_TRUE (noise.loadLoop (EmbeddedAudio::noiseLoop (48000.0)));
    EXPECT_EQ (noise.Buffers.size(), 2);
    // The two references are held and the entry in Buffers; Current_Buffer already points to the
    // newer recording.
    EXPECT_EQ (held->getReferenceCount(), 2);

    held = nullptr;
    // This load drops both the recording just let go and the one it replaces, so the count falls
    // from 2 to 1.
    ASSERT_TRUE (noise.loadLoop (EmbeddedAudio::noiseLoop (48000.0)));
    EXPECT_EQ (noise.Buffers.size(), 1);
}
