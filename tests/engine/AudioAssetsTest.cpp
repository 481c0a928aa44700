// The generated assets: what the engine relies on in every embedded file.
#include <gtest/gtest.h>
#include <AudioAssets.h>

#include "EmbeddedWav.h"
#include "engine/EmbeddedAudio.h"

#include <algorithm>
#include <vector>

using EmbeddedWav::gainDb;

namespace
{
// Frequencies where the flavours differ, all below the lowest rate's Nyquist limit.
constexpr std::array<double, 7> probeFrequencies { 60.0, 100.0, 250.0, 3000.0, 6000.0, 8000.0, 10000.0 };

/** Gain of a decoded response's left channel at the probe frequencies, relative to 1 kHz. */
std::vector<double> curveOf (const EmbeddedWav::Decoded& wav)
{
    const auto* kernel = wav.samples.getReadPointer (0);
    const auto length = wav.samples.getNumSamples();
    // Dividing by the magnitude at 1 kHz takes out the overall level, so files that differ only in
    // loudness give the same curve.
    const auto reference = std::abs (EmbeddedWav::responseAt (kernel, length, 1000.0, wav.sampleRate));
    std::vector<double> curve;

    for (auto f : probeFrequencies)
        curve.push_back (gainDb (std::abs (EmbeddedWav::responseAt (kernel, length, f, wav.sampleRate)) / reference));

    return curve;
}
} // namespace

TEST (AudioAssets, EveryRateHasEightResponsesAndOneNoiseLoop)
{
    // Eight responses and one noise loop make nine files a rate, so 81 files fit nine rates.
    // Adding a rate or a slot means changing this number.
    EXPECT_EQ (AudioAssets::namedResourceListSize, 81);

    for (const auto& rate : FlavorRateTable::rates)
    {
        for (const auto& file : EmbeddedAudio::flavorSet (rate.sampleRate))
            EXPECT_TRUE (file.isValid()) << rate.sampleRate;

        EXPECT_TRUE (EmbeddedAudio::noiseLoop (rate.sampleRate).isValid()) << rate.sampleRate;
    }

    // Exact rates only; the noise bed falls back to the 48000 Hz loop.
    EXPECT_FALSE (EmbeddedAudio::flavorResponse (48000.5, 0).isValid());
    // Valid slots run from 0 to 7, so 8 and -1 are the nearest values on either side.
    EXPECT_FALSE (EmbeddedAudio::flavorResponse (48000.0, 8).isValid());
    EXPECT_FALSE (EmbeddedAudio::flavorResponse (48000.0, -1).isValid());
    // Comparing the data pointers shows that the fallback hands out the very same embedded file.
    // The next check shows that a rate with its own loop does not.
    EXPECT_EQ (EmbeddedAudio::noiseLoop (50000.0).data, EmbeddedAudio::noiseLoop (48000.0).data);
    EXPECT_NE (EmbeddedAudio::noiseLoop (44100.0).data, EmbeddedAudio::noiseLoop (48000.0).data);
}

TEST (AudioAssets, ResponsesHaveTheirFormatLengthPeakAndLevel)
{
    for (const auto& rate : FlavorRateTable::rates)
    {
        for (int slot = 0; slot < FlavorRateTable::numSlots; ++slot)
        {
            SCOPED_TRACE (juce::String (rate.sampleRate) + " Hz, slot " + juce::String (slot));
            const auto wav = EmbeddedWav::decode (EmbeddedAudio::flavorResponse (rate.sampleRate, slot));
            // The lines below read samples up to length - 1, so a file that does not open must end
            // the test here.
            ASSERT_TRUE (wav.opened);
            EXPECT_EQ (wav.samples.getNumChannels(), 2);
            EXPECT_EQ (wav.bitsPerSample, 24);
            EXPECT_EQ (wav.sampleRate, rate.sampleRate);

            const auto seconds = wav.samples.getNumSamples() / rate.sampleRate;
            // Half a sample of tolerance means the duration is rounded to the nearest whole
            // sample: 0.109 s at 44100 Hz is 4806.9, hence 4807 samples.
            EXPECT_NEAR (seconds, FlavorRateTable::slots[(size_t) slot].isLong ? 0.172 : 0.109, 0.5 / rate.sampleRate);

            for (int channel = 0; channel < 2; ++channel)
            {
                const auto* kernel = wav.samples.getReadPointer (channel);
                const auto length = wav.samples.getNumSamples();
                // The main peak marks the delay the response adds to the signal, so the table's
                // latencySamples has to equal its index, in both channels.
                EXPECT_EQ (EmbeddedWav::peakIndex (kernel, length), rate.latencySamples);

                // With the rate's level the stage leaves a 1 kHz tone within +-1.5 dB.
                const auto gain = std::abs (EmbeddedWav::responseAt (kernel, length, 1000.0, rate.sampleRate)) * rate.level;
                // The table's level has to cancel the kernel's own gain: a kernel with gain 4 at 1
                // kHz would need a level near 0.25. The 1.5 dB allowed is a factor of about 1.19
                // either way.
                EXPECT_NEAR (gainDb (gain), 0.0, 1.5);

                // Ends in silence, so the convolution's cut-off is inaudible.
                EXPECT_LT (std::abs (kernel[length - 1]), 1.0e-4f);
            }
        }
    }
}

TEST (AudioAssets, EachFlavourSoundsTheSameAtEveryRateAndUnlikeTheOthers)
{
    // The 48000 Hz curves serve twice: as the reference for the other rates, and for comparing the
    // flavours with each other.
    std::vector<std::vector<double>> curvesAt48k;

    for (int slot = 0; slot < FlavorRateTable::numSlots; ++slot)
        curvesAt48k.push_back (curveOf (EmbeddedWav::decode (EmbeddedAudio::flavorResponse (48000.0, slot))));

    for (const auto& rate : FlavorRateTable::rates)
    {
        for (int slot = 0; slot < FlavorRateTable::numSlots; ++slot)
        {
            const auto curve = curveOf (EmbeddedWav::decode (EmbeddedAudio::flavorResponse (rate.sampleRate, slot)));

            // Both limits work together. A curve within 0.5 dB of two slots at each probe would
            // put those slots within 1 dB of each other, which the check below rules out, so a
            // response stored under the wrong slot fails here.
            for (size_t i = 0; i < probeFrequencies.size(); ++i)
                EXPECT_NEAR (curve[i], curvesAt48k[(size_t) slot][i], 0.5)
                    << rate.sampleRate << " Hz, slot " << slot << ", " << probeFrequencies[i] << " Hz";
        }
    }

    for (size_t a = 0; a < curvesAt48k.size(); ++a)
    {
        // Starting at a + 1 takes each pair once and never compares a slot with itself; eight
        // slots give 28 pairs.
        for (size_t b = a + 1; b < curvesAt48k.size(); ++b)
        {
            double largestDifference = 0.0;

            // Two flavours may agree at some probes; one probe that differs by more than 1 dB is
            // enough.
            for (size_t i = 0; i < probeFrequencies.size(); ++i)
                largestDifference = std::max (largestDifference, std::abs (curvesAt48k[a][i] - curvesAt48k[b][i]));

            EXPECT_GT (largestDifference, 1.0) << "slots " << a << " and " << b;
        }
    }
}

TEST (AudioAssets, NoiseLoopsAreQuietMonoLoopsWithoutASeam)
{
    for (const auto& rate : FlavorRateTable::rates)
    {
        SCOPED_TRACE (juce::String (rate.sampleRate) + " Hz");
        const auto wav = EmbeddedWav::decode (EmbeddedAudio::noiseLoop (rate.sampleRate));
        ASSERT_TRUE (wav.opened);
        EXPECT_EQ (wav.samples.getNumChannels(), 1);
        EXPECT_EQ (wav.bitsPerSample, 24);
        EXPECT_EQ (wav.sampleRate, rate.sampleRate);
        // 5.9994 s at 48000 Hz is 287971.2, so the loop has 287971 samples there.
        EXPECT_NEAR (wav.samples.getNumSamples() / rate.sampleRate, 5.9994, 0.5 / rate.sampleRate);

        const auto* x = wav.samples.getReadPointer (0);
        const auto length = wav.samples.getNumSamples();

        // "Noise" at 100 % plays the loop at -26 dB: a bed around -60 dBFS.
        const auto level = gainDb (EmbeddedWav::rms (x, length));
        // With 26 dB taken off, the range of -40 to -30 dB becomes -66 to -56 dB.
        EXPECT_GT (level, -40.0);
        EXPECT_LT (level, -30.0);
        // The peak limit, about -12 dB, catches a lone spike that would hardly move the RMS level.
        EXPECT_LT (wav.samples.getMagnitude (0, length), 0.25f);

        // The step from the last sample back to the first is an ordinary step of the
        // noise, not a click.
        std::vector<float> steps;

        // Starts at 1, so the list holds the steps inside the loop and leaves out the one across
        // the seam.
        for (int n = 1; n < length; ++n)
            steps.push_back (std::abs (x[n] - x[n - 1]));

        std::sort (steps.begin(), steps.end());
        // In ascending order this entry is the 99.9th percentile: of 287970 steps it is index
        // 287682. Comparing with the maximum instead would let one large step inside the loop
        // excuse an equally large one at the seam.
        EXPECT_LE (std::abs (x[0] - x[length - 1]), steps[steps.size() * 999 / 1000]);
    }
}
