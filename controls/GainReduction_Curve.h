#pragma once

#include "controls/HistoryCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class QN_Plugin_Template;

/** The scrolling history: input level as a shaded area with a line on top,
    output level as a line, gain reduction as a line hanging from the top, the
    newest column at the right.

    Each series is a ring of heights, one per column, written by the graph
    holder whenever it is painted; drawing walks the rings from the newest
    slot. Colours come from two hues (background, reduction) and a brightness
    that the user chooses. Not opaque: its holder paints behind it, which is
    what adds the next column.

    The graph repaints every frame in every open editor, so the drawn history
    is kept in an image (HistoryCache) that takes only the newest columns each
    frame; the few columns at either end are drawn directly. */
class GainReduction_Curve : public juce::Component
{
public:
    static constexpr int Ring_Size = 536;
    using Ring = std::array<float, Ring_Size>;

    explicit GainReduction_Curve (QN_Plugin_Template& processor);

    void paint (juce::Graphics&) override;

    /** Re-hues the background colour (hue 0..1), keeping its saturation,
        brightness and alpha, and remakes the drawing colours. */
    void BackColorHue (double hue);

    /** Re-hues the gain-reduction colour likewise. */
    void GRColorHue (double hue);

    /** The newest output-series value (linear); requests the repaint that
        draws the new column, unless the history looks the same after it:
        every visible column alike (silence, a steady tone), so that scrolling
        on changes no pixel. The holder pushes the other two series first. */
    void add_Input_Post_Audio (double linear);

    /** Newest columns in a row that equal the column before them in all
        three series. */
    int Unchanged_Columns = 0;

    /** Height of a level on this graph (0 dB at the top edge, the floor at
        the bottom edge). */
    float heightOf (double linear) const noexcept;

    /** Stores a height as the newest value of a ring: its index steps back by
        one, from 0 to the ring's last slot. */
    static void pushColumn (std::array<float, Ring_Size>& ring, int& index, float height) noexcept;

    /** Colours from the base colours and the brightness. */
    void remakeColours();

    /** Scale set-up of the holder: floor, column spacing, offsets and line widths for UI scale s. */
    void setScale (double floorDb, double skew, float spacingPerScale, float s);

    /** Number of columns drawn when the newest lies at x = right: all of
        Columns, or fewer where the oldest would lie well past the left edge. */
    int visibleColumns (float right) const noexcept;

    /** Draws columns first..last (0 the newest, at x = right) of the picture
        with `columns` columns: the input's shaded area and the three lines.
        Inside the range the result is that of drawing the whole picture; where
        the range stops short of the newest or oldest column, the shading
        closes straight down to the bottom edge there. */
    void drawColumns (juce::Graphics&, float right, int first, int last, int columns);

    using ColumnRanges = HistoryCache::ColumnRanges;

    /** drawColumns with a range of its own for the shading and each line:
        inside the part of the picture each range reaches, the same pixels. */
    void drawColumns (juce::Graphics&, float right, const ColumnRanges&, int columns);

    /** The image that keeps the drawn history between frames. */
    const HistoryCache& historyCache() const noexcept { return History_Cache; }

    /** For a holder that composes the graph's pixels itself, drawn 1:1 in
        pixels: takes up the brightness option as paint does and brings the
        kept picture up to the rings; its pieces are this frame's history in
        this component's pixels (none when nothing shows). */
    const HistoryCache& updateHistory();

    QN_Plugin_Template& processor;
    float Col_Spacing = 2.0f;
    float Y_Offset = 1.0f;
    float Columns = 525.0f;
    std::array<float, Ring_Size> In_Ring {}, Out_Ring {}, GR_Ring {};
    int In_Index = 0, Out_Index = 0, GR_Index = 0;
    juce::Path Fill_Path;
    double Graph_Skew = 1.0;
    double Floor_dB = -60.0;
    float Floor_Scale = 1.0f / 60.0f;
    juce::Colour Col_In_Base { 0xff505050 }, Col_Out_Base { 0xff7c7c7c }, Col_GR_Base { 0xffa2317c },
                 Col_Fill_Top_Base { 0x65051421 }, Col_Back_Base { 0x00280505 };
    juce::Colour Col_In, Col_Out, Col_GR, Col_Fill_Top, Col_Fill_Bottom;
    float GR_Y_Offset = 0.0f;
    float Width_In = 1.2f, Width_Out = 1.4f, Width_GR = 1.8f;
    float Fill_Depth = 200.0f;
    float Brightness = 1.0f;
    float Graph_Width = 630.0f;

private:
    static juce::Colour rehue (juce::Colour base, double hue);

    /** Takes up the brightness option; the newest column's x and the number
        of columns of this frame. False when nothing would show. */
    bool frameToDraw (float& right, int& columns);

    juce::Point<float> columnPoint (const Ring& ring, int index, int i, float offset, float right) const noexcept;
    void fillHistory (juce::Graphics&, float right, std::pair<int, int> range, int columns);
    void strokeSeries (juce::Graphics&, const Ring& ring, int index, float offset, float thickness,
                       juce::Colour colour, float right, std::pair<int, int> range, int columns);

    juce::Path Line_Path, Stroke_Path;
    HistoryCache History_Cache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GainReduction_Curve)
};
