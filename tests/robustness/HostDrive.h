#pragma once

// What the robustness tests share: automation threads that change parameters
// the way hosts do, and checks on the rendered audio.

#include "core/ProcessorRig.h"
#include "core/Parameters.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

#if defined(__GLIBC__)
 #include <malloc.h>
#endif
#include <vector>

namespace juce
{
// The framework's own dispatch step, the one its dispatch loops repeat; the
// bounded loop is not compiled into these programs (no modal loops).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace HostDrive
{
/** Makes this thread the message thread for a while: delivers the framework's
    messages, timer callbacks included, until done() holds or the time is up. */
template <typename Done>
void runMessageThreadUntil (Done&& done, int maxMilliseconds = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMilliseconds;
    while (! done() && juce::Time::getMillisecondCounter() < end)
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}

/** All 32 parameter IDs. */
inline std::vector<const char*> allParameters()
{
    return { std::begin (ParamID::All), std::end (ParamID::All) };
}

/** The switches that re-shape the road: latency, oversampling, routing. */
inline std::vector<const char*> roadSwitches()
{
    return { "OverSampling", "Analog Flavor", "LookAhead Time", "Bypass", "SC Listen", "EXT SideChain" };
}

/** A host's automation thread: sets random normalised values of the given
    parameters with setValueNotifyingHost, one after another, until stopped or
    until it made maxChanges changes (0: no limit). Now and then it wraps a
    change in a gesture, as a host replaying a recorded drag does.

    Given a block counter, it changes at most one value per block, as a host
    does; otherwise as fast as it can. */
class AutomationThread
{
public:
    AutomationThread (QN_Plugin_Template& processor, std::vector<const char*> ids, int seed, int maxChanges = 0,
                      const std::atomic<int>* blocksRendered = nullptr)
        : thread ([this, &processor, ids, seed, maxChanges, blocksRendered]
                  {
                      juce::Random random (seed);
                      while (running.load() && (maxChanges == 0 || changes.load() < maxChanges))
                      {
                          auto* p = processor.Param_State.getParameter (ids[(size_t) random.nextInt ((int) ids.size())]);
                          const auto gesture = random.nextInt (16) == 0;
                          if (gesture)
                              p->beginChangeGesture();
                          p->setValueNotifyingHost (random.nextFloat());
                          if (gesture)
                              p->endChangeGesture();
                          ++changes;

                          const auto block = blocksRendered != nullptr ? blocksRendered->load() : 0;
                          do
                              std::this_thread::sleep_for (std::chrono::microseconds (20));
                          while (running.load() && blocksRendered != nullptr && blocksRendered->load() == block);
                      }
                      finished = true;
                  })
    {
    }

    ~AutomationThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    int count() const { return changes.load(); }
    bool isFinished() const { return finished.load(); }

private:
    std::atomic<bool> running { true }, finished { false };
    std::atomic<int> changes { 0 };
    std::thread thread;
};

/** Sets every parameter to a random normalised value. */
inline void randomise (QN_Plugin_Template& processor, juce::Random& random)
{
    for (auto* id : ParamID::All)
        processor.Param_State.getParameter (id)->setValueNotifyingHost (random.nextFloat());
}

/** The parameter values as "ID=text" pairs, for a failure message. */
inline std::string describe (QN_Plugin_Template& processor)
{
    juce::String s;
    for (auto* id : ParamID::All)
    {
        auto* p = processor.Param_State.getParameter (id);
        s << id << "=" << p->getCurrentValueAsText() << "; ";
    }
    return s.toStdString();
}

template <typename Sample>
bool allFinite (const juce::AudioBuffer<Sample>& b, int numChannels, int numSamples)
{
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (b.getSample (ch, i)))
                return false;
    return true;
}

template <typename Sample>
double peak (const juce::AudioBuffer<Sample>& b, int numChannels, int numSamples)
{
    double p = 0.0;
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            p = juce::jmax (p, std::abs ((double) b.getSample (ch, i)));
    return p;
}

/** Fills every channel with a bounded test signal (peak 1): partials and
    noise, a different mix per channel. */
template <typename Sample>
void fill (juce::AudioBuffer<Sample>& b, int numSamples, juce::Random& random, double& phase)
{
    for (int i = 0; i < numSamples; ++i)
    {
        phase += 0.031;
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            b.setSample (ch, i, (Sample) (0.45 * std::sin (phase * (1.0 + 0.3 * ch)) + 0.35 * std::sin (phase * 17.0)
                                          + 0.2 * (random.nextDouble() * 2.0 - 1.0)));
    }
}

/** Parameters and the values a test sets them to, in order. */
using Settings = std::vector<std::pair<const char*, float>>;

inline void applyAll (ProcessorRig& rig, const Settings& settings)
{
    for (auto& [id, value] : settings)
        rig.set (id, value);
}

/** A stream of blocks through one processor, with the input a pure function
    of the sample index, so a check can compare against any earlier input. */
struct Stream
{
    ProcessorRig& rig;
    std::function<double (int channel, long index)> input;
    std::vector<std::vector<float>> in, out;
    long position = 0;

    /** Blocks in double precision instead of single. */
    bool doublePrecision = false;

    Stream (ProcessorRig& r, std::function<double (int, long)> f) : rig (r), input (std::move (f)), in (2), out (2) {}

    void play (long samples, int block, bool hostBypass = false)
    {
        if (doublePrecision)
            playIn<double> (samples, block, hostBypass);
        else
            playIn<float> (samples, block, hostBypass);
    }

    template <typename Sample>
    void playIn (long samples, int block, bool hostBypass)
    {
        const auto channels = rig.totalChannels();
        const auto mains = rig.proc->getMainBusNumOutputChannels();
        juce::AudioBuffer<Sample> io (channels, block);
        juce::MidiBuffer midi;
        for (long done = 0; done < samples;)
        {
            const auto n = (int) juce::jmin ((long) block, samples - done);
            juce::AudioBuffer<Sample> b (io.getArrayOfWritePointers(), channels, n);
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < n; ++i)
                    b.setSample (ch, i, (Sample) input (ch, position + i));
            for (int ch = 0; ch < mains; ++ch)
                for (int i = 0; i < n; ++i)
                    in[(size_t) ch].push_back ((float) b.getSample (ch, i));
            if (hostBypass)
                rig.proc->processBlockBypassed (b, midi);
            else
                rig.proc->processBlock (b, midi);
            for (int ch = 0; ch < mains; ++ch)
                for (int i = 0; i < n; ++i)
                    out[(size_t) ch].push_back ((float) b.getSample (ch, i));
            position += n;
            done += n;
        }
    }
};

/** The process's resident memory in bytes, after the heap has handed what is
    free back to the system, so that the figure follows the memory in use
    rather than the heap's spare room. */
inline long residentBytes()
{
#if defined(__GLIBC__)
    malloc_trim (0);
#endif
    std::ifstream statm ("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (long) sysconf (_SC_PAGESIZE);
}
} // namespace HostDrive
