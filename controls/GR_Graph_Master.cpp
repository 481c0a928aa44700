#include "controls/GR_Graph_Master.h"

#include "core/PluginProcessor.h"

GR_Graph_Master::GR_Graph_Master (QN_Plugin_Template& p)
    : processor (p)
{
    Curve_View = std::make_unique<GainReduction_Curve> (processor);
    Vudu_View = std::make_unique<VuduCurve> (processor);
    addAndMakeVisible (*Curve_View);
    addAndMakeVisible (*Vudu_View);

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

void GR_Graph_Master::paint (juce::Graphics&)
{
    addColumn();
}

void GR_Graph_Master::resized()
{
}

void GR_Graph_Master::addColumn()
{
    if (processor.Overlay_Open.load())
        return;

    const auto level = [] (QN_Meter_Manager& source, auto& smoothed, double v)
    {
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

    const auto gain = juce::jmin (out.Gain_L.load (std::memory_order_relaxed), out.Gain_R.load (std::memory_order_relaxed));
    GainReduction_Curve::pushColumn (curve.GR_Ring, curve.GR_Index, curve.heightOf (level (out, out.Smooth_GR, gain)));

    // Last, so that it sees the whole new column when it decides on the repaint.
    curve.add_Input_Post_Audio (level (out, out.Smooth_Text, loudest (out)));
}
