/*
 * Doubles the sample rate of a block and halves it again with two half-band filters, each split
 * into a direct and a delayed cascade of allpass sections. The constructor designs both cascades
 * and works out the latency; until initProcessing has sized the shared buffer, both processing
 * calls return early. processSamplesUp fills that buffer, the caller works on it in place and
 * processSamplesDown reads it back, so the two are called in turn with matching lengths. Filter
 * states run on from block to block until a reset. With SSE2 two channels share one register;
 * otherwise the scalar loops do the work.
 */
#include "engine/StereoOversampler.h"

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
using Structure = juce::dsp::FilterDesign<double>::IIRPolyphaseAllpassStructure;

/** The allpass coefficients in the order the framework's stage runs them:
    the direct path, then the delayed path without its first (pure delay) section. */
void takeCoefficients (const Structure& structure, std::vector<double>& coefficients, int& directStages)
{
    coefficients.clear();
    for (auto i = 0; i < structure.directPath.size(); ++i)
        coefficients.push_back (structure.directPath.getObjectPointer (i)->coefficients[0]);
    for (auto i = 1; i < structure.delayedPath.size(); ++i)
        coefficients.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    // The direct path gets the larger half when the count is odd: 5 coefficients split into 3
    // direct and 2 delayed.
    const auto numStages = (int) coefficients.size();
    directStages = numStages - numStages / 2;
}

#if defined(__SSE2__)
/** One allpass section on both channels: output = a x + v; v = x - a output. */
inline __m128d allpass (double alpha, __m128d input, __m128d& state) noexcept
{
    const auto a = _mm_set1_pd (alpha);
    const auto output = _mm_add_pd (_mm_mul_pd (a, input), state);
    // The new state uses the output just computed, so one stored value serves both the feedforward
    // and the feedback delay.
    state = _mm_sub_pd (input, _mm_mul_pd (a, output));
    return output;
}
#endif

inline double allpass (double alpha, double input, double& state) noexcept
{
    const auto output = alpha * input + state;
    state = input - alpha * output;
    return output;
}

/** Runs stages [from, to) of a cascade on one sample of channel c. */
inline double runPath (const double* alpha, int from, int to, double x, std::vector<std::array<double, 2>>& state,
                       size_t c) noexcept
{
    for (int n = from; n < to; ++n)
        x = allpass (alpha[n], x, state[(size_t) n][c]);
    return x;
}

#if defined(__SSE2__)
/** The states of a cascade's stages, both channels in one register each, for
    the length of a block. */
struct PairedStates
{
    // The vector behind s must keep its size and outlive this object, since the destructor writes
    // back through the reference.
    explicit PairedStates (std::vector<std::array<double, 2>>& s) noexcept : source (s)
    {
        jassert (source.size() <= std::size (value));
        for (size_t n = 0; n < source.size(); ++n)
            value[n] = _mm_loadu_pd (source[n].data());
    }

    // Storing happens at the end of the scope, which has to come before snapStates or the next
    // block touches the vector.
    ~PairedStates()
    {
        for (size_t n = 0; n < source.size(); ++n)
            _mm_storeu_pd (source[n].data(), value[n]);
    }

    __m128d run (const double* alpha, int from, int to, __m128d x) noexcept
    {
        for (int n = from; n < to; ++n)
            x = allpass (alpha[n], x, value[n]);
        return x;
    }

    std::vector<std::array<double, 2>>& source;
    __m128d value[32];
};
#endif

// Clears tiny leftovers in the feedback states, which could otherwise decay into slow denormals
// once the input falls silent.
void snapStates (std::vector<std::array<double, 2>>& state) noexcept
{
    for (auto& pair : state)
        for (auto& v : pair)
            juce::dsp::util::snapToZero (v);
}
} // namespace

// Limits the channels to 1 or 2 because each stage's state is a pair of doubles. The reference
// oversampler serves only to read the latency and is dropped afterwards.
StereoOversampler::StereoOversampler (size_t channels, bool useIntegerLatency)
    : numChannels (juce::jlimit ((size_t) 1, (size_t) 2, channels)), integerLatency (useIntegerLatency)
{
    // The framework's first (and only) stage at standard quality: transition
    // widths and stopband levels as its oversampler sets them, in single precision.
    const auto upStructure = juce::dsp::FilterDesign<double>::designIIRLowpassHalfBandPolyphaseAllpassMethod (
        (double) (0.12f * 0.5f), (double) -70.0f);
    const auto downStructure = juce::dsp::FilterDesign<double>::designIIRLowpassHalfBandPolyphaseAllpassMethod (
        (double) (0.15f * 0.5f), (double) -60.0f);
    takeCoefficients (upStructure, up.coefficients, up.directStages);
    takeCoefficients (downStructure, down.coefficients, down.directStages);
    up.state.assign (up.coefficients.size(), {});
    down.state.assign (down.coefficients.size(), {});

    // Its latency, and the fractional delay that makes it whole, as it computes them.
    juce::dsp::Oversampling<double> reference (numChannels, 1, juce::dsp::Oversampling<double>::filterHalfBandPolyphaseIIR,
                                               false, false);
    const auto uncompensated = reference.getLatencyInSamples();
    // Fills the latency up to a whole number: 3.7 samples leave 0.3, which is below 0.618 and
    // becomes 1.3, for 5 in total; 3.2 leave 0.8, for 4. A whole latency yields 1.0 and needs no
    // delay.
    fractionalDelay = 1.0 - (uncompensated - std::floor (uncompensated));
    if (fractionalDelay == 1.0)
        fractionalDelay = 0.0;
    else if (fractionalDelay < 0.618)
        fractionalDelay += 1.0;

    latency = integerLatency ? uncompensated + fractionalDelay : uncompensated;

    // The allpass coefficient as the framework's delay line derives it: a
    // fraction below 0.618 borrows a whole sample, so the delay it runs on is
    // between 0.618 and 1.618 samples and reads the newest two inputs.
    auto whole = (int) std::floor (fractionalDelay);
    auto part = fractionalDelay - (double) whole;
    // A delay of 1.3 starts as whole = 1, part = 0.3 and becomes whole = 0, part = 1.3, so alpha =
    // -0.3 / 2.3, about -0.13. A delay of 0.8 keeps its part and gives 0.2 / 1.8, about 0.11.
    if (part < 0.618 && whole >= 1)
    {
        ++part;
        --whole;
    }
    jassert (whole == 0);
    fraction.alpha = (1.0 - part) / (1.0 + part);
}

void StereoOversampler::initProcessing (size_t maximumNumberOfSamplesBeforeOversampling)
{
    buffer.setSize ((int) numChannels, (int) (maximumNumberOfSamplesBeforeOversampling * 2), false, false, true);
    // Set before reset, which skips the buffer and the cascade states until the object is ready.
    isReady = true;
    reset();
}

void StereoOversampler::reset() noexcept
{
    if (isReady)
    {
        buffer.clear();
        for (auto* cascade : { &up, &down })
            for (auto& pair : cascade->state)
                pair = {};
        delayDown = {};
    }

    fraction.lastIn = {};
    fraction.lastOut = {};
}

// Feeds each input sample to both cascades: the direct one gives the even output sample, the
// delayed one the odd. Each section passes a constant at unity gain, so no scaling is needed. The
// returned block points into buffer, which the next call overwrites.
juce::dsp::AudioBlock<double> StereoOversampler::processSamplesUp (const juce::dsp::AudioBlock<const double>& input) noexcept
{
    if (! isReady || input.getNumSamples() == 0)
        return juce::dsp::AudioBlock<double> (buffer).getSubBlock (0, 0);

    const auto channels = juce::jmin ((size_t) buffer.getNumChannels(), input.getNumChannels());
    const auto numSamples = input.getNumSamples();
    const auto numStages = (int) up.coefficients.size();
    const auto* alpha = up.coefficients.data();
    // Stays 0 unless the paired branch handles both channels and sets it to 2, which leaves the
    // scalar loop nothing to do.
    size_t c = 0;

#if defined(__SSE2__)
    if (channels == 2)
    {
        const auto* x0 = input.getChannelPointer (0);
        const auto* x1 = input.getChannelPointer (1);
        auto* y0 = buffer.getWritePointer (0);
        auto* y1 = buffer.getWritePointer (1);
        PairedStates state (up.state);

        for (size_t i = 0; i < numSamples; ++i)
        {
            // _mm_set_pd takes the high half first, so channel 0 sits in the low half and leaves
            // through _mm_storel_pd.
            const auto x = _mm_set_pd (x1[i], x0[i]);
            const auto direct = state.run (alpha, 0, up.directStages, x);
            const auto delayed = state.run (alpha, up.directStages, numStages, x);
            _mm_storel_pd (y0 + (i << 1), direct);
            _mm_storeh_pd (y1 + (i << 1), direct);
            _mm_storel_pd (y0 + (i << 1) + 1, delayed);
            _mm_storeh_pd (y1 + (i << 1) + 1, delayed);
        }

        c = 2;
    }
#endif

    for (; c < channels; ++c)
    {
        const auto* x = input.getChannelPointer (c);
        auto* y = buffer.getWritePointer ((int) c);

        for (size_t i = 0; i < numSamples; ++i)
        {
            y[i << 1] = runPath (alpha, 0, up.directStages, x[i], up.state, c);
            y[(i << 1) + 1] = runPath (alpha, up.directStages, numStages, x[i], up.state, c);
        }
    }

    snapStates (up.state);
    return juce::dsp::AudioBlock<double> (buffer).getSubBlock (0, numSamples * 2);
}

// Averages the direct cascade's result for sample 2i with the delayed cascade's result for sample
// 2i - 1; halving offsets the sum of two unity-gain paths. output must be no longer than the block
// last upsampled, half for half.
void StereoOversampler::processSamplesDown (juce::dsp::AudioBlock<double>& output) noexcept
{
    if (! isReady || output.getNumSamples() == 0)
        return;

    const auto channels = juce::jmin ((size_t) buffer.getNumChannels(), output.getNumChannels());
    const auto numSamples = output.getNumSamples();
    const auto numStages = (int) down.coefficients.size();
    const auto* alpha = down.coefficients.data();
    size_t c = 0;

#if defined(__SSE2__)
    if (channels == 2)
    {
        const auto* x0 = buffer.getReadPointer (0);
        const auto* x1 = buffer.getReadPointer (1);
        auto* y0 = output.getChannelPointer (0);
        auto* y1 = output.getChannelPointer (1);
        auto previous = _mm_loadu_pd (delayDown.data());
        const auto half = _mm_set1_pd (0.5);
        {
            PairedStates state (down.state);

            for (size_t i = 0; i < numSamples; ++i)
            {
                const auto direct = state.run (alpha, 0, down.directStages, _mm_set_pd (x1[i << 1], x0[i << 1]));
                const auto delayed = state.run (alpha, down.directStages, numStages,
                                                _mm_set_pd (x1[(i << 1) + 1], x0[(i << 1) + 1]));
                const auto y = _mm_mul_pd (_mm_add_pd (previous, direct), half);
                _mm_storel_pd (y0 + i, y);
                _mm_storeh_pd (y1 + i, y);
                // Replaced only after y has used the old value; the last one goes to delayDown, so
                // the next block's first sample joins on.
                previous = delayed;
            }
        }
        _mm_storeu_pd (delayDown.data(), previous);
        c = 2;
    }
#endif

    for (; c < channels; ++c)
    {
        const auto* x = buffer.getReadPointer ((int) c);
        auto* y = output.getChannelPointer (c);

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto direct = runPath (alpha, 0, down.directStages, x[i << 1], down.state, c);
            y[i] = (delayDown[c] + direct) * 0.5;
            delayDown[c] = runPath (alpha, down.directStages, numStages, x[(i << 1) + 1], down.state, c);
        }
    }

    snapStates (down.state);

    // A fractionalDelay of 0 means the latency is already whole, so the samples stay as they are.
    if (integerLatency && fractionalDelay > 0.0)
        delayFractionally (output, channels);
}

// Works in place, so each input is read into x before its slot is overwritten. With alpha = 1/9 (a
// delay of 0.8) an impulse of 1 comes out as 0.111, then 1 - 0.111 x 0.111 = 0.988, followed by a
// small alternating tail.
void StereoOversampler::delayFractionally (juce::dsp::AudioBlock<double>& output, size_t channels) noexcept
{
    const auto numSamples = output.getNumSamples();
    const auto alpha = fraction.alpha;
    size_t c = 0;

#if defined(__SSE2__)
    if (channels == 2)
    {
        auto* y0 = output.getChannelPointer (0);
        auto* y1 = output.getChannelPointer (1);
        const auto a = _mm_set1_pd (alpha);
        auto lastIn = _mm_loadu_pd (fraction.lastIn.data());
        auto lastOut = _mm_loadu_pd (fraction.lastOut.data());

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto x = _mm_set_pd (y1[i], y0[i]);
            lastOut = _mm_add_pd (lastIn, _mm_mul_pd (a, _mm_sub_pd (x, lastOut)));
            lastIn = x;
            _mm_storel_pd (y0 + i, lastOut);
            _mm_storeh_pd (y1 + i, lastOut);
        }

        _mm_storeu_pd (fraction.lastIn.data(), lastIn);
        _mm_storeu_pd (fraction.lastOut.data(), lastOut);
        c = 2;
    }
#endif

    for (; c < channels; ++c)
    {
        auto* y = output.getChannelPointer (c);
        auto lastIn = fraction.lastIn[c], lastOut = fraction.lastOut[c];

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto x = y[i];
            lastOut = lastIn + alpha * (x - lastOut);
            lastIn = x;
            y[i] = lastOut;
        }

        fraction.lastIn[c] = lastIn;
        fraction.lastOut[c] = lastOut;
    }
}
