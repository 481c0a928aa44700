/*
 * Sums time per drawing part with nested Scope objects linked through innermost, so scopes must
 * end in the reverse order of their making.
 */
#include "controls/PaintCost.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <ctime>

namespace PaintCost
{
namespace
{
std::atomic<bool> measuring { false };
std::array<double, (size_t) Part::count> sums {};
Scope* innermost = nullptr;

/** Processor time of the calling thread where the system tells it, else wall time. */
double nowMs() noexcept
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t {};
    if (clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
#endif
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

void measure (bool on)
{
    // Stopping clears the sums too, so read them before measure (false).
    sums.fill (0.0);
    measuring = on;
}

bool isMeasuring() noexcept
{
    return measuring.load (std::memory_order_relaxed);
}

double milliseconds (Part p) noexcept
{
    return sums[(size_t) p];
}

Scope::Scope (Part p) noexcept
    : part (p)
{
    if (! isMeasuring())
        return;

    active = true;
    outer = innermost;
    innermost = this;
    start = nowMs();
}

Scope::~Scope()
{
    // Tests active rather than the flag, so a scope begun while measuring still restores innermost
    // if measuring stops meanwhile.
    if (! active)
        return;

    const auto spent = nowMs() - start;
    // An outer scope of 10 ms around one of 4 ms adds 6 ms to its own part.
    sums[(size_t) part] += spent - inner;
    innermost = outer;

    if (outer != nullptr)
        outer->inner += spent;
}
} // namespace PaintCost
