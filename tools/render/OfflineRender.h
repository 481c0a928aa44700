#pragma once

#include "tools/render/RenderOptions.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

namespace VuduRender
{
/** Peak and RMS over all channels, in dBFS (minus infinity for silence). */
struct Levels
{
    double peakDb = -std::numeric_limits<double>::infinity();
    double rmsDb = -std::numeric_limits<double>::infinity();
};

/** What a render did: the figures of the tool's summary. */
struct RenderSummary
{
    juce::String inputName;
    juce::File output;
    double sampleRate = 0.0;
    int numChannels = 0;
    juce::int64 numSamples = 0;
    int blockSize = 0;
    bool floatOutput = false;
    int latency = 0;       ///< as reported after preparation; the output is aligned by it
    int latencyAtEnd = 0;  ///< as reported after the last block
    Levels inputLevels, outputLevels;
    std::optional<double> largestGainReductionDb; ///< empty while the plug-in has no meter to read
    juce::StringArray settings; ///< "Name = text" of every parameter the render set
};

/** Told the share of the work done so far and the length of the input in seconds. */
using ProgressCallback = std::function<void (double fraction, double inputSeconds)>;

/** The settings applied to the demo signal before the command line's own, so
    that the demo shows the compressor working. */
const std::vector<Setting>& demoSettings();

/** Renders the options' input through the processor the way a host does: sets
    the bus layout from the file (mono or stereo, plus the stereo side-chain bus
    when a side-chain file is given), sets the parameters, prepares at the file's
    rate, processes block by block and writes a 24-bit (or 32-bit float) WAV of the input's length,
    aligned by the latency the processor reports. The output file appears only
    when everything succeeded; a failure carries a one-line message. */
juce::Result render (juce::AudioProcessor& processor, const RenderOptions& options, RenderSummary& summary,
                     const ProgressCallback& progress = {});

/** The summary the tool prints, one figure a line. */
juce::String formatSummary (const RenderSummary& summary);
} // namespace VuduRender
