#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

/** What the LV2 entry point keeps beside each live instance of the framework's
    plug-in, found from the instance's handle: the host hands back nothing else,
    on the audio thread too, and the handle is the framework's own object.

    Finding takes no lock and allocates nothing. Adding and removing happen at
    instantiation and cleanup, never while the same instance runs (as LV2 has
    it), and take a lock among themselves. Entries are reused and never freed
    until the library is unloaded, so a search on another thread never walks
    into freed memory. */
template <typename Extra>
class Lv2InstanceTable
{
public:
    /** Keeps `extra` for the instance `handle` until remove(). */
    void add (const void* handle, std::unique_ptr<Extra> extra)
    {
        if (handle == nullptr)
            return;

        const std::lock_guard<std::mutex> lock (changing);
        auto& bucket = buckets[bucketOf (handle)];

        for (auto* entry = bucket.load(); entry != nullptr; entry = entry->next)
        {
            if (entry->handle.load() == nullptr)
            {
                entry->extra = std::move (extra);
                entry->handle.store (handle, std::memory_order_release);
                return;
            }
        }

        entries.push_back (std::make_unique<Entry>());
        auto* entry = entries.back().get();
        entry->extra = std::move (extra);
        entry->handle.store (handle, std::memory_order_relaxed);
        entry->next = bucket.load();
        bucket.store (entry, std::memory_order_release);
    }

    /** Destroys what was kept for `handle`. */
    void remove (const void* handle)
    {
        if (handle == nullptr)
            return;

        const std::lock_guard<std::mutex> lock (changing);

        for (auto* entry = buckets[bucketOf (handle)].load(); entry != nullptr; entry = entry->next)
        {
            if (entry->handle.load() == handle)
            {
                entry->handle.store (nullptr);
                entry->extra.reset();
                return;
            }
        }
    }

    /** What was kept for `handle`, or null. Real-time safe. */
    Extra* find (const void* handle) const noexcept
    {
        if (handle == nullptr)
            return nullptr;

        for (auto* entry = buckets[bucketOf (handle)].load (std::memory_order_acquire); entry != nullptr; entry = entry->next)
            if (entry->handle.load (std::memory_order_acquire) == handle)
                return entry->extra.get();

        return nullptr;
    }

private:
    struct Entry
    {
        std::atomic<const void*> handle { nullptr };
        std::unique_ptr<Extra> extra;
        Entry* next = nullptr; // set once, before the entry is published
    };

    static size_t bucketOf (const void* handle) noexcept
    {
        // Heap addresses share their low bits.
        return (reinterpret_cast<std::uintptr_t> (handle) >> 4) % numBuckets;
    }

    static constexpr size_t numBuckets = 251;
    std::array<std::atomic<Entry*>, numBuckets> buckets {};
    std::mutex changing;
    std::vector<std::unique_ptr<Entry>> entries;
};
