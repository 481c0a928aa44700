// vudu-editor-bench: what an open editor costs the message thread, at UI
// scales 1 and 2, at rest and with audio playing, and what opening it costs.
//
// The editor is opened in this process on the display (run it under xvfb-run
// for a virtual one) with the demo's settings; with audio, the demo signal
// plays through the processor on a thread of its own in real time, as a host's
// audio thread would. The warm-up runs until the window has repainted often
// enough for the history graph to have filled and, at rest, to have come to
// a stand (a few seconds at the least), so that the short run measures what
// the long one does; then the message loop runs for a while. The bench
// reports the window's repaints per second, the message thread's processor
// time per second of wall time (1000 ms/s is one whole core) and per repaint,
// and how much of each repaint goes to the graph (its new column, history and
// layers), to the graph's pixels written into the window's picture, and to
// the meters; the rest is the framework's own work for the window (clearing
// what is repainted, walking the components, the face and the backdrop under
// the meters, handing the picture to the window system) and the editor's
// polling. The window system's own drawing (the X server) is not counted.
//
// Under callgrind (--instr-atstart=no) only the measured spans are counted.
// Never part of the tests.

#include "controls/PaintCost.h"
#include "tools/render/DemoSignal.h"
#include "tools/snapshot/EditorStage.h"

#include <cstdio>
#include <cstdlib>

#if __has_include(<valgrind/callgrind.h>)
 #include <valgrind/callgrind.h>
#else
 #define CALLGRIND_START_INSTRUMENTATION
 #define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace
{
using VuduEditorStage::threadCpuMs;

struct Figures
{
    double openingMs = 0.0;  ///< making the editor, its start-up step and first repaint
    double framesPerSecond = 0.0, cpuMsPerSecond = 0.0;
    double msPerRepaint = 0.0, graphMs = 0.0, pixelsMs = 0.0, metersMs = 0.0;
};

/** Runs the message loop until the condition holds or the time is up; false when it is up. */
template <typename Condition>
bool runMessagesUntil (Condition done, double limitMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + limitMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        VuduEditorStage::EditorStage::runMessagesFor (5.0);
    }
    return true;
}

Figures measure (float scale, bool audio, int warmUpRepaints, double measureMs)
{
    VuduEditorStage::StageOptions options;
    options.scale = scale;
    options.demoSettings = true;

    Figures f;
    VuduEditorStage::EditorStage stage (options);
    auto& editor = *stage.editor;

    // Opening: the editor made, its start-up step and its first picture.
    const auto made = threadCpuMs();
    runMessagesUntil ([&] { return editor.Startup_Done && editor.getRepaintCount() > 0; }, 10000.0);
    f.openingMs = stage.openingMs + (threadCpuMs() - made);

    std::unique_ptr<VuduEditorStage::AudioFeeder> feeder;
    if (audio)
        feeder = std::make_unique<VuduEditorStage::AudioFeeder> (*stage.processor, VuduRender::makeDemoSignal());

    // The history takes a column per repaint; at rest it stands still once
    // every column it shows is alike.
    const auto warmUpStart = juce::Time::getMillisecondCounterHiRes();
    if (! runMessagesUntil ([&] { return editor.getRepaintCount() >= warmUpRepaints
                                         && juce::Time::getMillisecondCounterHiRes() - warmUpStart > 2000.0; },
                            180000.0))
        std::fprintf (stderr, "vudu-editor-bench: warm-up cut short after %d repaints\n", editor.getRepaintCount());

    const auto frames = editor.getRepaintCount();
    PaintCost::measure (true);
    CALLGRIND_START_INSTRUMENTATION;
    const auto cpu = threadCpuMs();
    const auto start = juce::Time::getMillisecondCounterHiRes();

    VuduEditorStage::EditorStage::runMessagesFor (measureMs);

    const auto cpuMs = threadCpuMs() - cpu;
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    CALLGRIND_STOP_INSTRUMENTATION;

    const auto repaints = juce::jmax (1, editor.getRepaintCount() - frames);
    f.framesPerSecond = repaints / seconds;
    f.cpuMsPerSecond = cpuMs / seconds;
    f.msPerRepaint = cpuMs / repaints;
    f.graphMs = PaintCost::milliseconds (PaintCost::Part::graph) / repaints;
    f.pixelsMs = PaintCost::milliseconds (PaintCost::Part::graphPixels) / repaints;
    f.metersMs = PaintCost::milliseconds (PaintCost::Part::meters) / repaints;
    PaintCost::measure (false);
    return f;
}

juce::String loadAverage()
{
    double load[3] {};
    return getloadavg (load, 3) == 3 ? juce::String (load[0], 1) + " " + juce::String (load[1], 1) : juce::String ("?");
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

    // --quick: a shorter measurement; --only S none|demo: one case (for a
    // profiler); --warm-up N: repaints before measuring.
    bool quick = false;
    float onlyScale = 0.0f;
    juce::String onlyAudio;
    // Enough repaints for the 533 columns of the history to fill, and at rest
    // for as many alike ones to follow.
    int warmUp = 1100;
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
        else if (arg == "--warm-up" && i + 1 < argc)
        {
            warmUp = juce::String (argv[++i]).getIntValue();
        }
        else
        {
            std::fprintf (stderr, "usage: vudu-editor-bench [--quick] [--only SCALE none|demo] [--warm-up REPAINTS]\n");
            return 2;
        }
    }

    const auto span = quick ? 3000.0 : 10000.0;

    std::printf ("Open editor on the message thread (%.0f s after %d repaints of warm-up; load average %s)\n\n",
                 span / 1000.0, warmUp, loadAverage().toRawUTF8());
    std::printf ("%-6s %-6s %10s %16s %12s %25s %10s\n", "", "", "repaints", "processor time", "per repaint",
                 "of which (ms per repaint)", "opening");
    std::printf ("%-6s %-6s %10s %16s %12s %8s %8s %8s %10s\n", "scale", "audio", "/ s", "ms/s (% core)", "ms", "graph",
                 "pixels", "meters", "ms");

    for (const auto scale : { 1.0f, 2.0f })
        for (const auto audio : { false, true })
        {
            if (onlyScale > 0.0f && (scale != onlyScale || audio != (onlyAudio == "demo")))
                continue;

            const auto f = measure (scale, audio, warmUp, span);
            std::printf ("%-6.1f %-6s %10.1f %9.1f (%4.1f %%) %12.3f %8.3f %8.3f %8.3f %10.0f\n", scale,
                         audio ? "demo" : "none", f.framesPerSecond, f.cpuMsPerSecond, f.cpuMsPerSecond / 10.0,
                         f.msPerRepaint, f.graphMs, f.pixelsMs, f.metersMs, f.openingMs);
            std::fflush (stdout);
        }

    std::printf ("\n\"graph\": the graph's new column, its history and its layers brought up to date; \"pixels\":\n"
                 "the graph's pixels composed into the window's picture; \"meters\": the meter group's tick and\n"
                 "paints. The rest of a repaint is the framework's (clearing what is repainted, walking the\n"
                 "components, the face and the backdrop under the meters, handing over the picture) and the\n"
                 "editor's polling. \"opening\": making the editor, its start-up step and first repaint (the first\n"
                 "case also decodes every picture; later ones find them decoded). Load average at the end: %s.\n",
                 loadAverage().toRawUTF8());
    return 0;
}
