/*
 * Turns two structs of facts, one for the editor and one for the browser, into rows of diagnostic
 * text and paints them in red over the interface. The row builders only format values and assign
 * positions in unscaled units; draw applies the UI scale s when it turns each position into a box.
 * drawEditorPart and drawBrowserPart join the two steps, and the repaint areas are given for the
 * same scale. PaintRate stands apart from this: it keeps state between calls and turns paint times
 * into the current and the average rate.
 */
#include "editor/DeveloperOverlay.h"

#include "editor/EditorGeometry.h"

namespace DeveloperOverlay
{
namespace
{
// The order is x, y, width, height, so an area at 0, 25 of 1920 by 1055 reads "0 25 1920 1055".
juce::String areaText (juce::Rectangle<int> r)
{
    return juce::String (r.getX()) + " " + juce::String (r.getY()) + " " + juce::String (r.getWidth()) + " "
           + juce::String (r.getHeight());
}

/** Floats are widened to double first, as the rest of the overlay's numbers. */
juce::String number (double v)
{
    return juce::String (v);
}

juce::String fixed (double v, int decimals)
{
    return juce::String (v, decimals);
}

juce::String digit (bool b)
{
    return b ? "1" : "0";
}
} // namespace

// The font height is used as given, so callers multiply it by s themselves, while row positions
// must arrive unscaled or they would be scaled twice.
void draw (juce::Graphics& g, const std::vector<Row>& rows, float fontHeight, float s)
{
    g.setColour (juce::Colour (0xffff0000));
    g.setFont (juce::Font (fontHeight));

    // Rows are painted in vector order, so a later row lies over an earlier one where their boxes
    // overlap. Text too long for its box ends in an ellipsis.
    for (const auto& r : rows)
        g.drawText (r.text, EditorGeometry::box (r.x, r.y, r.w, r.h, s),
                    r.centred ? juce::Justification::centred : juce::Justification::topLeft, true);
}

// Times are in milliseconds. t1 feeds the smoothed rate; the interval behind the average runs from
// the previous call's t1 to this call's t2.
void PaintRate::update (double t1, double t2) noexcept
{
    const auto dt = t1 - Last_Paint_Time;
    Last_Paint_Time = t1;
    // Two calls with the same time, or a clock that went back, count as a rate of 0 instead of
    // dividing by zero.
    const auto rate = dt > 0.0 ? 1000.0 / dt : 0.0;
    // Exponential smoothing: each call moves the reading 8 % of the way to the new rate. With a
    // reading of 40 and 20 ms since the last paint, the rate is 50 and the reading becomes 40.8.
    Paint_Rate += 0.08 * (rate - Paint_Rate);

    // This must come before Interval_Start is overwritten; afterwards the difference would be just
    // t2 - t1 of this call.
    Paint_Intervals[(size_t) Paint_Index] = t2 - Interval_Start;
    Interval_Start = t1;
    Paint_Index = (Paint_Index + 1) % (int) Paint_Intervals.size();

    double sum = 0.0;
    for (auto interval : Paint_Intervals)
        sum += interval;

    // The number of slots over their sum gives the mean rate: slots of 20 ms each give 50. A sum
    // of zero gives 0.
    Average_Paint_Rate = sum / (double) Paint_Intervals.size() > 0.0 ? 1000.0 * (double) Paint_Intervals.size() / sum : 0.0;
}

juce::String frameworkVersion()
{
    return juce::SystemStats::getJUCEVersion().replace ("JUCE ", "");
}

// Any number outside 0 to 2, negative ones included, falls to the last name.
juce::String cpuName (int cpuKind)
{
    switch (cpuKind)
    {
        case 0: return "Intel";
        case 1: return "Apple Silicon(Rosetta)";
        case 2: return "Apple Silicon(Native)";
        default: return "Windows";
    }
}

juce::String hostName (int hostKind)
{
    switch (hostKind)
    {
        case 1: return "Logic";
        case 2: return "Protools";
        case 3: return "Live";
        case 4: return "S1";
        case 5: return "Cubase / Nuendo";
        default: return "Other";
    }
}

juce::String pluginTypeName (int pluginType)
{
    switch (pluginType)
    {
        case 1: return "AAX";
        case 2: return "VST2";
        case 3: return "VST3";
        case 4: return "AU";
        default: return "None";
    }
}

std::vector<Row> informationRows (const EditorFacts& f)
{
    std::vector<Row> rows {
        { frameworkVersion(), 6, 2, 120, 30 },
        { f.buildDate, 62, 2, 120, 30 },
        { f.buildTime, 147, 2, 120, 30 },
    };

    for (size_t i = 0; i < f.displays.size(); ++i)
    {
        const auto& d = f.displays[i];
        // Each display gets a block 110 units below the one before: the first heading is at y 20,
        // the second at 130.
        const auto dy = 110.0f * (float) i;
        rows.push_back ({ "Display " + juce::String ((int) i + 1) + (d.isMain ? " (main)" : " (Sub)"), 220, 20 + dy, 240, 30 });
        rows.push_back ({ "  Total area: " + areaText (d.totalArea), 220, 37 + dy, 260, 30 });
        rows.push_back ({ "  User area:  " + areaText (d.userArea), 220, 54 + dy, 260, 30 });
        rows.push_back ({ "  DPI: " + number (d.dpi), 220, 71 + dy, 80, 30 });
        rows.push_back ({ "  Scale: " + number (d.scale), 300, 71 + dy, 80, 30 });
    }

    // Joins four measures of one axis in a single row, in the order screen, size reported by the
    // parent, editor, parent.
    const auto sizes = [] (const char* name, int a, int b, int c, int d)
    {
        return juce::String (name) + juce::String (a) + " : " + juce::String (b) + " : " + juce::String (c) + " : "
               + juce::String (d);
    };

    // Several rows share a line and differ only in x. On the line at y 234 both "H" rows are
    // heights: the left one of the main display's user area, the right one of the monitor area.
    const std::vector<Row> rest {
        { "BufferCheck " + juce::String (f.bufferCheck), 0, 82, 120, 30, true },
        { "FrameRate " + fixed (f.paintRate, 1), 0, 100, 120, 30, true },
        { " / " + fixed (f.averagePaintRate, 1), 69, 100, 120, 30, true },
        { " CPU : " + juce::String (f.cpuKind) + " : " + cpuName (f.cpuKind), 0, 122, 210, 30 },
        { " Host : " + juce::String (f.hostKind) + " : " + hostName (f.hostKind), 0, 138, 210, 30 },
        { " PluginType : " + juce::String (f.pluginType) + " : " + pluginTypeName (f.pluginType), 0, 154, 210, 30 },
        { " Resize Scale " + number (f.savedScale), 0, 178, 200, 30 },
        { " Resize All " + number (f.currentScale), 0, 196, 200, 30 },
        { " W : " + juce::String (f.monitorArea.getWidth()), 0, 216, 100, 30 },
        { " Type : " + f.monitorClass, 65, 216, 140, 30 },
        { " D : " + juce::String (f.monitorHeight), 0, 234, 100, 30 },
        { " H : " + juce::String (f.mainUserAreaHeight), 63, 234, 100, 30 },
        { " H : " + juce::String (f.monitorArea.getHeight()), 126, 234, 100, 30 },
        { "Scale: " + number (f.mainScale), 0, 252, 100, 30 },
        { " DPI: " + number (f.mainDpi), 50, 252, 100, 30 },
        { " H-DPI: " + number (f.physicalPixelScale) + " / " + number (f.displayFactor), 106, 252, 120, 30 },
        { sizes ("W : ", f.screenSize.getWidth(), f.parentReportedSize.getWidth(), f.editorSize.getWidth(), f.parentSize.getWidth()),
          0, 270, 200, 30, true },
        { sizes ("H : ", f.screenSize.getHeight(), f.parentReportedSize.getHeight(), f.editorSize.getHeight(), f.parentSize.getHeight()),
          0, 288, 200, 30, true },
        { " X_min : " + fixed (f.minWidth, 1), 0, 306, 120, 30 },
        { " Y_min : " + fixed (f.minHeight, 1), 102, 306, 120, 30 },
        { " X_max : " + fixed (f.maxWidth, 1), 0, 323, 120, 30 },
        { " Y_max : " + fixed (f.maxHeight, 1), 102, 323, 120, 30 },
        { "Latency : " + juce::String (f.latency), 0, 342, 120, 30, true },
    };

    rows.insert (rows.end(), rest.begin(), rest.end());
    return rows;
}

std::vector<Row> busRows (const EditorFacts& f)
{
    return {
        { f.mainInLayout + " - " + f.sideChainLayout + " - " + f.mainOutLayout, 0, 12, 180, 25, true },
        { "Main IN : " + juce::String (f.mainInChannels), 0, 28, 100, 30, true },
        { "SC IN : " + juce::String (f.sideChainChannels), 0, 46, 100, 30, true },
        { "Main Out : " + juce::String (f.mainOutChannels), 0, 64, 100, 30, true },
    };
}

std::vector<Row> debugRows (const EditorFacts& f)
{
    std::vector<Row> rows;

    // k counts from 1 for the label and the position, while the values count from 0: k = 1 shows
    // debugValues[0] at y 360. The array must hold at least 12 values.
    for (int k = 1; k <= 12; ++k)
    {
        // The numbers line up: two blanks before the colon up to 9, one after.
        const auto name = "Bug_Check" + juce::String (k) + (k < 10 ? "  : " : " : ");
        rows.push_back ({ name + fixed (f.debugValues[(size_t) k - 1], 7), 10, 340.0f + 20.0f * (float) k, 200, 30 });
    }

    rows.push_back ({ "CurveCheck1 " + digit (f.curveRedraw), 450, 40, 150, 30, true });
    rows.push_back ({ "CurveCheck2 " + digit (f.curveParamChanged), 450, 60, 150, 30, true });
    return rows;
}

// Rows are 20 units apart within a group and 30 between groups. They run from y 320 to 540, inside
// the dark backing that drawBrowserPart fills, so a moved row may need that rectangle and
// browserRepaintArea changed too.
std::vector<Row> browserRows (const BrowserFacts& f)
{
    return {
        { "AB : " + juce::String (f.changeAB), 240, 320, 300, 30 },
        { "Factory or User A : " + digit (f.factoryOrUserA), 240, 340, 300, 30 },
        { "Factory or User B : " + digit (f.factoryOrUserB), 240, 360, 300, 30 },
        { "Text Factory A : " + f.nameFactoryA, 240, 390, 300, 30 },
        { "Text User A     : " + f.nameUserA, 240, 410, 300, 30 },
        { "Text Factory B : " + f.nameFactoryB, 240, 430, 300, 30 },
        { "Text User B     : " + f.nameUserB, 240, 450, 300, 30 },
        { "Patch Factory A : " + juce::String (f.rowFactoryA), 240, 480, 300, 30 },
        { "Patch User A     : " + juce::String (f.rowUserA), 240, 500, 300, 30 },
        { "Patch Factory B : " + juce::String (f.rowFactoryB), 240, 520, 300, 30 },
        { "Patch User B     : " + juce::String (f.rowUserB), 240, 540, 300, 30 },
    };
}

void drawEditorPart (juce::Graphics& g, const EditorFacts& facts, float s)
{
    draw (g, informationRows (facts), 14.0f * s, s);
    draw (g, busRows (facts), 14.0f * s, s);
    draw (g, debugRows (facts), 15.0f * s, s);
}

void drawBrowserPart (juce::Graphics& g, const BrowserFacts& facts, float s)
{
    // The backing goes down before the text, which it would otherwise dim. An alpha of 178 out of
    // 255 is about 70 % opaque, so the interface still shows through.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 178));
    g.fillRect (juce::Rectangle<float> (210.0f * s, 310.0f * s, 300.0f * s, 400.0f * s));
    draw (g, browserRows (facts), 15.0f * s, s);
}

juce::Rectangle<int> editorRepaintArea (float s) noexcept
{
    return { 0, 0, EditorGeometry::scaled (300.0f, s), EditorGeometry::scaled (580.0f, s) };
}

// Wider than the 300 units of the backing, because the row boxes reach x 540 and the backing ends
// at 510; 210 + 350 = 560 covers both.
juce::Rectangle<int> browserRepaintArea (float s) noexcept
{
    return EditorGeometry::box (210.0f, 310.0f, 350.0f, 400.0f, s);
}
} // namespace DeveloperOverlay
