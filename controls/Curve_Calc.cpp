/*
 * Draws a compressor's transfer curve from filled outlines that are kept between paints. paint
 * compares the size, UI scale, ratio and knee the outlines were built for with the present ones
 * and runs buildPaths when they differ, so a new Draw_Ratio or Draw_Knee takes effect at the next
 * paint. Brightness is checked separately, since it touches the colours and not the shapes.
 */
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
    // With Brightness 1 and the default factor of 1.2, Col_Curve gets 0.23 * 1.2 = 0.276, an alpha
    // byte of 70.
    const auto b = Brightness * Bri_Factor;
    Col_Curve = DisplayPaint::withAlpha (juce::Colours::grey, 0.23f * b);
    Col_Fill_A = DisplayPaint::withAlpha (juce::Colours::lightgrey.darker (0.4f), 0.08f * b);
    Col_Fill_B = DisplayPaint::withAlpha (juce::Colours::grey, 0.16f * b);
    Col_Thr_Line = DisplayPaint::withAlpha (juce::Colours::grey.darker (0.4f), 0.22f * b);
    Col_Knee_Line = DisplayPaint::withAlpha (juce::Colours::grey, 0.14f * b);
}

bool Curve_Calc::Geometry::operator== (const Geometry& o) const noexcept
{
    // Exact comparison works because both sides are plain copies of the same fields. The default
    // width of -1 fits no component, so the first paint builds.
    return width == o.width && height == o.height && scale == o.scale && ratio == o.ratio && knee == o.knee;
}

Curve_Calc::Geometry Curve_Calc::currentGeometry() const noexcept
{
    return { Size_W, Size_H, processor.Current_UI_Scale.load(), Draw_Ratio, Draw_Knee };
}

namespace
{
/** The dashes of a guide line as filled pieces: drawn and left out in turn,
    starting with a drawn dash at the line's start, as a dashed stroke with
    flat ends draws them. */
void addDashes (juce::Path& path, juce::Line<float> line, const float (&dash)[2], float thickness)
{
    path.clear();
    const auto length = line.getLength();
    // The tests on the dash lengths also guarantee that the loop below moves forward on each turn.
    if (length < 0.1f || dash[0] <= 0.0f || dash[1] < 0.0f)
        return;

    const auto along = (line.getEnd() - line.getStart()) / length;
    const juce::Point<float> across { -along.y * 0.5f * thickness, along.x * 0.5f * thickness };

    // With dashes of 4.007 and gaps of 3.627, a line of 20 gets pieces starting at 0, 7.634 and
    // 15.268; jmin cuts a piece that would pass the end.
    for (float start = 0.0f; start < length; start += dash[0] + dash[1])
    {
        const auto a = line.getStart() + along * start;
        const auto b = line.getStart() + along * juce::jmin (length, start + dash[0]);
        path.addQuadrilateral (a.x - across.x, a.y - across.y, b.x - across.x, b.y - across.y,
                               b.x + across.x, b.y + across.y, a.x + across.x, a.y + across.y);
    }
}
} // namespace

void Curve_Calc::buildPaths()
{
    Built = currentGeometry();

    using P = juce::Point<double>;
    const double W = Size_W, H = Size_H;
    const auto c = Knee_Pos;
    const auto k = Draw_Knee;

    const P start { 0.0, H };
    const P knee { c * W, (1.0 - c) * H };

    // A ratio at or near zero keeps the last inverse instead of dividing by it.
    if (Draw_Ratio != Last_Ratio && Draw_Ratio > 0.0001)
    {
        Inv_Ratio = 1.0 / Draw_Ratio;
        Last_Ratio = Draw_Ratio;
    }

    // Right of the knee the line rises 1/ratio as steeply as the 1:1 line
    // left of it; ratio 1 continues the diagonal.
    const P end { W, (knee.x - W) * Inv_Ratio + (W - (knee.y + knee.x)) * Inv_Ratio + knee.y };

    // For W = H = 100, ratio 2 and knee 0.5, knee is (50, 50) and end (100, 25). Q1 is then (27.5,
    // 72.5) on the lower line and Q3 (75, 37.5) on the upper one. A knee of 0 puts both on the
    // knee point, a sharp corner. The 0.5 in Q3 is the share of the width right of the knee, so it
    // goes with Knee_Pos 0.5.
    Q0 = start;
    Q1 = { knee.x - 0.45 * k * W, knee.y + 0.45 * k * H };
    Q2 = knee;
    Q3 = { knee.x + 0.5 * k * end.x, knee.y + k * (end.y - knee.y) };
    Q4 = end;

    // The pieces join at these midpoints, (38.75, 61.25) and (62.5, 43.75) in the example, where
    // neighbours share a tangent, so the curve has no kink.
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

    // The three fills are bands that meet at the heights of m12 and m23 without overlapping, so
    // their translucent colours don't add up.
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

    const auto s = Built.scale;
    const juce::PathStrokeType curveStroke (1.5f * s, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
    juce::Path piece;
    // All strokes go into one path, so a single fill lays the translucent colour down once where
    // pieces meet.
    Curve_Outline.clear();
    for (const auto* p : { &Path_Low, &Path_Knee, &Path_High })
    {
        curveStroke.createStrokedPath (piece, *p);
        Curve_Outline.addPath (piece);
    }

    addDashes (Thr_Dashes, { 0.0f, (float) knee.y, Size_W, (float) knee.y }, Dash, 1.95f * s);
    addDashes (Knee_Dashes, { (float) knee.x, 0.0f, (float) knee.x, Size_H }, Dash, 1.85f * s);
}

void Curve_Calc::paint (juce::Graphics& g)
{
    if (! (Built == currentGeometry()))
        buildPaths();

    const auto wanted = (float) QN_Plugin_Template::Def_Bri_VuduC.load();
    if (Brightness != wanted)
    {
        Brightness = wanted;
        updateColorKnobs();
    }

    g.setColour (Col_Curve);
    g.fillPath (Curve_Outline);

    g.setColour (Col_Fill_A);
    g.fillPath (Fill_Low);
    g.setColour (Col_Fill_B);
    g.fillPath (Fill_Knee);
    g.setColour (Col_Fill_A);
    g.fillPath (Fill_High);

    g.setColour (Col_Thr_Line);
    g.fillPath (Thr_Dashes);
    g.setColour (Col_Knee_Line);
    g.fillPath (Knee_Dashes);
}
