#pragma once

#include "controls/GainReduction_Curve.h"
#include "controls/GraphFrame.h"
#include "controls/VuduCurve.h"

#include <memory>

class ComposedChild;
class QN_Plugin_Template;

/** The history-graph holder: the scrolling history (GainReduction_Curve) with
    the transfer curve (VuduCurve) over it.

    Every paint of the holder adds one column to the three series from the
    processor's graph meter sources, and the history asks for its next repaint
    at once: the graph scrolls at the rate the window system draws, with no
    timer. Nothing is added while a pop-up panel covers the displays
    (Overlay_Open).

    The holder draws the whole graph window itself, each pixel once a frame
    (GraphFrame): its part of the editor's backdrop, the history and the curve
    are composed straight into the window's picture; the framework draws
    nothing for the two children, and with an opaque backdrop the holder is
    opaque, so nothing is drawn behind it either. Where the window system
    scales the drawing, the layers are drawn one over another instead. */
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

    /** What lies behind the graph in the editor, whose part the holder draws
        under the history; the holder is opaque while it is. nullptr (the
        default): the holder is see-through and draws over what lies behind. */
    void setBackdrop (juce::ImageComponent* backdrop);

    /** The layers the holder keeps between frames. */
    const GraphFrame& graphFrame() const noexcept { return Frame; }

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
    /** What a layer was drawn from; drawn anew when it differs. */
    struct BehindKey
    {
        juce::Image picture;
        juce::Rectangle<int> placed;
        int placement = 0;
        bool operator== (const BehindKey& o) const noexcept
        {
            return picture == o.picture && placed == o.placed && placement == o.placement;
        }
    };

    /** What the curve's layer shows: where the display and its drawing lie
        (a drawing that moves while the window is hidden tells no one), what
        it draws and at what scale and brightness. */
    struct FrontKey
    {
        juce::Rectangle<int> placed, drawing;
        double ratio = 0.0, knee = 0.0, brightness = -1.0;
        float scale = 0.0f;
        bool operator== (const FrontKey& o) const noexcept
        {
            return placed == o.placed && drawing == o.drawing && ratio == o.ratio && knee == o.knee
                   && brightness == o.brightness && scale == o.scale;
        }
    };

    void updateLayerBehind();
    void updateLayerInFront();

    /** The layers drawn one over another into g, for a scaled drawing. */
    void paintLayered (juce::Graphics&);

    juce::ImageComponent* Backdrop = nullptr;
    GraphFrame Frame;
    BehindKey Behind_Drawn;
    FrontKey Front_Drawn;
    ComposedChild* Curve_Stand_In = nullptr; // owned by Vudu_View

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GR_Graph_Master)
};
