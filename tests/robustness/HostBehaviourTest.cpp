// What hosts do to a plug-in: odd block sizes, rates the plug-in has no
// responses for, every bus layout, preparation over and over, a restore or
// parameter changes from other threads while the audio thread runs. The output
// stays finite throughout, and the test main fails any test that trips a
// framework assertion.
#include "robustness/HostDrive.h"

#include "core/AudioThreadScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <numeric>

namespace
{
/** Every stage that shapes the road switched on. */
void switchEverythingOn (ProcessorRig& rig)
{
    rig.set ("OverSampling", 1.0f);
    rig.set ("Analog Flavor", 3.0f);
    rig.set ("LookAhead Time", 5.0f);
    rig.set ("Preamp Mix", 50.0f);
    rig.set ("Noise", 30.0f);
    rig.set ("Glue MIX", 50.0f);
    rig.set ("Threshold", -30.0f);
    rig.set ("EXT SideChain", 1.0f);
}

struct Rendered
{
    bool finite = true;
    double peak = 0.0;
};

/** Runs blocks of the given lengths, in turn, through the processor. */
template <typename Sample>
Rendered render (ProcessorRig& rig, const std::vector<int>& lengths, int seed = 1)
{
    const auto longest = juce::jmax (1, *std::max_element (lengths.begin(), lengths.end()));
    juce::AudioBuffer<Sample> io (rig.totalChannels(), longest);
    juce::MidiBuffer midi;
    juce::Random random (seed);
    double phase = 0.0;
    const auto mains = rig.proc->getMainBusNumOutputChannels();

    Rendered r;
    for (auto n : lengths)
    {
        juce::AudioBuffer<Sample> block (io.getArrayOfWritePointers(), io.getNumChannels(), n);
        HostDrive::fill (block, n, random, phase);
        rig.proc->processBlock (block, midi);
        r.finite = r.finite && HostDrive::allFinite (block, mains, n);
        r.peak = juce::jmax (r.peak, HostDrive::peak (block, mains, n));
    }
    return r;
}

template <typename Sample>
Rendered renderSeconds (ProcessorRig& rig, double seconds, int blockSize)
{
    const auto total = juce::jmax (4 * blockSize, (int) (seconds * rig.proc->getHostRate()));
    return render<Sample> (rig, std::vector<int> ((size_t) (total / blockSize), blockSize));
}

/** What a faulty instance played against a clean one fed the same signal. */
struct Lockstep
{
    int nonFinite = 0; // blocks whose main output is not finite
    int differing = 0; // main samples unlike the clean instance's
};

/** Plays the same seeded signal through two instances block by block;
    beforeBlock (k, faultyBlock, cleanBlock) runs after each block is filled and
    before it is processed, so a test can do its harm to the faulty one. */
template <typename Sample, typename BeforeBlock>
Lockstep playInLockstep (ProcessorRig& faulty, ProcessorRig& clean, int channels, int block, int blocks, int seed,
                         BeforeBlock&& beforeBlock)
{
    juce::AudioBuffer<Sample> a (channels, block), b (channels, block);
    juce::MidiBuffer midi;
    juce::Random ra (seed), rb (seed);
    double pa = 0.0, pb = 0.0;
    Lockstep r;
    for (int k = 0; k < blocks; ++k)
    {
        HostDrive::fill (a, block, ra, pa);
        HostDrive::fill (b, block, rb, pb);
        beforeBlock (k, a, b);
        faulty.proc->processBlock (a, midi);
        clean.proc->processBlock (b, midi);

        r.nonFinite += HostDrive::allFinite (a, 2, block) ? 0 : 1;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < block; ++i)
                r.differing += a.getSample (ch, i) != b.getSample (ch, i) ? 1 : 0;
    }
    return r;
}

/** Calls fn (precisionName, Sample{}) for both sample types. */
template <typename Fn>
void forBothPrecisions (Fn&& fn)
{
    fn ("float", float {});
    fn ("double", double {});
}

/** Once other threads stop changing values, the latency the host sees
    settles, within a few runs of the message thread's timer, at what a fresh
    instance with the same state and preparation reports. */
void expectLatencySettles (ProcessorRig& rig, double rate, int block, int main, int side)
{
    juce::MemoryBlock state;
    rig.proc->getStateInformation (state);
    ProcessorRig fresh;
    fresh.proc->setStateInformation (state.getData(), (int) state.getSize());
    fresh.prepare (rate, block, main, side);
    const auto expected = fresh.proc->getLatencySamples();

    // One more block takes up what the other threads posted.
    render<float> (rig, { block });
    HostDrive::runMessageThreadUntil ([&] { return rig.proc->getLatencySamples() == expected; });

    EXPECT_EQ (rig.proc->getLatencySamples(), expected) << HostDrive::describe (*rig.proc);
}

/** Notes each latency the host is told, and the thread it is told on. */
class LatencyWatcher : public juce::AudioProcessorListener
{
public:
    struct Report
    {
        int latency;
        std::thread::id thread;
    };

    explicit LatencyWatcher (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~LatencyWatcher() override { processor.removeListener (this); }

    std::vector<Report> reports() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return list;
    }

    /** Runs once, inside the first report, while the reporting thread is still
        telling the host. */
    std::function<void()> duringFirstReport;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor* p, const ChangeDetails& details) override
    {
        if (! details.latencyChanged)
            return;
        {
            const std::lock_guard<std::mutex> lock (mutex);
            list.push_back ({ p->getLatencySamples(), std::this_thread::get_id() });
        }
        if (auto once = std::exchange (duringFirstReport, nullptr))
            once();
    }

    juce::AudioProcessor& processor;
    mutable std::mutex mutex;
    std::vector<Report> list;
};

const double allRates[] = { 22050, 32000, 44100, 48000, 64000, 88200, 96000, 176400, 192000, 8000, 50000, 384000 };
} // namespace

TEST (HostBehaviour, BlockSizesFromNoneToLongerThanPrepared)
{
    struct Case
    {
        const char* name;
        int prepared;
        std::vector<int> lengths;
    };

    const Case cases[] = {
        { "ordinary host", 256, { 256, 0, 1, 7, 255, 256, 257, 1000, 4096, 0, 3, 256 } },
        { "one-sample preparation", 1, { 1, 0, 2, 64, 1, 333 } },
        { "host that prepared with zero", 0, { 0, 1, 64, 0, 128 } },
        { "large preparation", 4096, { 4096, 1, 4095, 8193, 17 } },
        { "odd preparation", 333, { 333, 332, 334, 999, 1 } },
    };

    forBothPrecisions ([&] (const char* precision, auto sample)
    {
        using Sample = decltype (sample);
        for (auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.name) + ", " + precision);
            ProcessorRig rig;
            switchEverythingOn (rig);
            rig.prepare (48000.0, c.prepared, 2, 2);

            // Some 50 ms of audio, so the signal gets past the latency.
            auto lengths = c.lengths;
            while (std::accumulate (lengths.begin(), lengths.end(), 0) < 2400)
                lengths.insert (lengths.end(), c.lengths.begin(), c.lengths.end());

            const auto out = render<Sample> (rig, lengths);
            EXPECT_TRUE (out.finite);
            EXPECT_GT (out.peak, 0.01);
        }
    });
}

TEST (HostBehaviour, BlocksBeforeAnyPreparationPassUnchanged)
{
    // No plug-in format lets a host run a block before it prepares the
    // plug-in, but one that does must not take the session down: nothing is
    // sized yet, so the block passes as it came, and the first preparation
    // starts the road as usual.
    forBothPrecisions ([&] (const char* precision, auto sample)
    {
        using Sample = decltype (sample);
        ProcessorRig rig;
        switchEverythingOn (rig);
        juce::MidiBuffer midi;
        juce::Random random (4);
        double phase = 0.0;

        for (auto hostBypass : { false, true })
            for (auto n : { 512, 0, 7, 4096 })
            {
                SCOPED_TRACE (std::string (precision) + (hostBypass ? ", host bypass, " : ", ") + std::to_string (n) + " samples");
                juce::AudioBuffer<Sample> in (rig.totalChannels(), n), io (rig.totalChannels(), n);
                HostDrive::fill (in, n, random, phase);
                io.makeCopyOf (in);
                if (hostBypass)
                    rig.proc->processBlockBypassed (io, midi);
                else
                    rig.proc->processBlock (io, midi);

                for (int ch = 0; ch < in.getNumChannels(); ++ch)
                    for (int i = 0; i < n; ++i)
                        ASSERT_EQ (io.getSample (ch, i), in.getSample (ch, i)) << "channel " << ch << ", sample " << i;
            }

        rig.prepare (48000.0, 512, 2, 2);
        const auto out = renderSeconds<Sample> (rig, 0.05, 512);
        EXPECT_TRUE (out.finite);
        EXPECT_GT (out.peak, 0.01);
    });
}

TEST (HostBehaviour, EveryRateMonoAndStereoWithAndWithoutSideChain)
{
    struct Layout
    {
        int main, side;
    };
    const Layout layouts[] = { { 2, 0 }, { 2, 2 }, { 1, 0 }, { 1, 2 } };

    forBothPrecisions ([&] (const char* precision, auto sample)
    {
        using Sample = decltype (sample);
        for (auto layout : layouts)
        {
            // One instance moved from rate to rate, as a host does when its
            // project rate changes.
            ProcessorRig rig;
            switchEverythingOn (rig);

            for (auto rate : allRates)
            {
                SCOPED_TRACE (std::string (precision) + ", " + std::to_string (layout.main) + " main, "
                              + std::to_string (layout.side) + " side-chain channels, " + std::to_string (rate) + " Hz");
                rig.prepare (rate, 512, layout.main, layout.side);
                EXPECT_GT (rig.proc->getLatencySamples(), 0);

                const auto out = renderSeconds<Sample> (rig, 0.03, 512);
                EXPECT_TRUE (out.finite);
                EXPECT_GT (out.peak, 0.01);
            }
        }
    });
}

TEST (HostBehaviour, ANonFiniteInputSampleIsHeardAsSilenceAndLeavesNoTrace)
{
    // One sample that is not a number, or is infinite (a fault upstream),
    // must not stay in the filters' memories: the oversampler's and the
    // imager's would carry it on for ever and the track would fall silent
    // (or worse) for good. Each case plays the same signal through two
    // instances, one with the bad sample and one with silence in its place;
    // they must sound the same from the first block on.
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, float>> settings;
        int channel; // of the host's buffer: 0-1 main, 2-3 side chain
    };
    const Case cases[] = {
        { "oversampling", { { "OverSampling", 1.0f } }, 0 },
        { "imager", { { "Imager", 50.0f } }, 1 },
        { "every stage", { { "Imager", 50.0f }, { "OverSampling", 1.0f }, { "Analog Flavor", 3.0f }, { "LookAhead Time", 5.0f },
                           { "Preamp Mix", 50.0f }, { "Noise", 30.0f }, { "Glue MIX", 50.0f }, { "Threshold", -30.0f } }, 0 },
        { "external side chain", { { "EXT SideChain", 1.0f }, { "OverSampling", 1.0f }, { "Threshold", -30.0f } }, 2 },
    };
    const float badValues[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity() };
    constexpr int block = 256, badBlock = 5, badSample = 100;

    forBothPrecisions ([&] (const char* precision, auto sample)
    {
        using Sample = decltype (sample);
        for (auto& c : cases)
            for (auto bad : badValues)
            {
                SCOPED_TRACE (std::string (c.name) + ", " + precision + ", " + std::to_string (bad));
                ProcessorRig faulty, clean;
                for (auto* rig : { &faulty, &clean })
                {
                    for (auto& [id, value] : c.settings)
                        rig->set (id, value);
                    rig->prepare (48000.0, block, 2, 2);
                }

                const auto out = playInLockstep<Sample> (faulty, clean, 4, block, 100, 9, [&] (int k, auto& a, auto& b)
                {
                    if (k == badBlock)
                    {
                        a.setSample (c.channel, badSample, (Sample) bad);
                        b.setSample (c.channel, badSample, Sample {});
                    }
                });
                EXPECT_EQ (out.nonFinite, 0) << "blocks with output that is not finite";
                EXPECT_EQ (out.differing, 0) << "samples unlike the clean instance's";
            }
    });
}

TEST (HostBehaviour, AParameterValueThatIsNotANumberChangesNothing)
{
    // A host's automation that delivers a value that is not a number (a fault
    // of its own) must neither reach the output nor stay in the detectors'
    // memories: each parameter in turn, set so between blocks, then back to a
    // real value, plays exactly as an instance that never got it (or, for a
    // choice, got the choice the framework makes of it), with every stage
    // switched on and the external side chain, and in a plain setting.
    constexpr int block = 256;
    for (const bool everything : { false, true })
        for (auto* id : ParamID::All)
        {
            SCOPED_TRACE (std::string (id) + (everything ? ", every stage on" : ", defaults"));
            ProcessorRig faulty, clean;
            for (auto* rig : { &faulty, &clean })
            {
                rig->set ("Threshold", -30.0f);
                if (everything)
                    switchEverythingOn (*rig);
                rig->prepare (48000.0, block, 2, everything ? 2 : 0);
            }

            auto& parameter = *faulty.proc->Param_State.getParameter (id);
            auto& cleanParameter = *clean.proc->Param_State.getParameter (id);
            const auto value = parameter.getValue();
            const auto out = playInLockstep<float> (faulty, clean, faulty.totalChannels(), block, 60, 5, [&] (int k, auto&, auto&)
            {
                if (k == 10)
                {
                    // The framework asserts on the host's call itself, and on
                    // reading back what it made of it.
                    struct Quiet : juce::Logger
                    {
                        void logMessage (const juce::String&) override {}
                    } quiet;
                    auto* logger = juce::Logger::getCurrentLogger();
                    juce::Logger::setCurrentLogger (&quiet);
                    parameter.setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
                    const auto held = parameter.getValue();
                    juce::Logger::setCurrentLogger (logger);

                    // A choice or a switch is held as a number by the framework,
                    // which makes one of the choices of it: the other instance
                    // gets that choice.
                    if (std::isfinite (held))
                        cleanParameter.setValueNotifyingHost (held);
                }
                if (k == 20)
                {
                    parameter.setValueNotifyingHost (value);
                    cleanParameter.setValueNotifyingHost (value);
                }
            });
            EXPECT_EQ (out.nonFinite, 0) << "blocks with output that is not finite";
            EXPECT_EQ (out.differing, 0) << "samples unlike the clean instance's";
            EXPECT_EQ (faulty.proc->getLatencySamples(), clean.proc->getLatencySamples());
        }
}

TEST (HostBehaviour, TwoHundredPreparationsInARowKeepMemoryBounded)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator and shadow memory hide the plug-in's own use in the resident size";
#endif
    // Rates and block sizes change from one preparation to the next, so every
    // preparation re-sizes the buffers and rebuilds the flavour's convolution.
    const int blockSizes[] = { 64, 512, 4096, 1, 333 };
    const auto prepareNumber = [] (ProcessorRig& rig, int i, const int (&sizes)[5])
    {
        rig.proc->prepareToPlay (allRates[(size_t) i % std::size (allRates)], sizes[(size_t) i % std::size (sizes)]);
    };

    ProcessorRig rig;
    switchEverythingOn (rig);
    rig.prepare (48000.0, 512, 2, 2);

    // A first round reaches every rate and size once: caches fill up here.
    for (int i = 0; i < 60; ++i)
        prepareNumber (rig, i, blockSizes);

    const auto before = HostDrive::residentBytes();
    for (int i = 0; i < 200; ++i)
        prepareNumber (rig, i, blockSizes);
    const auto grown = HostDrive::residentBytes() - before;

    std::printf ("[ memory ] resident size grew by %.2f MB over 200 preparations\n", (double) grown / 1.0e6);
    EXPECT_LT (grown, 10 * 1000 * 1000);

    // Still a working plug-in.
    rig.proc->prepareToPlay (48000.0, 512);
    const auto out = renderSeconds<float> (rig, 0.05, 512);
    EXPECT_TRUE (out.finite);
    EXPECT_GT (out.peak, 0.01);
}

TEST (HostBehaviour, ReleaseThenPrepareAgainPlaysLikeAFreshInstance)
{
    forBothPrecisions ([&] (const char* precision, auto sample)
    {
        using Sample = decltype (sample);
        SCOPED_TRACE (precision);

        ProcessorRig reused;
        switchEverythingOn (reused);
        reused.prepare (44100.0, 512, 2, 2);
        render<Sample> (reused, std::vector<int> (40, 512), 3);
        reused.proc->releaseResources();

        // Prepared again at another rate, block size and layout.
        reused.prepare (96000.0, 128, 1, 2);

        ProcessorRig fresh;
        switchEverythingOn (fresh);
        fresh.prepare (96000.0, 128, 1, 2);
        EXPECT_EQ (reused.proc->getLatencySamples(), fresh.proc->getLatencySamples());

        // Preparation keeps the envelopes and filter memories (so that
        // switching oversampling does not click); what they carry from before
        // dies away within some 0.2 s, after which both play the same stream.
        juce::AudioBuffer<Sample> a (3, 128), b (3, 128);
        juce::MidiBuffer midi;
        juce::Random ra (5), rb (5);
        double pa = 0.0, pb = 0.0, worst = 0.0, loudest = 0.0;
        bool finite = true;
        for (int block = 0; block < 400; ++block)
        {
            HostDrive::fill (a, 128, ra, pa);
            HostDrive::fill (b, 128, rb, pb);
            reused.proc->processBlock (a, midi);
            fresh.proc->processBlock (b, midi);
            finite = finite && HostDrive::allFinite (a, 1, 128);
            if (block >= 300)
                for (int i = 0; i < 128; ++i)
                {
                    worst = juce::jmax (worst, std::abs ((double) a.getSample (0, i) - (double) b.getSample (0, i)));
                    loudest = juce::jmax (loudest, std::abs ((double) b.getSample (0, i)));
                }
        }
        EXPECT_TRUE (finite);
        EXPECT_GT (loudest, 0.01);
        EXPECT_LT (worst, 1e-9);
    });
}

TEST (HostBehaviour, StateRestoredWhileTheAudioThreadProcesses)
{
    // Two saved states that differ in every switch that re-shapes the road.
    const auto saved = [] (float oversampling, float flavour, float lookAhead, float bypass, float threshold)
    {
        ProcessorRig source;
        source.set ("OverSampling", oversampling);
        source.set ("Analog Flavor", flavour);
        source.set ("LookAhead Time", lookAhead);
        source.set ("Bypass", bypass);
        source.set ("Threshold", threshold);
        juce::MemoryBlock block;
        source.proc->getStateInformation (block);
        return block;
    };
    const juce::MemoryBlock states[] = { saved (1.0f, 5.0f, 20.0f, 0.0f, -40.0f), saved (0.0f, 0.0f, 0.0f, 1.0f, -3.0f) };

    forBothPrecisions ([&] (const char* precision, auto sample)
    {
        using Sample = decltype (sample);
        SCOPED_TRACE (precision);
        ProcessorRig rig;
        rig.prepare (48000.0, 256, 2, 2);

        std::atomic<bool> stop { false }, finite { true };
        std::atomic<int> blocks { 0 };
        std::thread audio ([&]
        {
            while (! stop.load())
            {
                const auto out = render<Sample> (rig, { 256 }, blocks.load());
                finite = finite && out.finite;
                ++blocks;
            }
        });

        // Restores overlap at least ten blocks, however slow the machine: they
        // start once the audio thread runs and go on (in pairs, so that the
        // second state is the last) until ten blocks have passed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        const auto blocksReachedOrTimedOut = [&] (int count) { return blocks.load() >= count || std::chrono::steady_clock::now() > deadline; };
        while (! blocksReachedOrTimedOut (1))
            std::this_thread::yield();

        const auto first = blocks.load();
        for (int pair = 0; pair < 30 || ! blocksReachedOrTimedOut (first + 10); ++pair)
        {
            for (const auto& state : states)
            {
                rig.proc->setStateInformation (state.getData(), (int) state.getSize());
                std::this_thread::sleep_for (std::chrono::microseconds (300));
            }
        }
        stop = true;
        audio.join();

        EXPECT_TRUE (finite.load());
        EXPECT_GE (blocks.load(), first + 10);
        // The last restore holds: the second state.
        EXPECT_EQ (rig.get ("Bypass"), 1.0f);
        EXPECT_EQ (rig.get ("Threshold"), -3.0f);
        expectLatencySettles (rig, 48000.0, 256, 2, 2);
    });
}

TEST (HostBehaviour, ParametersChangedFromSeveralThreadsAtOnce)
{
    forBothPrecisions ([&] (const char* precision, auto sample)
    {
        using Sample = decltype (sample);
        SCOPED_TRACE (precision);
        ProcessorRig rig;
        rig.prepare (48000.0, 128, 2, 2);

        Rendered out;
        {
            // A host's automation thread, its user interface and a control
            // surface, all at once.
            HostDrive::AutomationThread a (*rig.proc, HostDrive::allParameters(), 11, 600);
            HostDrive::AutomationThread b (*rig.proc, HostDrive::allParameters(), 12, 600);
            HostDrive::AutomationThread c (*rig.proc, HostDrive::roadSwitches(), 13, 600);

            while (! (a.isFinished() && b.isFinished() && c.isFinished()))
            {
                const auto o = render<Sample> (rig, { 128, 64, 300 });
                out.finite = out.finite && o.finite;
            }
        }
        EXPECT_TRUE (out.finite);
        expectLatencySettles (rig, 48000.0, 128, 2, 2);
    });
}

TEST (HostBehaviour, TheHostIsToldANewLatencyOnItsOwnThreadAtOnceAndFromOtherThreadsByTheMessageThread)
{
    // 10 ms of look-ahead at 48 kHz.
    constexpr int lookAheadSamples = 480;
    const auto setLookAhead = [] (ProcessorRig& rig) { rig.set ("LookAhead Time", 10.0f); };

    /** Runs fn on a thread of its own; returns that thread. */
    const auto onAnotherThread = [] (auto&& fn)
    {
        std::thread::id id;
        std::thread ([&]
        {
            id = std::this_thread::get_id();
            fn();
        }).join();
        return id;
    };

    struct Case
    {
        const char* name;
        /** Prepares and makes the change; returns the thread that made it. */
        std::function<std::thread::id (ProcessorRig&)> prepareAndChange;
        /** Told on that thread before the change returns; else later, by the message thread. */
        bool toldAtOnce;
    };
    const Case cases[] = {
        { "on the message thread", [&] (ProcessorRig& rig)
          {
              rig.prepare (48000.0, 256);
              setLookAhead (rig);
              return std::this_thread::get_id();
          }, true },
        // A host that prepared on a thread of its own and reads the latency
        // back there after a change sees the new figure; nothing else writes
        // it meanwhile.
        { "on the thread the host prepared on", [&] (ProcessorRig& rig)
          {
              return onAnotherThread ([&]
              {
                  rig.prepare (48000.0, 256);
                  setLookAhead (rig);
                  EXPECT_EQ (rig.proc->getLatencySamples(), lookAheadSamples) << "read back on the host's thread";
              });
          }, true },
        // The framework delivers a host's automation on the audio thread before
        // the block starts.
        { "on another thread, as the audio thread before a block", [&] (ProcessorRig& rig)
          {
              rig.prepare (48000.0, 256);
              return onAnotherThread ([&] { setLookAhead (rig); });
          }, false },
        { "inside a block", [&] (ProcessorRig& rig)
          {
              rig.prepare (48000.0, 256);
              const AudioThreadScope block;
              setLookAhead (rig);
              return std::this_thread::get_id();
          }, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorRig rig;
        LatencyWatcher watcher (*rig.proc);

        const auto changer = c.prepareAndChange (rig);
        if (c.toldAtOnce)
        {
            ASSERT_EQ (watcher.reports().size(), 1u);
            EXPECT_EQ (watcher.reports()[0].thread, changer);
        }
        else
        {
            EXPECT_TRUE (watcher.reports().empty()) << "told on the thread that changed it";
            HostDrive::runMessageThreadUntil ([&] { return ! watcher.reports().empty(); });
            ASSERT_EQ (watcher.reports().size(), 1u);
            EXPECT_EQ (watcher.reports()[0].thread, std::this_thread::get_id()) << "not the message thread";
        }
        EXPECT_EQ (watcher.reports()[0].latency, lookAheadSamples);
    }
}

TEST (HostBehaviour, AChangeWhileAnotherIsBeingToldIsLeftToTheMessageThreadAndTheLatestFigureWins)
{
    ProcessorRig rig;
    LatencyWatcher watcher (*rig.proc);

    // The host's own thread tells it of 10 ms of look-ahead and, in the middle
    // of that report, waits for the message thread to switch oversampling on,
    // as a host answering the report on its other thread might. The message
    // thread must not wait for the report in progress.
    std::promise<void> inReport, switched;
    watcher.duringFirstReport = [&]
    {
        inReport.set_value();
        switched.get_future().wait();
    };
    std::thread host ([&]
    {
        rig.prepare (48000.0, 256);
        rig.set ("LookAhead Time", 10.0f);
    });
    inReport.get_future().wait();
    rig.set ("OverSampling", 1.0f);
    switched.set_value();
    host.join();

    ASSERT_EQ (watcher.reports().size(), 1u);
    EXPECT_EQ (rig.proc->getLatencySamples(), 480);
    const auto latest = rig.proc->Latency_Total.load();
    ASSERT_GT (latest, 480);

    HostDrive::runMessageThreadUntil ([&] { return watcher.reports().size() > 1; });
    const auto reports = watcher.reports();
    ASSERT_EQ (reports.size(), 2u);
    EXPECT_EQ (reports[1].latency, latest);
    EXPECT_EQ (reports[1].thread, std::this_thread::get_id()) << "not the message thread";
}
