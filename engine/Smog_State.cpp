/*
 * Bends clamped samples through a sine curve in repeated passes, blending the bent value with the
 * straight one. A small bias t depends on level and slope and changes sign between rising and
 * falling input. Prev_In carries each channel's last clamped sample across blocks, and prepare
 * does not clear it.
 */
#include "engine/Smog_State.h"
#include "engine/SinePolynomials.h"

#include <algorithm>
#include <cmath>

namespace Saturation
{
void Smog_State::prepare (double sampleRate) noexcept
{
    Sample_Rate = sampleRate;
}

void Smog_State::process (double* left, double* right, int numSamples) noexcept
{
    Passes = 1.4884;
    Spread = 0.0254647908;
    Smog_Scale = 0.96;

    double* const channels[] { left, right };
    const int numChannels = right == nullptr ? 1 : 2;

    for (int i = 0; i < numSamples; ++i)
    {
        for (int c = 0; c < numChannels; ++c)
        {
            const auto x = std::clamp (channels[c][i], -inputLimit, inputLimit);
            const auto dx = x - Prev_In[c];
            Prev_In[c] = x;

            const auto s = shortSine (std::min (std::abs (dx), 3.1415926));
            const auto t = x * 1.557079633 * (dx > 0.0 ? 0.1162389262 : -0.1162389262) * s;

            auto y = x;

            // With Passes at 1.4884 the loop runs twice: n = 1.4884 gives m = 2, then n = 0.4884
            // gives m of about 0.75.
            for (auto n = Passes; n > 0.0; n -= 1.0)
            {
                const auto m = n > 1.0 ? 2.0 : (1.0 + Smog_Scale * 0.557079633) * n;
                const auto p1 = shortSine (std::min (std::abs (y) + t, halfPi));
                const auto p2 = shortSine (std::min (m * p1 + t, halfPi));

                if (y > 0.0)
                    y = y * (1.0 + t - (m - Spread)) + (m - Spread + t) * p2;
                else
                    y = y * (1.0 + t - (m + Spread)) - (m + Spread + t) * p2;
            }

            channels[c][i] = y * 0.98;
        }
    }
}
} // namespace Saturation
