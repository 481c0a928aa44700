#include <gtest/gtest.h>

#include "support/StateFuzzing.h"

#include <atomic>
#include <cmath>
#include <thread>

// A host restores and saves state on its message thread while its audio thread
// keeps processing and automation moves parameters from another thread. The
// test's worth is in the ThreadSanitizer build (./test.sh --tsan), which reports
// any data race between those three roads; the plain build checks that the end
// state and every processed block are sound.
TEST (ThreadedState, RestoreWhileProcessingAndAutomating)
{
    constexpr int restores = 300;
    constexpr int parameterChanges = 20000;
    constexpr int minimumBlocks = 200;
    constexpr int blockSize = 256;

    QN_Plugin_Template processor;
    processor.prepareToPlay (48000.0, blockSize);

    juce::MemoryBlock fresh;
    QN_Plugin_Template().getStateInformation (fresh);
    const auto edited = StateFuzzing::editedState();
    const StateFuzzing::Mutator mutator (edited);
    StateFuzzing::AssertionTrap trap ([] (const juce::String& m) { ADD_FAILURE() << m; });

    std::atomic<int> busy { 2 };
    std::atomic<bool> outputFinite { true };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int n = 0; busy.load() > 0 || n < minimumBlocks; ++n)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (n * blockSize + i)));

            processor.processBlock (buffer, midi);

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        outputFinite = false;
        }
    });

    std::thread automation ([&]
    {
        juce::Random rng (2);
        const auto& parameters = processor.getParameters();
        for (int i = 0; i < parameterChanges; ++i)
            parameters[rng.nextInt (parameters.size())]->setValueNotifyingHost (rng.nextFloat());
        --busy;
    });

    // This thread is the host's message thread.
    juce::Random rng (1);
    for (int i = 0; i < restores; ++i)
    {
        const auto block = i % 3 == 0 ? edited : i % 3 == 1 ? fresh : mutator.next (rng);
        processor.setStateInformation (block.getData(), (int) block.getSize());

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        EXPECT_GT (saved.getSize(), 9u);
    }
    --busy;

    automation.join();
    audio.join();

    EXPECT_TRUE (outputFinite.load());
    EXPECT_EQ (StateFuzzing::invalidities (processor), "");
}
