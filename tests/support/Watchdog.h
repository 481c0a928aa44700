#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

/** Ends the test program, naming what it waited for, when the scope is not
    left within the time given: a test of something that could block for ever
    (a read from a pipe, a parse without end) then fails instead of stopping
    the suite. The bound only catches hangs; it is no measure of speed. */
class Watchdog
{
public:
    explicit Watchdog (juce::String what, int seconds = 20)
        : guarded (std::move (what)),
          watcher ([this, seconds]
                   {
                       std::unique_lock<std::mutex> lock (mutex);
                       if (! finished.wait_for (lock, std::chrono::seconds (seconds), [this] { return done; }))
                       {
                           std::fprintf (stderr, "watchdog: %s did not finish within %d s\n", guarded.toRawUTF8(), seconds);
                           std::fflush (stderr);
                           std::_Exit (124);
                       }
                   })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        finished.notify_one();
        watcher.join();
    }

private:
    const juce::String guarded;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher;

    JUCE_DECLARE_NON_COPYABLE (Watchdog)
};
