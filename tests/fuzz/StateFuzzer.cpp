// libFuzzer target for the host-state restore: every input is handed to
// setStateInformation of one long-lived processor, which must come out of it in
// a valid state (see StateFuzzing::restoreAndCheck). A JUCE assertion, an
// exception, an invalid state or any sanitizer report ends the run with the
// input saved. Beside libFuzzer's own byte mutations, a custom mutator applies
// the structured mutations of the test suite, so that the search keeps reaching
// the XML reader and the tree instead of stopping at the block's header.
#include "core/BrowserState.h"
#include "support/StateFuzzing.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// Set when libFuzzer exits: the fixture is never destroyed, so JUCE's singleton
// holders rightly assert that their objects are still alive; that is no fault.
std::atomic<bool> exiting { false };

struct Fixture
{
    juce::ScopedJuceInitialiser_GUI juceInit; // a message manager for the parameter tree's timer
    QN_Plugin_Template processor;
    const juce::MemoryBlock valid = StateFuzzing::editedState();
    StateFuzzing::AssertionTrap trap { [] (const juce::String& message)
                                       {
                                           std::fprintf (stderr, "%s\n", message.toRawUTF8());
                                           if (! exiting)
                                               std::abort();
                                       } };
    int runs = 0;
};

// Never destroyed: libFuzzer leaves by exit() while inputs may still be running.
Fixture& fixture()
{
    static auto* f = []
    {
        auto* made = new Fixture();
        std::atexit ([] { exiting = true; }); // runs before the destructors of older statics
        return made;
    }();
    return *f;
}
} // namespace

extern "C" size_t LLVMFuzzerMutate (uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& f = fixture();

    // A host's string pool drops unused names every 30 s; a fuzzer runs far faster.
    if (++f.runs % 1000 == 0)
        juce::StringPool::getGlobalPool().garbageCollect();

    const auto problems = StateFuzzing::restoreAndCheck (f.processor, data, (int) size);
    if (problems.isNotEmpty())
    {
        std::fprintf (stderr, "invalid state after restore: %s\n", problems.toRawUTF8());
        std::abort();
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator (uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    juce::Random rng ((juce::int64) seed);
    const auto parses = BrowserState::parseStateBlock (data, (int) size) != nullptr;

    if (! parses && rng.nextBool())
        return LLVMFuzzerMutate (data, size, maxSize);

    const auto start = parses ? juce::MemoryBlock (data, size) : fixture().valid;
    const auto mutated = StateFuzzing::Mutator (start).next (rng);
    if (mutated.getSize() > maxSize)
        return LLVMFuzzerMutate (data, size, maxSize);

    if (! mutated.isEmpty())
        std::memcpy (data, mutated.getData(), mutated.getSize());
    return mutated.getSize();
}
