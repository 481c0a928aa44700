/*
 * Checks the vector routines in two ways: the arithmetic ones against results worked out by hand,
 * and the level measurement against a scalar loop. In the first test the calls build on each
 * other, each starting from the array the previous one left, so their order matters.
 */
#include <gtest/gtest.h>
#include "engine/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

TEST (VectorOps, DoubleAndFloatRoutinesMatchPlainLoops)
{
    std::vector<double> d { 1.0, -2.0, 3.5 }, s { 0.5, 0.25, -1.0 };
    // Adds the scaled source to the destination: 1.0 + 2.0 * 0.5 = 2.0 for the first element.
    VectorOps::scaleAndAdd (d.data(), s.data(), 2.0, 3);
    EXPECT_EQ (d, (std::vector<double> { 2.0, -1.5, 1.5 }));
    VectorOps::scale (d.data(), 0.5, 3);
    EXPECT_EQ (d, (std::vector<double> { 1.0, -0.75, 0.75 }));
    // This overload overwrites the destination instead of adding to it: 0.5 * -4.0 = -2.0,
    // whatever d held before.
    VectorOps::scale (d.data(), s.data(), -4.0, 3);
    EXPECT_EQ (d, (std::vector<double> { -2.0, -1.0, 4.0 }));
    VectorOps::clear (d.data(), 3);
    EXPECT_EQ (d, (std::vector<double> (3, 0.0)));

    std::vector<float> f { 1.0f, 2.0f }, g { 3.0f, -4.0f };
    VectorOps::add (f.data(), g.data(), 2);
    EXPECT_EQ (f, (std::vector<float> { 4.0f, -2.0f }));
    VectorOps::scaleAndAdd (f.data(), g.data(), 0.5f, 2);
    EXPECT_EQ (f, (std::vector<float> { 5.5f, -4.0f }));
}

TEST (VectorOps, PeakAndSquaresMatchAPlainLoopForEveryLengthAndSkipNotANumber)
{
    // The furthest read is offset 3 plus 1025 samples, 1028 in all, which fits.
    std::vector<double> x (1029);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin (0.37 * (double) i) * (i % 11 == 0 ? 1.5 : 0.25);

    // Every tail length after the vector steps, and offsets that leave the
    // data unaligned.
    for (const auto offset : { 0, 1, 3 })
        for (const auto num : { 0, 1, 2, 7, 8, 9, 15, 16, 17, 512, 1025 })
        {
            SCOPED_TRACE (testing::Message() << "offset " << offset << ", " << num << " samples");
            double peak = 0.0, sum = 0.0;
            for (int i = 0; i < num; ++i)
            {
                peak = std::max (peak, std::abs (x[(size_t) (offset + i)]));
                sum += x[(size_t) (offset + i)] * x[(size_t) (offset + i)];
            }

            const auto levels = VectorOps::peakAndSquares (x.data() + offset, num);
            EXPECT_EQ (levels.peak, peak);
            // Summing in another order may round differently, so the tolerance is relative. For
            // zero samples it is 0, and the sum must be exactly 0.
            EXPECT_NEAR (levels.sumOfSquares, sum, 1e-13 * sum);
        }

    // A sample that is not a number leaves the peak to the others; the sum
    // shows it.
    for (const auto position : { 0, 5, 13 })
    {
        // The largest magnitude, -0.8 at index 9, is at none of the replaced positions, so the
        // expected peak stays 0.8.
        std::vector<double> y { 0.5, -0.75, 0.25, 0.1, 0.2, 0.3, 0.4, 0.6, 0.7, -0.8, 0.1, 0.1, 0.2, 0.3 };
        y[(size_t) position] = std::numeric_limits<double>::quiet_NaN();
        const auto levels = VectorOps::peakAndSquares (y.data(), (int) y.size());
        EXPECT_EQ (levels.peak, 0.8);
        EXPECT_TRUE (std::isnan (levels.sumOfSquares));
    }
}
