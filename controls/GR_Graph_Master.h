#pragma once

#include "controls/GainReduction_Curve.h"
#include "controls/VuduCurve.h"

#include <memory>

class QN_Plugin_Template;

/** The history-graph holder: the scrolling history (GainReduction_Curve) with
    the transfer curve (VuduCurve) over it.

    Every paint of the holder adds one column to the three series from the
    processor's graph meter sources, and the history asks for its next repaint
    at once: the graph scrolls at the rate the window system draws, with no
    timer. Nothing is added while a pop-up panel covers the displays
    (Overlay_Open). */
class GR_Graph_Master : public juce::Component
{
public:
    explicit GR_Graph_Master (QN_Plugin_Template& processor);
    ~GR_Graph_Master() override;

    /** The graph's floor in dB (-60..-10) and the scale-dependent sizes for
        the current UI scale; the transfer curve takes the new scale too. The
        second value is not used. */
    void Set_Mater_Scale (double floorDb, double unused = 0.0);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The paint's step: adds the newest column of the input, output and
        gain-reduction series. paint runs it. */
    void addColumn();

    std::unique_ptr<GainReduction_Curve> Curve_View;
    std::unique_ptr<VuduCurve> Vudu_View;
    QN_Plugin_Template& processor;
    double Top_dB = 0.0;
    double Floor_dB = -60.0;
    double Graph_Skew = 1.0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GR_Graph_Master)
};
