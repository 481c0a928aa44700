#include "controls/Curve_Calc.h"

#include "controls/DisplayPaint.h"
#include "core/PluginProcessor.h"

Curve_Calc::Curve_Calc (QN_Plugin_Template& p)
    : processor (p)
{
    setInterceptsMouseClicks (false, false);
    Brightness = (float) QN_Plugin_Template::Def_Bri_VuduC.load();
    updateColorKnobs();
}

void Curve_Calc::resized()
{
    Size_W = (float) getWidth();
    Size_H = (float) getHeight();

    const auto s = processor.Current_UI_Scale.load();
    Dash[0] = 4.007f * s;
    Dash[1] = 3.627f * s;
}

void Curve_Calc::updateColorKnobs()
{
    const auto b = Brightness * Bri_Factor;
    Col_Curve = DisplayPaint::withAlpha (juce::Colours::grey, 0.23f * b);
    Col_Fill_A = DisplayPaint::withAlpha (juce::Colours::lightgrey.darker (0.4f), 0.08f * b);
    Col_Fill_B = DisplayPaint::withAlpha (juce::Colours::grey, 0.16f * b);
    Col_Thr_Line = DisplayPaint::withAlpha (juce::Colours::grey.darker (0.4f), 0.22f * b);
    Col_Knee_Line = DisplayPaint::withAlpha (juce::Colours::grey, 0.14f * b);
}

void Curve_Calc::buildPaths()
{
    using P = juce::Point<double>;
    const double W = Size_W, H = Size_H;
    const auto c = Knee_Pos;
    const auto k = Draw_Knee;

    const P start { 0.0, H };
    const P knee { c * W, (1.0 - c) * H };

    if (Draw_Ratio != Last_Ratio && Draw_Ratio > 0.0001)
    {
        Inv_Ratio = 1.0 / Draw_Ratio;
        Last_Ratio = Draw_Ratio;
    }

    // Right of the knee the line rises 1/ratio as steeply as the 1:1 line
    // left of it; ratio 1 continues the diagonal.
    const P end { W, (knee.x - W) * Inv_Ratio + (W - (knee.y + knee.x)) * Inv_Ratio + knee.y };

    Q0 = start;
    Q1 = { knee.x - 0.45 * k * W, knee.y + 0.45 * k * H };
    Q2 = knee;
    Q3 = { knee.x + 0.5 * k * end.x, knee.y + k * (end.y - knee.y) };
    Q4 = end;

    const auto m12 = (Q1 + knee) * 0.5;
    const auto m23 = (knee + Q3) * 0.5;
    const auto f = [] (P p) { return p.toFloat(); };

    Path_Low.clear();
    Path_Low.startNewSubPath (f (start));
    Path_Low.quadraticTo (f (Q1), f (m12));

    Path_Knee.clear();
    Path_Knee.startNewSubPath (f (m12));
    Path_Knee.quadraticTo (f (knee), f (m23));

    Path_High.clear();
    Path_High.startNewSubPath (f (m23));
    Path_High.quadraticTo (f (Q3), f (end));

    Fill_Low.clear();
    Fill_Low.startNewSubPath (f (start));
    Fill_Low.lineTo (f (m12));
    Fill_Low.lineTo ((float) W, (float) m12.y);
    Fill_Low.lineTo ((float) W, (float) H);
    Fill_Low.closeSubPath();

    Fill_Knee.clear();
    Fill_Knee.startNewSubPath (f (m12));
    Fill_Knee.quadraticTo (f (knee), f (m23));
    Fill_Knee.lineTo ((float) W, (float) m23.y);
    Fill_Knee.lineTo ((float) W, (float) m12.y);
    Fill_Knee.closeSubPath();

    Fill_High.clear();
    Fill_High.startNewSubPath (f (m23));
    Fill_High.lineTo (f (end));
    Fill_High.lineTo ((float) W, (float) m23.y);
    Fill_High.closeSubPath();
}

void Curve_Calc::paint (juce::Graphics& g)
{
    buildPaths();

    const auto wanted = (float) QN_Plugin_Template::Def_Bri_VuduC.load();
    if (Brightness != wanted)
    {
        Brightness = wanted;
        updateColorKnobs();
    }

    const auto s = processor.Current_UI_Scale.load();
    const juce::PathStrokeType curveStroke (1.5f * s, juce::PathStrokeType::curved, juce::PathStrokeType::butt);

    g.setColour (Col_Curve);
    g.strokePath (Path_Low, curveStroke);
    g.strokePath (Path_Knee, curveStroke);
    g.strokePath (Path_High, curveStroke);

    g.setColour (Col_Fill_A);
    g.fillPath (Fill_Low);
    g.setColour (Col_Fill_B);
    g.fillPath (Fill_Knee);
    g.setColour (Col_Fill_A);
    g.fillPath (Fill_High);

    const auto kneeX = (float) Q2.x;
    const auto kneeY = (float) Q2.y;
    g.setColour (Col_Thr_Line);
    g.drawDashedLine ({ 0.0f, kneeY, Size_W, kneeY }, Dash, 2, 1.95f * s);
    g.setColour (Col_Knee_Line);
    g.drawDashedLine ({ kneeX, 0.0f, kneeX, Size_H }, Dash, 2, 1.85f * s);
}
