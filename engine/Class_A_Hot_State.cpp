/*
 * Subtracts a slow average from each sample, bends the remainder through a sine and limits its
 * step from the previous output. prepare scales the averaging to the sample rate. Filter slots,
 * parity and last outputs carry over between blocks.
 */
#include "engine/Class_A_Hot_State.h"
#include "engine/SinePolynomials.h"

#include <cmath>

namespace Saturation
{
void Class_A_Hot_State::prepare (double sampleRate) noexcept
{
    Sample_Rate = sampleRate;
    Rate_Ratio = 44100.0 / sampleRate;
}

void Class_A_Hot_State::process (double* left, double* right, int numSamples) noexcept
{
    Hot_Drive = 1.6;
    Hot_Out_Gain = 0.54;

    const auto smoothing = Smooth_Base * Rate_Ratio;
    const auto drive = Hot_Drive * Hot_Drive;
    double* const channels[] { left, right };
    const int numChannels = right == nullptr ? 1 : 2;

    for (int i = 0; i < numSamples; ++i)
    {
        auto* lowPass = Low_Pass[Parity ? 0 : 1];

        for (int c = 0; c < numChannels; ++c)
        {
            const auto x = channels[c][i];
            lowPass[c] += (x - lowPass[c]) * smoothing;
            const auto d = x - lowPass[c];

            const auto a = std::abs (d) * halfPi;
            const auto s = a > halfPi ? 1.0 : shortSine (a);
            // With drive at 2.56 the mix overshoots the sine, so large input folds back: d = 2
            // gives 2 + 2.56 * (1 - 2) = -0.56.
            auto y = d + drive * ((d > 0.0 ? s : -s) - d);

            if (y - Prev_Out[c] > Slew_Limit)
                y = Prev_Out[c] + Slew_Limit;
            else if (y - Prev_Out[c] < -Slew_Limit)
                y = Prev_Out[c] - Slew_Limit;

            Prev_Out[c] = y;
            channels[c][i] = y * Hot_Out_Gain;
        }

        // Flips once per sample, after both channels, so left and right use the same slot.
        Parity = ! Parity;
    }
}
} // namespace Saturation
