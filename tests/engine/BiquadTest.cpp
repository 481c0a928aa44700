/*
 * Checks a second-order filter section, both its coefficient design for types 0 to 8 and its
 * sample-by-sample processing. Many tests call setBiquad, then work out the frequency response
 * from the five coefficients and compare it with known values, without running audio. In this
 * class a0 to a2 are the numerator and b1 and b2 the denominator, whose leading 1 is implied.
 * Frequencies are fractions of the sample rate, so 0.5 is the Nyquist limit. The remaining tests
 * run samples to check the filter memory and that the output agrees with the design.
 */
#include <gtest/gtest.h>
#include "engine/Biquad.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace
{
constexpr double pi = 3.14159265358979323846;

// Evaluates the transfer function on the unit circle. At frequency 0, z1 is 1 and the result is
// (a0 + a1 + a2) / (1 + b1 + b2); at 0.5, z1 is -1 and the sign of the a1 and b1 terms flips.
std::complex<double> response (const Biquad& f, double normalisedFrequency)
{
    const auto z1 = std::polar (1.0, -2.0 * pi * normalisedFrequency);
    const auto z2 = z1 * z1;
    return (f.a0 + f.a1 * z1 + f.a2 * z2) / (1.0 + f.b1 * z1 + f.b2 * z2);
}

// A response of exactly 0 gives minus infinity, so this suits only points where the filter lets
// something through.
double responseDb (const Biquad& f, double normalisedFrequency)
{
    return 20.0 * std::log10 (std::abs (response (f, normalisedFrequency)));
}

Biquad designed (int type, double frequency, double Q, double gainDb)
{
    Biquad f;
    f.setBiquad (type, frequency, Q, gainDb);
    return f;
}

bool isStable (const Biquad& f)
{
    // Both conditions together keep the two poles inside the unit circle. For example, b1 = -1.8
    // and b2 = 0.81, a double pole at 0.9, pass because 1.8 < 1.81.
    return std::abs (f.b2) < 1.0 && std::abs (f.b1) < 1.0 + f.b2;
}
} // namespace

TEST (Biquad, NewSectionIsAPassThrough)
{
    Biquad f;
    EXPECT_EQ (f.type, 0);

    // Exact equality over several samples shows that the memory starts at zero and adds nothing,
    // so a section that was never designed leaves audio unchanged.
    for (auto x : { 1.0, -0.5, 0.25, 0.0 })
        EXPECT_EQ (f.processSample (x), x);
}

TEST (Biquad, PlainTypesMatchTheCookbookDesigns)
{
    // The same second-order prototypes derived independently from sin/cos of
    // the centre frequency.
    struct Case { int type; double frequency, Q; };
    const Case cases[] = { { 0, 1000.0 / 48000, 0.707 }, { 1, 20.0 / 22050, 1.0 }, { 1, 800.0 / 384000, 1.0 },
                           { 2, 2756.0 / 44100, 7.15 }, { 3, 101.0 / 96000, 1.49 }, { 0, 0.2, 3.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " f " << c.frequency << " Q " << c.Q);
        const auto f = designed (c.type, c.frequency, c.Q, 0.0);

        const auto w = 2.0 * pi * c.frequency, cw = std::cos (w), alpha = std::sin (w) / (2.0 * c.Q);
        // Dividing all coefficients by 1 + alpha makes the leading denominator coefficient 1, the
        // form the class stores.
        const auto norm = 1.0 + alpha;
        double b0, b1, b2;

        // Type 0 is a low-pass, 1 a high-pass, 2 a band-pass with unity gain at its centre and 3 a
        // notch. The local b0 to b2 follow the cookbook's naming for the numerator, so they are
        // compared with f.a0 to f.a2.
        switch (c.type)
        {
            case 0:  b0 = (1.0 - cw) / 2.0; b1 = 1.0 - cw;      b2 = b0;    break;
            case 1:  b0 = (1.0 + cw) / 2.0; b1 = -(1.0 + cw);   b2 = b0;    break;
            case 2:  b0 = alpha;            b1 = 0.0;           b2 = -alpha; break;
            default: b0 = 1.0;              b1 = -2.0 * cw;     b2 = 1.0;   break;
        }

        const auto tol = 1.0e-12;
        EXPECT_NEAR (f.a0, b0 / norm, tol);
        EXPECT_NEAR (f.a1, b1 / norm, tol);
        EXPECT_NEAR (f.a2, b2 / norm, tol);
        EXPECT_NEAR (f.b1, -2.0 * cw / norm, tol);
        EXPECT_NEAR (f.b2, (1.0 - alpha) / norm, tol);
        // K is the prewarped frequency of the bilinear transform. The reference values above come
        // from sin and cos instead, so they do not repeat the design's own arithmetic.
        EXPECT_NEAR (f.K, std::tan (pi * c.frequency), 1.0e-15);
        EXPECT_NEAR (f.invQ, 1.0 / c.Q, 1.0e-15);
    }
}

TEST (Biquad, HighPassPassesNothingAtDc)
{
    for (auto hz : { 20.0, 100.0, 800.0 })
        for (auto rate : { 22050.0, 48000.0, 384000.0 })
        {
            const auto f = designed (1, hz / rate, 1.0, 0.0);
            // With Q = 1 this is the normalising factor 1 / (1 + K / Q + K * K). The numerator is
            // n, -2n, n: its plain sum, the value at DC, is 0, and its alternating sum, the value
            // at Nyquist, is 4n.
            const auto n = 1.0 / (1.0 + f.K + f.K * f.K);
            EXPECT_NEAR (f.a0 + f.a1 + f.a2, 0.0, 1.0e-15);
            EXPECT_NEAR (f.a0 - f.a1 + f.a2, 4.0 * n, 1.0e-14);
        }
}

TEST (Biquad, PeakAndShelvesReachTheirGainAtTheRightEnd)
{
    // type, frequency, Q, where the full gain shows: DC (0), Nyquist (0.5) or the centre frequency
    struct Case { int type; double frequency, Q, fullGainAt, unityAt; };
    // Type 4 peaks at its centre frequency and returns to unity at both ends, so it is tried once
    // with DC and once with Nyquist. Types 5 and 7 are low shelves with the full gain at DC; 6 and
    // 8 are high shelves with it at Nyquist.
    const Case cases[] = { { 4, 566.0 / 48000, 0.2, 566.0 / 48000, 0.0 },
                           { 4, 101.0 / 44100, 1.49, 101.0 / 44100, 0.5 },
                           { 5, 2756.0 / 48000, 7.15, 0.0, 0.5 },
                           { 6, 868.0 / 96000, 3.59, 0.5, 0.0 },
                           { 7, 500.0 / 48000, 0.707, 0.0, 0.5 },
                           { 8, 5000.0 / 48000, 1.5, 0.5, 0.0 } };

    for (const auto& c : cases)
        for (auto gainDb : { -14.0, -3.0, 0.0, 4.5, 15.5 })
        {
            SCOPED_TRACE (testing::Message() << "type " << c.type << " gain " << gainDb);
            const auto f = designed (c.type, c.frequency, c.Q, gainDb);
            EXPECT_NEAR (responseDb (f, c.fullGainAt), gainDb, 1.0e-9);
            EXPECT_NEAR (responseDb (f, c.unityAt), 0.0, 1.0e-9);
            EXPECT_TRUE (isStable (f));
        }
}

TEST (Biquad, ZeroGainIsTheIdentity)
{
    for (int type = 4; type <= 8; ++type)
    {
        const auto f = designed (type, 1000.0 / 48000, 1.49, 0.0);
        // Equal numerator and denominator cancel out, so the response is 1 at every frequency
        // although a1 and a2 need not be 0.
        EXPECT_NEAR (f.a0, 1.0, 1.0e-15) << type;
        EXPECT_NEAR (f.a1, f.b1, 1.0e-15) << type;
        EXPECT_NEAR (f.a2, f.b2, 1.0e-15) << type;
    }
}

TEST (Biquad, CutIsTheExactInverseOfTheSameBoost)
{
    for (int type = 4; type <= 8; ++type)
        for (auto gainDb : { 1.0, 7.15, 17.0 })
        {
            const auto boost = designed (type, 868.0 / 48000, 3.59, gainDb);
            const auto cut = designed (type, 868.0 / 48000, 3.59, -gainDb);

            // Multiplying the complex responses checks phase as well as level: applying a boost
            // and then the same cut has to give back the original signal.
            for (auto f : { 0.0, 0.001, 0.01, 868.0 / 48000, 0.1, 0.3, 0.5 })
                EXPECT_NEAR (std::abs (response (boost, f) * response (cut, f) - 1.0), 0.0, 1.0e-12)
                    << "type " << type << " gain " << gainDb << " f " << f;
        }
}

TEST (Biquad, ShelfScaleSetsTheSlopeOfTypesFiveAndSix)
{
    // S = 59 / (5Q + 10.8): the glue filter's Q values give these slopes.
    EXPECT_NEAR (designed (5, 0.05, 7.15, 3.0).shelfScale, 59.0 / 46.55, 1.0e-12);
    // 5 * 3.59 + 10.8 = 28.75, so S is about 2.05, and a higher Q lowers it. At Q = 9.64 the sum
    // is 48.2 + 10.8 = 59, which is why S becomes 1 below.
    EXPECT_NEAR (designed (6, 0.05, 3.59, 3.0).shelfScale, 59.0 / 28.75, 1.0e-12);

    // With S = 1 (Q = 9.64) types 5 and 6 are the plain shelves that types 7
    // and 8 give for Q = 1.
    for (auto [scaled, plain] : { std::pair { 5, 7 }, std::pair { 6, 8 } })
        for (auto gainDb : { -9.0, 6.0 })
        {
            const auto a = designed (scaled, 0.02, 9.64, gainDb);
            const auto b = designed (plain, 0.02, 1.0, gainDb);
            EXPECT_NEAR (a.shelfScale, 1.0, 1.0e-12);

            EXPECT_NEAR (a.a0, b.a0, 1.0e-14);
            EXPECT_NEAR (a.a1, b.a1, 1.0e-14);
            EXPECT_NEAR (a.a2, b.a2, 1.0e-14);
            EXPECT_NEAR (a.b1, b.b1, 1.0e-14);
            EXPECT_NEAR (a.b2, b.b2, 1.0e-14);
        }
}

TEST (Biquad, UnknownTypeChangesNothing)
{
    auto f = designed (1, 0.01, 1.0, 0.0);
    const auto before = f;

    // -1 and 9 lie just outside the valid range of 0 to 8. The other arguments differ from the
    // first design, so a partial update would show in the coefficients, in K or in the stored
    // type.
    for (auto badType : { -1, 9, 12 })
    {
        f.setBiquad (badType, 0.2, 3.0, 6.0);
        EXPECT_EQ (f.type, before.type);
        EXPECT_EQ (f.a0, before.a0);
        EXPECT_EQ (f.a1, before.a1);
        EXPECT_EQ (f.a2, before.a2);
        EXPECT_EQ (f.b1, before.b1);
        EXPECT_EQ (f.b2, before.b2);
        EXPECT_EQ (f.K, before.K);
    }
}

TEST (Biquad, RedesignKeepsTheFilterMemory)
{
    auto f = designed (1, 100.0 / 48000, 1.0, 0.0);

    for (int i = 0; i < 64; ++i)
        f.processSample (i % 7 == 0 ? 1.0 : -0.2);

    const auto z1 = f.z1, z2 = f.z2;
    // With a memory of 0, the comparisons below would also hold for a filter that clears its
    // state.
    ASSERT_NE (z1, 0.0);

    f.setBiquad (1, 400.0 / 48000, 1.0, 0.0);
    // Clearing the memory on a redesign would make the output jump when a setting changes during
    // playback. For an input of 0 the next output is z1 alone, whatever the new coefficients are.
    EXPECT_EQ (f.z1, z1);
    EXPECT_EQ (f.z2, z2);

    // The next output comes from the kept memory, not from a cleared one.
    EXPECT_EQ (f.processSample (0.0), z1);
}

TEST (Biquad, RunningFilterFollowsItsDesignedResponse)
{
    // A sine through the running filter comes out with the designed gain.
    const auto rate = 48000.0, hz = 1000.0;
    // At 48 samples a cycle and with no phase shift at the centre frequency, a sample falls right
    // on each crest. The largest sample is therefore the true amplitude, about 1.995 for 6 dB.
    auto f = designed (4, hz / rate, 1.49, 6.0);
    double peak = 0.0;

    for (int i = 0; i < 48000; ++i)
    {
        const auto y = f.processSample (std::sin (2.0 * pi * hz / rate * i));

        // Leaves out the first half second, so the start-up transient cannot count towards the
        // peak.
        if (i > 24000)
            peak = std::max (peak, std::abs (y));
    }

    EXPECT_NEAR (20.0 * std::log10 (peak), 6.0, 0.01);
}
