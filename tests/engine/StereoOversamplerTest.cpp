// The oversampler that runs both channels side by side gives exactly the
// samples and latency of the framework's oversampler it stands in for.
#include <gtest/gtest.h>

#include "engine/StereoOversampler.h"

#include <random>

TEST (StereoOversampler, GivesExactlyTheFrameworksSamplesAndLatency)
{
    // Stereo and mono are compared both with and without whole-sample latency, and new instances
    // are built each time, so no filter state carries over from one combination to the next.
    for (size_t channels : { 1u, 2u })
        for (bool integerLatency : { false, true })
        {
            SCOPED_TRACE (juce::String ((int) channels) + " channels, integer latency " + (integerLatency ? "on" : "off"));
            constexpr int maximumBlock = 512;

            using Framework = juce::dsp::Oversampling<double>;
            // The 1 is an exponent, not a factor: one half-band stage doubles the rate.
            Framework reference (channels, 1, Framework::filterHalfBandPolyphaseIIR, false, integerLatency);
            StereoOversampler ours (channels, integerLatency);
            reference.initProcessing (maximumBlock);
            ours.initProcessing (maximumBlock);
            EXPECT_EQ (ours.getLatencyInSamples(), reference.getLatencyInSamples());
            EXPECT_EQ (ours.getOversamplingFactor(), reference.getOversamplingFactor());

            std::mt19937 random (5);
            std::uniform_real_distribution<double> uniform (-1.0, 1.0);
            juce::AudioBuffer<double> in (2, maximumBlock), outReference (2, maximumBlock), outOurs (2, maximumBlock);
            // Each call may carry any length up to maximumBlock. Mixing full, odd and
            // single-sample blocks shows that filter state carries across uneven boundaries.
            const int sizes[] { 512, 1, 100, 511, 64, 2, 333 };

            for (int block = 0; block < 60; ++block)
            {
                // A reset halfway, and quiet stretches that reach the snap to zero.
                if (block == 30)
                {
                    reference.reset();
                    ours.reset();
                }

                const auto n = sizes[block % 7];
                // Groups of five blocks run loud, loud, quiet: blocks 10 to 14 and 25 to 29 are
                // quiet, so the reset at 30 follows a quiet stretch.
                const auto level = (block / 5) % 3 == 2 ? 1.0e-9 : 1.0;
                // Both channels are filled even in the mono runs, so the generator advances
                // equally and channel 0 gets the same samples in every combination.
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < n; ++i)
                        in.setSample (c, i, level * uniform (random));

                const juce::dsp::AudioBlock<const double> input (in.getArrayOfReadPointers(), channels, (size_t) n);
                auto upReference = reference.processSamplesUp (input);
                auto upOurs = ours.processSamplesUp (input);
                ASSERT_EQ (upOurs.getNumSamples(), upReference.getNumSamples());

                for (size_t c = 0; c < channels; ++c)
                    for (size_t i = 0; i < upOurs.getNumSamples(); ++i)
                    {
                        // This must come before the writes below, which replace both results with
                        // the same value and would hide a difference.
                        ASSERT_EQ (upOurs.getSample ((int) c, (int) i), upReference.getSample ((int) c, (int) i)) << i;
                        // Some processing at the high rate, the same on both.
                        const auto v = std::tanh (2.0 * upOurs.getSample ((int) c, (int) i));
                        // These blocks are views of each oversampler's own buffer, which
                        // processSamplesDown later reads. Writing one value to both gives the down
                        // filters identical input, so a mismatch after them comes from the way
                        // down.
                        upOurs.setSample ((int) c, (int) i, v);
                        upReference.setSample ((int) c, (int) i, v);
                    }

                juce::dsp::AudioBlock<double> downReference (outReference.getArrayOfWritePointers(), channels, (size_t) n);
                juce::dsp::AudioBlock<double> downOurs (outOurs.getArrayOfWritePointers(), channels, (size_t) n);
                reference.processSamplesDown (downReference);
                ours.processSamplesDown (downOurs);

                for (size_t c = 0; c < channels; ++c)
                    for (int i = 0; i < n; ++i)
                        ASSERT_EQ (outOurs.getSample ((int) c, i), outReference.getSample ((int) c, i)) << "block " << block << ", " << i;
            }
        }
}
