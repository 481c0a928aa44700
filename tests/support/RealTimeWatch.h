#pragma once

#include "support/LibcHooks.h"

#include <string>

/** Marks the calling thread as running real-time work while it exists, and
    counts what real-time code must never do there: heap allocations and
    releases, mutex locks and file opens. Only the marked thread is watched;
    every other thread allocates and locks as it likes. The totals are
    process-wide and the first counted event keeps its call stack.

    operator new and delete are seen in every build; malloc and its relatives,
    pthread mutex and read-write locks and the file opens of the C library only
    where VUDU_HOOK_LIBC is set. */
class RealTimeWatch
{
public:
    RealTimeWatch() noexcept;
    ~RealTimeWatch() noexcept;

    struct Counts
    {
        int allocations = 0, releases = 0, locks = 0, fileOpens = 0;

        int total() const noexcept { return allocations + releases + locks + fileOpens; }
    };

    /** Totals counted since the last reset(). */
    static Counts counts() noexcept;

    /** Clears the totals and the kept call stack. */
    static void reset() noexcept;

    /** What the first counted event since the last reset was, with its call
        stack (addresses into the binaries; addr2line names them); empty when
        nothing was counted. */
    static std::string firstEvent();

    static constexpr bool seesLibc = VUDU_HOOK_LIBC != 0;
};
