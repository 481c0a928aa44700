/*
 * Drives a processor in tests and supplies signals for it. A test sets parameters in their own
 * units, calls prepare to choose the buses and hand over rate and block size, then sends a whole
 * buffer through in blocks. Nothing is reset between runs, so a second run on the same rig
 * continues from the state the first one left.
 */
#pragma once

#include "core/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

/** A processor driven the way a host drives it: buses chosen, prepared, fed in
    blocks. */
struct ProcessorRig
{
    std::unique_ptr<QN_Plugin_Template> proc = std::make_unique<QN_Plugin_Template>();

    void set (const char* id, float value)
    {
        /* The id has to name an existing parameter, since the lookup result is dereferenced as it
           comes. */
        auto& p = *proc->Param_State.getParameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    float get (const char* id) const
    {
        auto& p = *proc->Param_State.getParameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    /** mainChannels 1 or 2; sideChannels 0 (disabled), 1 or 2. */
    void prepare (double rate, int block, int mainChannels = 2, int sideChannels = 0)
    {
        juce::AudioProcessor::BusesLayout layout;
        const auto set = [] (int n) { return n == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo(); };
        layout.inputBuses.add (set (mainChannels));
        layout.inputBuses.add (sideChannels == 0 ? juce::AudioChannelSet::disabled() : set (sideChannels));
        layout.outputBuses.add (set (mainChannels));
        EXPECT_TRUE (proc->setBusesLayout (layout));
        /* The base class stores rate and block size first, so code that asks the processor for
           them during prepareToPlay finds the new values. */
        proc->setRateAndBufferSizeDetails (rate, block);
        proc->prepareToPlay (rate, block);
    }

    int totalChannels() const { return juce::jmax (proc->getTotalNumInputChannels(), proc->getTotalNumOutputChannels()); }

    /** Runs a whole signal through in blocks of the given size; the input holds
        the main channels followed by the side-chain channels. */
    template <typename Sample>
    juce::AudioBuffer<Sample> run (const juce::AudioBuffer<Sample>& input, int blockSize, bool hostBypass = false)
    {
        /* Processing is in place, so the buffer takes the larger of the two channel counts.
           Surplus input channels are dropped and missing ones stay silent. */
        juce::AudioBuffer<Sample> io (totalChannels(), input.getNumSamples());
        io.clear();
        for (int ch = 0; ch < juce::jmin (io.getNumChannels(), input.getNumChannels()); ++ch)
            io.copyFrom (ch, 0, input, ch, 0, input.getNumSamples());

        juce::MidiBuffer midi;
        for (int start = 0; start < io.getNumSamples(); start += blockSize)
        {
            /* The last block may be short: 1000 samples in blocks of 256 end with one of 232. */
            const auto n = juce::jmin (blockSize, io.getNumSamples() - start);
            /* Refers to io's memory from start onwards, so the processor writes its output
               straight into the result. */
            juce::AudioBuffer<Sample> block (io.getArrayOfWritePointers(), io.getNumChannels(), start, n);
            if (hostBypass)
                proc->processBlockBypassed (block, midi);
            else
                proc->processBlock (block, midi);
        }
        return io;
    }
};

/** A deterministic test signal: a few partials and some noise, at the given peak. */
inline juce::AudioBuffer<double> testSignal (int channels, int samples, double rate, double peak = 0.5, int seed = 1)
{
    juce::AudioBuffer<double> b (channels, samples);
    juce::Random random (seed);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
        {
            const auto t = (double) i / rate;
            /* The weights 0.5, 0.3 and 0.2 add up to 1, which keeps every sample within the
               requested peak. */
            const auto v = 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * (110.0 + 30.0 * ch) * t)
                         + 0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 1250.0 * t)
                         + 0.2 * (random.nextDouble() * 2.0 - 1.0);
            b.setSample (ch, i, peak * v);
        }
    return b;
}

inline juce::AudioBuffer<float> toFloat (const juce::AudioBuffer<double>& in)
{
    juce::AudioBuffer<float> out;
    out.makeCopyOf (in);
    return out;
}
