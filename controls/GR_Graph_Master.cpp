/*
 * Composes the level history and the transfer curve into one picture over a backdrop. Each paint
 * first adds a column to the history, unless an overlay is open; then it either has Frame combine
 * two kept layers with the history or, at a physical scale other than 1, draws everything
 * directly. A kept layer is redrawn when the key of what it shows differs, the front one also when
 * the curve reports a change. ComposedChild keeps the framework from drawing the children, so
 * their drawing starts here.
 */
#include "controls/GR_Graph_Master.h"

#include "controls/ComposedChild.h"
#include "controls/PaintCost.h"
#include "core/PluginProcessor.h"

GR_Graph_Master::GR_Graph_Master (QN_Plugin_Template& p)
    : processor (p)
{
    Curve_View = std::make_unique<GainReduction_Curve> (processor);
    Vudu_View = std::make_unique<VuduCurve> (processor);
    addAndMakeVisible (*Curve_View);
    addAndMakeVisible (*Vudu_View);

    // The holder composes both children's pixels itself.
    Curve_View->setCachedComponentImage (new ComposedChild());
    // Vudu_View owns this object; the pointer kept here serves takeChange and is valid only while
    // Vudu_View holds the image.
    Curve_Stand_In = new ComposedChild();
    Vudu_View->setCachedComponentImage (Curve_Stand_In);

    Curve_View->setOpaque (false);
    Curve_View->BackColorHue (QN_Plugin_Template::Def_Color_Back.load());
    Curve_View->GRColorHue (QN_Plugin_Template::Def_Color_Gr.load());
    Curve_View->Brightness = (float) QN_Plugin_Template::Def_Bri_Wave.load();
    Curve_View->remakeColours();

    Floor_dB = QN_Plugin_Template::Meter_Scale_Change.load();
    Curve_View->setScale (Floor_dB, Graph_Skew, 2.0f, processor.Current_UI_Scale.load());
}

GR_Graph_Master::~GR_Graph_Master()
{
    Vudu_View.reset();
    Curve_View.reset();
}

void GR_Graph_Master::Set_Mater_Scale (double floorDb, double)
{
    Floor_dB = floorDb;
    Curve_View->setScale (floorDb, Graph_Skew, 1.2f, processor.Current_UI_Scale.load());
    Vudu_View->setScale (Top_dB, floorDb);
}

void GR_Graph_Master::setBackdrop (juce::ImageComponent* backdrop)
{
    Backdrop = backdrop;
    setOpaque (Backdrop != nullptr && Backdrop->isOpaque());
    // An empty key makes the next update redraw the layer even if the new backdrop sits in the
    // same place.
    Behind_Drawn = {};
}

void GR_Graph_Master::paint (juce::Graphics& g)
{
    const PaintCost::Scope cost (PaintCost::Part::graph);
    // This comes first so that updateHistory below already sees the new column.
    addColumn();

    // What the curve display's paint would do; the framework no longer
    // paints it.
    Vudu_View->pollFlags();

    // The kept layers have one pixel per component unit, so they fit only a scale of exactly 1.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        paintLayered (g);
        return;
    }

    // With an opaque backdrop behind it the holder is opaque and draws its
    // part of the backdrop; else the framework draws what lies behind.
    if (Frame.setSize (getWidth(), getHeight(), isOpaque()))
    {
        // Dropping both keys makes the two updates below redraw their layers at the new size.
        Behind_Drawn = {};
        Front_Drawn = {};
    }

    updateLayerBehind();
    updateLayerInFront();

    const auto& history = Curve_View->updateHistory();

    const PaintCost::Scope pixels (PaintCost::Part::graphPixels);
    Frame.paint (g, g.getClipBounds().getIntersection (getLocalBounds()), history, Curve_View->getPosition(),
                 Curve_View->getHeight());
}

void GR_Graph_Master::updateLayerBehind()
{
    if (Backdrop == nullptr || ! isOpaque())
        return;

    const BehindKey key { Backdrop->getImage(), getLocalArea (Backdrop, Backdrop->getLocalBounds()),
                          Backdrop->getImagePlacement().getFlags() };
    if (key == Behind_Drawn)
        return;

    Behind_Drawn = key;
    auto& layer = Frame.layerBehind();
    layer.clear (layer.getBounds());
    juce::Graphics g (layer);
    // A backdrop that starts 100 left of and 36 above the holder gives an origin of (-100, -36),
    // so its pixel (100, 36) lands on the layer's (0, 0).
    g.setOrigin (key.placed.getPosition());
    Backdrop->paintEntireComponent (g, true);
}

void GR_Graph_Master::updateLayerInFront()
{
    const auto& drawing = *Vudu_View->Curve_Child;
    // Reading the flag also clears it, so it is taken once and kept in a local for both tests
    // below.
    const auto changed = Curve_Stand_In->takeChange();
    const FrontKey key { Vudu_View->getBounds(), drawing.getBounds(), drawing.Draw_Ratio, drawing.Draw_Knee,
                         QN_Plugin_Template::Def_Bri_VuduC.load(), processor.Current_UI_Scale.load() };
    if (! changed && key == Front_Drawn)
        return;

    // A change nobody repainted for (a brightness set in another instance's
    // editor, a move while the window was hidden) shows on the whole graph.
    if (! changed)
        repaint();

    Front_Drawn = key;
    auto& layer = Frame.layerInFront();
    // The curve is translucent; without clearing, each redraw would add to the last one.
    layer.clear (layer.getBounds());
    {
        juce::Graphics g (layer);
        g.setOrigin (key.placed.getPosition());
        if (g.reduceClipRegion (Vudu_View->getLocalBounds()))
            Vudu_View->paintEntireComponent (g, false);
    }
}

void GR_Graph_Master::paintLayered (juce::Graphics& g)
{
    if (Backdrop != nullptr && isOpaque())
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (getLocalArea (Backdrop, Backdrop->getLocalBounds()).getPosition());
        Backdrop->paintEntireComponent (g, true);
    }

    // The curve goes over the history. paintEntireComponent bypasses the empty paint of
    // ComposedChild, and the saved state keeps one child's origin and clip from reaching the next.
    for (auto* child : std::initializer_list<juce::Component*> { Curve_View.get(), Vudu_View.get() })
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (child->getPosition());
        if (g.reduceClipRegion (child->getLocalBounds()))
            child->paintEntireComponent (g, false);
    }
}

// Nothing to do here: DisplayLayout::apply places the children, and paint sizes Frame.
void GR_Graph_Master::resized()
{
}

void GR_Graph_Master::addColumn()
{
    if (processor.Overlay_Open.load())
        return;

    const auto level = [] (QN_Meter_Manager& source, auto& smoothed, double v)
    {
        // getNextValue moves the smoothing on by one step per call, so its speed follows the rate
        // at which columns are added.
        if (source.Smooth_On.load (std::memory_order_relaxed))
        {
            smoothed.setTargetValue ((float) v);
            return (double) smoothed.getNextValue();
        }
        return v;
    };

    const auto loudest = [] (const QN_Meter_Manager& source)
    {
        return juce::jmax (source.Out_L.load (std::memory_order_relaxed), source.Out_R.load (std::memory_order_relaxed));
    };

    auto& in = *processor.Graph_In_Level;
    auto& out = *processor.Graph_Out_Level;

    auto& curve = *Curve_View;
    GainReduction_Curve::pushColumn (curve.In_Ring, curve.In_Index,
                                     curve.heightOf (level (in, in.Smooth_Text, loudest (in))));

    // The lower gain is the stronger reduction: 0.5 left and 0.8 right give 0.5.
    const auto gain = juce::jmin (out.Gain_L.load (std::memory_order_relaxed), out.Gain_R.load (std::memory_order_relaxed));
    GainReduction_Curve::pushColumn (curve.GR_Ring, curve.GR_Index, curve.heightOf (level (out, out.Smooth_GR, gain)));

    // Last, so that it sees the whole new column when it decides on the repaint.
    curve.add_Input_Post_Audio (level (out, out.Smooth_Text, loudest (out)));
}
