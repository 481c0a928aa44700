// The flavour stage's own convolution: its transform, its output against a
// direct convolution for every layout and any call length, its crossfade,
// and an audio path that allocates nothing.
#include <gtest/gtest.h>

#include "EmbeddedWav.h"
#include "engine/Analog_Flavor.h"
#include "engine/FlavorConvolution.h"
#include "engine/RealFft.h"
#include "support/AllocationCounter.h"

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace
{
// Draws repeatable noise within plus or minus the amplitude. The seed alone decides the sequence,
// so two seeds give two channels that differ, and a mix-up between them would show in the
// comparison.
std::vector<float> noise (int length, int seed, float amplitude = 0.5f)
{
    std::mt19937 random ((unsigned) seed);
    std::uniform_real_distribution<float> uniform (-amplitude, amplitude);
    std::vector<float> x ((size_t) length);
    for (auto& v : x)
        v = uniform (random);
    return x;
}

/** Output sample n of x convolved with h, in double. */
std::vector<double> directConvolution (const std::vector<float>& x, const float* h, int hLength)
{
    // The result is as long as x, so what the response would still ring after the last input
    // sample is dropped.
    std::vector<double> y (x.size(), 0.0);
    for (size_t n = 0; n < x.size(); ++n)
    {
        double sum = 0.0;
        // Stopping at k = n treats the input before sample 0 as silence. With hLength 3 and n = 1
        // the sum is h[0] x[1] + h[1] x[0].
        for (int k = 0; k < hLength && k <= (int) n; ++k)
            sum += (double) h[k] * (double) x[n - (size_t) k];
        y[n] = sum;
    }
    return y;
}

/** Call lengths that wander across the partitions' edges. */
std::vector<int> callLengths (int maximumBlock, int total)
{
    // For a maximum of 64 the calls are 64, 1, 35, 37, 63 and 64 samples long, then repeat. The
    // fixed 37 means maximumBlock has to be at least 37, or a call would exceed what was prepared.
    const int pattern[] { maximumBlock, 1, maximumBlock / 2 + 3, 37, maximumBlock - 1, maximumBlock };
    std::vector<int> lengths;
    for (int done = 0, i = 0; done < total; ++i)
    {
        // The lower bound keeps a call from being empty, and the upper one trims the last call so
        // that the lengths add up to exactly total.
        const auto n = juce::jmin (juce::jmax (1, pattern[i % 6]), total - done);
        lengths.push_back (n);
        done += n;
    }
    return lengths;
}
} // namespace

TEST (RealFft, MatchesTheDiscreteTransformAndInvertsIt)
{
    for (int order = 2; order <= 11; ++order)
    {
        SCOPED_TRACE (order);
        RealFft fft (order);
        const auto n = fft.getSize();
        const auto x = noise (n, order);
        std::vector<float> re ((size_t) fft.getNumBins()), im ((size_t) fft.getNumBins()), back ((size_t) n);
        fft.forward (x.data(), re.data(), im.data());

        // A real input has a conjugate-symmetric spectrum, so bins 0 to n / 2 describe all of it.
        // The tolerance grows with n because each bin is an unscaled sum of n terms.
        for (int k = 0; k <= n / 2; ++k)
        {
            std::complex<double> expected;
            for (int j = 0; j < n; ++j)
                expected += (double) x[(size_t) j] * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * k * j / n);
            ASSERT_NEAR (re[(size_t) k], expected.real(), 2.0e-5 * n) << k;
            ASSERT_NEAR (im[(size_t) k], expected.imag(), 2.0e-5 * n) << k;
        }

        // Neither direction divides by the size: a round trip returns n times the input, and the
        // comparison has to scale it back.
        fft.inverse (re.data(), im.data(), back.data());
        for (int j = 0; j < n; ++j)
            ASSERT_NEAR (back[(size_t) j] / (float) n, x[(size_t) j], 1.0e-5f) << j;
    }
}

TEST (FlavorConvolution, MatchesDirectConvolutionForEveryLayoutAndCallLength)
{
    struct Case
    {
        double rate;
        int maximumBlock;
        int slot;
        int channels;
    };

    // Ordinary blocks with short and long responses (one stage), small blocks
    // at high rates (a head and a tail), and blocks that are no power of two.
    const Case cases[] {
        { 48000.0, 512, 2, 2 }, { 48000.0, 512, 0, 1 }, { 44100.0, 480, 3, 2 },
        { 192000.0, 64, 7, 2 }, { 96000.0, 64, 1, 2 }, { 22050.0, 2048, 5, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, block " + juce::String (c.maximumBlock) + ", slot "
                      + juce::String (c.slot));

        // Preparation takes the whole set, so each slot is decoded at the case's rate even though
        // only one is heard.
        FlavorConvolution::ResponseSet responses;
        for (int s = 0; s < FlavorConvolution::numSlots; ++s)
            responses[(size_t) s] = EmbeddedWav::decode (EmbeddedAudio::flavorResponse (c.rate, s)).samples;

        FlavorConvolution convolution;
        convolution.prepare (responses, c.rate, c.maximumBlock, c.channels);
        // A crossfade here would blend a second response into the first samples, and they could
        // not match a single direct convolution.
        convolution.selectWithoutFade (c.slot);
        EXPECT_EQ (convolution.getCurrentIRSize(), responses[(size_t) c.slot].getNumSamples());

        // Makes sure that the two cases with 64-sample blocks really run the split into head and
        // tail; otherwise they could pass while testing only one stage.
        if (c.maximumBlock == 64 && c.rate >= 96000.0)
            EXPECT_GT (convolution.getTailPartitionSize(), 0);

        const auto& response = responses[(size_t) c.slot];
        // Runs 3000 samples past the response's end, so that its last taps are used too, but caps
        // the cost of the direct sum. A 4000-sample response gives 7000 samples; one longer than
        // 9000 is cut off at 12000.
        const auto total = juce::jmin (response.getNumSamples() + 3000, 12000);
        std::vector<float> inputs[2] { noise (total, 1), noise (total, 2) };
        juce::AudioBuffer<float> io (c.channels, total);
        for (int ch = 0; ch < c.channels; ++ch)
            io.copyFrom (ch, 0, inputs[ch].data(), total);

        int start = 0;
        for (auto n : callLengths (c.maximumBlock, total))
        {
            // With one channel, c.channels - 1 is 0 and both pointers address the same channel, so
            // the second one stays valid. Processing is in place, and start moves on by each
            // call's length.
            float* pointers[2] { io.getWritePointer (0) + start, io.getWritePointer (c.channels - 1) + start };
            convolution.process (pointers, c.channels, n);
            start += n;
        }

        for (int ch = 0; ch < c.channels; ++ch)
        {
            const auto expected = directConvolution (inputs[ch], response.getReadPointer (ch), response.getNumSamples());
            // Output n is compared with expected n directly, so any latency in the convolution
            // fails as surely as a wrong value.
            double worst = 0.0;
            for (int n = 0; n < total; ++n)
                worst = std::max (worst, std::abs ((double) io.getSample (ch, n) - expected[(size_t) n]));
            EXPECT_LT (worst, 1.0e-6) << "channel " << ch;
        }
    }
}

TEST (FlavorConvolution, ChangesOfResponseCrossfadeOverFiftyMilliseconds)
{
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    // 0.05 x 48000 = 2400 samples, or 9.375 blocks, so the fade ends inside a block.
    const auto fadeSteps = (int) (0.05 * rate);

    FlavorConvolution::ResponseSet responses;
    for (int s = 0; s < FlavorConvolution::numSlots; ++s)
        responses[(size_t) s] = EmbeddedWav::decode (EmbeddedAudio::flavorResponse (rate, s)).samples;

    FlavorConvolution convolution;
    convolution.prepare (responses, rate, block, 1);
    convolution.selectWithoutFade (0);

    // Slot 0 for 20 blocks, then slot 3, asked for again and for slot 5 during the fade.
    const auto total = 80 * block;
    const auto x = noise (total, 9);
    std::vector<float> y = x;
    const auto switchAt = 20 * block;

    for (int b = 0; b < 80; ++b)
    {
        // The request comes before block 20 is processed, so the fade begins on that block's first
        // sample, 5120.
        if (b == 20)
            convolution.select (3);
        // Only 512 of the 2400 fade samples have passed, so this request has to wait for the
        // running fade to finish.
        if (b == 22)
            convolution.select (5);
        float* p[1] { y.data() + b * block };
        convolution.process (p, 1, block);
    }

    // Each reference runs over the whole input, from sample 0. A newly chosen response is
    // therefore expected to sound as if it had been running all along, including the tail of input
    // from before the switch.
    const auto a = directConvolution (x, responses[0].getReadPointer (0), responses[0].getNumSamples());
    const auto b3 = directConvolution (x, responses[3].getReadPointer (0), responses[3].getNumSamples());
    const auto b5 = directConvolution (x, responses[5].getReadPointer (0), responses[5].getNumSamples());
    // Rounds the fade up to whole blocks: (2400 + 255) / 256 = 10, so the waiting slot starts at
    // 5120 + 2560 = 7680, the start of block 30.
    const auto secondFade = switchAt + ((fadeSteps + block - 1) / block) * block; // the next block after the fade

    double worst = 0.0;
    for (int n = 0; n < total; ++n)
    {
        double expected;
        if (n < switchAt)
            expected = a[(size_t) n];
        else if (n < secondFade)
        {
            // Counting from 1 gives the new response 1/2400 on the very first sample. The old one
            // reaches zero at sample 7519, and slot 3 sounds alone until 7679.
            const auto done = n - switchAt + 1;
            const auto share = done >= fadeSteps ? 0.0 : 1.0 - (double) done / fadeSteps;
            expected = b3[(size_t) n] * (1.0 - share) + a[(size_t) n] * share;
        }
        else
        {
            // The second fade starts from slot 3 alone.
            const auto done = n - secondFade + 1;
            const auto share = done >= fadeSteps ? 0.0 : 1.0 - (double) done / fadeSteps;
            expected = b5[(size_t) n] * (1.0 - share) + b3[(size_t) n] * share;
        }
        worst = std::max (worst, std::abs ((double) y[(size_t) n] - expected));
    }

    EXPECT_LT (worst, 2.0e-6);
    EXPECT_EQ (convolution.getCurrentIRSize(), responses[5].getNumSamples());
}

TEST (FlavorConvolution, TheAudioPathAllocatesNothing)
{
    for (auto [rate, block] : { std::pair { 48000.0, 512 }, std::pair { 192000.0, 64 } })
    {
        Analog_Flavor<double> stage;
        stage.Out_Channels = 2;
        stage.Requested_Choice = 3;
        stage.prepare (rate, block, 2);
        // The first installation happens before counting starts, so whatever it allocates is left
        // out.
        stage.Reload_Pending = true;
        stage.installRequestedResponse();

        juce::AudioBuffer<float> audio (2, block);
        const auto x = noise (block, 4);
        int allocations = 0;
        {
            // The scope holds only the calls under test. The count is copied out before the
            // expectation runs, so the test framework's own allocations cannot enter it.
            AllocationCounter counter;
            for (int b = 0; b < 200; ++b)
            {
                for (int ch = 0; ch < 2; ++ch)
                    audio.copyFrom (ch, 0, x.data(), block);
                // Over 200 blocks the choice runs from 1 to 5. At 192 kHz, 40 blocks of 64 last
                // about 13 ms, less than a fifty-millisecond fade, so there the requests also
                // arrive in mid-fade.
                stage.Requested_Choice = 1 + (b / 40) % 8; // a change every 40 blocks, with its crossfade
                stage.reloadIfRequested();
                stage.process (audio);
            }
            allocations = counter.count();
        }
        EXPECT_EQ (allocations, 0) << rate;
    }
}
