#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

/** The developer overlay: red diagnostic texts over the editor (framework
    version and build stamp, displays, paint rate, host and format, scales,
    monitor fit, limits, latency, buses, debug values, curve flags) and over the
    main content (the A/B browser state). The editor and the main content
    gather the figures; this draws them. Drawn only while the processor's
    Debug_View is set. */
namespace DeveloperOverlay
{
/** One text in a box given in base units; the box is scaled and truncated. */
struct Row
{
    juce::String text;
    float x, y, w, h;
    bool centred = false;
};

/** Draws rows in opaque red, single lines ending in an ellipsis when too long,
    with the default typeface at fontHeight (already scaled). */
void draw (juce::Graphics& g, const std::vector<Row>& rows, float fontHeight, float s);

/** The paints per second of the overlay: a smoothed rate that follows each
    interval by 8 %, and the average over the last 30 intervals. */
class PaintRate
{
public:
    /** startMs: the counter time when the editor was built. */
    explicit PaintRate (double startMs) noexcept : Interval_Start (startMs) {}

    /** One paint: t1 the counter when the paint began, t2 read again after. */
    void update (double t1, double t2) noexcept;

    double Last_Paint_Time = 0.0;
    double Paint_Rate = 0.0;
    std::array<double, 30> Paint_Intervals {};
    int Paint_Index = 0;
    double Interval_Start;
    double Average_Paint_Rate = 0.0;
};

/** One display of the framework's list. */
struct DisplayFacts
{
    bool isMain = false;
    juce::Rectangle<int> totalArea, userArea;
    double dpi = 0.0, scale = 1.0;
};

/** Everything the editor's part of the overlay shows. */
struct EditorFacts
{
    juce::String buildDate, buildTime;
    std::vector<DisplayFacts> displays;
    int bufferCheck = 0;
    double paintRate = 0.0, averagePaintRate = 0.0;
    int cpuKind = 0, hostKind = 0, pluginType = 0;
    float savedScale = 1.0f, currentScale = 1.0f;
    juce::Rectangle<int> monitorArea;
    juce::String monitorClass;
    int monitorHeight = 0;
    int mainUserAreaHeight = 0;
    double mainScale = 1.0, mainDpi = 0.0;
    float physicalPixelScale = 1.0f, displayFactor = 1.0f;
    juce::Rectangle<int> screenSize, parentReportedSize, editorSize, parentSize;
    float minWidth = 0.0f, minHeight = 0.0f, maxWidth = 0.0f, maxHeight = 0.0f;
    int latency = 0;
    juce::String mainInLayout, sideChainLayout, mainOutLayout;
    int mainInChannels = 0, sideChainChannels = 0, mainOutChannels = 0;
    std::array<double, 12> debugValues {};
    bool curveRedraw = false, curveParamChanged = false;
};

/** Everything the main content's part shows. */
struct BrowserFacts
{
    int changeAB = 0;
    bool factoryOrUserA = false, factoryOrUserB = false;
    juce::String nameFactoryA, nameUserA, nameFactoryB, nameUserB;
    int rowFactoryA = -1, rowUserA = -1, rowFactoryB = -1, rowUserB = -1;
};

/** The framework version we build with, without its "JUCE " prefix ("v7.0.5"). */
juce::String frameworkVersion();

juce::String cpuName (int cpuKind);
juce::String hostName (int hostKind);
juce::String pluginTypeName (int pluginType);

/** The information block (font 14 x s). */
std::vector<Row> informationRows (const EditorFacts& facts);

/** The bus rows (font 14 x s). */
std::vector<Row> busRows (const EditorFacts& facts);

/** The debug values and curve flags (font 15 x s). */
std::vector<Row> debugRows (const EditorFacts& facts);

/** The browser block's rows (font 15 x s). */
std::vector<Row> browserRows (const BrowserFacts& facts);

/** Draws the editor's part: the information block, then the buses, the debug
    values and the curve flags. */
void drawEditorPart (juce::Graphics& g, const EditorFacts& facts, float s);

/** Draws the browser block over a darkened panel. */
void drawBrowserPart (juce::Graphics& g, const BrowserFacts& facts, float s);

/** The areas each part asks to repaint at every paint, so that it keeps running. */
juce::Rectangle<int> editorRepaintArea (float s) noexcept;
juce::Rectangle<int> browserRepaintArea (float s) noexcept;
} // namespace DeveloperOverlay
