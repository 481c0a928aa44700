#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

class GainReduction_Curve;

/** The drawn history of a GainReduction_Curve, kept between frames.

    Every frame the history moves left by one column spacing and takes one new
    column at the right. Rasterising its shading and lines whole costs several
    times more than copying them, so the pixels of columns whose neighbours
    are all known stay in an image that is used as a ring: each frame only a
    strip of a pixel or two is drawn into it, and the image is copied to the
    screen in at most two pieces. The few pixels next to the newest and the
    oldest columns, which change shape as the history moves, are drawn
    directly.

    The image moves by whole pixels: the picture as a whole stands up to half
    a pixel left or right of where a full drawing would put it (exactly there
    after a full redraw), and the columns keep their spacing to one another.

    The kept image is checked against the curve every paint: its size, scale
    set-up, colours and column count, and the ring contents (any slot written
    other than by adding columns). Any change there draws it anew, once. */
class HistoryCache
{
public:
    /** Draws the curve's history (newest column near x = right, `columns`
        columns) into g, which must draw in this component's pixels. */
    void paint (juce::Graphics& g, GainReduction_Curve& curve, float right, int columns);

    /** Frees the image; the next paint draws it anew. */
    void release();

    /** Bytes the kept image and ring copies take. */
    size_t memoryBytes() const noexcept;

    /** x of the newest column in the last paint (within half a pixel of the
        requested place). */
    float drawnRight() const noexcept { return Drawn_Right; }

    /** How often the whole image was drawn anew (not per frame while the
        history scrolls). */
    int fullRedraws() const noexcept { return Full_Redraws; }

private:
    /** Everything besides the rings that changes the picture. */
    struct Look
    {
        int width = 0, height = 0, columns = 0;
        float right = 0.0f, spacing = 0.0f, yOffset = 0.0f, grYOffset = 0.0f;
        float widthIn = 0.0f, widthOut = 0.0f, widthGR = 0.0f, fillDepth = 0.0f;
        std::array<juce::uint32, 5> colours {};
        bool operator== (const Look&) const noexcept;
    };

    static Look lookOf (const GainReduction_Curve&, float right, int columns) noexcept;

    /** Pixels within this distance of a line's end can differ from the
        whole drawing (butt ends, mitre points, the shading's closing edge). */
    static int reach (const Look&) noexcept;

    /** Columns added since the last paint, or -1 when the rings changed in
        any other way. */
    int columnsAdded (const GainReduction_Curve&) const noexcept;
    void keepRings (const GainReduction_Curve&);

    void redrawAll (GainReduction_Curve&, const Look&);

    /** Moves the history on by the columns added, drawing the pixels that
        became final into the image. */
    void scroll (GainReduction_Curve&, int added);

    /** The newest column at kept x headX: sets where kept x lies on screen. */
    void placeHead (double headX);

    /** Draws the image pixels of kept x range [from, to). */
    void drawKept (GainReduction_Curve&, int from, int to);

    /** Draws the columns next to the oldest into g over screen x range [0, x1). */
    void drawLeftEnd (juce::Graphics&, GainReduction_Curve&, int x1);

    /** Copies the image to g over screen x range [x0, x1). */
    void drawImage (juce::Graphics&, int x0, int x1) const;

    /** Draws columns directly into g over screen x range [x0, x1). */
    void drawDirect (juce::Graphics&, GainReduction_Curve&, int x0, int x1) const;

    /** The first and last columns whose drawing reaches screen x range [x0, x1). */
    std::pair<int, int> columnsFor (int x0, int x1) const noexcept;

    juce::Image Image, Left_End;
    Look Drawn;
    bool Valid = false;
    int Reach = 0;

    // The kept picture lies in its own x coordinate, "kept x", which grows by
    // the column spacing with each new column; pixel p of it is stored in
    // image column p modulo the period (the component's width). The image
    // has one spare column past the period.
    int Period = 1;
    double Head_X = 0.0; ///< kept x of the newest column
    int Done = 0;        ///< kept pixels below this one are final
    int Valid_From = 0;  ///< and those from this one on are in the image
    int Offset = 0;      ///< screen x minus kept x, a whole number of pixels
    float Drawn_Right = 0.0f;

    std::vector<float> Seen_In, Seen_Out, Seen_GR;
    int Seen_In_Index = 0, Seen_Out_Index = 0, Seen_GR_Index = 0;
    int Full_Redraws = 0;
};
