#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Meter_Master;
class GR_Graph_Master;

/** Where the editor puts the displays, and how it dresses the read-outs, as
    functions of the UI scale s and the layout (normal: vertical meters beside
    the graph; alternative: horizontal meters and no graph). Rectangles are in
    the editor's coordinates for the group and the holder, in their own for
    their children. */
namespace DisplayLayout
{
/** How one read-out is placed and drawn. */
struct ReadOut
{
    juce::Rectangle<int> bounds;
    juce::Colour normal, positive;
    juce::Justification justification;
    float fontHeight;
};

/** The meter group's children for one layout. */
struct Meters
{
    int meterMode; ///< 1 vertical, 3 horizontal
    juce::Rectangle<int> inMeter, grMeter, outMeter;
    ReadOut inText, grText, outText;
};

juce::Rectangle<int> meterGroup (float s, bool alternative);
Meters meters (float s, bool alternative, int modernOS);

/** Shown in the normal layout only. */
juce::Rectangle<int> graphHolder (float s);

/** The history inside its holder; the transfer curve covers the whole holder. */
juce::Rectangle<int> historyCurve (float s);

/** Orientation, children's bounds and read-out dressing of a meter group
    (not the group's own bounds). The gain-reduction read-out goes to the
    placement of the reading it shows. */
void apply (Meter_Master& group, float s, bool alternative);

/** The history's width and bounds, the curve's bounds and the scale of a
    graph holder already placed, with the floor given. */
void apply (GR_Graph_Master& holder, float s, double floorDb);
} // namespace DisplayLayout
