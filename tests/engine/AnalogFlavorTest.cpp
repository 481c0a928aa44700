#include <gtest/gtest.h>

#include "EmbeddedWav.h"
#include "engine/Analog_Flavor.h"

#include <cmath>
#include <vector>

using EmbeddedWav::gainDb;

namespace
{
constexpr double toneFrequency = 1000.0;
constexpr float toneAmplitude = 0.5f;

/** The flavour stage as the processor drives it: preparation, then per block the
    reload step followed by the convolution. */
struct FlavorRig
{
    Analog_Flavor<double> stage;
    int blockSize = 512;
    int channels = 2;
    double sampleRate = 48000.0;
    double tonePhase = 0.0;

    void prepare (double rate, int block, int numChannels, int choice)
    {
        sampleRate = rate;
        blockSize = block;
        channels = numChannels;
        stage.Out_Channels = numChannels;
        stage.Requested_Choice = choice;
        stage.prepare (rate, block, numChannels);
        stage.Current_Choice = choice;
        stage.Reload_Pending = true;
        stage.installRequestedResponse();
        stage.Latency_Changed = false;
    }

    /** Runs a mono signal through every channel, block by block; returns the output. */
    juce::AudioBuffer<float> run (const std::vector<float>& input)
    {
        juce::AudioBuffer<float> output (channels, (int) input.size());

        for (int start = 0; start < (int) input.size(); start += blockSize)
        {
            const auto n = juce::jmin (blockSize, (int) input.size() - start);
            juce::AudioBuffer<float> block (channels, n);

            for (int c = 0; c < channels; ++c)
                block.copyFrom (c, 0, input.data() + start, n);

            stage.reloadIfRequested();
            stage.process (block);

            for (int c = 0; c < channels; ++c)
                output.copyFrom (c, start, block, c, 0, n);
        }

        return output;
    }

    /** The next samples of a continuous 1 kHz tone. */
    std::vector<float> tone (int numSamples)
    {
        std::vector<float> x ((size_t) numSamples);

        for (auto& sample : x)
        {
            sample = toneAmplitude * (float) std::sin (tonePhase);
            tonePhase = std::fmod (tonePhase + juce::MathConstants<double>::twoPi * toneFrequency / sampleRate,
                                   juce::MathConstants<double>::twoPi);
        }

        return x;
    }

    int samples (double seconds) const { return (int) (seconds * sampleRate); }
};

std::vector<float> impulse (int length)
{
    std::vector<float> x ((size_t) length, 0.0f);
    x[0] = 1.0f;
    return x;
}

/** Level of a steady tone at the end of a run, relative to the tone's own level. */
double toneGainDb (const juce::AudioBuffer<float>& output, int channel, int tailLength)
{
    const auto start = output.getNumSamples() - tailLength;
    return gainDb (EmbeddedWav::rms (output.getReadPointer (channel, start), tailLength) / (toneAmplitude / std::sqrt (2.0)));
}
} // namespace

TEST (AnalogFlavor, AtEveryRateTheRequestedResponseIsInPlaceFromTheFirstBlock)
{
    for (const auto& rate : FlavorRateTable::rates)
    {
        for (int choice = 1; choice <= FlavorRateTable::numSlots; ++choice)
        {
            SCOPED_TRACE (juce::String (rate.sampleRate) + " Hz, flavour " + juce::String (choice));
            const auto response = EmbeddedWav::decode (EmbeddedAudio::flavorResponse (rate.sampleRate, choice - 1));
            const auto length = response.samples.getNumSamples();

            // Small blocks at the high rates run the two-stage partitioning.
            const auto blockSize = choice % 2 == 0 ? 512 : 64;
            FlavorRig rig;
            rig.prepare (rate.sampleRate, blockSize, 2, choice);
            EXPECT_EQ (rig.stage.IR_Latency.load(), rate.latencySamples);
            EXPECT_EQ (rig.stage.IR_Level, rate.level);
            EXPECT_EQ (rig.stage.getLatencySamples(), rate.latencySamples);

            // The first block already sounds with the requested response, times the level.
            const auto out = rig.run (impulse (length));

            for (int c = 0; c < 2; ++c)
            {
                EXPECT_EQ (EmbeddedWav::peakIndex (out.getReadPointer (c), length), rate.latencySamples);

                float worst = 0.0f;

                for (int n = 0; n < length; ++n)
                    worst = std::max (worst, std::abs (out.getSample (c, n) - rate.level * response.samples.getSample (c, n)));

                EXPECT_LT (worst, 1.0e-5f);
            }

            // A 1 kHz tone keeps its level within +-1.5 dB.
            FlavorRig toneRig;
            toneRig.prepare (rate.sampleRate, blockSize, 2, choice);
            const auto toneOut = toneRig.run (toneRig.tone (toneRig.samples (0.3)));

            for (int c = 0; c < 2; ++c)
                EXPECT_NEAR (toneGainDb (toneOut, c, toneRig.samples (0.1)), 0.0, 1.5);
        }
    }
}

TEST (AnalogFlavor, MonoOutputConvolvesOneChannelWithTheLeftResponse)
{
    FlavorRig rig;
    rig.prepare (44100.0, 256, 1, 4);
    const auto response = EmbeddedWav::decode (EmbeddedAudio::flavorResponse (44100.0, 3));

    const auto out = rig.run (impulse (2048));

    EXPECT_EQ (rig.stage.Conv_Channels, 1);

    for (int n = 0; n < 2048; ++n)
        ASSERT_NEAR (out.getSample (0, n), rig.stage.IR_Level * response.samples.getSample (0, n), 1.0e-5f) << n;
}

TEST (AnalogFlavor, BypassOrNoResponseSetPassesTheSignalUnchanged)
{
    struct Case
    {
        const char* name;
        std::vector<double> preparedRates;
        int choice;
    };

    const std::vector<Case> cases {
        { "Bypass at a supported rate", { 48000.0 }, 0 },
        { "a flavour after a first preparation at an unsupported rate", { 50000.0 }, 3 },
        { "Bypass after switching away from a flavour", { 96000.0 }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FlavorRig rig;

        for (auto rate : c.preparedRates)
            rig.prepare (rate, 512, 2, 5);

        rig.run (rig.tone (4096));
        rig.stage.Requested_Choice = c.choice;
        const auto input = rig.tone (4096);
        const auto out = rig.run (input);

        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < 4096; ++n)
                ASSERT_EQ (out.getSample (ch, n), input[(size_t) n]) << n;

        EXPECT_EQ (rig.stage.getLatencySamples(), 0);
    }

    FlavorRig unsupported;
    unsupported.prepare (50000.0, 512, 2, 3);
    EXPECT_FALSE (unsupported.stage.hasResponseSet());
    EXPECT_EQ (unsupported.stage.IR_Latency.load(), 21);
}

TEST (AnalogFlavor, UnsupportedRateKeepsTheLastSetLatencyAndLevel)
{
    FlavorRig rig;
    rig.prepare (48000.0, 512, 2, 6);
    rig.prepare (50000.0, 512, 2, 6);

    EXPECT_TRUE (rig.stage.hasResponseSet());
    EXPECT_EQ (rig.stage.IR_Latency.load(), 21);
    EXPECT_EQ (rig.stage.IR_Level, FlavorRateTable::find (48000.0)->level);

    // Played at 50000 Hz the responses' delay follows the rate: the stage
    // reports where its response's main peak lands now (21 samples at 48000
    // Hz come to 22 here).
    const auto impulseOut = rig.run (impulse (4096));
    const auto* left = impulseOut.getReadPointer (0);
    const auto* right = impulseOut.getReadPointer (1);
    const auto leftPeak = EmbeddedWav::peakIndex (left, 4096), rightPeak = EmbeddedWav::peakIndex (right, 4096);
    const auto peak = std::abs (left[leftPeak]) >= std::abs (right[rightPeak]) ? leftPeak : rightPeak;
    EXPECT_EQ (rig.stage.getLatencySamples(), peak);
    EXPECT_EQ (rig.stage.getLatencySamples(), 22);

    // The 48000 Hz response, resampled by the convolution, keeps the tone's level.
    const auto out = rig.run (rig.tone (rig.samples (0.3)));
    EXPECT_NEAR (toneGainDb (out, 0, rig.samples (0.1)), 0.0, 1.5);
}

TEST (AnalogFlavor, ReloadFollowsTheRequestedChoice)
{
    FlavorRig rig;
    rig.prepare (48000.0, 512, 2, 0);

    struct Step
    {
        int requested;
        int expectedCurrent;
        bool latencyChanges;
        int expectedLatency;
    };

    const Step steps[] {
        { 0, 0, false, 0 },
        { 7, 7, true, 21 },
        { 7, 7, false, 21 },
        { 8, 8, true, 21 },
        { 0, 0, true, 0 },
        { 12, 8, true, 21 }, // out-of-range indices are held to the eight flavours
        { -3, 0, true, 0 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.requested);
        rig.stage.Requested_Choice = step.requested;
        rig.stage.reloadIfRequested();
        EXPECT_EQ (rig.stage.Current_Choice.load(), step.expectedCurrent);
        EXPECT_EQ (rig.stage.Latency_Changed, step.latencyChanges);
        EXPECT_EQ (rig.stage.getLatencySamples(), step.expectedLatency);
        rig.stage.Latency_Changed = false;
    }

    // A preparation makes the next block reload even when nothing changed.
    rig.prepare (48000.0, 512, 2, 3);
    rig.stage.Reload_Pending = true;
    rig.stage.reloadIfRequested();
    EXPECT_TRUE (rig.stage.Latency_Changed);
    EXPECT_FALSE (rig.stage.Reload_Pending);
}

/** Runs a continuous 1 kHz tone through flavour and rate changes and checks that
    the output level never moves by more than 1 dB. The windows are whole periods
    of the tone, so a steady tone measures exactly its level; the windows that
    hold a change of the stage's latency (from or to "Bypass", or a new
    preparation) are left out, because there the output itself moves in time. */
class FlavorLevelWatch
{
public:
    explicit FlavorLevelWatch (FlavorRig& r) : rig (r) {}

    void prepare (double rate, int choice, int blockSize = 256)
    {
        rig.prepare (rate, blockSize, 2, choice);
        window = rig.sampleRate / 1000.0 == std::floor (rig.sampleRate / 1000.0) ? (int) (rig.sampleRate / 1000.0)
                                                                                  : (int) (rig.sampleRate / 100.0);
        pending.clear();
        skip = rig.stage.getLatencySamples() + window;
    }

    void choose (int choice)
    {
        const auto latencyBefore = rig.stage.getLatencySamples();
        rig.stage.Requested_Choice = choice;
        rig.stage.reloadIfRequested();

        if (rig.stage.getLatencySamples() != latencyBefore)
            skip = juce::jmax (latencyBefore, rig.stage.getLatencySamples()) + window + (int) pending.size();
    }

    void runSeconds (double seconds)
    {
        for (auto blocks = rig.samples (seconds) / rig.blockSize; blocks > 0; --blocks)
            runBlock();
    }

    /** Runs until the convolution holds a response of the given length, then the
        length of its crossfade and more. */
    void runUntilResponseLength (int length)
    {
        for (int i = 0; i < 20000 && rig.stage.Convolver->getCurrentIRSize() != length; ++i)
        {
            runBlock();
            juce::Thread::sleep (1);
        }

        EXPECT_EQ (rig.stage.Convolver->getCurrentIRSize(), length);
        runSeconds (0.1);
    }

    double worstDb = 0.0;
    int windowsChecked = 0;

private:
    void runBlock()
    {
        const auto out = rig.run (rig.tone (rig.blockSize));

        for (int n = 0; n < out.getNumSamples(); ++n)
        {
            pending.push_back ({ out.getSample (0, n), out.getSample (1, n) });

            if ((int) pending.size() < window)
                continue;

            if (skip > 0)
                skip -= window;
            else
                measure();

            pending.clear();
        }
    }

    void measure()
    {
        for (int c = 0; c < 2; ++c)
        {
            double sum = 0.0;

            for (const auto& frame : pending)
                sum += (double) frame[(size_t) c] * frame[(size_t) c];

            const auto level = gainDb (std::sqrt (sum / window) / (toneAmplitude / std::sqrt (2.0)));

            if (std::abs (level) > std::abs (worstDb))
                worstDb = level;
        }

        ++windowsChecked;
    }

    FlavorRig& rig;
    std::vector<std::array<float, 2>> pending;
    int window = 48;
    int skip = 0;
};

TEST (AnalogFlavor, OutputLevelNeverJumpsAcrossFlavourAndRateChanges)
{
    const auto length = [] (double rate, int choice)
    {
        return FlavorRateTable::responseLength (*FlavorRateTable::find (rate), choice - 1);
    };

    FlavorRig rig;
    FlavorLevelWatch watch (rig);

    // From "Bypass" at the first preparation, through changes between short and long
    // responses, back to "Bypass".
    watch.prepare (48000.0, 0);
    watch.runSeconds (0.05);
    watch.choose (3);
    watch.runUntilResponseLength (length (48000.0, 3));
    watch.choose (1);
    watch.runUntilResponseLength (length (48000.0, 1));
    watch.choose (6);
    watch.runUntilResponseLength (length (48000.0, 6));
    watch.choose (0);
    watch.runSeconds (0.05);

    // A new rate while "Bypass" is chosen, then a pick at that rate.
    watch.prepare (96000.0, 0);
    watch.runSeconds (0.05);
    watch.choose (2);
    watch.runUntilResponseLength (length (96000.0, 2));

    // A new rate with a flavour chosen, then a change to a long response.
    watch.prepare (44100.0, 2);
    watch.runSeconds (0.1);
    watch.choose (8);
    watch.runUntilResponseLength (length (44100.0, 8));

    // Small blocks at a high rate: the convolution is rebuilt with two-stage partitioning.
    watch.prepare (192000.0, 8, 64);
    watch.runSeconds (0.05);
    watch.choose (5);
    watch.runUntilResponseLength (length (192000.0, 5));
    watch.choose (7);
    watch.runUntilResponseLength (length (192000.0, 7));

    EXPECT_GT (watch.windowsChecked, 500);
    EXPECT_LE (std::abs (watch.worstDb), 1.0) << "worst window " << watch.worstDb << " dB";
}
