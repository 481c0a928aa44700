#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** 2x oversampling of one or two channels with the framework's half-band
    polyphase IIR filters at their standard quality, giving exactly the samples
    juce::dsp::Oversampling<double> (channels, 1, filterHalfBandPolyphaseIIR,
    false, useIntegerLatency) gives, and with its interface: the two channels
    run side by side through the allpass cascades instead of one after the
    other.

    initProcessing allocates; processing, reset and the queries do not. */
class StereoOversampler
{
public:
    StereoOversampler (size_t numChannels, bool useIntegerLatency);

    /** Sizes the upsampled buffer for blocks of up to this many samples (before
        oversampling) and clears every state. */
    void initProcessing (size_t maximumNumberOfSamplesBeforeOversampling);

    void reset() noexcept;

    /** Upsamples the block (at most the prepared length and channel count);
        returns the upsampled block, twice as long. */
    juce::dsp::AudioBlock<double> processSamplesUp (const juce::dsp::AudioBlock<const double>& input) noexcept;

    /** Downsamples the last upsampled block (as processed since) into output,
        half its length, with the fractional delay of the integer latency. */
    void processSamplesDown (juce::dsp::AudioBlock<double>& output) noexcept;

    double getLatencyInSamples() const noexcept { return latency; }
    size_t getOversamplingFactor() const noexcept { return 2; }

    const size_t numChannels;

private:
    struct Cascade
    {
        std::vector<double> coefficients;
        int directStages = 0;
        std::vector<std::array<double, 2>> state; // per stage, per channel
    };

    const bool integerLatency;
    Cascade up, down;
    std::array<double, 2> delayDown {};
    juce::AudioBuffer<double> buffer;
    double latency = 0.0, fractionalDelay = 0.0;

    /** The fractional delay as a first-order allpass (Thiran) on both channels:
        y[n] = x[n - 1] + alpha (x[n] - y[n - 1]), the framework's delay line's
        arithmetic for a delay between 0.618 and 1.618 samples. */
    struct FractionalDelay
    {
        double alpha = 0.0;
        std::array<double, 2> lastIn {}, lastOut {};
    };

    void delayFractionally (juce::dsp::AudioBlock<double>& output, size_t channels) noexcept;

    FractionalDelay fraction;
    bool isReady = false;
};
