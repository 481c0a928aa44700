#pragma once

#include "controls/GR_Graph_Master.h"
#include "controls/Meter_Master.h"
#include "core/PluginProcessor.h"

#include <memory>

namespace VuduDisplays
{
/** The editor's face around the displays at one UI scale: the meter group and
    the graph holder where the editor places them, over the panel colour, fed by a processor that runs with its editor open.

    Display time is advanced by hand between audio blocks: the meter group's
    40 Hz tick and repaint, one window-system frame at 60 Hz (which paints the
    graph holder and so adds a column), and the curve's 16 ms easing tick. */
class DisplayStage
{
public:
    /** In the alternative layout the meters lie horizontally and the graph is hidden. */
    DisplayStage (QN_Plugin_Template& processor, float scale, bool alternative = false);
    /** Runs the displays' clocks on by the given time. */
    void advance (double seconds);

    /** Audio in blocks of the processor's block size with the display clocks
        running alongside; the signal loops when shorter. */
    void play (const juce::AudioBuffer<float>& signal, double seconds);

    /** The face and the displays, cropped to the displays with a margin. */
    juce::Image paint();

    /** The area of the face the displays cover, with a margin. */
    juce::Rectangle<int> displayArea() const;

    /** The editor's panel colour, standing in for the editor. */
    struct Face final : public juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff181818)); }
    };

    QN_Plugin_Template& processor;
    const float scale;
    const bool alternative;
    Face face;
    std::unique_ptr<GR_Graph_Master> graph;
    std::unique_ptr<Meter_Master> meters;

private:
    /** What the window system paints when the area is dirty. */
    void paintArea (juce::Rectangle<int> area);

    juce::Image scratch;
    double now = 0.0, meterClock = 0.0, frameClock = 0.0, curveClock = 0.0;
    int playPosition = 0;
};

/** A processor prepared at the demo's rate, stereo, 512-sample blocks, its
    editor open as far as the audio thread can tell. */
std::unique_ptr<QN_Plugin_Template> makeProcessor();
} // namespace VuduDisplays
