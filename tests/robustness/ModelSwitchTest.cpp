// A switch flipped while a loud tone is being compressed hard, above all another
// compressor model or the stereo link turned off: the cores that take over must
// start where they would be had they been running. Starting from no reduction,
// they let the tone through some tens of dB too loud until their attack has
// caught up, which a listener hears as a blast.
#include "robustness/HostDrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace SwitchChecks
{
using HostDrive::applyAll;
using HostDrive::Settings;

constexpr double rate = 48000.0;
constexpr int blockSize = 256;

/** A 220 Hz tone at half scale on every channel the processor has (side
    chain included). */
double tone (int, long i)
{
    return 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * (double) i / rate);
}

void play (HostDrive::Stream& stream, double seconds)
{
    stream.play ((long) (seconds * rate), blockSize);
}

/** The main channels the stream kept. */
int channelsOf (const HostDrive::Stream& stream)
{
    return (int) std::count_if (stream.out.begin(), stream.out.end(), [] (auto& c) { return ! c.empty(); });
}

/** The peak of every main channel over samples from .. to - 1. */
double peak (const HostDrive::Stream& stream, size_t from, size_t to)
{
    float p = 0.0f;
    for (auto& channel : stream.out)
        for (auto i = from; i < juce::jmin (to, channel.size()); ++i)
            p = juce::jmax (p, std::abs (channel[i]));
    return (double) p;
}

/** The peak of the last `seconds` played. */
double peakOfLast (const HostDrive::Stream& stream, double seconds)
{
    const auto length = stream.out[0].size();
    return peak (stream, length - (size_t) (seconds * rate), length);
}

/** Compressing the tone by some 30 dB. */
const Settings hard { { "Threshold", -50.0f }, { "Ratio", 20.0f }, { "Release", 200.0f }, { "Knee", 0.0f } };
} // namespace SwitchChecks

TEST (HostRunOrders, SwitchingWhileCompressingHardDoesNotBurstThrough)
{
    // One switch flipped while the tone plays must not let it through
    // uncompressed for a moment. The level may settle elsewhere after the
    // switch, so the peak around it is held to the louder of the two steady
    // levels.
    struct Case
    {
        const char* name;
        SwitchChecks::Settings before, flip;
    };
    const Case cases[] = {
        { "oversampling on", {}, { { "OverSampling", 1.0f } } },
        { "oversampling off", { { "OverSampling", 1.0f } }, { { "OverSampling", 0.0f } } },
        { "glue", { { "Glue MIX", 50.0f } }, { { "Glue Magic", 2.0f } } },
        { "stereo link off", {}, { { "Stereo Link", 0.0f } } },
        { "stereo link off, another model", { { "Vudu Mode", 2.0f } }, { { "Stereo Link", 0.0f } } },
        { "stereo link on", { { "Stereo Link", 0.0f } }, { { "Stereo Link", 1.0f } } },
        { "mid/side", {}, { { "MS Mode", 1.0f } } },
        { "feedback", {}, { { "FeedBack", 1.0f } } },
        { "automatic attack", {}, { { "Auto Attack", 1.0f } } },
        { "look-ahead", {}, { { "LookAhead Time", 5.0f } } },
        { "flavour", {}, { { "Analog Flavor", 4.0f } } },
        { "preamp", { { "Preamp Mix", 30.0f } }, { { "Preamp Spice", 3.0f } } },
        { "side-chain filter", {}, { { "SC Filter", 300.0f } } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorRig rig;
        SwitchChecks::applyAll (rig, SwitchChecks::hard);
        rig.set ("Attack", 5.0f);
        SwitchChecks::applyAll (rig, c.before);
        rig.prepare (SwitchChecks::rate, SwitchChecks::blockSize);

        HostDrive::Stream tone (rig, SwitchChecks::tone);
        SwitchChecks::play (tone, 1.0);
        const auto flipAt = tone.out[0].size();
        const auto steadyBefore = SwitchChecks::peakOfLast (tone, 0.2);
        SwitchChecks::applyAll (rig, c.flip);
        SwitchChecks::play (tone, 1.0);
        // A latency changed inside a block reaches the host from the message
        // thread, as in a running host.
        HostDrive::runMessageThreadUntil ([] { return false; }, 50);

        const auto steadyAfter = SwitchChecks::peakOfLast (tone, 0.2);
        const auto around = SwitchChecks::peak (tone, flipAt, flipAt + (size_t) (0.5 * SwitchChecks::rate));
        const auto over = juce::Decibels::gainToDecibels (around / juce::jmax (steadyBefore, steadyAfter));
        std::printf ("[ switch ] %-31s steady %.1f / %.1f dBFS, after the flip %+.1f dB over\n", c.name,
                     juce::Decibels::gainToDecibels (steadyBefore), juce::Decibels::gainToDecibels (steadyAfter), over);
        EXPECT_LT (over, 6.0);
    }
}

TEST (HostRunOrders, ModelSwitchWhileCompressingHardDoesNotBurstThrough)
{
    // Every model to every other, with a slow attack, on every road the
    // detector can take: the new model must take over the reduction, not
    // start from none. Its own steady level may differ from the old one's by
    // a few dB; a burst is a multiple of both.
    struct Road
    {
        const char* name;
        int mains, sides;
        SwitchChecks::Settings settings;
    };
    const Road roads[] = {
        { "stereo", 2, 0, {} },
        { "mono", 1, 0, {} },
        { "unlinked", 2, 0, { { "Stereo Link", 0.0f } } },
        { "feedback", 2, 0, { { "FeedBack", 1.0f } } },
        { "oversampling", 2, 0, { { "OverSampling", 1.0f } } },
        { "external side chain", 2, 2, { { "EXT SideChain", 1.0f } } },
    };

    for (auto& road : roads)
        for (int from = 0; from < 6; ++from)
            for (int to = 0; to < 6; ++to)
            {
                if (from == to)
                    continue;

                SCOPED_TRACE (std::string (road.name) + ", model " + std::to_string (from) + " to " + std::to_string (to));
                ProcessorRig rig;
                SwitchChecks::applyAll (rig, SwitchChecks::hard);
                SwitchChecks::applyAll (rig, road.settings);
                rig.set ("Attack", 100.0f);
                rig.set ("Vudu Mode", (float) from);
                rig.prepare (SwitchChecks::rate, SwitchChecks::blockSize, road.mains, road.sides);

                HostDrive::Stream tone (rig, SwitchChecks::tone);
                SwitchChecks::play (tone, 2.0);
                const auto flipAt = tone.out[0].size();
                const auto steadyBefore = SwitchChecks::peakOfLast (tone, 0.2);
                rig.set ("Vudu Mode", (float) to);
                SwitchChecks::play (tone, 2.0);

                const auto steady = juce::jmax (steadyBefore, SwitchChecks::peakOfLast (tone, 0.2));
                int loudSamples = 0;
                for (auto& channel : tone.out)
                    for (auto i = flipAt; i < channel.size(); ++i)
                        loudSamples += std::abs (channel[i]) > 2.0 * steady ? 1 : 0;
                const auto over = juce::Decibels::gainToDecibels (SwitchChecks::peak (tone, flipAt, tone.out[0].size()) / steady);
                std::printf ("[ model ] %-19s %d -> %d: %+.1f dB over the steady level, %.1f ms above +6 dB\n", road.name,
                             from, to, over, 1000.0 * loudSamples / SwitchChecks::rate / (double) SwitchChecks::channelsOf (tone));
                EXPECT_LT (over, 6.0);
            }
}
