/*
 * Renders a WAV file or the demo signal through an audio processor into a new WAV file lined up
 * with the input, and words the outcome as text. render opens the inputs, sets the bus layout,
 * applies the settings, creates the writer and prepares the processor, in that order, before
 * processAll runs the audio. The steps share one RenderSummary: processAll takes the block size,
 * channels, length and latency from it and adds the levels and gain reduction that formatSummary
 * prints. The first step to fail ends the render with its message.
 */
#include "tools/render/OfflineRender.h"

#include "tools/render/DemoSignal.h"
#include "tools/render/ParameterSetter.h"

#include "core/PluginProcessor.h"

#include <cmath>

namespace VuduRender
{
namespace
{
using Reader = std::unique_ptr<juce::AudioFormatReader>;

juce::Result fail (const juce::String& message) { return juce::Result::fail (message); }

//==============================================================================
// The gain reduction of the block just processed, in dB (a positive figure): the
// gain the compressor hub applied at the block's end, of the channel reduced
// most. It is read from the gain the audio went through, not from the meter's
// copy, which is rounded to unity near it, floored at -40 dB and runs only while
// an editor is open. Nothing for a processor that is not this plug-in.
std::optional<double> readGainReductionDb (juce::AudioProcessor& processor)
{
    auto* vudu = dynamic_cast<QN_Plugin_Template*> (&processor);
    if (vudu == nullptr)
        return std::nullopt;

    const auto& gain = vudu->Vudu_Hub->Applied_Gain;
    // The smaller gain is the stronger reduction: gains of 0.5 and 0.8 give 6.0 dB. A gain of one
    // or more counts as no reduction.
    const auto smaller = juce::jmin (gain[0], gain[1]);
    return smaller < 1.0 ? -20.0 * std::log10 (smaller) : 0.0;
}

//==============================================================================
struct LevelMeter
{
    // The figures pool all channels, so a stereo signal with one silent side reads 3 dB lower in
    // RMS than its loud side alone.
    double peak = 0.0, sumOfSquares = 0.0;
    juce::int64 count = 0;

    // Takes the first numSamples of each channel, as the last block fills only part of its buffer.
    void add (const juce::AudioBuffer<float>& buffer, int numSamples)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            const auto* data = buffer.getReadPointer (ch);
            for (int i = 0; i < numSamples; ++i)
            {
                peak = juce::jmax (peak, (double) std::abs (data[i]));
                sumOfSquares += (double) data[i] * (double) data[i];
            }
        }
        count += (juce::int64) numSamples * buffer.getNumChannels();
    }

    Levels levels() const
    {
        const auto toDb = [] (double gain) {
            return gain > 0.0 ? 20.0 * std::log10 (gain) : -std::numeric_limits<double>::infinity();
        };
        // With nothing counted the RMS is taken as 0, which avoids a division by zero and comes
        // out as minus infinity, like silence.
        return { toDb (peak), toDb (count > 0 ? std::sqrt (sumOfSquares / (double) count) : 0.0) };
    }
};

//==============================================================================
/** The whole sample frames a WAV file really holds after the start of its data
    chunk. A memory map never reaches past the end of the file, so the section
    the framework's mapped reader can map ends at the last whole frame there. */
juce::int64 samplesInFile (const juce::File& file)
{
    std::unique_ptr<juce::MemoryMappedAudioFormatReader> mapped (juce::WavAudioFormat().createMemoryMappedReader (file));

    // Zero makes openWav report the file as truncated whenever its header promises samples.
    if (mapped == nullptr)
        return 0;

    // Nothing to map (no whole frame after the header) fails the mapping.
    return mapped->mapEntireFile() ? mapped->getMappedSection().getEnd() : 0;
}

juce::Result openWav (const juce::File& file, const juce::String& role, Reader& reader)
{
    if (! file.existsAsFile())
        return fail (role + " file not found: " + file.getFullPathName());

    auto stream = file.createInputStream();
    // The format takes the stream over, and the true makes it delete the stream when it cannot
    // open it, hence the release.
    if (stream != nullptr)
        reader.reset (juce::WavAudioFormat().createReaderFor (stream.release(), true));

    // The reader must come in empty: a null here stands both for a stream that did not open and
    // for data that is not WAV.
    if (reader == nullptr || reader->sampleRate <= 0.0)
        return fail ("cannot read " + file.getFullPathName() + " as a WAV file");

    // The reader believes the header: past the end of a cut-off file it makes up
    // the missing samples (zeros, which in an 8-bit file are full-scale DC).
    if (const auto present = samplesInFile (file); present < reader->lengthInSamples)
        return fail (role + " file " + file.getFullPathName() + " is truncated: its header promises "
                     + juce::String (reader->lengthInSamples) + " samples, the file holds " + juce::String (present));

    return juce::Result::ok();
}

juce::Result checkMonoOrStereo (const juce::AudioFormatReader& reader, const juce::String& name)
{
    if (reader.numChannels == 1 || reader.numChannels == 2)
        return juce::Result::ok();

    return fail (name + " has " + juce::String (reader.numChannels) + " channels; only mono and stereo are supported");
}

// The demo goes through an in-memory WAV so that it takes the same road as a file.
Reader makeDemoReader()
{
    const auto demo = makeDemoSignal();
    juce::WavAudioFormat wav;
    juce::MemoryBlock data;
    {
        // The writer owns the memory stream and completes the header and the block's size when it
        // is destroyed, so this scope must end before the block is read. At 32 bits the samples
        // are stored as floats and lose nothing.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::MemoryOutputStream (data, false), demoSampleRate,
                                 (unsigned int) demo.getNumChannels(), 32, {}, 0));
        writer->writeFromAudioSampleBuffer (demo, 0, demo.getNumSamples());
    }
    // The block moves into the input stream, so the samples live as long as the reader.
    return Reader (wav.createReaderFor (new juce::MemoryInputStream (std::move (data)), true));
}

// The side chain's reader stays null when no file is given, and render takes that null to mean no
// side chain. The input is opened first because its rate is the one the side chain must match;
// nothing is resampled. The lengths may differ, as the input alone sets the length of the render.
juce::Result openInputs (const RenderOptions& options, Reader& input, Reader& sideChain, RenderSummary& summary)
{
    if (options.usesDemo())
    {
        input = makeDemoReader();
        summary.inputName = "demo signal";
    }
    else
    {
        if (auto result = openWav (options.input, "input", input); result.failed())
            return result;
        summary.inputName = options.input.getFullPathName();
    }

    if (auto result = checkMonoOrStereo (*input, summary.inputName); result.failed())
        return result;

    if (options.sideChain == juce::File())
        return juce::Result::ok();

    if (auto result = openWav (options.sideChain, "side-chain", sideChain); result.failed())
        return result;

    // A mono side chain feeds both sides of the stereo side-chain input.
    if (auto result = checkMonoOrStereo (*sideChain, "side-chain file " + options.sideChain.getFullPathName());
        result.failed())
        return result;

    if (sideChain->sampleRate != input->sampleRate)
        return fail ("side-chain file runs at " + juce::String (sideChain->sampleRate) + " Hz, the input at "
                     + juce::String (input->sampleRate) + " Hz");

    return juce::Result::ok();
}

juce::Result setBusLayout (juce::AudioProcessor& processor, int numChannels, bool withSideChain)
{
    const auto main = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    // Starts from the processor's current layout, so buses not set below keep theirs.
    auto layout = processor.getBusesLayout();

    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return fail ("the plug-in has no main input or output");

    layout.inputBuses.getReference (0) = main;
    layout.outputBuses.getReference (0) = main;

    if (withSideChain)
    {
        if (layout.inputBuses.size() < 2)
            return fail ("the plug-in has no side-chain input");
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    }

    if (! processor.setBusesLayout (layout))
        return fail ("the plug-in does not accept " + main.getDescription().toLowerCase() + " audio"
                     + (withSideChain ? " with a stereo side chain" : ""));

    return juce::Result::ok();
}

juce::Result applySettings (juce::AudioProcessor& processor, const RenderOptions& options, bool withSideChain,
                            juce::StringArray& applied)
{
    // Applied in this order, so a later entry for the same parameter wins: the user's settings can
    // override the demo's, and also the side-chain switch.
    std::vector<Setting> settings;
    if (withSideChain)
        settings.push_back ({ "EXT SideChain", "On" });
    if (options.usesDemo())
        settings.insert (settings.end(), demoSettings().begin(), demoSettings().end());
    settings.insert (settings.end(), options.settings.begin(), options.settings.end());

    juce::Array<juce::RangedAudioParameter*> touched;
    for (auto& s : settings)
    {
        if (auto result = setParameter (processor, s.name, s.value); result.failed())
            return result;
        touched.addIfNotAlreadyThere (findParameter (processor, s.name));
    }

    // Read back after all settings are in, so a parameter set twice is listed once, with its final
    // value in the processor's own wording.
    for (auto* p : touched)
        applied.add (p->paramID + " = " + p->getCurrentValueAsText());

    return juce::Result::ok();
}

//==============================================================================
juce::Result processAll (juce::AudioProcessor& processor, juce::AudioFormatReader& input,
                         juce::AudioFormatReader* sideChain, juce::AudioFormatWriter& writer, RenderSummary& summary,
                         const ProgressCallback& progress)
{
    const auto blockSize = summary.blockSize;
    const auto numChannels = summary.numChannels;
    const auto length = summary.numSamples;
    const auto latency = (juce::int64) summary.latency;
    // The extra samples push the delayed end of the input out of the processor. For 1000 samples,
    // a latency of 100 and blocks of 512, the loop runs 512, 512 and 76 samples and writes 412,
    // 512 and 76, which is 1000 again.
    const auto total = length + latency;

    juce::AudioBuffer<float> inBlock (numChannels, blockSize), sideBlock (2, blockSize), outBlock (numChannels, blockSize);
    // processBlock works in place, so the buffer needs room for whichever is larger, the inputs or
    // the outputs. It is cleared for each block because the last output is still in it.
    juce::AudioBuffer<float> hostBuffer (
        juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;
    LevelMeter inMeter, outMeter;

    for (juce::int64 pos = 0; pos < total; pos += blockSize)
    {
        const auto n = (int) juce::jmin ((juce::int64) blockSize, total - pos);

        // Past the end of a file the readers give silence: that makes the
        // latency's extra samples, and the rest of a shorter side chain.
        hostBuffer.clear();
        input.read (&inBlock, 0, n, pos, true, true);
        // Counts only samples the file holds, so the silence added for the latency does not lower
        // the RMS. In the example of 1000 samples the three blocks count 512, 488 and 0.
        inMeter.add (inBlock, (int) juce::jlimit ((juce::int64) 0, (juce::int64) n, length - pos));
        // The processor says where each bus channel sits in the shared buffer; bus 0 is the main
        // one, bus 1 the side chain.
        for (int ch = 0; ch < numChannels; ++ch)
            hostBuffer.copyFrom (processor.getChannelIndexInProcessBlockBuffer (true, 0, ch), 0, inBlock, ch, 0, n);

        if (sideChain != nullptr)
        {
            // Reading a mono file into this two-channel block puts the same samples in both
            // channels.
            sideChain->read (&sideBlock, 0, n, pos, true, true);
            for (int ch = 0; ch < 2; ++ch)
                hostBuffer.copyFrom (processor.getChannelIndexInProcessBlockBuffer (true, 1, ch), 0, sideBlock, ch, 0, n);
        }

        // Refers to the memory of hostBuffer without copying, cut to n samples so that a short
        // last block is processed at its true length.
        juce::AudioBuffer<float> block (hostBuffer.getArrayOfWritePointers(), hostBuffer.getNumChannels(), n);
        {
            // Held as a host holds it, so that code taking this lock cannot run in the middle of a
            // block.
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (block, midi);
        }
        // Events the processor put out must not come back as input to the next block.
        midi.clear();

        // The first reading starts the maximum. Without any reading the field stays empty, and
        // formatSummary prints n/a.
        if (const auto reduction = readGainReductionDb (processor))
            summary.largestGainReductionDb = juce::jmax (*reduction, summary.largestGainReductionDb.value_or (*reduction));

        // The first `latency` samples out come before the input's first sample: drop them.
        const auto skip = (int) juce::jlimit ((juce::int64) 0, (juce::int64) n, latency - pos);
        // A block wholly inside the latency writes nothing: with a latency of 1000 and blocks of
        // 512, the first is dropped and the second gives its last 24 samples.
        if (skip < n)
        {
            // The kept samples move to the start of outBlock, where the meter and the writer both
            // begin. The level is thus measured on just what is written.
            for (int ch = 0; ch < numChannels; ++ch)
                outBlock.copyFrom (ch, 0, block, processor.getChannelIndexInProcessBlockBuffer (false, 0, ch), skip, n - skip);
            outMeter.add (outBlock, n - skip);
            if (! writer.writeFromAudioSampleBuffer (outBlock, 0, n - skip))
                return fail ("cannot write " + summary.output.getFullPathName());
        }

        // The fraction reaches exactly 1 on the last block; the second figure is the whole input's
        // length in seconds, the same at each call.
        if (progress)
            progress ((double) (pos + n) / (double) total, (double) length / summary.sampleRate);
    }

    summary.inputLevels = inMeter.levels();
    summary.outputLevels = outMeter.levels();
    return juce::Result::ok();
}

juce::String sampleFormatText (const RenderSummary& s)
{
    return s.floatOutput ? "32-bit float" : "24-bit";
}

juce::String dbText (double db)
{
    return (std::isfinite (db) ? juce::String (db, 1) : juce::String ("-inf")) + " dBFS";
}
} // namespace

//==============================================================================
const std::vector<Setting>& demoSettings()
{
    // One list for the whole run, so the begin and end that applySettings takes from two calls
    // belong to the same vector.
    static const std::vector<Setting> settings { { "Threshold", "-20" }, { "Ratio", "4" } };
    return settings;
}

juce::Result render (juce::AudioProcessor& processor, const RenderOptions& options, RenderSummary& summary,
                     const ProgressCallback& progress)
{
    // Clears the figures of an earlier render, as processAll builds its maximum on what it finds
    // here.
    summary = {};

    // The block size is both a buffer length and the step of the processing loop, which would
    // never end at 0.
    if (options.blockSize < 1 || options.blockSize > maxBlockSize)
        return fail ("bad block size " + juce::String (options.blockSize));

    Reader input, sideChain;
    if (auto result = openInputs (options, input, sideChain, summary); result.failed())
        return result;

    summary.output = options.output;
    summary.sampleRate = input->sampleRate;
    summary.numChannels = (int) input->numChannels;
    summary.numSamples = input->lengthInSamples;
    summary.blockSize = options.blockSize;
    summary.floatOutput = options.floatOutput;

    if (auto result = setBusLayout (processor, summary.numChannels, sideChain != nullptr); result.failed())
        return result;

    if (auto result = applySettings (processor, options, sideChain != nullptr, summary.settings); result.failed())
        return result;

    // Written to a hidden file next to the target, which is moved into place
    // only when the whole render succeeded; on failure it is deleted.
    const auto& target = options.output;
    // Checked before any audio is processed, so that a bad target fails early and with a message
    // of its own.
    if (! target.getParentDirectory().isDirectory())
        return fail ("cannot write " + target.getFullPathName() + ": no such folder");
    if (target.isDirectory())
        return fail ("cannot write " + target.getFullPathName() + ": it is a folder");

    // Declared before the stream and the writer, so on an early return the file is closed before
    // it is deleted.
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    std::unique_ptr<juce::OutputStream> stream = temp.getFile().createOutputStream();
    if (stream == nullptr)
        return fail ("cannot write " + target.getFullPathName());

    // JUCE writes 32-bit WAV samples as floats.
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        stream.get(), summary.sampleRate, (unsigned int) summary.numChannels, summary.floatOutput ? 32 : 24, {}, 0));
    if (writer == nullptr)
        return fail ("cannot write a " + sampleFormatText (summary) + " WAV file at " + juce::String (summary.sampleRate) + " Hz");
    // The writer owns the stream only once it has been created, so the stream is given up here and
    // not in the call above.
    stream.release();

    // Offline, as a host's export does.
    processor.setNonRealtime (true);
    // The base class gets the rate and block size first, as prepareToPlay does not store them.
    // Offline mode is set before both, so the preparation can already see it.
    processor.setRateAndBufferSizeDetails (summary.sampleRate, summary.blockSize);
    processor.prepareToPlay (summary.sampleRate, summary.blockSize);

    // Read after the preparation, where processors commonly report it. This value fixes the
    // alignment for the whole render, even if the processor reports another one later.
    summary.latency = juce::jmax (0, processor.getLatencySamples());

    const auto result = processAll (processor, *input, sideChain.get(), *writer, summary, progress);

    summary.latencyAtEnd = processor.getLatencySamples();
    processor.releaseResources();
    // Destroying the writer completes the WAV header and closes the file, which must happen before
    // the file is moved. The processor is released first, also when processing failed.
    writer.reset();

    if (result.failed())
        return result;

    if (! temp.overwriteTargetFileWithTemporary())
        return fail ("cannot move the output into place at " + target.getFullPathName());

    return juce::Result::ok();
}

juce::String formatSummary (const RenderSummary& s)
{
    juce::String out;
    // The division needs a rate above zero, which openWav has checked for files and the demo has
    // by its constant.
    out << "Input:        " << s.inputName << " (" << (s.numChannels == 1 ? "mono" : "stereo") << ", "
        << juce::String (s.sampleRate, 0) << " Hz, " << juce::String (s.numSamples) << " samples, "
        << juce::String ((double) s.numSamples / s.sampleRate, 2) << " s)\n"
        << "Output:       " << s.output.getFullPathName() << " (" << sampleFormatText (s) << ")\n"
        << "Block size:   " << s.blockSize << " samples\n"
        << "Settings:     " << (s.settings.isEmpty() ? juce::String ("defaults") : s.settings.joinIntoString (", ")) << "\n"
        << "Latency:      " << s.latency << " samples\n";

    if (s.latencyAtEnd != s.latency)
        out << "              (changed to " << s.latencyAtEnd << " samples during the render; output aligned by "
            << s.latency << ")\n";

    // The output meter reads the float samples before they are written, so a sample of 1.2 shows
    // as 1.6 dBFS. A 24-bit file cannot hold that, while a float file can, hence the note for
    // 24-bit only.
    out << "Input level:  peak " << dbText (s.inputLevels.peakDb) << ", RMS " << dbText (s.inputLevels.rmsDb) << "\n"
        << "Output level: peak " << dbText (s.outputLevels.peakDb) << ", RMS " << dbText (s.outputLevels.rmsDb)
        << (s.outputLevels.peakDb > 0.0 && ! s.floatOutput ? " (clipped in the file)" : "") << "\n"
        << "Largest gain reduction: "
        << (s.largestGainReductionDb ? juce::String (*s.largestGainReductionDb, 1) + " dB" : juce::String ("n/a")) << "\n";
    return out;
}
} // namespace VuduRender
