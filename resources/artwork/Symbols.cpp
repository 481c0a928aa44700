/*
 * Builds line symbols as paths, fitted to a given area, without drawing or keeping anything. Most
 * take the shorter side of the area as their unit and place each point as a fraction of it round
 * the centre, so they keep their proportions in an oblong area. Lines go through stroked, which
 * turns them into outlines with the thickness built in; solid parts are added to the same path, so
 * one fill paints the whole symbol.
 */
#include "Symbols.h"

namespace Art::Symbols
{
using juce::Path;
using juce::Point;
using juce::Rectangle;

// Half the thickness falls on either side of the line, and the round ends reach that far past its
// end points, so a line drawn right at the area's edge spills over it.
Path stroked (const Path& line, float thickness)
{
    Path out;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (out, line);
    return out;
}

Path undoArrow (Rectangle<float> area, bool redo, float thickness)
{
    // A return arrow: a head pointing left at the top, a line to the right that
    // turns down round a half circle and runs back under itself.
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto c = area.getCentre();
    const float r = s * 0.24f;
    const float top = c.y - r * 0.9f;
    const float turnX = c.x + s * 0.08f;

    Path line;
    line.startNewSubPath (c.x - s * 0.26f, top);
    line.lineTo (turnX, top);
    // The arc starts at angle 0, the top, which is exactly where the line stopped; false continues
    // that line instead of starting a new piece. It runs clockwise to the bottom, 2 r lower.
    line.addCentredArc (turnX, top + r, r, r, 0.0f, 0.0f, juce::MathConstants<float>::pi, false);
    line.lineTo (c.x - s * 0.14f, top + 2.0f * r);
    auto arrow = stroked (line, thickness);

    // In a 100 square the tip is at x 8 and the head's base at 30, while the line starts at 24, so
    // the two overlap and no gap shows.
    const float tipX = c.x - s * 0.42f;
    Path head;
    head.addTriangle (tipX, top, tipX + s * 0.22f, top - s * 0.16f, tipX + s * 0.22f, top + s * 0.16f);
    arrow.addPath (head);

    // Mirrors about the centre once the head is attached, so undo and redo stay exact reflections.
    if (redo)
        arrow.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, c.x, c.y));
    return arrow;
}

// The tip reaches 0.65 s from the centre and the base only 0.55 s, since a triangle's weight lies
// towards its base. In a 20 square the right-pointing one spans x 4.5 to 16.5.
Path triangle (Rectangle<float> area, bool pointsRight)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    const auto c = area.getCentre();
    Path p;
    if (pointsRight)
        p.addTriangle (c.x - s * 0.55f, c.y - s * 0.7f, c.x - s * 0.55f, c.y + s * 0.7f, c.x + s * 0.65f, c.y);
    else
        p.addTriangle (c.x + s * 0.55f, c.y - s * 0.7f, c.x + s * 0.55f, c.y + s * 0.7f, c.x - s * 0.65f, c.y);
    return p;
}

Path hamburger (Rectangle<float> area, float thickness)
{
    Path p;
    const auto w = area.getWidth() * 0.62f;
    const auto x = area.getCentreX() - w * 0.5f;
    const auto gap = area.getHeight() * 0.2f;
    // Rounding the top edge starts each bar on a whole unit, so they look equally sharp when drawn
    // unscaled. With height 20 and thickness 2 the bars start at 5, 9 and 13. The gap runs from
    // bar to bar, so a thickness above it would merge them.
    for (int i = -1; i <= 1; ++i)
        p.addRoundedRectangle (x, std::round (area.getCentreY() + (float) i * gap - thickness * 0.5f), w, thickness, thickness * 0.5f);
    return p;
}

Path bell (Rectangle<float> area)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto b = Rectangle<float> (s, s).withCentre (area.getCentre());
    Path p;
    const float top = b.getY() + s * 0.16f;
    const float bottom = b.getY() + s * 0.72f;
    // The outline goes down the right side and back up the left, with fractions that pair up to 1
    // (0.78 and 0.22, 0.88 and 0.12). Change them in pairs to keep the bell symmetrical.
    p.startNewSubPath (b.getCentreX(), top);
    p.cubicTo (b.getX() + s * 0.78f, top, b.getX() + s * 0.74f, b.getY() + s * 0.45f, b.getX() + s * 0.78f, bottom - s * 0.08f);
    p.lineTo (b.getX() + s * 0.88f, bottom);
    p.lineTo (b.getX() + s * 0.12f, bottom);
    p.lineTo (b.getX() + s * 0.22f, bottom - s * 0.08f);
    p.cubicTo (b.getX() + s * 0.26f, b.getY() + s * 0.45f, b.getX() + s * 0.22f, top, b.getCentreX(), top);
    p.closeSubPath();
    // The clapper hangs just clear of the rim, while the knob on top dips slightly into the body
    // so that they join.
    p.addEllipse (b.getCentreX() - s * 0.09f, bottom + s * 0.03f, s * 0.18f, s * 0.16f);
    p.addEllipse (b.getCentreX() - s * 0.06f, top - s * 0.08f, s * 0.12f, s * 0.1f);
    return p;
}

Path palette (Rectangle<float> area, float thickness)
{
    // Three overlapping rings: the colours of the graph.
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto c = area.getCentre();
    const float r = s * 0.22f;
    Path rings;
    for (int i = 0; i < 3; ++i)
    {
        // Taking off a quarter turn puts the first ring at the top and the others 120 degrees
        // apart. The centres are about 0.26 s from each other, less than the 0.44 s diameter, so
        // the rings cross.
        const float a = juce::MathConstants<float>::twoPi * (float) i / 3.0f - juce::MathConstants<float>::halfPi;
        Path ring;
        ring.addEllipse (Rectangle<float> (2 * r, 2 * r).withCentre (c + Point<float> (std::cos (a), std::sin (a)) * (s * 0.15f)));
        rings.addPath (stroked (ring, thickness));
    }
    return rings;
}

Path waveLine (Rectangle<float> area, float thickness, float cycles)
{
    Path p;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps;
        const float x = area.getX() + t * area.getWidth();
        // Rises from 0 to 1 in the middle and falls back, so the line starts and ends on the
        // centre height whatever cycles is.
        const float envelope = std::sin (juce::MathConstants<float>::pi * t);
        const float y = area.getCentreY() - std::sin (t * cycles * juce::MathConstants<float>::twoPi) * area.getHeight() * 0.5f * envelope;
        if (i == 0)
            p.startNewSubPath (x, y);
        else
            p.lineTo (x, y);
    }
    return stroked (p, thickness);
}

Path headphones (Rectangle<float> area, float thickness)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto b = Rectangle<float> (s, s).withCentre (area.getCentre());
    Path band;
    // The band goes 94.5 degrees to each side, a little past the horizontal, so its ends run down
    // into the ear cups and are hidden there.
    band.addCentredArc (b.getCentreX(), b.getCentreY() + s * 0.08f, s * 0.4f, s * 0.4f, 0.0f,
                        -juce::MathConstants<float>::halfPi * 1.05f, juce::MathConstants<float>::halfPi * 1.05f, true);
    auto p = stroked (band, thickness);
    p.addRoundedRectangle (b.getX() + s * 0.05f, b.getY() + s * 0.5f, s * 0.22f, s * 0.38f, s * 0.07f);
    p.addRoundedRectangle (b.getRight() - s * 0.27f, b.getY() + s * 0.5f, s * 0.22f, s * 0.38f, s * 0.07f);
    return p;
}

Path power (Rectangle<float> area, float thickness)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto c = area.getCentre();
    Path arc;
    // Runs clockwise through the bottom and leaves 70 degrees open at the top for the bar. The
    // arc's ends lie about 0.2 s from the bar's centre line, so a thickness near that closes the
    // gap.
    arc.addCentredArc (c.x, c.y + s * 0.04f, s * 0.36f, s * 0.36f, 0.0f, juce::degreesToRadians (35.0f),
                       juce::degreesToRadians (325.0f), true);
    auto p = stroked (arc, thickness);
    Path bar;
    bar.startNewSubPath (c.x, c.y - s * 0.46f);
    bar.lineTo (c.x, c.y - s * 0.02f);
    p.addPath (stroked (bar, thickness));
    return p;
}

Path magnifier (Rectangle<float> area, float thickness)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto b = Rectangle<float> (s, s).withCentre (area.getCentre());
    Path ring;
    ring.addEllipse (b.getX() + s * 0.1f, b.getY() + s * 0.1f, s * 0.55f, s * 0.55f);
    auto p = stroked (ring, thickness);
    Path handle;
    // The ring's line crosses the diagonal at about 0.57 s and the handle starts at 0.6 s. The
    // stroke widths bridge that small distance, so a very thin line would leave them apart.
    handle.startNewSubPath (b.getX() + s * 0.6f, b.getY() + s * 0.6f);
    handle.lineTo (b.getX() + s * 0.88f, b.getY() + s * 0.88f);
    p.addPath (stroked (handle, thickness * 1.3f));
    return p;
}

Path doubleChevron (Rectangle<float> area, bool pointsRight, float thickness)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto c = area.getCentre();
    Path p;
    for (int i = 0; i < 2; ++i)
    {
        // Shifts the two chevrons 0.15 s left and right of the centre: -3 and 3 for a 20 square.
        // Both are built pointing right and mirrored together at the end.
        const float dx = ((float) i - 0.5f) * s * 0.3f;
        Path chevron;
        chevron.startNewSubPath (c.x + dx - s * 0.1f, c.y - s * 0.25f);
        chevron.lineTo (c.x + dx + s * 0.12f, c.y);
        chevron.lineTo (c.x + dx - s * 0.1f, c.y + s * 0.25f);
        p.addPath (stroked (chevron, thickness));
    }
    if (! pointsRight)
        p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, c.x, c.y));
    return p;
}

Path circularArrow (Rectangle<float> area, float thickness)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto c = area.getCentre();
    const float r = s * 0.3f;
    Path arc;
    arc.addCentredArc (c.x, c.y, r, r, 0.0f, juce::degreesToRadians (40.0f), juce::degreesToRadians (320.0f), true);
    auto p = stroked (arc, thickness);
    // The arc's starting point at 40 degrees, where the head sits pointing back into the opening.
    // The head's offsets are fixed rather than rotated, so another start angle needs new ones.
    const auto end = c + Point<float> (std::sin (juce::degreesToRadians (40.0f)), -std::cos (juce::degreesToRadians (40.0f))) * r;
    Path head;
    head.addTriangle (end.x - s * 0.17f, end.y - s * 0.07f, end.x + s * 0.05f, end.y - s * 0.2f, end.x + s * 0.04f, end.y + s * 0.08f);
    p.addPath (head);
    return p;
}

Path refresh (Rectangle<float> area, float thickness)
{
    return circularArrow (area, thickness);
}

Path expandArrows (Rectangle<float> area, float thickness)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto c = area.getCentre();
    Path p;
    Path stem;
    // The stem stops 0.06 s short of each head's tip, so its round ends don't poke out beyond the
    // point.
    stem.startNewSubPath (c.x, c.y - s * 0.32f);
    stem.lineTo (c.x, c.y + s * 0.32f);
    p.addPath (stroked (stem, thickness));
    for (int dir = -1; dir <= 1; dir += 2)
    {
        Path head;
        head.startNewSubPath (c.x - s * 0.2f, c.y + (float) dir * s * 0.18f);
        head.lineTo (c.x, c.y + (float) dir * s * 0.38f);
        head.lineTo (c.x + s * 0.2f, c.y + (float) dir * s * 0.18f);
        p.addPath (stroked (head, thickness));
    }
    return p;
}

// Here s is half the side, so the strokes run corner to corner and their round ends pass the
// corners by half the thickness. Pass a smaller area where that matters.
Path cross (Rectangle<float> area, float thickness)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    const auto c = area.getCentre();
    Path p;
    p.startNewSubPath (c.x - s, c.y - s);
    p.lineTo (c.x + s, c.y + s);
    p.startNewSubPath (c.x + s, c.y - s);
    p.lineTo (c.x - s, c.y + s);
    return stroked (p, thickness);
}

Path download (Rectangle<float> area, float thickness)
{
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto c = area.getCentre();
    Path p;
    // Shaft, head and tray are three pieces of one path, stroked in a single call. For s of 50 the
    // shaft ends 6 below the centre, the tip is at 7 and the tray runs from 11 to 18.
    p.startNewSubPath (c.x, c.y - s * 0.38f);
    p.lineTo (c.x, c.y + s * 0.12f);
    p.startNewSubPath (c.x - s * 0.22f, c.y - s * 0.08f);
    p.lineTo (c.x, c.y + s * 0.14f);
    p.lineTo (c.x + s * 0.22f, c.y - s * 0.08f);
    p.startNewSubPath (c.x - s * 0.36f, c.y + s * 0.22f);
    p.lineTo (c.x - s * 0.36f, c.y + s * 0.36f);
    p.lineTo (c.x + s * 0.36f, c.y + s * 0.36f);
    p.lineTo (c.x + s * 0.36f, c.y + s * 0.22f);
    return stroked (p, thickness);
}

Path document (Rectangle<float> area, float thickness)
{
    // Pulls the outline in by half the stroke so that its outer edge lands on the area's edge.
    const auto b = area.reduced (thickness * 0.5f);
    const float fold = b.getWidth() * 0.35f;
    Path p;
    p.startNewSubPath (b.getX(), b.getY());
    p.lineTo (b.getRight() - fold, b.getY());
    p.lineTo (b.getRight(), b.getY() + fold);
    p.lineTo (b.getRight(), b.getBottom());
    p.lineTo (b.getX(), b.getBottom());
    p.closeSubPath();
    auto out = stroked (p, thickness);
    for (int i = 1; i <= 2; ++i)
    {
        Path line;
        // Puts the text lines at 57 and 79 percent of the height, below the cut corner for
        // ordinary page shapes.
        const float y = b.getY() + b.getHeight() * (0.35f + 0.22f * (float) i);
        line.startNewSubPath (b.getX() + b.getWidth() * 0.25f, y);
        line.lineTo (b.getRight() - b.getWidth() * 0.25f, y);
        out.addPath (stroked (line, thickness * 0.8f));
    }
    return out;
}

Path globe (Rectangle<float> area, float thickness)
{
    // Takes off one thickness, half for each side, to keep the stroked circle inside the area. The
    // thickness must therefore stay below the shorter side.
    const auto s = juce::jmin (area.getWidth(), area.getHeight()) - thickness;
    const auto b = Rectangle<float> (s, s).withCentre (area.getCentre());
    Path p;
    p.addEllipse (b);
    // Narrowed sideways only, to 0.44 s wide at full height, so this ellipse touches the circle at
    // top and bottom like a pair of meridians.
    p.addEllipse (b.reduced (s * 0.28f, 0.0f));
    p.startNewSubPath (b.getX(), b.getCentreY());
    p.lineTo (b.getRight(), b.getCentreY());
    return stroked (p, thickness);
}
} // namespace Art::Symbols
