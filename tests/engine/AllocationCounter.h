#pragma once

// Counts heap allocations inside a checked scope, for the tests that show an
// engine object allocates nothing once it is built. The replaced global
// allocation functions (AllocationCounter.cpp) count only while a counter
// exists. The framework's buffers take their storage from malloc, not from
// operator new, so both are counted where malloc can be replaced (glibc, no
// sanitizer that brings its own allocator).

#include <cstdlib>    // defines __GLIBC__ on glibc

#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
 #define VUDU_COUNT_MALLOC 1
#else
 #define VUDU_COUNT_MALLOC 0
#endif

/** Counts the allocations made while it exists. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    int count() const;
};
