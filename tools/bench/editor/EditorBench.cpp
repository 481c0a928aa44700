// vudu-editor-bench: what an open editor costs the message thread, at UI
// scales 1 and 2, at rest and with audio playing.
//
// The editor is opened in this process on the display (run it under xvfb-run
// for a virtual one) with the demo's settings; with audio, the demo signal
// plays through the processor on a thread of its own in real time, as a host's
// audio thread would. After a warm-up that fills the history graph, the
// message loop runs for a while and the bench reports the window's repaints
// per second and the message thread's CPU time per second of wall time (1000
// ms/s is one whole core). The window system's own drawing (the X server) is
// not counted. Never part of the tests.

#include "tools/render/DemoSignal.h"
#include "tools/snapshot/EditorStage.h"

#include <cstdio>
#include <ctime>

namespace
{
double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

struct Figures
{
    double framesPerSecond, cpuMsPerSecond;
};

Figures measure (float scale, bool audio, double warmUpMs, double measureMs)
{
    VuduEditorStage::StageOptions options;
    options.scale = scale;
    options.demoSettings = true;
    VuduEditorStage::EditorStage stage (options);

    std::unique_ptr<VuduEditorStage::AudioFeeder> feeder;
    if (audio)
        feeder = std::make_unique<VuduEditorStage::AudioFeeder> (*stage.processor, VuduRender::makeDemoSignal());

    VuduEditorStage::EditorStage::runMessagesFor (warmUpMs);

    const auto frames = stage.editor->getRepaintCount();
    const auto cpu = threadCpuMs();
    const auto start = juce::Time::getMillisecondCounterHiRes();

    VuduEditorStage::EditorStage::runMessagesFor (measureMs);

    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    return { (stage.editor->getRepaintCount() - frames) / seconds, (threadCpuMs() - cpu) / seconds };
}
} // namespace

int main (int argc, char* argv[])
{
    tolerateXErrors();
    const juce::ScopedJuceInitialiser_GUI gui;

    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::fprintf (stderr, "vudu-editor-bench: no display: run it under xvfb-run\n");
        return 1;
    }

    // --quick: shorter spans; --only S none|demo: one case (for a profiler).
    bool quick = false;
    float onlyScale = 0.0f;
    juce::String onlyAudio;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--quick")
            quick = true;
        else if (arg == "--only" && i + 2 < argc)
        {
            onlyScale = juce::String (argv[i + 1]).getFloatValue();
            onlyAudio = argv[i + 2];
            i += 2;
        }
    }

    // Long enough for the history graph to fill: 525 columns at the repaint rate.
    const auto warmUp = quick ? 2000.0 : 12000.0;
    const auto span = quick ? 2000.0 : 6000.0;

    std::printf ("Open editor on the message thread (%.0f s after a %.0f s warm-up)\n\n", span / 1000.0, warmUp / 1000.0);
    std::printf ("%-6s %-7s %14s %22s\n", "scale", "audio", "repaints / s", "CPU ms / s (% core)");

    for (const auto scale : { 1.0f, 2.0f })
        for (const auto audio : { false, true })
        {
            if (onlyScale > 0.0f && (scale != onlyScale || audio != (onlyAudio == "demo")))
                continue;

            const auto f = measure (scale, audio, warmUp, span);
            std::printf ("%-6.1f %-7s %14.1f %14.1f (%4.1f %%)\n", scale, audio ? "demo" : "none", f.framesPerSecond,
                         f.cpuMsPerSecond, f.cpuMsPerSecond / 10.0);
            std::fflush (stdout);
        }

    return 0;
}
