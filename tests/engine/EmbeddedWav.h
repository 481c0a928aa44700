/*
 * Turns a WAV file held in memory into float samples with its format fields, and measures level,
 * peak position and frequency response. The measuring functions keep no state and take plain float
 * pointers. A failed decode shows in the result's flag.
 */
#pragma once

#include "engine/EmbeddedAudio.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <complex>

/** Test helpers: decode an embedded WAV file and measure signals. */
namespace EmbeddedWav
{
struct Decoded
{
    // Stays false when the file is invalid or no reader can be made; the other members then keep
    // their zero or empty defaults.
    bool opened = false;
    double sampleRate = 0.0;
    int bitsPerSample = 0;
    juce::AudioBuffer<float> samples;
};

inline Decoded decode (const EmbeddedFile& file)
{
    Decoded result;

    if (! file.isValid())
        return result;

    juce::WavAudioFormat format;
    // The stream refers to the file's bytes without copying them; the reader owns it, and the
    // final true deletes it if no reader is made.
    std::unique_ptr<juce::AudioFormatReader> reader (
        format.createReaderFor (new juce::MemoryInputStream (file.data, file.numBytes, false), true));

    if (reader == nullptr)
        return result;

    result.opened = true;
    result.sampleRate = reader->sampleRate;
    result.bitsPerSample = (int) reader->bitsPerSample;
    result.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&result.samples, 0, result.samples.getNumSamples(), 0, true, true);
    return result;
}

/** The response of a filter kernel at one frequency. */
inline std::complex<double> responseAt (const float* kernel, int length, double frequency, double sampleRate)
{
    std::complex<double> sum;
    // Radians per sample: at a quarter of the sample rate each step turns by -pi/2, at 0 Hz the
    // sum is that of the coefficients.
    const auto w = -2.0 * juce::MathConstants<double>::pi * frequency / sampleRate;

    for (int n = 0; n < length; ++n)
        sum += (double) kernel[n] * std::polar (1.0, w * n);

    return sum;
}

inline double gainDb (double linear)
{
    return 20.0 * std::log10 (linear);
}

inline double rms (const float* x, int length)
{
    double sum = 0.0;

    for (int n = 0; n < length; ++n)
        sum += (double) x[n] * x[n];

    return length > 0 ? std::sqrt (sum / length) : 0.0;
}

inline int peakIndex (const float* x, int length)
{
    int best = 0;

    // The strict comparison keeps the first of equal peaks.
    for (int n = 1; n < length; ++n)
        if (std::abs (x[n]) > std::abs (x[best]))
            best = n;

    return best;
}
} // namespace EmbeddedWav
