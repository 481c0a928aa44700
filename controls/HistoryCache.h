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
    are all known stay in an image that is used as a ring. The few pixels next
    to the newest and the oldest columns, which change shape as the history
    moves, are drawn aside each frame, each end in one go; the pixel or two
    that became final since the last frame are drawn with the newest columns
    and copied into the ring.

    The picture of a frame is a row of pieces side by side: the columns next to
    the oldest, the kept image in one or two pieces, the columns next to the
    newest. A holder that composes the graph's pixels itself reads the pieces;
    paint copies them into a Graphics.

    The image moves by whole pixels: the picture as a whole stands up to half
    a pixel left or right of where a full drawing would put it (exactly there
    after a full redraw), and the columns keep their spacing to one another.

    The kept image is checked against the curve every paint: its size, scale
    set-up, colours and column count, and the ring contents (any slot written
    other than by adding columns). Any change there draws it anew, once. */
class HistoryCache
{
public:
    /** Part of the picture: the screen x range [x0, x1) comes from the image's
        columns starting at imageX, row for row. */
    struct Piece
    {
        int x0 = 0, x1 = 0;
        const juce::Image* image = nullptr;
        int imageX = 0;
    };

    static constexpr int Max_Pieces = 4;

    /** Columns first..last of the shading and of each line of the history. */
    struct ColumnRanges
    {
        std::pair<int, int> fill, in, out, reduction;
    };

    /** Brings the picture up to the curve's history (newest column near
        x = right, `columns` columns) and sets the frame's pieces; nothing is
        drawn when nothing changed, or when the history is flat, as it is
        after a while of silence. */
    void update (GainReduction_Curve& curve, float right, int columns);

    /** The pieces of the last update, left to right, covering the
        component's width without overlap. */
    const Piece* begin() const noexcept { return Pieces.data(); }
    const Piece* end() const noexcept { return Pieces.data() + Piece_Count; }

    /** The kept image that pieces other than the columns drawn aside come from. */
    const juce::Image& keptImage() const noexcept { return Image; }

    /** No pieces: the frame shows nothing of the history. */
    void showNothing() noexcept { Piece_Count = 0; }

    /** update, then the pieces copied into g, which must draw in this
        component's pixels. */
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

    /** How many frames drew anything (the whole image or the ends). */
    int framesDrawn() const noexcept { return Frames_Drawn; }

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

    /** True when the `columns` newest columns are alike in all three series. */
    static bool allAlike (const GainReduction_Curve&, int columns) noexcept;

    /** Pixels within this distance of a line's end can differ from the
        whole drawing (butt ends, mitre points, the shading's closing edge). */
    static int reach (const Look&) noexcept;
    static int reach (float lineWidth) noexcept;

    /** Columns added since the last paint, or -1 when the rings changed in
        any other way. */
    int columnsAdded (const GainReduction_Curve&) const noexcept;
    void keepRings (const GainReduction_Curve&);

    void redrawAll (GainReduction_Curve&, const Look&);

    /** Moves the history on by the columns added; the pixels that became
        final are drawn with the newest columns (keepFresh). */
    void scroll (int added);

    /** The newest column at kept x headX: sets where kept x lies on screen. */
    void placeHead (double headX);

    /** Draws the image pixels of kept x range [from, to). */
    void drawKept (GainReduction_Curve&, int from, int to);

    /** Draws the columns that reach screen x range [from, x1) aside into an
        image of their own, whose column 0 is screen x from, and adds its part
        [x0, x1) as a piece. The range's right edge is drawn one pixel wider
        and left out, unless it is the component's edge: the rasteriser piles
        whatever lies past a clip's right edge into its last pixel. */
    void addDrawnAside (juce::Image& aside, GainReduction_Curve&, int from, int x0, int x1);

    /** Copies the pixels that became final since the last frame, kept x
        [Fresh_From, Done), from an image drawn aside from screen x from. */
    void keepFresh (const juce::Image& aside, int from);

    /** Adds the kept image over screen x range [x0, x1), in one piece per
        period. */
    void addKept (int x0, int x1);

    /** The first and last columns whose drawing, reaching `within` pixels
        past them, reaches screen x range [x0, x1). */
    std::pair<int, int> columnsFor (int x0, int x1, int within) const noexcept;

    /** One line of the history: its heights and how it is drawn. */
    struct Line
    {
        const float* ring = nullptr; ///< the curve's ring of heights
        int index = 0;                ///< its newest slot
        float offset = 0.0f, thickness = 0.0f;
    };

    Line lineOf (const GainReduction_Curve&, int which) const noexcept;

    /** The height of the line at column i (0 the newest) as it is drawn. */
    static float heightOf (const Line&, int i) noexcept;

    /** The farthest from its column, in x, that any joint of the line can
        change pixels. */
    float farthestReach (const Line&) const noexcept;

    /** How far from column i, in x, the line's joint there can change
        pixels (its end where the line ends there). */
    float jointReach (const Line&, int i) const noexcept;

    /** How far from column i, in x, the line cut short there with a butt
        end (its segment running on to column j) can change pixels. */
    float cutReach (const Line&, int i, int j) const noexcept;

    /** The columns of one line whose drawing gives its pixels in screen x
        range [x0, x1): those whose segments or joints reach the range. */
    std::pair<int, int> lineColumnsFor (const Line&, int x0, int x1) const noexcept;

    /** Those of the shading and of each line, for screen x range [x0, x1). */
    ColumnRanges rangesFor (const GainReduction_Curve&, int x0, int x1) const noexcept;

    juce::Image Image, Left_End, Right_End;
    std::array<Piece, Max_Pieces> Pieces {};
    int Piece_Count = 0;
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
    int Fresh_From = 0;  ///< and those from this one on are not in the image yet
    int Valid_From = 0;  ///< and those from this one on are in the image
    int Offset = 0;      ///< screen x minus kept x, a whole number of pixels
    float Drawn_Right = 0.0f;

    std::vector<float> Seen_In, Seen_Out, Seen_GR;
    int Seen_In_Index = 0, Seen_Out_Index = 0, Seen_GR_Index = 0;
    int Full_Redraws = 0, Frames_Drawn = 0;
};
