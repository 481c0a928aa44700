#pragma once

namespace Saturation
{
/** "Smoggy" saturation: a clamped input folded through two passes of a sine
    curve, with a small slope-dependent bias that makes rising and falling
    edges bend differently. */
struct Smog_State
{
    static constexpr double inputLimit = 1.259;

    /** Takes the working sample rate (kept for reference; the curve does not depend on it). */
    void prepare (double sampleRate) noexcept;

    /** Shapes numSamples samples in place: left alone when right is null, else
        both channels, left first within each sample. */
    void process (double* left, double* right, int numSamples) noexcept;

    double Sample_Rate = 44100.0;
    double Passes = 1.4884;          // rewritten at every block
    double Spread = 0.0254647908;    // rewritten at every block
    double Smog_Scale = 0.96;        // rewritten at every block
    double Prev_In[2] {};
};
} // namespace Saturation
