// The audio thread's promise: once the first block after preparation has run,
// a block allocates and releases no memory, takes no lock and opens no file,
// whatever the other threads change meanwhile.
#include "robustness/HostDrive.h"
#include "support/RealTimeWatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

namespace
{
struct Run
{
    RealTimeWatch::Counts counts;
    std::string firstEvent;
    int blocks = 0, automationChanges = 0;
    bool finite = true;
};

/** Renders numBlocks blocks of varying length (up to more than the prepared
    size) on an audio thread of its own, every block under a RealTimeWatch,
    while one automation thread changes all 32 parameters at random, another
    the six switches that re-shape the road (each at most once a block, as
    hosts automate), and this thread, as the message thread, opens and closes
    the editor.

    Paced by blocks, a run asks the flavour's convolution for fewer new
    responses than its loader queue holds even if the loader never ran: when
    that queue is full, the framework frees the replaced response on the
    calling thread, which here is the audio thread. */
template <typename Sample>
Run renderUnderAutomation (int numBlocks, int seed)
{
    constexpr int prepared = 256;
    const int lengths[] = { prepared, 100, 1, 3 * prepared + 17, 0, 255 };

    ProcessorRig rig;
    rig.prepare (48000.0, prepared, 2, 2);

    juce::AudioBuffer<Sample> io (rig.totalChannels(), 3 * prepared + 17);
    juce::MidiBuffer midi;
    juce::Random random (seed);
    double phase = 0.0;

    // The first block after preparation may still do set-up work.
    HostDrive::fill (io, prepared, random, phase);
    juce::AudioBuffer<Sample> first (io.getArrayOfWritePointers(), io.getNumChannels(), prepared);
    rig.proc->processBlock (first, midi);

    // Views of every length, made before the watch starts.
    std::vector<std::unique_ptr<juce::AudioBuffer<Sample>>> blocks;
    for (auto n : lengths)
        blocks.push_back (std::make_unique<juce::AudioBuffer<Sample>> (io.getArrayOfWritePointers(), io.getNumChannels(), n));

    Run run;
    RealTimeWatch::reset();
    std::atomic<bool> done { false };
    std::atomic<int> blocksRendered { 0 };
    HostDrive::AutomationThread automation (*rig.proc, HostDrive::allParameters(), seed + 1, 0, &blocksRendered);
    HostDrive::AutomationThread switches (*rig.proc, HostDrive::roadSwitches(), seed + 2, 0, &blocksRendered);

    std::thread audio ([&]
    {
        for (int b = 0; b < numBlocks; ++b)
        {
            auto& block = *blocks[(size_t) b % blocks.size()];
            HostDrive::fill (block, block.getNumSamples(), random, phase);
            {
                const RealTimeWatch watch;
                rig.proc->processBlock (block, midi);
            }
            run.finite = run.finite && HostDrive::allFinite (block, 2, block.getNumSamples());
            ++blocksRendered;
        }
        done = true;
    });

    while (! done.load())
    {
        rig.proc->Editor_Open = 1 - rig.proc->Editor_Open.load();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    audio.join();
    automation.stop();
    switches.stop();
    run.counts = RealTimeWatch::counts();
    run.firstEvent = RealTimeWatch::firstEvent();
    run.blocks = numBlocks;
    run.automationChanges = automation.count() + switches.count();
    return run;
}

template <typename Sample>
void expectRealTimeSafe (const char* precision)
{
    SCOPED_TRACE (precision);
    const auto run = renderUnderAutomation<Sample> (3000, 7);

    EXPECT_TRUE (run.finite);
    EXPECT_GT (run.automationChanges, 100) << "the automation thread hardly ran";
    EXPECT_EQ (run.counts.allocations, 0);
    EXPECT_EQ (run.counts.releases, 0);
    EXPECT_EQ (run.counts.locks, 0);
    EXPECT_EQ (run.counts.fileOpens, 0);
    EXPECT_EQ (run.counts.total(), 0) << "first: " << run.firstEvent;
    std::printf ("[ %s ] %d blocks, %d parameter changes meanwhile\n", precision, run.blocks, run.automationChanges);
}
} // namespace

TEST (AudioThread, TheWatchSeesWhatItLooksForOnItsThreadOnly)
{
    // Guards the test below: each kind of event is seen on a watched thread...
    RealTimeWatch::reset();
    {
        const RealTimeWatch watch;
        auto block = std::make_unique<juce::AudioBuffer<double>> (2, 4096);
        block.reset();
        juce::CriticalSection section;
        const juce::ScopedLock lock (section);
        std::mutex mutex;
        const std::lock_guard<std::mutex> guard (mutex);
        std::ifstream file ("/proc/self/statm");
    }
    const auto seen = RealTimeWatch::counts();
    EXPECT_GT (seen.allocations, 0);
    EXPECT_GT (seen.releases, 0);
    if (RealTimeWatch::seesLibc)
    {
        EXPECT_EQ (seen.locks, 2);
        EXPECT_EQ (seen.fileOpens, 1);
    }
    EXPECT_FALSE (RealTimeWatch::firstEvent().empty());

    // ...and nothing on a thread that is not watched.
    RealTimeWatch::reset();
    std::thread other ([]
    {
        std::vector<int> v (1000);
        std::mutex mutex;
        const std::lock_guard<std::mutex> guard (mutex);
    });
    other.join();
    EXPECT_EQ (RealTimeWatch::counts().total(), 0);
    EXPECT_TRUE (RealTimeWatch::firstEvent().empty());
}

TEST (AudioThread, BlocksNeitherAllocateNorLockNorOpenFilesUnderAutomation)
{
    expectRealTimeSafe<float> ("single precision");
    expectRealTimeSafe<double> ("double precision");
}

TEST (AudioThread, TheFirstBlockOfANewInstanceDoesNotAllocateEither)
{
    // Hosts start the transport right after preparing, so the first block is
    // under the same deadline as every other. A new instance with no state
    // restored applies every parameter there.
    struct Case
    {
        const char* name;
        bool restoreState;
        std::vector<std::pair<const char*, float>> settings;
    };
    const Case cases[] = {
        { "new instance", false, {} },
        { "new instance, every stage on", false, { { "OverSampling", 1.0f }, { "Analog Flavor", 3.0f }, { "LookAhead Time", 5.0f } } },
        { "state restored before preparation", true, {} },
    };

    for (const auto& c : cases)
        for (const auto doublePrecision : { false, true })
        {
            SCOPED_TRACE (std::string (c.name) + (doublePrecision ? ", double" : ", float"));
            ProcessorRig rig;
            for (const auto& [id, value] : c.settings)
                rig.set (id, value);
            if (c.restoreState)
            {
                juce::MemoryBlock state;
                rig.proc->getStateInformation (state);
                rig.proc->setStateInformation (state.getData(), (int) state.getSize());
            }
            rig.prepare (48000.0, 256);

            juce::AudioBuffer<float> f (2, 256);
            juce::AudioBuffer<double> d (2, 256);
            f.clear();
            d.clear();
            juce::MidiBuffer midi;
            RealTimeWatch::reset();
            {
                const RealTimeWatch watch;
                if (doublePrecision)
                    rig.proc->processBlock (d, midi);
                else
                    rig.proc->processBlock (f, midi);
            }
            EXPECT_EQ (RealTimeWatch::counts().total(), 0) << "first: " << RealTimeWatch::firstEvent();
        }
}

TEST (AudioThread, TheRoadNamesNoLockOfItsOwn)
{
    // The framework's spin lock is not a C library lock, so the watch cannot
    // see it taken; the processor and engine sources must not name one (nor
    // any other lock type) at all.
    const std::regex lockType (R"(\b(CriticalSection|SpinLock|ReadWriteLock|ScopedLock|ScopedTryLock|ScopedReadLock|ScopedWriteLock|InterProcessLock|WaitableEvent|std::(recursive_|shared_|timed_)?mutex|lock_guard|unique_lock|scoped_lock)\b)");
    int files = 0;

    for (auto* folder : { "core", "engine" })
    {
        const auto dir = juce::File (VUDU_SOURCE_DIR).getChildFile (folder);
        // Only the files directly in the folder: sub-folders hold format entry
        // points that run at load time, not in a block.
        for (const auto& f : dir.findChildFiles (juce::File::findFiles, false, "*.cpp;*.h"))
        {
            ++files;
            const auto text = f.loadFileAsString().toStdString();
            std::smatch m;
            EXPECT_FALSE (std::regex_search (text, m, lockType)) << f.getFileName() << " names " << m.str();
        }
    }
    EXPECT_GT (files, 20);
}
