#pragma once

// Counts heap allocations inside a checked scope, for the tests that show an
// engine object allocates nothing once it is built. The replaced allocation
// functions (LibcHooks.cpp) count only while a counter exists. The framework's
// buffers take their storage from malloc, not from operator new, so both are
// counted where the C library's functions can be replaced.

#include "support/LibcHooks.h"

/** Counts the allocations made on any thread while it exists. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    int count() const;
};
