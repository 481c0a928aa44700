#include <gtest/gtest.h>

#include "support/StateFuzzing.h"

// A host hands back whatever its project file holds: damaged on disk, cut short,
// written by another version or edited by hand. No such block may crash the
// processor, put a value outside its range into the engine, or half-apply.
TEST (HostStateFuzz, DamagedStatesRestoreValidlyOrChangeNothing)
{
    constexpr int mutations = 100000;
    constexpr juce::int64 seed = 0x5eed1e55;

    const StateFuzzing::Mutator mutator (StateFuzzing::editedState());
    QN_Plugin_Template processor; // one instance throughout, as a host reuses it
    juce::Random rng (seed);
    StateFuzzing::AssertionTrap trap ([] (const juce::String& m) { ADD_FAILURE() << m; });
    int restored = 0;

    for (int i = 0; i < mutations; ++i)
    {
        // A host's string pool drops unused names every 30 s; the random names
        // of thousands of damaged states would otherwise pile up within one run.
        if (i % 1000 == 0)
            juce::StringPool::getGlobalPool().garbageCollect();

        juce::String log;
        const auto block = mutator.next (rng, &log);
        const auto problems = StateFuzzing::restoreAndCheck (processor, block.getData(), (int) block.getSize());
        restored += processor.State_Restored.load() ? 1 : 0;

        if (problems.isNotEmpty() || ::testing::Test::HasFailure())
        {
            FAIL() << "mutation " << i << " of seed " << seed << " (" << log << "): " << problems;
        }
    }

    // Both outcomes must be common, or the mutations miss one of the two roads.
    EXPECT_GT (restored, mutations / 10);
    EXPECT_LT (restored, mutations - mutations / 10);
    std::printf ("%d of %d damaged states restored, the rest refused\n", restored, mutations);
}
