#pragma once

// Scratch folders and WAV files for the render tool's tests.
#include <juce_audio_formats/juce_audio_formats.h>

namespace RenderTest
{
/** A fresh folder for one test, removed with everything in it afterwards. */
class ScratchFolder
{
public:
    ScratchFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("vudu-render-test-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }

    ~ScratchFolder() { folder.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    /** Every file in the folder, hidden ones included, sorted by name. */
    juce::StringArray fileNames() const
    {
        juce::StringArray names;
        for (auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }

    const juce::File folder;
};

/** Writes a WAV file whose channel ch holds value (ch, i) at sample i. */
template <typename Value>
void writeWav (const juce::File& file, int numChannels, double sampleRate, int length, Value value, int bits = 16)
{
    juce::AudioBuffer<float> audio (numChannels, length);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < length; ++i)
            audio.setSample (ch, i, (float) value (ch, i));

    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        file.createOutputStream().release(), sampleRate, (unsigned int) numChannels, bits, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, length);
}

/** Cuts a file down to its first size bytes, as an interrupted copy leaves it. */
inline void truncateFile (const juce::File& file, juce::int64 size)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    bytes.setSize ((size_t) size);
    file.replaceWithData (bytes.getData(), bytes.getSize());
}

/** A sine of 1/200 of the sample rate at half scale (-6.02 dBFS peak, -9.03 dBFS RMS). */
inline double halfScaleSine (int, int i)
{
    return 0.5 * std::sin (juce::MathConstants<double>::twoPi * i / 200.0);
}

struct Wav
{
    double sampleRate = 0.0;
    int numChannels = 0;
    int bitsPerSample = 0;
    juce::AudioBuffer<float> audio;
};

inline Wav readWav (const juce::File& file)
{
    auto stream = file.createInputStream();
    if (stream == nullptr)
        return {};

    std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (stream.release(), true));
    if (reader == nullptr)
        return {};

    Wav wav { reader->sampleRate, (int) reader->numChannels, (int) reader->bitsPerSample, {} };
    wav.audio.setSize (wav.numChannels, (int) reader->lengthInSamples);
    reader->read (&wav.audio, 0, wav.audio.getNumSamples(), 0, true, true);
    return wav;
}
} // namespace RenderTest
