#include "tools/render/DemoSignal.h"

#include <cmath>

namespace VuduRender
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr double stepSeconds = 0.125; // a sixteenth note at 120 BPM
constexpr int numSteps = 32;          // two bars

/** Adds one sound, given as a function of its own time in seconds, from a step on. */
template <typename Voice>
void addSound (juce::AudioBuffer<float>& out, double rate, int step, double seconds, float gainLeft, float gainRight,
               Voice voice)
{
    const auto start = juce::roundToInt (step * stepSeconds * rate);
    const auto length = juce::jmin (juce::roundToInt (seconds * rate), out.getNumSamples() - start);

    for (int i = 0; i < length; ++i)
    {
        const auto v = (float) voice (i / rate);
        out.addSample (0, start + i, gainLeft * v);
        out.addSample (1, start + i, gainRight * v);
    }
}

double kick (double t, double rate, double& phase)
{
    // A falling pitch from about 135 Hz down to 45 Hz gives the thump.
    phase += twoPi * (45.0 + 90.0 * std::exp (-t / 0.03)) / rate;
    return std::sin (phase) * std::exp (-t / 0.12);
}

double snare (double t, juce::Random& noise)
{
    const auto rattle = (noise.nextFloat() * 2.0 - 1.0) * std::exp (-t / 0.05);
    const auto body = std::sin (twoPi * 180.0 * t) * std::exp (-t / 0.04);
    return 0.6 * rattle + 0.4 * body;
}

double bass (double t, double frequency, double length)
{
    const auto envelope = juce::jmin (1.0, t / 0.005) * (0.7 + 0.3 * std::exp (-t / 0.08))
                          * juce::jmin (1.0, (length - t) / 0.02);
    const auto w = twoPi * frequency * t;
    return envelope * (std::sin (w) + 0.5 * std::sin (2.0 * w) + 0.25 * std::sin (3.0 * w));
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal (double rate)
{
    juce::AudioBuffer<float> out (2, juce::roundToInt (numSteps * stepSeconds * rate));
    out.clear();

    juce::Random noise (0x5eed); // a fixed seed keeps the demo the same on every run

    // Bass: one note per beat, A1 A1 C2 G1 / A1 A1 E2 D2.
    const double notes[] = { 55.0, 55.0, 65.41, 49.0, 55.0, 55.0, 82.41, 73.42 };
    for (int beat = 0; beat < 8; ++beat)
    {
        const auto length = 0.45;
        addSound (out, rate, beat * 4, length, 0.35f, 0.35f, [f = notes[beat], length] (double t) { return bass (t, f, length); });
    }

    for (int step = 0; step < numSteps; ++step)
    {
        const auto inBar = step % 16;

        if (inBar == 0 || inBar == 8 || inBar == 10)
            addSound (out, rate, step, 0.35, 0.9f, 0.9f, [rate, phase = 0.0] (double t) mutable { return kick (t, rate, phase); });

        if (inBar == 4 || inBar == 12)
            addSound (out, rate, step, 0.2, 0.45f, 0.55f, [&noise] (double t) { return snare (t, noise); });

        if (inBar % 2 == 0)
        {
            // Differenced noise is bright, like a closed hat; alternate sides.
            const auto left = (step / 2) % 2 == 0 ? 0.2f : 0.1f;
            addSound (out, rate, step, 0.05, left, 0.3f - left, [&noise, last = 0.0] (double t) mutable {
                const auto n = noise.nextFloat() * 2.0 - 1.0;
                const auto bright = n - last;
                last = n;
                return bright * std::exp (-t / 0.012);
            });
        }
    }

    const auto peak = out.getMagnitude (0, out.getNumSamples());
    out.applyGain (0.7f / peak);
    return out;
}
} // namespace VuduRender
