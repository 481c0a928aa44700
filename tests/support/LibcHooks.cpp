// The one replacement of the global allocation functions in a test program
// (and, where the C library allows it, of malloc and its relatives, the mutex
// locks and the file opens), behind AllocationCounter and RealTimeWatch.
//
// Each hook forwards to the C library and only counts. The thread mark of
// RealTimeWatch is a plain thread-local counter in the program itself, so
// reading it costs no call and cannot allocate.

#include "support/AllocationCounter.h"
#include "support/RealTimeWatch.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
 #include <execinfo.h>
 #define VUDU_HAS_BACKTRACE 1
#else
 // Without glibc, `firstEvent()` can report only the kind of the first event, with no stack under
 // it.
 #define VUDU_HAS_BACKTRACE 0
#endif

#if VUDU_HOOK_LIBC
 #include <dlfcn.h>
 #include <fcntl.h>
 #include <pthread.h>
 #include <cerrno>
#endif

namespace
{
// AllocationCounter: every thread, while a counter exists.
std::atomic<bool> counting { false };
// One total for the whole program, whichever thread allocates. It is an atomic because threads may
// add to it at the same moment.
std::atomic<int> allocations { 0 };

// RealTimeWatch: the marked threads only.
enum class Event { allocation, release, lock, fileOpen };

// A depth and not a flag, so that watches can nest: two on one thread make it 2, and when the
// inner one goes the thread is still marked at 1. Being thread-local, it needs each watch
// destroyed on the thread that made it.
thread_local int watchDepth = 0;
// Set while this thread takes a stack. Other threads have their own, so their events still count
// meanwhile.
thread_local bool insideHook = false;

// The mark is per thread but these totals are shared, so events from several marked threads add up
// here until `reset()`.
std::atomic<int> watchedAllocations { 0 }, watchedReleases { 0 }, watchedLocks { 0 }, watchedFileOpens { 0 };

constexpr int maxStackDepth = 48;
// Claimed with an exchange, so just one thread gets false back and writes the stack, its depth and
// its kind below. Later events only raise their total until `reset()` opens it again.
std::atomic<bool> stackTaken { false };
void* firstStack[maxStackDepth] {};
int firstStackDepth = 0;
Event firstEventKind = Event::allocation;

// `fileOpen` leaves the switch and takes the return at the end, which gives every path a value. A
// kind added to `Event` needs its own case here and in `nameOf`, or it would be counted and named
// as a file open.
std::atomic<int>& totalFor (Event e) noexcept
{
    switch (e)
    {
        case Event::allocation: return watchedAllocations;
        case Event::release:    return watchedReleases;
        case Event::lock:       return watchedLocks;
        case Event::fileOpen:   break;
    }
    return watchedFileOpens;
}

const char* nameOf (Event e) noexcept
{
    switch (e)
    {
        case Event::allocation: return "heap allocation";
        case Event::release:    return "heap release";
        case Event::lock:       return "lock";
        case Event::fileOpen:   break;
    }
    return "file open";
}

void noteWatched (Event e) noexcept
{
    // The cheap way out for unmarked threads. The second test also stops recursion: a lock or
    // allocation made by `backtrace` comes back through the hooks to this function.
    if (watchDepth == 0 || insideHook)
        return;

    totalFor (e).fetch_add (1, std::memory_order_relaxed);

    if (! stackTaken.exchange (true))
    {
        // Taking the stack may itself allocate or lock; none of that is counted.
        insideHook = true;
        // The kind is stored even where no stack can be taken, since `firstEvent()` names it
        // either way.
        firstEventKind = e;
#if VUDU_HAS_BACKTRACE
        // Keeps the innermost 48 frames at most; a deeper stack loses its outer callers.
        firstStackDepth = backtrace (firstStack, maxStackDepth);
#endif
        insideHook = false;
    }
}

// Feeds both counters. One allocation on a marked thread while an `AllocationCounter` exists
// raises `allocations` and `watchedAllocations` by 1 each.
void noteAllocation() noexcept
{
    if (counting.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);

    noteWatched (Event::allocation);
}

void noteRelease (void* p) noexcept
{
    // Freeing null does nothing, so it is no release.
    if (p != nullptr)
        noteWatched (Event::release);
}

#if VUDU_HAS_BACKTRACE
// The first backtrace loads the unwinder; done once here, before any watch.
const int unwinderLoaded = []
{
    void* frames[2];
    return backtrace (frames, 2);
}();
#endif
} // namespace

//==============================================================================
AllocationCounter::AllocationCounter()
{
    // Zeroed before counting starts; the other way round, an allocation from another thread in
    // between would be lost. The state is shared, so counters must not overlap: a second one would
    // zero the first one's total, and whichever goes first stops the counting for both.
    allocations = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

int AllocationCounter::count() const { return allocations.load(); }

//==============================================================================
RealTimeWatch::RealTimeWatch() noexcept { ++watchDepth; }
RealTimeWatch::~RealTimeWatch() noexcept { --watchDepth; }

// The four totals are read one after another, so they form a consistent set only when no marked
// thread is running.
RealTimeWatch::Counts RealTimeWatch::counts() noexcept
{
    Counts c;
    c.allocations = watchedAllocations.load();
    c.releases = watchedReleases.load();
    c.locks = watchedLocks.load();
    c.fileOpens = watchedFileOpens.load();
    return c;
}

void RealTimeWatch::reset() noexcept
{
    for (auto* total : { &watchedAllocations, &watchedReleases, &watchedLocks, &watchedFileOpens })
        total->store (0);

    // The depth is cleared before `stackTaken` reopens, so it cannot wipe the depth of a stack
    // taken right after.
    firstStackDepth = 0;
    stackTaken = false;
}

// Empty when no event was seen since the last `reset()`. Building the text allocates, so a call
// from a marked thread adds to the totals it reports on.
std::string RealTimeWatch::firstEvent()
{
    if (! stackTaken.load())
        return {};

    std::string text = nameOf (firstEventKind);
#if VUDU_HAS_BACKTRACE
    text += " at:";
    if (auto** symbols = backtrace_symbols (firstStack, firstStackDepth))
    {
        for (int i = 0; i < firstStackDepth; ++i)
            text += std::string ("\n  ") + symbols[i];
        // The symbols come as one block from malloc that holds the strings too, so the array is
        // freed and its entries are not.
        std::free (symbols);
    }
#endif
    return text;
}

//==============================================================================
#if VUDU_HOOK_LIBC
namespace
{
/** The C library's own definition of a function this file replaces. */
template <typename Fn>
Fn next (const char* name) noexcept
{
    // `RTLD_NEXT` searches the libraries after this program. A plain lookup of the name would find
    // the hook itself, and forwarding to that would never end.
    return reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
}
} // namespace

// C linkage gives the hooks the plain names callers link against. The allocation hooks forward to
// the `__libc_` entries and not through `next`, because `dlsym` may allocate and would lead back
// into them.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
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

// Counted as one allocation whatever it does to the block, and never as a release.
void* realloc (void* p, size_t size)
{
    noteAllocation();
    return __libc_realloc (p, size);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    // A power of two shares no bit with the number below it: 16 & 15 is 0, while 24 & 23 is 16 and
    // is refused. Zero fails the size test. A refused call returns before it is counted.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    noteAllocation();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

void free (void* p)
{
    noteRelease (p);
    __libc_free (p);
}

int pthread_mutex_lock (pthread_mutex_t* m)
{
    static const auto real = next<int (*) (pthread_mutex_t*)> ("pthread_mutex_lock");
    noteWatched (Event::lock);
    return real (m);
}

int pthread_mutex_trylock (pthread_mutex_t* m)
{
    // An attempt counts as a lock whether or not the mutex was free.
    static const auto real = next<int (*) (pthread_mutex_t*)> ("pthread_mutex_trylock");
    noteWatched (Event::lock);
    return real (m);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l)
{
    static const auto real = next<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_rdlock");
    noteWatched (Event::lock);
    return real (l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l)
{
    static const auto real = next<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_wrlock");
    noteWatched (Event::lock);
    return real (l);
}

// The mode argument is read only where the flags ask for one.
#define VUDU_FORWARD_OPEN(call)                                        \
    mode_t mode = 0;                                                   \
    if ((flags & (O_CREAT | O_TMPFILE)) != 0)                        \
    {                                                                  \
        va_list args;                                                  \
        va_start (args, flags);                                        \
        mode = (mode_t) va_arg (args, int);                            \
        va_end (args);                                                 \
    }                                                                  \
    noteWatched (Event::fileOpen);                                     \
    return call;

int open (const char* path, int flags, ...)
{
    static const auto real = next<int (*) (const char*, int, ...)> ("open");
    // The macro reads the parameter named `flags` and ends in a return, so it must be the last
    // statement here. With no mode asked for, 0 is passed on.
    VUDU_FORWARD_OPEN (real (path, flags, mode))
}

int open64 (const char* path, int flags, ...)
{
    static const auto real = next<int (*) (const char*, int, ...)> ("open64");
    VUDU_FORWARD_OPEN (real (path, flags, mode))
}

int openat (int dir, const char* path, int flags, ...)
{
    static const auto real = next<int (*) (int, const char*, int, ...)> ("openat");
    VUDU_FORWARD_OPEN (real (dir, path, flags, mode))
}

int openat64 (int dir, const char* path, int flags, ...)
{
    static const auto real = next<int (*) (int, const char*, int, ...)> ("openat64");
    VUDU_FORWARD_OPEN (real (dir, path, flags, mode))
}

#undef VUDU_FORWARD_OPEN

FILE* fopen (const char* path, const char* mode)
{
    static const auto real = next<FILE* (*) (const char*, const char*)> ("fopen");
    noteWatched (Event::fileOpen);
    return real (path, mode);
}

FILE* fopen64 (const char* path, const char* mode)
{
    static const auto real = next<FILE* (*) (const char*, const char*)> ("fopen64");
    noteWatched (Event::fileOpen);
    return real (path, mode);
}
}
#endif

//==============================================================================
// Where malloc and free are replaced they count; operator new and delete only
// count themselves where they are not.
namespace
{
void noteNew() noexcept
{
    // Used as a value here, so `VUDU_HOOK_LIBC` must be defined as 0 or 1. Where it is 1, the
    // malloc below counts the block, and counting here as well would make 2 of one new.
    if (! VUDU_HOOK_LIBC)
        noteAllocation();
}

void release (void* p) noexcept
{
    if (! VUDU_HOOK_LIBC)
        noteRelease (p);

    std::free (p);
}
} // namespace

void* operator new (std::size_t size)
{
    noteNew();

    // malloc may answer a size of 0 with null, which would pass for a failure; asking for 1 byte
    // gives the distinct pointer that new must return.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    noteNew();

    void* p = nullptr;
    // `posix_memalign` refuses an alignment below a pointer's size, so with 8-byte pointers a
    // request for 4 is raised to 8.
    const auto a = std::max (sizeof (void*), (std::size_t) alignment);
    if (::posix_memalign (&p, a, size == 0 ? 1 : size) == 0 && p != nullptr)
        return p;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return operator new (size, alignment);
}

// The non-throwing forms too (the standard library's temporary buffers use
// them): left to the run-time, their blocks would come from another allocator
// than the one the replaced delete returns them to.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteNew();
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new (size, tag);
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    noteNew();

    void* p = nullptr;
    const auto a = std::max (sizeof (void*), (std::size_t) alignment);
    // Failure is reported as null here, where the throwing form raises `bad_alloc`.
    return ::posix_memalign (&p, a, size == 0 ? 1 : size) == 0 ? p : nullptr;
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept
{
    return operator new (size, alignment, tag);
}

// Every form ends in `std::free`, which takes blocks from malloc and `posix_memalign` alike, so
// the size and alignment arguments are not needed.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
