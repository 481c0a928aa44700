// Counts heap allocations inside a checked scope, to show that changing the
// delay and processing never allocate once the line is prepared. The framework's
// buffers take their storage from malloc, not from operator new, so both are
// counted. The malloc family is replaced only where it can be (glibc, no
// sanitizer that brings its own allocator).
#include <gtest/gtest.h>
#include "engine/SimpleDelay.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
 #define VUDU_COUNT_MALLOC 1
#else
 #define VUDU_COUNT_MALLOC 0
#endif

namespace
{
std::atomic<bool> counting { false };
std::atomic<int> allocations { 0 };

void noteAllocation() noexcept
{
    if (counting.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
}

/** Counts the allocations made while it exists. */
struct AllocationCounter
{
    AllocationCounter()
    {
        allocations = 0;
        counting = true;
    }

    ~AllocationCounter() { counting = false; }

    int count() const { return allocations.load(); }
};
} // namespace

#if VUDU_COUNT_MALLOC
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void __libc_free (void*);

void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* p, size_t size)
{
    noteAllocation();
    return __libc_realloc (p, size);
}

void free (void* p)
{
    __libc_free (p);
}
}
#endif

void* operator new (std::size_t size)
{
    noteAllocation();

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

TEST (SimpleDelayAllocation, TheCounterSeesTheFrameworksBufferStorage)
{
    // Guards the test below: a re-sized ring would be seen.
    AllocationCounter counter;
    juce::AudioBuffer<double> buffer (2, 4096);
    EXPECT_GT (counter.count(), 0);
}

TEST (SimpleDelayAllocation, ChangingTheDelayAndProcessingNeverAllocate)
{
    SimpleDelay line;
    line.prepare (384000.0, 1024, 2, 200);
    const auto* storage = line.getStorage();

    // Blocks of several lengths, made before counting starts.
    std::vector<std::unique_ptr<juce::AudioBuffer<double>>> blocks;

    for (const auto n : { 1024, 4096, 17 })
    {
        blocks.push_back (std::make_unique<juce::AudioBuffer<double>> (2, n));
        blocks.back()->clear();
    }

    AllocationCounter counter;

    struct Request
    {
        double samples, seconds;
        int rate, extra, channels;
    };

    const Request requests[] {
        { 0.0, 0.001, 384000, 1024, 2 },
        { 0.0, 0.02, 384000, 1024, 2 },      // the longest look-ahead
        { 200.0, 0.02, 384000, 1024, 2 },    // plus the largest latency
        { 21.0, 0.0, 48000, 64, 1 },         // shorter ring, fewer channels
        { 0.0, 0.0, 48000, 512, 2 },         // bypass
        { 1e9, 10.0, 384000, 100000, 16 },   // beyond the reserved room
        { 41.0, 0.005, 96000, 1024, 2 },
    };

    for (const auto& r : requests)
    {
        line.setDelay (r.samples, r.seconds, r.rate, r.extra, r.channels);

        for (auto& block : blocks)
            line.process (*block);
    }

    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (line.getStorage(), storage);
}
