#pragma once

// The test programs replace the global allocation functions, and where they can
// (glibc, no sanitizer bringing its own allocator and interceptors) also malloc
// and its relatives, the mutex locks and the file opens, in LibcHooks.cpp: one
// replacement per program, shared by AllocationCounter and RealTimeWatch.

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
 #define VUDU_HOOK_LIBC 1
#else
 #define VUDU_HOOK_LIBC 0
#endif

/** Kept for the tests that ask whether malloc is counted. */
#define VUDU_COUNT_MALLOC VUDU_HOOK_LIBC
