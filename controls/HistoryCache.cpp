#include "controls/HistoryCache.h"

#include "controls/GainReduction_Curve.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
/** Start of the image-wide stretch of kept x that holds p. */
int stretchStart (int p, int width) noexcept
{
    return (p >= 0 ? p / width : -((-p + width - 1) / width)) * width;
}

/** Makes an area of an ARGB image transparent: its bytes zero, as the
    framework's clear leaves them, without making a renderer for it. */
void clearArea (juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    if (area.isEmpty())
        return;

    const juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                          juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < pixels.height; ++y)
        std::memset (pixels.getLinePointer (y), 0, (size_t) (pixels.width * pixels.pixelStride));
}
} // namespace

bool HistoryCache::Look::operator== (const Look& o) const noexcept
{
    return width == o.width && height == o.height && columns == o.columns && right == o.right
           && spacing == o.spacing && yOffset == o.yOffset && grYOffset == o.grYOffset && widthIn == o.widthIn
           && widthOut == o.widthOut && widthGR == o.widthGR && fillDepth == o.fillDepth && colours == o.colours;
}

HistoryCache::Look HistoryCache::lookOf (const GainReduction_Curve& c, float right, int columns) noexcept
{
    return { c.getWidth(), c.getHeight(), columns, right, c.Col_Spacing, c.Y_Offset, c.GR_Y_Offset,
             c.Width_In, c.Width_Out, c.Width_GR, c.Fill_Depth,
             { c.Col_In.getARGB(), c.Col_Out.getARGB(), c.Col_GR.getARGB(), c.Col_Fill_Top.getARGB(),
               c.Col_Fill_Bottom.getARGB() } };
}

int HistoryCache::reach (float lineWidth) noexcept
{
    // A mitre point stands at most three line widths past the edge of the
    // line (the stroker's limit), which lies half a width from the column;
    // one pixel more for the anti-aliased edge and one to spare. The
    // shading has no mitres: only its anti-aliased edge and the pixel to spare.
    return (int) std::ceil (3.5f * juce::jmax (0.0f, lineWidth)) + 2;
}

int HistoryCache::reach (const Look& l) noexcept
{
    return reach (juce::jmax (l.widthIn, l.widthOut, l.widthGR));
}

int HistoryCache::columnsAdded (const GainReduction_Curve& c) const noexcept
{
    constexpr int size = GainReduction_Curve::Ring_Size;

    for (const auto index : { c.In_Index, c.Out_Index, c.GR_Index })
        if (index < 0 || index >= size)
            return -1;

    const auto steps = [] (int seen, int now) { return (seen - now + size) % size; };
    const auto added = steps (Seen_In_Index, c.In_Index);
    if (steps (Seen_Out_Index, c.Out_Index) != added || steps (Seen_GR_Index, c.GR_Index) != added)
        return -1;

    // Every slot but the newest ones must still hold what was drawn; compared
    // bit for bit, so that a stored NaN is not taken for a change.
    const auto unchanged = [added] (const GainReduction_Curve::Ring& ring, const std::vector<float>& seen, int now)
    {
        if (seen.size() != ring.size())
            return false;

        const auto start = (now + added) % size;
        const auto count = size - added;
        const auto first = juce::jmin (count, size - start);
        return std::memcmp (ring.data() + start, seen.data() + start, sizeof (float) * (size_t) first) == 0
               && std::memcmp (ring.data(), seen.data(), sizeof (float) * (size_t) (count - first)) == 0;
    };

    if (! unchanged (c.In_Ring, Seen_In, c.In_Index) || ! unchanged (c.Out_Ring, Seen_Out, c.Out_Index)
        || ! unchanged (c.GR_Ring, Seen_GR, c.GR_Index))
        return -1;

    return added;
}

void HistoryCache::keepRings (const GainReduction_Curve& c)
{
    Seen_In.assign (c.In_Ring.begin(), c.In_Ring.end());
    Seen_Out.assign (c.Out_Ring.begin(), c.Out_Ring.end());
    Seen_GR.assign (c.GR_Ring.begin(), c.GR_Ring.end());
    Seen_In_Index = c.In_Index;
    Seen_Out_Index = c.Out_Index;
    Seen_GR_Index = c.GR_Index;
}

void HistoryCache::placeHead (double headX)
{
    Head_X = headX;
    Offset = juce::roundToInt ((double) Drawn.right - Head_X);
    Drawn_Right = (float) (Head_X + Offset);
}

std::pair<int, int> HistoryCache::columnsFor (int x0, int x1, int within) const noexcept
{
    const auto sp = Drawn.spacing;
    auto last = (int) std::ceil ((Drawn_Right - (float) x0 + (float) within + 1.0f) / sp);
    last = juce::jlimit (1, Drawn.columns - 1, last);
    auto first = (int) std::floor ((Drawn_Right - (float) x1 - (float) within - 1.0f) / sp);
    first = juce::jlimit (0, last - 1, first);
    return { first, last };
}

HistoryCache::Line HistoryCache::lineOf (const GainReduction_Curve& c, int which) const noexcept
{
    // The offsets and widths the curve draws with (Drawn holds the same).
    switch (which)
    {
        case 0: return { c.In_Ring.data(), c.In_Index, c.Y_Offset, c.Width_In };
        case 1: return { c.Out_Ring.data(), c.Out_Index, c.Y_Offset, c.Width_Out };
        default: return { c.GR_Ring.data(), c.GR_Index, c.Y_Offset + c.GR_Y_Offset, c.Width_GR };
    }
}

float HistoryCache::heightOf (const Line& line, int i) noexcept
{
    return line.offset + line.ring[(size_t) ((line.index + i) % GainReduction_Curve::Ring_Size)];
}

float HistoryCache::farthestReach (const Line& line) const noexcept
{
    // Past the mitre limit, three widths beyond an edge's end, which lies
    // half a width from its column, or past a whole segment.
    return 0.5f * line.thickness + juce::jmax (Drawn.spacing, 3.0f * line.thickness) + 0.25f;
}

float HistoryCache::jointReach (const Line& line, int i) const noexcept
{
    constexpr auto size = GainReduction_Curve::Ring_Size;

    // A line's columns step by the spacing in x, so the stroker's outline at
    // a joint lies within half the width of the column in x, exactly
    // computed: an inner corner where the two edges cross, which lies on
    // both, a mitre point, whose x moves less than half the width from the
    // column for any two segments that both run one way in x, or the two
    // corners of a blunt joint or butt end. In single precision the crossing
    // of two edges moves along them by an error over the sine of their
    // angle: a few hundredths of a pixel in x when they meet at a clear
    // angle. Edges that are almost in line can put it anywhere on the first
    // edge and past its end as far as the mitre limit (three widths).
    const auto half = 0.5f * line.thickness;
    constexpr auto slack = 0.25f;
    const auto worst = farthestReach (line);

    if (i <= 0 || i >= Drawn.columns - 1)
        return half + slack;

    if (i + 1 >= size)
        return worst;

    const auto a = heightOf (line, i - 1), p = heightOf (line, i), b = heightOf (line, i + 1);

    if (! (std::isfinite (a) && std::isfinite (p) && std::isfinite (b)))
        return worst;

    // Level: the stroker finds the edges parallel and makes a blunt joint.
    if (a == p && p == b)
        return half + slack;

    const double spacing = Drawn.spacing, d1 = (double) p - a, d2 = (double) b - p;
    const auto l1 = std::hypot (spacing, d1), l2 = std::hypot (spacing, d2);
    const auto sine = std::abs (spacing * (d1 - d2)) / (l1 * l2);
    if (sine < 1.0e-2)
        return worst;

    // The rasteriser places an edge's points at rows rounded to 1/256 of a
    // pixel, along the edge from its start: an edge that climbs less than
    // that can put a point up to its slope over 256 pixels past its end in
    // x. Here: the two segments' edges where they are almost level, and the
    // edge across a blunt joint, whose slope follows the two normals.
    const auto level = [spacing] (double dy) { return dy == 0.0 ? 0.0 : spacing / std::abs (dy); };
    const auto across = std::abs (d2 / l2 - d1 / l1) / juce::jmax (1.0e-300, std::abs (spacing / l2 - spacing / l1));
    const auto stray = juce::jmax (level (d1), level (d2), across) / 256.0;
    return (float) juce::jmin ((double) worst, half + slack + stray);
}

float HistoryCache::cutReach (const Line& line, int i, int j) const noexcept
{
    constexpr auto size = GainReduction_Curve::Ring_Size;

    // The rasteriser places each edge's points at rows rounded to 1/256 of a
    // pixel, along the edge from its start: an edge that climbs less than
    // that in y can land up to its slope over 256 pixels away in x. The butt
    // end across a steep segment is such an edge, and so are the segment's
    // own edges where it is almost level.
    if (j < 0 || j >= size || i < 0 || i >= size)
        return std::numeric_limits<float>::infinity();

    const auto dy = std::abs (heightOf (line, i) - heightOf (line, j));
    const auto stray = dy == 0.0f ? 0.0f : (dy / Drawn.spacing + Drawn.spacing / dy) / 256.0f;
    return juce::jmax (jointReach (line, i), 0.5f * line.thickness + 0.25f + stray);
}

std::pair<int, int> HistoryCache::lineColumnsFor (const Line& line, int x0, int x1) const noexcept
{
    // The drawing cut short at a column ends there with a butt end instead
    // of its joint and the segments beyond; and the outline's edges from the
    // joint before to that end are edges of other lengths, along which the
    // rasteriser rounds x its own way. So the pixels in the range stay the
    // same where the cut column's end and the joints before and beyond it
    // reach short of the range by a pixel to spare. Bounds first from the
    // farthest any joint can reach, then narrowed column by column.
    const auto wide = columnsFor (x0, x1, (int) std::ceil (farthestReach (line) + Drawn.spacing) + 1);
    const auto x = [this] (int i) { return Drawn_Right - (float) i * Drawn.spacing; };
    constexpr auto spare = 1.0f;

    // As far as the joints allow, then back to a column whose cut end
    // reaches short too (or no cut at all).
    auto first = wide.first;
    while (first + 2 < wide.second && x (first + 2) - jointReach (line, first + 2) - spare >= (float) x1)
        ++first;
    while (first > 0 && x (first) - cutReach (line, first, first + 1) - spare < (float) x1)
        --first;

    auto last = wide.second;
    while (last - 2 > first && x (last - 2) + jointReach (line, last - 2) + spare < (float) x0)
        --last;
    while (last < Drawn.columns - 1 && x (last) + cutReach (line, last, last - 1) + spare >= (float) x0)
        ++last;

    return { first, last };
}

HistoryCache::ColumnRanges HistoryCache::rangesFor (const GainReduction_Curve& curve, int x0, int x1) const noexcept
{
    // Each line as far as its own joints reach, the shading only as far as
    // its edge: fewer columns to rasterise, the same pixels in [x0, x1).
    return { columnsFor (x0, x1, reach (0.0f)), lineColumnsFor (lineOf (curve, 0), x0, x1),
             lineColumnsFor (lineOf (curve, 1), x0, x1), lineColumnsFor (lineOf (curve, 2), x0, x1) };
}

void HistoryCache::drawKept (GainReduction_Curve& curve, int from, int to)
{
    if (from >= to)
        return;

    const auto ranges = rangesFor (curve, from + Offset, to + Offset);

    for (auto p = from; p < to;)
    {
        const auto base = stretchStart (p, Period);
        const auto end = juce::jmin (to, base + Period);

        // One pixel wider than kept: the rasteriser piles whatever lies past
        // a clip's right edge into its last pixel. The spare pixel is the
        // image's extra column or the first of the next strip, drawn anew then.
        const juce::Rectangle<int> area (p - base, 0, end - p + 1, Image.getHeight());
        clearArea (Image, area);
        juce::Graphics g (Image);
        g.reduceClipRegion (area);
        g.setOrigin (-(Offset + base), 0);
        curve.drawColumns (g, Drawn_Right, ranges, Drawn.columns);
        p = end;
    }
}

void HistoryCache::addDrawnAside (juce::Image& aside, GainReduction_Curve& curve, int from, int x0, int x1)
{
    if (x0 >= x1)
        return;

    const auto width = x1 - from + (x1 < Drawn.width ? 1 : 0);

    // The ends change width by a column now and then: room for a few more
    // keeps them from being made anew.
    if (aside.getWidth() < width || aside.getHeight() != Drawn.height)
        aside = juce::Image (juce::Image::ARGB, width + 8, Drawn.height, true);

    const juce::Rectangle<int> area (0, 0, width, Drawn.height);
    clearArea (aside, area);
    {
        juce::Graphics g (aside);
        g.reduceClipRegion (area);
        g.setOrigin (-from, 0);
        curve.drawColumns (g, Drawn_Right, rangesFor (curve, from, x1), Drawn.columns);
    }

    Pieces[(size_t) Piece_Count++] = { x0, x1, &aside, x0 - from };
}

void HistoryCache::keepFresh (const juce::Image& aside, int from)
{
    const juce::Image::BitmapData source (aside, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData kept (Image, juce::Image::BitmapData::readWrite);

    // Pixels left of the screen are never shown again.
    for (auto p = juce::jmax (Fresh_From, from - Offset); p < Done;)
    {
        const auto base = stretchStart (p, Period);
        const auto end = juce::jmin (Done, base + Period);

        for (int y = 0; y < kept.height; ++y)
            std::memcpy (kept.getPixelPointer (p - base, y), source.getPixelPointer (p + Offset - from, y),
                         (size_t) (end - p) * (size_t) kept.pixelStride);
        p = end;
    }

    Fresh_From = Done;
}

void HistoryCache::addKept (int x0, int x1)
{
    for (auto p = x0 - Offset; p < x1 - Offset;)
    {
        const auto base = stretchStart (p, Period);
        const auto end = juce::jmin (x1 - Offset, base + Period);
        Pieces[(size_t) Piece_Count++] = { p + Offset, end + Offset, &Image, p - base };
        p = end;
    }
}

void HistoryCache::redrawAll (GainReduction_Curve& curve, const Look& look)
{
    Period = look.width;
    if (Image.getWidth() != Period + 1 || Image.getHeight() != look.height)
        Image = juce::Image (juce::Image::ARGB, Period + 1, look.height, true);

    Drawn = look;
    Reach = reach (look);
    Valid = true;
    ++Full_Redraws;

    // The newest column exactly where it belongs.
    placeHead ((double) look.right + 2.0 * look.width);
    Done = (int) std::floor (Head_X - Reach);
    Valid_From = juce::jmax (Done + 1 - Period, -Offset);
    drawKept (curve, Valid_From, Done);
    Fresh_From = Done;
}

void HistoryCache::scroll (int added)
{
    placeHead (Head_X + added * (double) Drawn.spacing);
    Done = (int) std::floor (Head_X - Reach);

    // The image holds one period of kept x, less the spare pixel past Done.
    Valid_From = juce::jmax (Valid_From, Done + 1 - Period);

    // Kept x stays small; whole periods leave the stored pixels in place.
    if (Head_X > 8.0 * Period)
    {
        Head_X -= Period;
        Done -= Period;
        Fresh_From -= Period;
        Valid_From -= Period;
        Offset += Period;
    }
}

bool HistoryCache::allAlike (const GainReduction_Curve& c, int columns) noexcept
{
    if (columns > GainReduction_Curve::Ring_Size)
        return false;

    const auto alike = [columns] (const GainReduction_Curve::Ring& ring, int newest)
    {
        for (int i = 1; i < columns; ++i)
            if (std::memcmp (&ring[(size_t) ((newest + i) % GainReduction_Curve::Ring_Size)], &ring[(size_t) newest], sizeof (float)) != 0)
                return false;
        return true;
    };

    return alike (c.In_Ring, c.In_Index) && alike (c.Out_Ring, c.Out_Index) && alike (c.GR_Ring, c.GR_Index);
}

void HistoryCache::update (GainReduction_Curve& curve, float right, int columns)
{
    const auto look = lookOf (curve, right, columns);
    if (look.width <= 0 || look.height <= 0 || columns < 2 || ! (look.spacing > 0.0f))
    {
        Piece_Count = 0;
        return;
    }

    const auto added = Valid && look == Drawn ? columnsAdded (curve) : -1;

    // Nothing new, or a flat history (silence, a held tone) moved on, flat
    // in the last frame's columns too: the same picture as the last frame's,
    // whose pieces stay. The rings are taken note of, so that moving on
    // resumes from here.
    if (Piece_Count > 0 && (added == 0 || (added > 0 && allAlike (curve, columns + added))))
    {
        keepRings (curve);
        return;
    }

    Piece_Count = 0;
    ++Frames_Drawn;

    if (added < 0 || (float) added * look.spacing > 0.5f * (float) look.width)
        redrawAll (curve, look);
    else if (added > 0)
        scroll (added);

    keepRings (curve);

    // From the image: everything but the pixels within reach of the newest
    // and the oldest column, and what it does not hold.
    const auto b = juce::jmin (look.width, Done + Offset);
    auto a = (int) std::ceil (Drawn_Right - (float) (columns - 1) * look.spacing + (float) Reach);
    a = juce::jmax (0, a, Valid_From + Offset);

    if (a >= b)
    {
        addDrawnAside (Right_End, curve, 0, 0, look.width);
        keepFresh (Right_End, 0);
        return;
    }

    addDrawnAside (Left_End, curve, 0, 0, a);
    addKept (a, b);

    // The pixels that became final since the last frame lie next to the
    // newest columns: drawn with them in one go, then kept.
    const auto from = juce::jlimit (0, b, Fresh_From + Offset);
    addDrawnAside (Right_End, curve, from, b, look.width);
    keepFresh (Right_End, from);
}

void HistoryCache::paint (juce::Graphics& g, GainReduction_Curve& curve, float right, int columns)
{
    update (curve, right, columns);

    g.setColour (juce::Colours::black);

    for (const auto& piece : *this)
        g.drawImageAt (piece.image->getClippedImage ({ piece.imageX, 0, piece.x1 - piece.x0, Drawn.height }), piece.x0, 0);
}

void HistoryCache::release()
{
    Image = juce::Image();
    Left_End = juce::Image();
    Right_End = juce::Image();
    Piece_Count = 0;
    Valid = false;
}

size_t HistoryCache::memoryBytes() const noexcept
{
    const auto bytes = [] (const juce::Image& i)
    {
        return i.isValid() ? (size_t) i.getWidth() * (size_t) i.getHeight() * 4 : (size_t) 0;
    };

    return bytes (Image) + bytes (Left_End) + bytes (Right_End)
           + sizeof (float) * (Seen_In.capacity() + Seen_Out.capacity() + Seen_GR.capacity());
}
