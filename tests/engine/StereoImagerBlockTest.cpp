// The imager's block processing (which picks wider vectors where the processor
// has them) gives exactly what its per-sample steps give.
#include <gtest/gtest.h>

#include "engine/StereoImager.h"

#include <random>

// Both imagers get the same setup and input, so their low-cut states advance together over all 20
// rounds. The amounts give drives of about 0.108, 1.08 and 2.16, which covers zero, one and two
// whole sine stages.
TEST (StereoImagerBlock, GivesExactlyThePerSampleResult)
{
    for (auto amount : { 5.0f, 50.0f, 100.0f })
    {
        SCOPED_TRACE (amount);
        StereoImager block, perSample;
        for (auto* imager : { &block, &perSample })
        {
            imager->prepare (48000.0, 2);
            imager->set_Imager_Param (amount);
        }

        // A fixed seed makes a failure repeatable.
        std::mt19937 random (3);
        std::uniform_real_distribution<double> uniform (-1.5, 1.5);
        juce::AudioBuffer<double> audio (2, 300);

        for (int round = 0; round < 20; ++round)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < audio.getNumSamples(); ++i)
                    audio.setSample (c, i, uniform (random));

            // Copied before the in-place call, this holds the input.
            juce::AudioBuffer<double> expected (audio);
            block.process (audio);

            for (int i = 0; i < expected.getNumSamples(); ++i)
            {
                const auto l = expected.getSample (0, i), r = expected.getSample (1, i);
                const auto v = perSample.processSide (l - r);
                // Exact equality depends on the order of operations, so keep this expression in
                // step with the block code.
                ASSERT_EQ (audio.getSample (0, i), (l + r + v) * 0.5) << i;
                ASSERT_EQ (audio.getSample (1, i), (l + r - v) * 0.5) << i;
            }
        }
    }
}
