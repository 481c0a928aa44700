// The LV2 entry point's table of what it keeps beside each instance: every
// live instance finds its own entry, on the audio thread without a lock or an
// allocation, while other instances come and go.
#include "core/lv2/Lv2InstanceTable.h"
#include "support/RealTimeWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
struct Extra
{
    int number;
};

/** Distinct handles, as the framework's instances would be. */
std::vector<const void*> handles (std::vector<char>& storage)
{
    std::vector<const void*> result;
    for (auto& c : storage)
        result.push_back (&c);
    return result;
}
} // namespace

TEST (Lv2InstanceTable, EachLiveInstanceFindsItsOwnEntryAndNoOther)
{
    std::vector<char> storage (2000);
    const auto all = handles (storage);
    Lv2InstanceTable<Extra> table;

    for (size_t i = 0; i < all.size(); ++i)
        table.add (all[i], std::make_unique<Extra> (Extra { (int) i }));

    // Every other instance goes; new ones take their entries.
    for (size_t i = 0; i < all.size(); i += 2)
        table.remove (all[i]);
    for (size_t i = 0; i < all.size(); i += 4)
        table.add (all[i], std::make_unique<Extra> (Extra { -(int) i }));

    for (size_t i = 0; i < all.size(); ++i)
    {
        auto* extra = table.find (all[i]);
        if (i % 4 == 0)
            ASSERT_TRUE (extra != nullptr && extra->number == -(int) i) << i;
        else if (i % 2 == 0)
            ASSERT_EQ (extra, nullptr) << i;
        else
            ASSERT_TRUE (extra != nullptr && extra->number == (int) i) << i;
    }
    EXPECT_EQ (table.find (nullptr), nullptr);
}

TEST (Lv2InstanceTable, FindingNeitherAllocatesNorLocksWhileOtherInstancesComeAndGo)
{
    std::vector<char> storage (300);
    const auto all = handles (storage);
    Lv2InstanceTable<Extra> table;
    const auto* running = all.front();
    table.add (running, std::make_unique<Extra> (Extra { 7 }));

    std::atomic<bool> done { false };
    std::thread others ([&]
    {
        for (int round = 0; round < 50; ++round)
        {
            for (size_t i = 1; i < all.size(); ++i)
                table.add (all[i], std::make_unique<Extra> (Extra { (int) i }));
            for (size_t i = 1; i < all.size(); ++i)
                table.remove (all[i]);
        }
        done = true;
    });

    RealTimeWatch::reset();
    int found = 0, searches = 0;
    while (! done.load() && searches < 50'000'000)
    {
        const RealTimeWatch watch;
        auto* extra = table.find (running);
        found += extra != nullptr && extra->number == 7 ? 1 : 0;
        ++searches;
    }
    others.join();

    EXPECT_EQ (found, searches);
    EXPECT_EQ (RealTimeWatch::counts().total(), 0) << "first: " << RealTimeWatch::firstEvent();
}
