// Run orders and signals hosts produce that the other robustness tests leave
// out: settings that re-shape the road changed while playing and then the
// bypass switch, layouts changed from one preparation to the next on one
// instance, long silences around loud passages for every model, and state
// restored between blocks.
#include "robustness/HostDrive.h"

#include <gtest/gtest.h>

#include <functional>

namespace RunOrders
{
using HostDrive::applyAll;
using HostDrive::Settings;
using HostDrive::Stream;

// A pure function of channel and index that stays within 0.4 + 0.2 = 0.6. The slow partial runs
// 1.21 times as fast on channel 1 as on channel 0, so swapped or mixed channels show in a
// comparison, while the fast partial is common to both.
double runInput (int channel, long i)
{
    return 0.4 * std::sin (0.013 * (double) i * (1.0 + 0.21 * channel)) + 0.2 * std::sin (0.31 * (double) i);
}

/** Runs the message thread until the host has been told the latency the road
    holds: a change inside a block reaches it from there, as in a running host. */
void deliverLatency (ProcessorRig& rig)
{
    // The wait ends silently after the default 3000 ms when the two figures never meet, so a
    // caller has to compare latencies itself afterwards.
    HostDrive::runMessageThreadUntil ([&] { return rig.proc->getLatencySamples() == rig.proc->Latency_Total.load(); });
}
} // namespace RunOrders
using namespace RunOrders;

// Each run plays 50 ms, applies the changes, plays 50 ms more, waits for the latency, then
// switches and plays 100 ms. The check is an exact float comparison, so even a tiny gain error or
// a short crossfade after the switch counts as a mismatch.
TEST (HostRunOrders, BypassAfterSettingsChangedWhilePlayingDelaysByTheReportedLatency)
{
    // The bypass switch is the host's bypass parameter too, so hosts turn it
    // on at any moment after the user changed anything during playback. From
    // the first sample after the switch, the output must be the input delayed
    // by exactly the latency the host was told, as if it had been bypassed
    // all along.
    struct Case
    {
        const char* name;
        double rate;
        int block, mains;
        // The first list is applied before the preparation, the second between two blocks after 50
        // ms of playing. An empty list changes nothing, so the "prepared with it" cases check the
        // same switch without any change on the way.
        Settings before, whilePlaying;
    };
    const Case cases[] = {
        { "flavour on while playing", 48000, 256, 2, {}, { { "Analog Flavor", 3.0f } } },
        { "oversampling on while playing", 48000, 256, 2, {}, { { "OverSampling", 1.0f } } },
        { "look-ahead on while playing", 48000, 256, 2, {}, { { "LookAhead Time", 7.0f } } },
        { "all three on while playing", 44100, 333, 2, {}, { { "Analog Flavor", 5.0f }, { "OverSampling", 1.0f }, { "LookAhead Time", 20.0f } } },
        { "all three off while playing", 96000, 512, 2,
          { { "Analog Flavor", 5.0f }, { "OverSampling", 1.0f }, { "LookAhead Time", 20.0f } },
          { { "Analog Flavor", 0.0f }, { "OverSampling", 0.0f }, { "LookAhead Time", 0.0f } } },
        { "mono, flavour changed while playing", 48000, 64, 1, { { "Analog Flavor", 1.0f } }, { { "Analog Flavor", 8.0f } } },
        { "everything at 384 kHz", 384000, 512, 2, {}, { { "Analog Flavor", 3.0f }, { "OverSampling", 1.0f }, { "LookAhead Time", 20.0f } } },
        { "everything at 8 kHz", 8000, 128, 2, {}, { { "Analog Flavor", 3.0f }, { "OverSampling", 1.0f }, { "LookAhead Time", 20.0f } } },
        { "everything at 192 kHz, prepared with it", 192000, 1024, 2,
          { { "Analog Flavor", 8.0f }, { "OverSampling", 1.0f }, { "LookAhead Time", 20.0f } }, {} },
        { "everything at 384 kHz, prepared with it", 384000, 1024, 2,
          { { "Analog Flavor", 8.0f }, { "OverSampling", 1.0f }, { "LookAhead Time", 20.0f } }, {} },
    };

    // Each case runs twice on a new rig, because the two bypasses enter differently: the switch is
    // a parameter read under processBlock, the host's own goes through processBlockBypassed with
    // the parameter left alone.
    for (auto& c : cases)
        for (auto hostBypass : { false, true })
        {
            SCOPED_TRACE (std::string (c.name) + (hostBypass ? ", the host's bypass" : ", the switch"));
            ProcessorRig rig;
            applyAll (rig, c.before);
            rig.set ("Threshold", -30.0f);
            rig.prepare (c.rate, c.block, c.mains, 0);

            Stream stream (rig, runInput);
            stream.play ((long) (0.05 * c.rate), c.block);
            applyAll (rig, c.whilePlaying);
            stream.play ((long) (0.05 * c.rate), c.block);
            // This must come before the switch: the host figure has to have caught up with the
            // change made while playing, or the comparison below would use the old delay.
            deliverLatency (rig);

            if (! hostBypass)
                rig.set ("Bypass", 1.0f);
            // The stream's position counts every sample played since the start, and its in and out
            // vectors grow by one entry per sample and main channel, so this number indexes both
            // directly.
            const auto switchedAt = stream.position;
            stream.play ((long) (0.1 * c.rate), c.block, hostBypass);

            // Read after the bypassed stretch, so a latency that moves because of the bypass
            // itself is caught too: it would either shift the comparison or differ from
            // Latency_Total below.
            const auto latency = rig.proc->getLatencySamples();
            int mismatches = 0;
            long first = -1;
            for (int ch = 0; ch < c.mains; ++ch)
                for (auto i = switchedAt; i < stream.position; ++i)
                    if (stream.out[(size_t) ch][(size_t) i] != stream.in[(size_t) ch][(size_t) (i - latency)])
                    {
                        ++mismatches;
                        if (first < 0)
                            first = i - switchedAt;
                    }
            EXPECT_EQ (latency, rig.proc->Latency_Total.load());
            EXPECT_EQ (mismatches, 0) << "reported latency " << latency << ", first mismatch " << first
                                      << " samples after the switch";
        }
}

// One rig goes through all the layouts in order, so buffers and filter states sized for one layout
// meet the next. For each layout a second rig that has never seen another one supplies the
// expected latency, and the long-lived rig then plays 100 ms of blocks of uneven length.
TEST (HostRunOrders, OneInstanceThroughLayoutsAndRatesKeepsPlaying)
{
    // A host that re-configures a track (mono to stereo, a side chain added,
    // removed or of another width) prepares the same instance again, without
    // releasing it first; the side-chain bus takes any width a host offers.
    struct Layout
    {
        juce::AudioChannelSet main, side;
        double rate;
        int block;
    };
    const Layout layouts[] = {
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), 48000, 512 },
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::disabled(), 44100, 128 },
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), 96000, 1024 },
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), 22050, 77 },
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::create5point1(), 48000, 256 },
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::quadraphonic(), 88200, 333 },
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::disabled(), 192000, 4096 },
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), 32000, 1 },
    };

    for (auto external : { 0.0f, 1.0f })
        for (auto hostBypassEvery : { 0, 3 })
        {
            // Created outside the layout loop on purpose: moving it inside would give each layout
            // a new instance and lose the repeated preparation that the test is about.
            ProcessorRig rig;
            applyAll (rig, { { "OverSampling", 1.0f }, { "Analog Flavor", 4.0f }, { "LookAhead Time", 5.0f }, { "Threshold", -30.0f },
                             { "Preamp Mix", 60.0f }, { "Imager", 50.0f }, { "EXT SideChain", external } });

            for (auto& l : layouts)
            {
                SCOPED_TRACE (l.main.getDescription() + " main, " + l.side.getDescription() + " side chain, "
                              + juce::String (l.rate) + " Hz, block " + juce::String (l.block) + ", external "
                              + juce::String (external) + ", host bypass every " + juce::String (hostBypassEvery));
                juce::AudioProcessor::BusesLayout layout;
                layout.inputBuses.add (l.main);
                layout.inputBuses.add (l.side);
                layout.outputBuses.add (l.main);
                // An assertion rather than an expectation, since the buffer sizes and channel
                // counts below follow from this layout and would mean nothing if it were refused.
                ASSERT_TRUE (rig.proc->setBusesLayout (layout));
                // In JUCE, prepareToPlay does not store the rate and block size itself; this call
                // does, so getSampleRate and getBlockSize agree with the arguments of the
                // preparation that follows.
                rig.proc->setRateAndBufferSizeDetails (l.rate, l.block);
                rig.proc->prepareToPlay (l.rate, l.block);

                ProcessorRig fresh;
                // Only the switches that shape the road are copied here. Threshold, "Preamp Mix"
                // and "Imager" keep their defaults, so the equality below also expects that those
                // three leave the latency alone.
                applyAll (fresh, { { "OverSampling", 1.0f }, { "Analog Flavor", 4.0f }, { "LookAhead Time", 5.0f }, { "EXT SideChain", external } });
                ASSERT_TRUE (fresh.proc->setBusesLayout (layout));
                fresh.proc->prepareToPlay (l.rate, l.block);
                EXPECT_EQ (rig.proc->getLatencySamples(), fresh.proc->getLatencySamples());

                const auto channels = rig.totalChannels();
                const auto mains = l.main.size();
                // Sized for the longest entry of the lengths below, 3 * block + 5. The shorter
                // blocks are views into the same memory, so nothing is allocated for samples per
                // block.
                juce::AudioBuffer<float> io (channels, 3 * l.block + 5);
                juce::MidiBuffer midi;
                juce::Random random (3);
                double phase = 0.0, loudest = 0.0;
                bool finite = true;
                // For a block of 512 the cycle is 512, 1, 1541, 0, 511: the prepared size, a
                // single sample, more than was prepared, an empty block and one sample short. For
                // a block of 1 the last entry would be 0, so it becomes 1. The empty block does
                // not advance the played count, but the others do, so the loop ends.
                const int lengths[] = { l.block, 1, 3 * l.block + 5, 0, l.block - 1 > 0 ? l.block - 1 : 1 };
                long played = 0;
                for (int k = 0; played < (long) (0.1 * l.rate); ++k)
                {
                    const auto n = lengths[k % 5];
                    juce::AudioBuffer<float> b (io.getArrayOfWritePointers(), channels, n);
                    HostDrive::fill (b, n, random, phase);
                    // With a value of 3, blocks 0, 3, 6 and 9 are bypassed. As 3 and 5 share no
                    // factor, the bypass falls on another length each time: entries 0, 3, 1 and 4
                    // of the cycle.
                    if (hostBypassEvery > 0 && k % hostBypassEvery == 0)
                        rig.proc->processBlockBypassed (b, midi);
                    else
                        rig.proc->processBlock (b, midi);
                    // Only the main channels are judged. The side-chain channels behind them carry
                    // input from fill, not a result.
                    finite = finite && HostDrive::allFinite (b, mains, n);
                    loudest = juce::jmax (loudest, HostDrive::peak (b, mains, n));
                    played += n;
                }
                EXPECT_TRUE (finite);
                // The lower limit catches an instance that has gone mute after a new layout, which
                // the other two checks would let pass; the upper one, a gain of 100 or 40 dB over
                // full scale, catches a runaway.
                EXPECT_GT (loudest, 0.01);
                EXPECT_LT (loudest, 100.0);
            }
        }
}

TEST (HostRunOrders, EveryModelSurvivesLongSilenceAroundFullScale)
{
    // Seconds of digital silence (a track waiting for its entry), then a
    // full-scale square, then silence again: the detectors, the automatic
    // times and gain, and the feedback path must neither divide by nothing
    // nor run away, and the output must fall silent again afterwards.
    struct Variant
    {
        const char* name;
        Settings settings;
    };
    // "Preamp Spice" is heard only with "Preamp Mix" above 0, so only the
    // variant that raises it runs with two of them.
    const Settings everything { { "OverSampling", 1.0f }, { "LookAhead Time", 20.0f }, { "Preamp Mix", 100.0f }, { "Glue MIX", 100.0f },
                                { "Punch", 100.0f }, { "Groove", 100.0f }, { "Imager", 100.0f }, { "MS Mode", 1.0f },
                                { "AutoGain", 1.0f }, { "Auto Attack", 1.0f }, { "Auto Release", 1.0f }, { "Peak RMS", 100.0f } };
    // Works on a copy, so both variants start from the same list and differ only in the entry
    // appended at the end.
    auto withPreamp = [&] (float choice)
    {
        auto settings = everything;
        settings.push_back ({ "Preamp Spice", choice });
        return settings;
    };
    const Variant variants[] = {
        { "plain", {} },
        { "automatic times and gain", { { "Auto Attack", 1.0f }, { "Auto Release", 1.0f }, { "AutoGain", 1.0f } } },
        { "feedback, hard", { { "FeedBack", 1.0f }, { "Ratio", 20.0f }, { "Attack", 0.01f }, { "Release", 1.0f }, { "Knee", 0.0f } } },
        { "everything, \"Harmonic\" preamp", withPreamp (0.0f) },
        { "everything, \"Class A Cool\" preamp", withPreamp (5.0f) },
        { "extremes low", { { "Threshold", -60.0f }, { "Ratio", 1.0f }, { "Range", -60.0f }, { "Input", -20.0f }, { "SC Filter", 500.0f } } },
    };

    constexpr double rate = 48000.0;
    constexpr int block = 480;
    for (int model = 0; model < 6; ++model)
        for (auto& v : variants)
        {
            // The rig is new for each model and variant, so the opening three seconds of silence
            // meet detectors that have never had any signal.
            SCOPED_TRACE (std::string (v.name) + ", model " + std::to_string (model));
            ProcessorRig rig;
            rig.set ("Vudu Mode", (float) model);
            rig.set ("Threshold", -30.0f);
            // Applied after the common threshold so that a variant can override it: "extremes low"
            // ends at -60, the others stay at -30.
            applyAll (rig, v.settings);
            rig.prepare (rate, block);

            // At 48 kHz the loud part covers samples 144000 to 167999. The square flips every 50
            // samples, which makes a period of 100 samples or 480 Hz, and it starts on +1 because
            // 144000 / 50 = 2880 is even.
            long loudAt = (long) (3.0 * rate), quietAt = (long) (3.5 * rate);
            Stream stream (rig, [&] (int, long i)
            {
                return i >= loudAt && i < quietAt ? ((i / 50) % 2 == 0 ? 1.0 : -1.0) : 0.0;
            });
            stream.play ((long) (6.0 * rate), block);

            bool finite = true;
            double loudest = 0.0, tail = 0.0;
            for (int ch = 0; ch < 2; ++ch)
                for (size_t i = 0; i < stream.out[(size_t) ch].size(); ++i)
                {
                    const auto x = std::abs ((double) stream.out[(size_t) ch][i]);
                    // Finiteness needs its own flag: a NaN compares as false, so jmax keeps the
                    // previous maximum and the level checks alone would not notice it.
                    finite = finite && std::isfinite (x);
                    loudest = juce::jmax (loudest, x);
                    // The tail is measured from sample 240000 on, 1.5 s after the square ends at
                    // 168000. This leaves releases, filters and delay lines time to empty before
                    // the limit of 0.001, or -60 dB, applies.
                    if ((long) i > (long) (5.0 * rate))
                        tail = juce::jmax (tail, x);
                }
            EXPECT_TRUE (finite);
            EXPECT_LT (loudest, 100.0);
            EXPECT_LT (tail, 1.0e-3) << "still sounding 1.5 s after the input fell silent";
        }
}

TEST (HostRunOrders, DenormalAndTinyInputStaysFiniteInBothPrecisions)
{
    // The magnitudes sit on different sides of the number formats. 1e-300 is an ordinary double
    // but becomes zero as a float, 1e-310 is subnormal even as a double, 1e-39 and 1e-45 are
    // subnormal only as floats, and 1e-20 is ordinary in both.
    for (auto magnitude : { 1.0e-300, 1.0e-310, 1.0e-39, 1.0e-45, 1.0e-20 })
        for (auto everything : { false, true })
        {
            SCOPED_TRACE (std::to_string (magnitude) + (everything ? ", every stage" : ", defaults"));
            ProcessorRig rig;
            if (everything)
                applyAll (rig, { { "OverSampling", 1.0f }, { "LookAhead Time", 5.0f }, { "Analog Flavor", 2.0f }, { "Preamp Mix", 100.0f },
                              { "AutoGain", 1.0f }, { "Auto Attack", 1.0f }, { "Auto Release", 1.0f }, { "Imager", 100.0f } });
            rig.prepare (48000.0, 256);

            juce::AudioBuffer<double> d (2, 256);
            juce::AudioBuffer<float> f (2, 256);
            juce::MidiBuffer midi;
            bool finite = true;
            double loudest = 0.0;
            // 400 blocks of 256 samples are 102400 samples, a little over 2 s, which gives
            // recursive filters time to decay into the subnormal range.
            for (int b = 0; b < 400; ++b)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 256; ++i)
                    {
                        // The sign flips on every sample, the fastest change the rate allows. Both
                        // buffers are refilled for each block because processBlock writes its
                        // result over the input.
                        const auto x = magnitude * (((b * 256 + i) % 2) == 0 ? 1.0 : -1.0);
                        d.setSample (ch, i, x);
                        f.setSample (ch, i, (float) x);
                    }
                // Even blocks go through the double version and odd blocks through the float
                // version of the same instance, so whatever state the two share has to survive the
                // change of precision at each block.
                if (b % 2 == 0)
                {
                    rig.proc->processBlock (d, midi);
                    finite = finite && HostDrive::allFinite (d, 2, 256);
                    loudest = juce::jmax (loudest, HostDrive::peak (d, 2, 256));
                }
                else
                {
                    rig.proc->processBlock (f, midi);
                    finite = finite && HostDrive::allFinite (f, 2, 256);
                    loudest = juce::jmax (loudest, HostDrive::peak (f, 2, 256));
                }
            }
            EXPECT_TRUE (finite);
            // The input never exceeds 1e-20, so anything near -60 dB would be sound the processor
            // made by itself, for instance from an automatic gain dividing by an almost empty
            // level.
            EXPECT_LT (loudest, 1.0e-3);
        }
}

// Each state is saved from its own prepared rig together with the latency that rig reports. A
// single running instance then loads the states one after another and has to arrive at the same
// figures without being prepared again.
TEST (HostRunOrders, StateRestoredBetweenBlocksReportsTheRestoredLatency)
{
    // Hosts restore a saved state (a preset, an undo in their own history)
    // between two blocks of a running transport, on their own thread.
    const Settings states[] = {
        { { "OverSampling", 1.0f }, { "Analog Flavor", 3.0f }, { "LookAhead Time", 12.0f } },
        {},
        { { "LookAhead Time", 20.0f } },
        { { "Analog Flavor", 7.0f } },
        { { "OverSampling", 1.0f }, { "Bypass", 1.0f } },
    };
    // The two lists run in parallel: entry k of the latencies belongs to saved state k.
    std::vector<juce::MemoryBlock> saved;
    std::vector<int> latencies;
    for (auto& s : states)
    {
        ProcessorRig source;
        applyAll (source, s);
        source.prepare (48000.0, 256);
        latencies.push_back (source.proc->getLatencySamples());
        saved.emplace_back();
        source.proc->getStateInformation (saved.back());
    }

    ProcessorRig rig;
    rig.prepare (48000.0, 256);
    Stream stream (rig, runInput);
    // Three rounds make the order circular, so the first state is also restored on top of the last
    // one, which has the bypass on. The empty second state has to undo all that the first one
    // switched on.
    for (int round = 0; round < 3; ++round)
        for (size_t k = 0; k < saved.size(); ++k)
        {
            SCOPED_TRACE ("state " + std::to_string (k) + ", round " + std::to_string (round));
            rig.proc->setStateInformation (saved[k].getData(), (int) saved[k].getSize());
            // 1041 samples make four full blocks and one of 17. They are played before the message
            // thread runs, so the restored settings first meet the audio while the host still
            // holds the old latency.
            stream.play (4 * 256 + 17, 256);
            // Waits for the figure noted when the state was saved and gives up after 3 s; the
            // expectation below then reports what the host was left with.
            HostDrive::runMessageThreadUntil ([&] { return rig.proc->getLatencySamples() == latencies[k]; });
            EXPECT_EQ (rig.proc->getLatencySamples(), latencies[k]);
        }

    bool finite = true;
    for (auto& ch : stream.out)
        for (auto x : ch)
            finite = finite && std::isfinite (x);
    EXPECT_TRUE (finite);
}

TEST (HostRunOrders, SwitchesAutomatedEveryFewSamplesStayFiniteAndBounded)
{
    // A host with sample-accurate automation splits its blocks at every
    // automation point: here each short block changes one switch or choice.
    const char* ids[] = { "Vudu Mode", "Preamp Spice", "Analog Flavor", "Glue Magic", "OverSampling", "LookAhead Time",
                          "Bypass", "SC Listen", "EXT SideChain", "MS Mode", "Stereo Link", "FeedBack", "AutoGain",
                          "Auto Attack", "Auto Release" };
    for (auto mains : { 1, 2 })
        for (auto side : { 0, 2 })
        {
            SCOPED_TRACE (std::to_string (mains) + " main, " + std::to_string (side) + " side");
            ProcessorRig rig;
            rig.set ("Threshold", -40.0f);
            rig.set ("Preamp Mix", 80.0f);
            rig.set ("Noise", 20.0f);
            rig.prepare (48000.0, 64, mains, side);
            juce::AudioBuffer<float> io (rig.totalChannels(), 64);
            juce::MidiBuffer midi;
            // The fixed seed fixes the order of switches, values and block lengths, so a failing
            // run can be repeated exactly.
            juce::Random random (11);
            double phase = 0.0, loudest = 0.0;
            bool finite = true;
            // Blocks of 1 to 7 samples average 4, so 20000 of them cover about 80000 samples, or
            // 1.7 s. Most changes therefore arrive while the effects of earlier ones, such as
            // delay lines still filling, are under way.
            for (int k = 0; k < 20000; ++k)
            {
                auto* p = rig.proc->Param_State.getParameter (ids[random.nextInt ((int) std::size (ids))]);
                p->setValueNotifyingHost (random.nextFloat());
                const auto n = 1 + random.nextInt (7);
                juce::AudioBuffer<float> b (io.getArrayOfWritePointers(), io.getNumChannels(), n);
                HostDrive::fill (b, n, random, phase);
                rig.proc->processBlock (b, midi);
                finite = finite && HostDrive::allFinite (b, mains, n);
                loudest = juce::jmax (loudest, HostDrive::peak (b, mains, n));
            }
            EXPECT_TRUE (finite);
            EXPECT_LT (loudest, 100.0);
        }
}

// The reported figure alone would not prove the delay, so each rig also plays one impulse and the
// position of its output peak is measured. Both numbers must agree between the rig changed during
// playback and the one prepared with the final settings.
TEST (HostRunOrders, ChangesWhilePlayingDelayLikeAnInstancePreparedWithThem)
{
    // The host compensates the latency it was told. After the settings that
    // shape it change during playback, the road must report and play the
    // same delay as an instance prepared with those settings from the start
    // (whose figure the other tests measure).
    struct Case
    {
        const char* name;
        double rate;
        Settings before, whilePlaying;
    };
    const Case cases[] = {
        { "oversampling on", 48000, {}, { { "OverSampling", 1.0f } } },
        { "flavour on", 48000, {}, { { "Analog Flavor", 2.0f } } },
        { "look-ahead on", 44100, {}, { { "LookAhead Time", 9.0f } } },
        { "all on", 96000, {}, { { "OverSampling", 1.0f }, { "Analog Flavor", 6.0f }, { "LookAhead Time", 3.0f } } },
        { "oversampling off", 48000, { { "OverSampling", 1.0f }, { "Analog Flavor", 2.0f } }, { { "OverSampling", 0.0f } } },
        { "flavour off", 48000, { { "OverSampling", 1.0f }, { "Analog Flavor", 2.0f } }, { { "Analog Flavor", 0.0f } } },
        { "flavour changed", 44100, { { "Analog Flavor", 1.0f } }, { { "Analog Flavor", 7.0f } } },
        { "all on at a rate without responses", 50000, {}, { { "OverSampling", 1.0f }, { "Analog Flavor", 6.0f }, { "LookAhead Time", 3.0f } } },
        { "all on at 384 kHz", 384000, {}, { { "OverSampling", 1.0f }, { "Analog Flavor", 6.0f }, { "LookAhead Time", 3.0f } } },
    };
    // Returns how many samples after the impulse the loudest output sample on channel 0 comes.
    // Both rigs play the same block sequence, with or without the change in the middle, so the
    // delay is the only thing that should tell them apart.
    const auto impulsePeak = [] (ProcessorRig& rig, bool changeWhilePlaying, const Settings& change)
    {
        // The stream's input reads this variable by reference. As no sample index is negative, -1
        // means silence until the impulse gets its place further down.
        long impulseAt = -1;
        Stream stream (rig, [&] (int, long i) { return i == impulseAt ? 0.5 : 0.0; });
        stream.play (2048, 256);
        if (changeWhilePlaying)
            applyAll (rig, change);
        stream.play (2048, 256);
        deliverLatency (rig);
        // 4096 samples have been played by now, so the impulse lands on sample 5096. The 16384
        // samples that follow end at 20480, which leaves more than 15000 samples for it to come
        // out.
        impulseAt = stream.position + 1000;
        const auto from = stream.out[0].size();
        stream.play (16384, 256);
        long peakAt = 0;
        float loudest = 0.0f;
        // The search starts after the settling part, so a click from the change itself, made at
        // sample 2048, cannot be taken for the impulse. The strict comparison keeps the earliest
        // of equal peaks.
        for (auto i = from; i < stream.out[0].size(); ++i)
            if (std::abs (stream.out[0][i]) > loudest)
            {
                loudest = std::abs (stream.out[0][i]);
                peakAt = (long) i;
            }
        return peakAt - impulseAt;
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorRig changed, fresh;
        // Both rigs get the same level settings first, so that they differ only in when the listed
        // changes arrive.
        for (auto* rig : { &changed, &fresh })
            applyAll (*rig, { { "Threshold", 2.0f }, { "Ratio", 1.0f }, { "Glue MIX", 0.0f } });
        applyAll (changed, c.before);
        applyAll (fresh, c.before);
        // Later entries override earlier ones. In "oversampling off" this rig gets oversampling 1,
        // then 0, and is prepared with 0 and flavour 2, where the other rig should end up after
        // its change.
        applyAll (fresh, c.whilePlaying);
        changed.prepare (c.rate, 256);
        fresh.prepare (c.rate, 256);

        const auto changedDelay = impulsePeak (changed, true, c.whilePlaying);
        const auto freshDelay = impulsePeak (fresh, false, {});
        EXPECT_EQ (changed.proc->getLatencySamples(), fresh.proc->getLatencySamples());
        EXPECT_EQ (changedDelay, freshDelay);
    }
}

TEST (HostRunOrders, HugePreparationsAndBlocks)
{
    struct Case
    {
        double rate;
        int prepared;
        // Lengths of the blocks really played, some far above the prepared size: 70000 after
        // preparing 65536, or 8192 after preparing 8.
        std::vector<int> lengths;
    };
    const Case cases[] = {
        { 48000, 65536, { 65536, 1, 70000 } },
        { 192000, 32768, { 32768, 100000 } },
        { 384000, 16384, { 16384, 3, 50000 } },
        { 44100, 8, { 8192, 1, 7, 9 } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.rate) + " Hz, prepared " + std::to_string (c.prepared));
        ProcessorRig rig;
        applyAll (rig, { { "OverSampling", 1.0f }, { "Analog Flavor", 8.0f }, { "LookAhead Time", 20.0f }, { "Threshold", -30.0f },
                      { "EXT SideChain", 1.0f } });
        rig.prepare (c.rate, c.prepared, 2, 2);
        Stream stream (rig, runInput);
        for (int round = 0; round < 3; ++round)
            for (auto n : c.lengths)
                stream.play (n, n);
        bool finite = true;
        double loudest = 0.0;
        for (auto x : stream.out[0])
        {
            finite = finite && std::isfinite (x);
            loudest = juce::jmax (loudest, (double) std::abs (x));
        }
        EXPECT_TRUE (finite);
        EXPECT_GT (loudest, 0.01);
        EXPECT_LT (loudest, 100.0);
    }
}

TEST (HostRunOrders, CornersOfEveryParameterWithFullScaleInputStayFiniteAndBounded)
{
    // Every parameter at one end of its range or the other, with full-scale
    // squares, full-scale DC and a full-scale single-sample click: the
    // hardest signals a host can feed, at the hardest settings.
    const std::function<double (int, long)> inputs[] = {
        [] (int ch, long i) { return ((i / (ch == 0 ? 37 : 41)) % 2 == 0) ? 1.0 : -1.0; },
        [] (int, long) { return 1.0; },
        [] (int, long i) { return i % 4800 == 0 ? -1.0 : 0.0; },
    };
    juce::Random random (77);
    for (int combination = 0; combination < 240; ++combination)
    {
        ProcessorRig rig;
        for (auto* id : ParamID::All)
            rig.proc->Param_State.getParameter (id)->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);
        const auto side = random.nextBool() ? 2 : 0;
        // The remainder by 3 picks the input and the rate, the remainder by 2 the width, so the
        // pattern repeats every 6 combinations: the square runs at 44.1 kHz, DC and clicks at 96
        // kHz, each in mono and stereo.
        rig.prepare (combination % 3 == 0 ? 44100.0 : 96000.0, 128, 1 + combination % 2, side);
        // Sums the decibels that the input and output gains add, counting a cut as 0 so that it
        // cannot tighten the limit. Values of 6 and -20 give 6, and the output may then reach 46
        // dB.
        const auto gainsAbove0dB = [&]
        {
            double g = 0.0;
            for (auto* id : { "Input", "Output" })
            {
                auto* p = rig.proc->Param_State.getParameter (id);
                g += juce::jmax (0.0f, p->convertFrom0to1 (p->getValue()));
            }
            return g;
        }();
        Stream stream (rig, inputs[combination % 3]);
        stream.play (30000, 128);
        bool finite = true;
        double loudest = 0.0;
        for (int ch = 0; ch < rig.proc->getMainBusNumOutputChannels(); ++ch)
            for (auto x : stream.out[(size_t) ch])
            {
                finite = finite && std::isfinite (x);
                loudest = juce::jmax (loudest, (double) std::abs (x));
            }
        // An assertion, so the test stops at the first bad combination and prints its full
        // parameter list instead of repeating it for many others.
        ASSERT_TRUE (finite) << HostDrive::describe (*rig.proc);
        ASSERT_LT (juce::Decibels::gainToDecibels (loudest), 40.0 + gainsAbove0dB)
            << "input " << combination % 3 << ": " << HostDrive::describe (*rig.proc);
    }
}

TEST (HostRunOrders, BypassInOrOutNeverReplaysOldAudio)
{
    // A loud passage, then silence for a second; the bypass (the switch, or
    // the host's own) goes on or off during the silence. What comes out after
    // the switch is the silent input, delayed or processed: never a fragment
    // of the loud passage kept in a delay line from the last time it ran.
    struct Case
    {
        const char* name;
        const char* switchID; // null: the host's own bypass
        bool bypassFirst;     // the loud passage played in the switched mode, the switch turns it off
    };
    const Case cases[] = {
        { "switch on again after a loud bypassed passage", "Bypass", true },
        { "switch off after a loud processed passage", "Bypass", false },
        { "host bypass on again after a loud bypassed passage", nullptr, true },
        { "host bypass off after a loud processed passage", nullptr, false },
        { "side-chain listening off after a loud processed passage", "SC Listen", false },
    };
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    struct Variant
    {
        const char* name;
        Settings settings;
    };
    const Variant variants[] = {
        { "look-ahead", { { "LookAhead Time", 20.0f } } },
        { "flavour and oversampling", { { "Analog Flavor", 3.0f }, { "OverSampling", 1.0f } } },
    };
    for (auto& c : cases)
        for (auto& v : variants)
            for (auto doublePrecision : { false, true })
            {
                SCOPED_TRACE (std::string (c.name) + ", " + v.name + (doublePrecision ? ", double" : ", float"));
                ProcessorRig rig;
                applyAll (rig, v.settings);
                rig.prepare (rate, block);
                // Read by reference in the input: the play calls below set the end of the loud
                // part before the first sample is asked for.
                long loudUntil = 0;
                Stream stream (rig, [&] (int, long i) { return i < loudUntil ? 0.5 * std::sin (0.1 * (double) i) : 0.0; });
                stream.doublePrecision = doublePrecision;

                // The flag means "in the switched mode". With a parameter named it is set before
                // the stretch starts, and with a null name it only selects processBlockBypassed;
                // for "SC Listen" it means listening is on.
                const auto play = [&] (bool bypassed, long samples)
                {
                    if (c.switchID != nullptr)
                        rig.set (c.switchID, bypassed ? 1.0f : 0.0f);
                    stream.play (samples, block, c.switchID == nullptr && bypassed);
                };
                // The loud passage in the mode the switch will return to, then
                // silence in the other mode for a second, then back.
                loudUntil = (long) (0.5 * rate);
                // For the first case "Bypass" goes 1, 0, 1. The first 24000 samples are loud, so
                // the first mode's delay lines stop while full of the passage; 48000 silent
                // samples follow in the other mode, and at sample 72000 the first mode resumes.
                play (c.bypassFirst, loudUntil);
                play (! c.bypassFirst, (long) rate);
                const auto switchedAt = stream.out[0].size();
                play (c.bypassFirst, (long) (0.2 * rate));

                float loudest = 0.0f;
                for (auto i = switchedAt; i < stream.out[0].size(); ++i)
                    loudest = juce::jmax (loudest, std::abs (stream.out[0][i]));
                // The passage peaks at 0.5, so a replayed fragment would stand up to 500 times
                // above this limit.
                EXPECT_LT (loudest, 1.0e-3f) << "latency " << rig.proc->getLatencySamples() << ", loudest " << loudest;
            }
}

TEST (HostRunOrders, LowRatesWithEveryFilterAtItsTopStayFiniteAndBounded)
{
    // Some hosts run at 8 or 11.025 kHz (telephony, old projects): filters
    // whose corner lies near or above half the rate must stay stable.
    for (auto rate : { 8000.0, 11025.0, 16000.0, 22050.0 })
        for (int glue = 0; glue < 4; ++glue)
            for (auto oversampling : { 0.0f, 1.0f })
            {
                SCOPED_TRACE (std::to_string (rate) + " Hz, glue " + std::to_string (glue) + ", oversampling " + std::to_string (oversampling));
                ProcessorRig rig;
                applyAll (rig, { { "Glue Magic", (float) glue }, { "Glue MIX", 100.0f }, { "SC Filter", 800.0f }, { "Imager", 100.0f },
                                 { "Punch", 100.0f }, { "Groove", 100.0f }, { "Threshold", -40.0f }, { "OverSampling", oversampling },
                                 { "Analog Flavor", 8.0f }, { "Preamp Mix", 100.0f } });
                rig.prepare (rate, 128);
                // Frequencies are given per sample, so they move with the rate. 2.9 radians lie
                // just under the limit of pi: at 8 kHz that is about 3690 Hz of a possible 4000.
                // The other partial is about 470 Hz there and twice that on channel 1.
                Stream stream (rig, [] (int ch, long i) { return 0.7 * std::sin (0.37 * (double) i * (1 + ch)) + 0.2 * std::sin (2.9 * (double) i); });
                stream.play ((long) (2.0 * rate), 128);
                bool finite = true;
                double loudest = 0.0;
                for (auto& ch : stream.out)
                    for (auto x : ch)
                    {
                        finite = finite && std::isfinite (x);
                        loudest = juce::jmax (loudest, (double) std::abs (x));
                    }
                EXPECT_TRUE (finite);
                // Tighter than the limit of 100 used elsewhere: the input peaks at 0.9 at most,
                // and a filter on the edge of stability would show as a slow rise within these two
                // seconds.
                EXPECT_LT (loudest, 10.0);
            }
}
