#include <gtest/gtest.h>
#include "engine/VectorOps.h"

#include <vector>

TEST (VectorOps, DoubleAndFloatRoutinesMatchPlainLoops)
{
    std::vector<double> d { 1.0, -2.0, 3.5 }, s { 0.5, 0.25, -1.0 };
    VectorOps::scaleAndAdd (d.data(), s.data(), 2.0, 3);
    EXPECT_EQ (d, (std::vector<double> { 2.0, -1.5, 1.5 }));
    VectorOps::scale (d.data(), 0.5, 3);
    EXPECT_EQ (d, (std::vector<double> { 1.0, -0.75, 0.75 }));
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
