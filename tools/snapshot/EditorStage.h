#pragma once

#include "core/PluginProcessor.h"
#include "editor/MonitorProvider.h"
#include "editor/PluginEditor.h"
#include "tools/render/RenderOptions.h"
#include "tools/XErrorTolerance.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace VuduEditorStage
{
/** How the editor is opened. */
struct StageOptions
{
    float scale = 1.0f;
    bool alternative = false;
    bool mono = false;
    std::vector<VuduRender::Setting> settings; ///< applied after the demo's own when playing the demo
    bool demoSettings = false;
    double sampleRate = 48000.0;
};

/** The plug-in's editor opened in this process on the display, as a host
    opens it: a processor prepared at the chosen rate with 512-sample blocks, the
    parameters set by their texts, and the editor from createEditor in a window
    of its own at the chosen scale and layout.

    The options file lives in a temporary folder for the stage's lifetime (the
    user's own files are never read or written), the automatic update check
    stays off, and the monitor is the first of a full-HD, a WQHD and a 4K
    screen whose resize limits admit the window at the chosen scale. */
class EditorStage
{
public:
    explicit EditorStage (const StageOptions& options);
    ~EditorStage();

    /** Runs the message loop (timers, repaints, window events) for a while. */
    static void runMessagesFor (double milliseconds);

    /** The whole window drawn into an image. */
    juce::Image snapshot();

    /** Opens a part of the editor the way a click opens it: a model selector
        ("vudu", "spice", "flavor", "glue"), the preset list ("presets", or
        "locks" with the lock column open), the options menu ("menu") or the
        save panel ("save"). False for an unknown name. */
    bool show (const juce::String& what);

    /** The names show takes. */
    static juce::StringArray showable();

    /** Problems setting up (an unknown parameter or value); empty when none. */
    juce::String error;

    /** Processor time of this thread making the editor and putting it on the
        desktop, in milliseconds. */
    double openingMs = 0.0;

    std::unique_ptr<QN_Plugin_Template> processor;
    std::unique_ptr<QN_Plugin_Template_Editor> editor;

private:
    struct Monitor : MonitorProvider
    {
        juce::Rectangle<int> area;
        juce::Rectangle<int> workArea (const juce::Component&) const override { return area; }
        juce::Array<juce::Rectangle<int>> workAreas() const override { return { area }; }
    };

    juce::TemporaryFile folder;
    Monitor monitor;
    std::unique_ptr<MonitorProvider::Scoped> monitorScope;
    bool updaterInit;
};

/** Plays a signal through a processor on a thread of its own at the pace of
    real time, block by block, looping, as a host's audio thread would. */
class AudioFeeder
{
public:
    AudioFeeder (QN_Plugin_Template& processor, juce::AudioBuffer<float> signal);
    ~AudioFeeder();

    /** Blocks processed so far. */
    int blocks() const noexcept { return processed.load(); }

private:
    void run();

    QN_Plugin_Template& processor;
    juce::AudioBuffer<float> signal;
    std::atomic<bool> stop { false };
    std::atomic<int> processed { 0 };
    std::thread thread;
};

/** A WAV (or other basic format) file read whole, with its sample rate; an
    empty buffer and a message when it cannot be read. */
juce::AudioBuffer<float> readAudioFile (const juce::File& file, double& sampleRate, juce::String& error);

/** Processor time of the calling thread so far, in milliseconds. */
double threadCpuMs();

inline constexpr int stageBlockSize = 512;
} // namespace VuduEditorStage
