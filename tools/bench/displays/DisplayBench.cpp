// vudu-display-bench: what the displays cost to draw, at UI scales 1 and 2.
//
// The displays are fed from the processor playing the demo signal, so that the
// history is full and the meters move; then each repaint an open editor asks
// for is timed on its own, in microseconds per repaint (best of several
// rounds): the meter group's 40 Hz tick with its repaint; the history alone,
// taking one new column per paint; the transfer curve at rest and while it
// eases (its outline rebuilt every paint); and a whole graph frame (face,
// history with its new column, and curve at rest) as the window system paints
// it 60 times a second. The new columns come from meter readings recorded
// while the demo played, so the history keeps its real shape. Also prints
// what the graph keeps in memory between frames. Never part of the tests.

#include "tools/displays/DisplayStage.h"
#include "tools/render/DemoSignal.h"
#include "tools/render/OfflineRender.h"
#include "tools/render/ParameterSetter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
double microsecondsPerCall (const std::function<void()>& call, int calls, int rounds)
{
    auto best = 1.0e30;
    for (int r = 0; r < rounds; ++r)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            call();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        best = std::min (best, spent.count() / calls);
    }
    return best;
}

/** What the graph reads from its two meter sources for one column. */
struct Reading
{
    std::array<double, 4> levels; // input left, right; output left, right
    std::array<double, 2> gains;

    static Reading of (const QN_Plugin_Template& p)
    {
        const auto& in = *p.Graph_In_Level;
        const auto& out = *p.Graph_Out_Level;
        return { { in.Out_L.load(), in.Out_R.load(), out.Out_L.load(), out.Out_R.load() },
                 { out.Gain_L.load(), out.Gain_R.load() } };
    }

    void publish (QN_Plugin_Template& p) const
    {
        auto& in = *p.Graph_In_Level;
        auto& out = *p.Graph_Out_Level;
        in.Out_L = levels[0];
        in.Out_R = levels[1];
        out.Out_L = levels[2];
        out.Out_R = levels[3];
        out.Gain_L = gains[0];
        out.Gain_R = gains[1];
    }
};
} // namespace

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto quick = argc > 1 && juce::String (argv[1]) == "--quick";
    const auto calls = quick ? 30 : 200;
    const auto rounds = quick ? 2 : 9;

    std::printf ("Display repaint cost in microseconds (best of %d rounds of %d repaints)\n\n", rounds, calls);
    std::printf ("%-6s %9s %9s %12s %13s %12s %16s %11s\n", "scale", "meters", "history", "curve still", "curve moving",
                 "graph frame", "editor at rest", "kept (KB)");

    for (const auto scale : { 1.0f, 2.0f })
    {
        auto processor = VuduDisplays::makeProcessor();
        for (const auto& s : VuduRender::demoSettings())
            VuduRender::setParameter (*processor, s.name, s.value);
        VuduRender::setParameter (*processor, "Knee", "60");

        VuduDisplays::DisplayStage stage (*processor, scale);
        processor->Curve_Param_Changed = true;
        const auto demo = VuduRender::makeDemoSignal();
        stage.play (demo, 9.0);

        // A frame's worth of audio per reading, for the columns of the timed frames.
        std::vector<Reading> readings;
        for (int i = 0; i < 300; ++i)
        {
            stage.play (demo, 1.0 / 60.0);
            readings.push_back (Reading::of (*processor));
        }
        size_t next = 0;
        const auto nextReading = [&] { readings[next++ % readings.size()].publish (*processor); };

        juce::Image target (juce::Image::ARGB, stage.face.getWidth(), stage.face.getHeight(), true);
        const auto paintArea = [&] (juce::Rectangle<int> area)
        {
            juce::Graphics g (target);
            g.reduceClipRegion (area);
            stage.face.paintEntireComponent (g, true);
        };

        juce::Image part (juce::Image::ARGB, stage.graph->getWidth(), stage.graph->getHeight(), true);
        const auto paintAlone = [&] (juce::Component& c)
        {
            juce::Graphics g (part);
            c.paintEntireComponent (g, true);
        };

        const auto meters = microsecondsPerCall ([&]
                                                 {
                                                     stage.meters->timerCallback();
                                                     paintArea (stage.meters->getBounds());
                                                 },
                                                 calls, rounds);

        const auto history = microsecondsPerCall ([&]
                                                  {
                                                      nextReading();
                                                      stage.graph->addColumn();
                                                      paintAlone (*stage.graph->Curve_View);
                                                  },
                                                  calls, rounds);

        auto& curve = *stage.graph->Vudu_View;
        const auto still = microsecondsPerCall ([&] { paintAlone (curve); }, calls, rounds);

        auto& drawing = *curve.Curve_Child;
        const auto ratio = drawing.Draw_Ratio;
        const auto moving = microsecondsPerCall ([&]
                                                 {
                                                     drawing.Draw_Ratio = drawing.Draw_Ratio == ratio ? ratio + 0.1 : ratio;
                                                     paintAlone (curve);
                                                 },
                                                 calls, rounds);
        drawing.Draw_Ratio = ratio;

        const auto frame = microsecondsPerCall ([&]
                                                {
                                                    nextReading();
                                                    paintArea (stage.graph->getBounds());
                                                },
                                                calls, rounds);

        // An open editor at rest repaints its meters 40 and its graph 60 times a second.
        const auto share = (40.0 * meters + 60.0 * frame) / 1.0e6;
        const auto kept = (double) (stage.graph->Curve_View->historyCache().memoryBytes()
                                    + stage.graph->graphFrame().memoryBytes())
                          / 1024.0;
        std::printf ("%-6.1f %9.0f %9.0f %12.0f %13.0f %12.0f %14.1f %% %11.0f\n", (double) scale, meters, history, still,
                     moving, frame, 100.0 * share, kept);
    }

    std::printf ("\n\"editor at rest\": share of one core for 40 meter repaints and 60 graph frames a second.\n"
                 "\"kept\": memory the graph keeps between frames (the history and the curve's layer).\n");
    return 0;
}
