/*
 * Subtracts a low pass from each sample, bends the rest with a clamped sine curve and feeds two
 * leaky integrators, one directly and one through a sparse tap history; their scaled difference is
 * bent again. prepare derives the coefficients from Tape_Amount and the sample rate and leaves the
 * signal states alone. Both channels share Tap_Pos and Parity, which advance once per sample.
 */
#include "engine/Tape_State.h"
#include "engine/SinePolynomials.h"

#include <algorithm>
#include <cmath>

namespace Saturation
{
namespace
{
inline double tapeCurve (double u) noexcept
{
    const auto s = shortSine (std::min (std::abs (u), halfPi));
    return u > 0.0 ? s : -s;
}

/** The sparse tap sum: nested halvings weight the older taps less. taps[n] holds
    the shaped value of about n samples ago. */
inline double tapSum (const double* taps) noexcept
{
    // After all the halvings this group weighs 1/16, the next ones 1/8, 1/4 and 1/2, and taps 4
    // and 5 count in full.
    const auto g4 = 0.5 * (taps[86] + taps[92] + taps[100] + taps[104] + taps[106] + taps[110] + taps[112] + taps[116] + taps[130]);
    const auto g3 = 0.5 * (taps[32] + taps[34] + taps[40] + taps[44] + taps[46] + taps[50] + taps[56] + taps[62] + taps[64] + taps[70] + taps[74] + taps[76] + taps[82] + g4);
    const auto g2 = 0.5 * (taps[14] + taps[16] + taps[20] + taps[22] + taps[26] + g3);
    const auto g1 = 0.5 * (taps[6] + taps[8] + taps[10] + g2);
    return taps[4] + taps[5] + g1;
}

struct TapeChannel
{
    double* lowPass;
    double* taps;
    double* head;
    double* bump;
};
} // namespace

void Tape_State::prepare (double sampleRate) noexcept
{
    Sample_Rate = sampleRate;
    Rate_Scale = sampleRate * 2.2675736961451248e-05;

    const auto r = Rate_Scale;
    Tape_F = 163.35 * std::pow (Tape_Amount, 4.0) + 1.65;

    // Amounts from 0 to 1 give 1.65 to 165; a result outside 1 to 200 falls back to 33.
    if (Tape_F > 200.0 || Tape_F < 1.0)
        Tape_F = 33.0;

    Tape_K = 0.00232558 * Tape_F / r;
    Head_Leak = 1.0 / (1.0 + 0.06666667 * Tape_F / r);
    Bump_Leak = 1.0 / (1.0 + (2.0 / (Tape_F * Tape_F)) / r);
    Head_Scale = 1.0 / ((5.0 / Tape_F) * r);
}

void Tape_State::process (double* left, double* right, int numSamples) noexcept
{
    double* const samples[] { left, right };
    const TapeChannel channels[] { { Low_Pass_L, Taps_L, Head_L, Bump_L },
                                   { Low_Pass_R, Taps_R, Head_R, Bump_R } };
    const int numChannels = right == nullptr ? 1 : 2;

    for (int i = 0; i < numSamples; ++i)
    {
        if (Tap_Pos < 0 || Tap_Pos > tapSpan)
            Tap_Pos = tapSpan;

        // Picks one of two sets of filter states, so each set advances on every other sample.
        const int j = Parity ? 0 : 1;
        const int p = Tap_Pos;

        for (int c = 0; c < numChannels; ++c)
        {
            const auto& ch = channels[c];
            const auto x = samples[c][i];

            ch.lowPass[j] += (x - ch.lowPass[j]) * Tape_K;
            const auto v = tapeCurve ((x - ch.lowPass[j]) * Tape_In_Gain);

            // Written twice so that every tap read below is a plain index.
            ch.taps[p] = v;
            ch.taps[p + tapSpan] = v;

            ch.head[j] = Head_Leak * ch.head[j] + v;
            ch.bump[j] = Bump_Leak * ch.bump[j] + tapSum (ch.taps + p) / 128.0;

            const auto w = (ch.head[j] - Bump_Leak * ch.bump[j]) * Head_Leak * Head_Scale;
            samples[c][i] = tapeCurve (w) * Tape_Out_Gain;
        }

        Parity = ! Parity;
        // Counting down puts older values at higher indices, as tapSum expects.
        --Tap_Pos;
    }
}
} // namespace Saturation
