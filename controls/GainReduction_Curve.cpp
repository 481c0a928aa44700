#include "controls/GainReduction_Curve.h"

#include "controls/DisplayPaint.h"
#include "controls/MeterScale.h"
#include "core/PluginProcessor.h"

GainReduction_Curve::GainReduction_Curve (QN_Plugin_Template& p)
    : processor (p)
{
    // Input and output start below the visible area, the reduction at the top
    // edge (no reduction), so the history fills in from the right.
    In_Ring.fill (2000.0f);
    Out_Ring.fill (2000.0f);
    GR_Ring.fill (0.0f);
    Unchanged_Columns = Ring_Size;
    remakeColours();
}

float GainReduction_Curve::heightOf (double linear) const noexcept
{
    const auto h = (float) getHeight();
    return h - MeterScale::fraction (linear, (float) Floor_dB, Floor_Scale, (float) Graph_Skew) * h;
}

void GainReduction_Curve::pushColumn (std::array<float, Ring_Size>& ring, int& index, float height) noexcept
{
    index = index == 0 ? Ring_Size - 1 : index - 1;
    ring[(size_t) index] = height;
}

void GainReduction_Curve::add_Input_Post_Audio (double linear)
{
    pushColumn (Out_Ring, Out_Index, heightOf (linear));

    const auto sameAsBefore = [] (const Ring& ring, int newest)
    { return ring[(size_t) newest] == ring[(size_t) ((newest + 1) % Ring_Size)]; };

    if (sameAsBefore (In_Ring, In_Index) && sameAsBefore (Out_Ring, Out_Index) && sameAsBefore (GR_Ring, GR_Index))
        Unchanged_Columns = juce::jmin (Unchanged_Columns + 1, Ring_Size);
    else
        Unchanged_Columns = 0;

    const double s = processor.Current_UI_Scale.load();

    // A flat history scrolled on by a column is the same picture; the
    // brightness, read at paint, may still have changed.
    const auto still = Unchanged_Columns > visibleColumns ((float) s * Graph_Width)
                       && Brightness == (float) QN_Plugin_Template::Def_Bri_Wave.load();
    if (! still)
        DisplayPaint::repaintFromTopLeft (*this, Graph_Width * s, 281.0 * s);
}

void GainReduction_Curve::setScale (double floorDb, double skew, float spacingPerScale, float s)
{
    Graph_Skew = skew;
    Floor_dB = floorDb;
    Floor_Scale = (float) (-1.0 / floorDb);
    Col_Spacing = spacingPerScale * juce::jmax (1.0f, s);
    Y_Offset = s;
    Columns = (float) (int) (Graph_Width * 0.8333333333333334);
    GR_Y_Offset = 0.0f;
    Width_In = 1.2f * s;
    Width_Out = 1.4f * s;
    Width_GR = 1.8f * s;
    Fill_Depth = 200.0f * s;
}

juce::Colour GainReduction_Curve::rehue (juce::Colour base, double hue)
{
    const auto hi = juce::jmax (base.getRed(), base.getGreen(), base.getBlue());
    const auto lo = juce::jmin (base.getRed(), base.getGreen(), base.getBlue());
    const auto brightness = (float) hi / 255.0f;
    const auto saturation = hi == 0 ? 0.0f : (float) (hi - lo) / (float) hi;
    return juce::Colour ((float) hue, saturation, brightness, base.getAlpha());
}

void GainReduction_Curve::BackColorHue (double hue)
{
    Col_Back_Base = rehue (Col_Back_Base, hue);
    remakeColours();
}

void GainReduction_Curve::GRColorHue (double hue)
{
    Col_GR_Base = rehue (Col_GR_Base, hue);
    remakeColours();
}

void GainReduction_Curve::remakeColours()
{
    repaint();

    const auto b = Brightness;
    Col_In = DisplayPaint::withAlpha (Col_In_Base, 0.6f * b);
    Col_Out = DisplayPaint::withAlpha (Col_Out_Base, 0.4f * b);
    Col_GR = DisplayPaint::withAlpha (Col_GR_Base, 0.82f * b);
    Col_Fill_Top = DisplayPaint::withAlpha (Col_Fill_Top_Base, 0.3f * b);
    Col_Fill_Bottom = DisplayPaint::withAlpha (Col_Back_Base, 0.5f * b);
}

juce::Point<float> GainReduction_Curve::columnPoint (const Ring& ring, int index, int i, float offset,
                                                     float right) const noexcept
{
    return { right - (float) i * Col_Spacing, offset + ring[(size_t) ((index + i) % Ring_Size)] };
}

int GainReduction_Curve::visibleColumns (float right) const noexcept
{
    // Below UI scale 1 the oldest columns lie past the left edge.
    return juce::jmin ((int) Columns, (int) (right / Col_Spacing) + 2);
}

namespace
{
/** Fills a path with the rasteriser's table no taller than the path: the
    framework makes it as tall as the clip, row by row, and the narrow strips
    of the history the graph draws each frame are much taller than most of
    their lines. Only on whole pixels, where clipping to the path's bounds
    changes no pixel. */
void fillTight (juce::Graphics& g, const juce::Path& path)
{
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        g.fillPath (path);
        return;
    }

    const juce::Graphics::ScopedSaveState state (g);
    if (g.reduceClipRegion (path.getBounds().getSmallestIntegerContainer()))
        g.fillPath (path);
}
} // namespace

void GainReduction_Curve::fillHistory (juce::Graphics& g, float right, std::pair<int, int> range, int columns)
{
    const auto first = juce::jmax (0, range.first), last = juce::jmin (columns - 1, range.second);
    if (first >= last)
        return;

    const auto h = (float) getHeight();
    const auto x = [&] (int i) { return right - (float) i * Col_Spacing; };

    Fill_Path.clear();
    Fill_Path.startNewSubPath (first == 0 ? (float) getWidth() : x (first), h);
    for (int i = first; i <= last; ++i)
        Fill_Path.lineTo (columnPoint (In_Ring, In_Index, i, Y_Offset, right));
    Fill_Path.lineTo (last == columns - 1 ? 0.0f : x (last), h);
    Fill_Path.closeSubPath();

    g.setGradientFill (juce::ColourGradient (Col_Fill_Top, 0.0f, 0.0f, Col_Fill_Bottom, 0.0f, Fill_Depth, false));
    fillTight (g, Fill_Path);
}

void GainReduction_Curve::strokeSeries (juce::Graphics& g, const Ring& ring, int index, float offset, float thickness,
                                        juce::Colour colour, float right, std::pair<int, int> range, int columns)
{
    const auto first = juce::jmax (0, range.first), last = juce::jmin (columns - 1, range.second);
    if (first >= last)
        return;

    // One joined line per series, its segments from column to column: no gaps
    // or double-drawn overlaps at the joints, and a fraction of the cost of a
    // stroke per segment. Mitred joints look the same as round ones at these
    // widths and cost about a third less.
    Line_Path.clear();
    Line_Path.startNewSubPath (columnPoint (ring, index, first, offset, right));
    for (int i = first + 1; i <= last; ++i)
        Line_Path.lineTo (columnPoint (ring, index, i, offset, right));

    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (Stroke_Path, Line_Path);
    g.setColour (colour);
    fillTight (g, Stroke_Path);
}

void GainReduction_Curve::drawColumns (juce::Graphics& g, float right, int first, int last, int columns)
{
    first = juce::jmax (0, first);
    last = juce::jmin (columns - 1, last);
    if (first >= last)
        return;

    const std::pair range { first, last };
    drawColumns (g, right, { range, range, range, range }, columns);
}

void GainReduction_Curve::drawColumns (juce::Graphics& g, float right, const ColumnRanges& ranges, int columns)
{
    fillHistory (g, right, ranges.fill, columns);
    strokeSeries (g, In_Ring, In_Index, Y_Offset, Width_In, Col_In, right, ranges.in, columns);
    strokeSeries (g, Out_Ring, Out_Index, Y_Offset, Width_Out, Col_Out, right, ranges.out, columns);
    strokeSeries (g, GR_Ring, GR_Index, Y_Offset + GR_Y_Offset, Width_GR, Col_GR, right, ranges.reduction, columns);
}

bool GainReduction_Curve::frameToDraw (float& right, int& columns)
{
    const auto wanted = (float) QN_Plugin_Template::Def_Bri_Wave.load();
    if (Brightness != wanted)
    {
        Brightness = wanted;
        remakeColours();
    }

    // All colours transparent: nothing to draw.
    if (Col_In.getAlpha() == 0 && Col_Out.getAlpha() == 0 && Col_GR.getAlpha() == 0
        && Col_Fill_Top.getAlpha() == 0 && Col_Fill_Bottom.getAlpha() == 0)
        return false;

    right = processor.Current_UI_Scale.load() * Graph_Width;
    columns = visibleColumns (right);
    return columns >= 2;
}

const HistoryCache& GainReduction_Curve::updateHistory()
{
    float right = 0.0f;
    int columns = 0;

    if (frameToDraw (right, columns))
        History_Cache.update (*this, right, columns);
    else
        History_Cache.showNothing();

    return History_Cache;
}

void GainReduction_Curve::paint (juce::Graphics& g)
{
    float right = 0.0f;
    int columns = 0;

    if (! frameToDraw (right, columns))
        return;

    // The kept image holds pixels of this component; where the window system
    // scales the drawing (a host's or the desktop's scale factor), it would
    // blur, so the history is drawn whole there.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        History_Cache.release();
        drawColumns (g, right, 0, columns - 1, columns);
        return;
    }

    History_Cache.paint (g, *this, right, columns);
}
