/*
 * Drawing toolkit for the artwork: it supplies fonts and blank images and paints text, caps,
 * wells, LEDs, dials, lines and panel faces into a juce::Graphics the caller provides. Each
 * painter works back to front, so a shadow or glow goes down before the shape that covers it, and
 * reordering the calls changes the picture. Text goes from drawCaps to drawText, which fits the
 * font to its area before placing it by capital height. Dials are split into a body that does not
 * depend on the angle and a value layer painted over it. The typefaces are the one thing kept
 * between calls.
 */
#include "ArtStyle.h"

#include "Symbols.h"

#include <cstdio>

#include "FontData.h"

namespace Art
{
namespace
{
// The order is significant: fontOf uses the enumerator's value as an index into its typeface
// array, so a new face must be added at the same position in both.
enum class Face
{
    Caption,
    Round,
    RoundSemi,
    Mono,
    Logo
};

// The height is the framework's font height, ascent plus descent, so the capitals come out smaller
// than the number passed. Use capHeightOf for their real size.
juce::Font fontOf (Face face, float height)
{
    // Made on first use: a typeface made before the framework is up crashes.
    // Freed with the framework's other caches when the generator ends, before
    // the framework counts its objects at exit (as a static, its glyphs would
    // outlive the count and read as leaks).
    struct Faces final : private juce::DeletedAtShutdown
    {
        // Same order as Face. The data comes from the binary, so the result does not depend on the
        // fonts installed on the build machine.
        const juce::Typeface::Ptr faces[5] = {
            juce::Typeface::createSystemTypefaceFor (FontData::URWGothicDemi_otf, (size_t) FontData::URWGothicDemi_otfSize),
            juce::Typeface::createSystemTypefaceFor (FontData::QuicksandBold_ttf, (size_t) FontData::QuicksandBold_ttfSize),
            juce::Typeface::createSystemTypefaceFor (FontData::QuicksandMedium_ttf, (size_t) FontData::QuicksandMedium_ttfSize),
            juce::Typeface::createSystemTypefaceFor (FontData::DejaVuSansMono_ttf, (size_t) FontData::DejaVuSansMono_ttfSize),
            juce::Typeface::createSystemTypefaceFor (FontData::ComfortaaBold_ttf, (size_t) FontData::ComfortaaBold_ttfSize),
        };
    };
    // The first call loads all five faces and later calls reuse them. The static holds a bare
    // pointer because DeletedAtShutdown does the deleting, so no font may be requested after the
    // framework has shut down.
    static const auto* const faces = new Faces();
    return juce::Font (faces->faces[(size_t) face]).withHeight (height);
}
} // namespace

juce::Font captionFont (float height) { return fontOf (Face::Caption, height); }
juce::Font roundFont (float height) { return fontOf (Face::Round, height); }
juce::Font roundSemiFont (float height) { return fontOf (Face::RoundSemi, height); }
juce::Font monoFont (float height) { return fontOf (Face::Mono, height); }
juce::Font logoFont (float height) { return fontOf (Face::Logo, height); }

juce::Image blankImage (int width, int height)
{
    // The image is cleared, so it starts fully transparent and whatever is not painted stays
    // see-through. The software type keeps the pixels in ordinary memory instead of a
    // platform-specific image.
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

juce::Image opaqueImage (int width, int height)
{
    // Without an alpha channel the cleared image starts black, so the caller has to paint the
    // whole area.
    return juce::Image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
}

void shadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius, juce::Point<int> offset)
{
    // The radius is held between 1 and 4 whatever is asked: 0 becomes 1 and 10 becomes 4. Only the
    // shadow is painted here; the caller fills the path afterwards.
    juce::DropShadow (colour, juce::jlimit (1, 4, radius), offset).drawForPath (g, path);
}

float capHeightOf (const juce::Font& font)
{
    // The ink height of a capital, measured on the glyph itself.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, "H", 0.0f, 0.0f);
    juce::Path ink;
    glyphs.createPath (ink);
    return ink.getBounds().getHeight();
}

// Draws one line, shrunk if needed to fit the width of the area. The height is not checked, and
// tracking is extra letter spacing as a fraction of the font height.
void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Font font,
               juce::Colour colour, juce::Justification justification, float tracking)
{
    const auto height = font.getHeight();
    font = font.withExtraKerningFactor (tracking);
    // Measured after the tracking is set, since the extra spacing counts towards the width that
    // has to fit.
    auto width = font.getStringWidthFloat (text);

    if (width > area.getWidth())
    {
        // Narrowing comes first, down to 80 %, and only the remainder is taken from the height.
        // Text 100 wide in an area of 90 is just narrowed to 0.9. In an area of 60 the squeeze is
        // 0.6: the scale stops at 0.8 and the height is multiplied by 0.6 / 0.8 = 0.75, giving 100
        // * 0.8 * 0.75 = 60.
        const auto squeeze = area.getWidth() / width;
        if (squeeze >= 0.8f)
            font = font.withHorizontalScale (squeeze);
        else
            font = font.withHorizontalScale (0.8f).withHeight (font.getHeight() * squeeze / 0.8f);

        // Warns only when fitting made the text smaller than Min_Text. Text requested that small
        // and merely narrowed passes silently, and the 0.1 % margin absorbs rounding. The text is
        // drawn either way.
        if (font.getHeight() < Min_Text && font.getHeight() * 1.001f < height)
            std::fprintf (stderr, "vudu-artwork-generator: \"%s\" shrunk to %.1f pixels to fit\n", text.toRawUTF8(), (double) font.getHeight());
    }

    // Measured again because the squeeze may have changed the font; the first width would misplace
    // centred and right-aligned text.
    const auto textWidth = font.getStringWidthFloat (text);

    // Centre on the capitals' height, not on ascent plus descent, so that words and
    // figures sit in the middle of caps, boxes and the levels they mark.
    const auto capHeight = capHeightOf (font);
    float x = area.getX();
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = area.getCentreX() - textWidth * 0.5f;
    else if (justification.testFlags (juce::Justification::right))
        x = area.getRight() - textWidth;

    // With the area's centre at 20 and capitals 10 high, the baseline is 25 and the capitals fill
    // 15 to 25. With bottom justification the baseline is the area's lower edge, so descenders
    // hang below it.
    float baseline = area.getCentreY() + capHeight * 0.5f;
    if (justification.testFlags (juce::Justification::top))
        baseline = area.getY() + capHeight;
    else if (justification.testFlags (juce::Justification::bottom))
        baseline = area.getBottom();

    g.setColour (colour);
    g.setFont (font);
    // Whole-pixel positions, so the text can sit up to half a pixel from the computed place.
    g.drawSingleLineText (text, juce::roundToInt (x), juce::roundToInt (baseline));
}

void drawCaps (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
               juce::Colour colour, juce::Justification justification)
{
    drawText (g, text.toUpperCase(), area, captionFont (height), colour, justification, 0.06f);
}

juce::Colour inkFor (CapState state, bool active)
{
    // Tested before the state, so an inactive legend is grey even on a lit or pressed cap.
    if (! active)
        return juce::Colour (0xff5c6064);

    switch (state)
    {
        case CapState::Lit:     return Palette::amber;
        case CapState::Pressed: return Palette::text.darker (0.25f);
        case CapState::Normal:  break;
    }

    return juce::Colour (0xff9ea3a7);
}

// Returns the rectangle the cap really occupies, two pixels lower when pressed. Place the legend
// in that rectangle, not in the area passed in, so that it moves with the cap. Shadow, glow and
// rim reach beyond it, so leave room around the area.
juce::Rectangle<float> drawCap (juce::Graphics& g, juce::Rectangle<float> area, float corner, CapState state)
{
    const bool pressed = state == CapState::Pressed;
    const bool lit = state == CapState::Lit;
    auto cap = area.translated (0.0f, pressed ? 2.0f : 0.0f);

    juce::Path outline;
    outline.addRoundedRectangle (cap, corner);

    // A pressed cap casts no shadow, which together with the shift makes it look pushed in.
    if (! pressed)
        shadow (g, outline, juce::Colours::black.withAlpha (0.55f), 3, { 0, 2 });

    // Lit: a soft amber glow round the edge, under the cap.
    if (lit)
        shadow (g, Symbols::stroked (outline, 3.0f), Palette::amber.withAlpha (0.55f), 4);

    auto top = Palette::raisedTop;
    auto bottom = Palette::raisedBottom.darker (0.15f);
    if (pressed)
    {
        top = top.darker (0.1f);
        bottom = bottom.darker (0.1f);
    }

    // The sideways run is 0.4 of the height, not of the width, so wide and narrow caps get the
    // same slant of light.
    g.setGradientFill (juce::ColourGradient (top, cap.getX(), cap.getY(), bottom, cap.getX() + cap.getHeight() * 0.4f, cap.getBottom(), false));
    g.fillPath (outline);

    if (lit)
    {
        g.setColour (Palette::amber.withAlpha (0.07f));
        g.fillPath (outline);
    }

    // Rim: a light top-left edge and a dark bottom edge.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (pressed ? 0.07f : 0.13f), cap.getX(), cap.getY(),
                                             juce::Colours::black.withAlpha (0.5f), cap.getX(), cap.getBottom(), false));
    g.strokePath (outline, juce::PathStrokeType (2.0f));

    if (lit)
    {
        juce::Path ring;
        // Inset by half the stroke width, so the two-pixel ring covers the outermost two pixels of
        // the cap without spilling over its edge. The corner shrinks by the same amount to stay
        // parallel to the outline.
        ring.addRoundedRectangle (cap.reduced (1.0f), corner - 1.0f);
        g.setColour (Palette::amber.withAlpha (0.9f));
        g.strokePath (ring, juce::PathStrokeType (2.0f));
    }

    return cap;
}

void drawWell (juce::Graphics& g, const juce::Path& shape, juce::Colour fill)
{
    const auto b = shape.getBounds();
    g.setColour (fill);
    g.fillPath (shape);

    // Inner shadow at the top.
    {
        // The clip must end with this block: the edge stroke below straddles the outline, and its
        // outer half would be cut off.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (shape);
        juce::Path outside;
        outside.addRectangle (b.expanded (12.0f));
        // With even-odd filling the shape becomes a hole in the rectangle. The frame left around
        // it is never painted itself; its shadow, moved down 3 pixels, falls into the well from
        // the top edge. The 12-pixel margin exceeds that offset plus the blur of 4, so the frame's
        // outer edge does not show inside.
        outside.setUsingNonZeroWinding (false);
        outside.addPath (shape);
        shadow (g, outside, juce::Colours::black.withAlpha (0.7f), 4, { 0, 3 });
    }

    // Light catching the lower edge.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), b.getX(), b.getY(),
                                             juce::Colours::white.withAlpha (0.09f), b.getX(), b.getBottom(), false));
    g.strokePath (shape, juce::PathStrokeType (1.5f));
}

void drawWell (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour fill)
{
    juce::Path p;
    p.addRoundedRectangle (area, corner);
    drawWell (g, p, fill);
}

// The level runs from 0 for off to 1 for full and scales the glow, the colour blend and the
// highlight together. At 0.5 the glow has an alpha of 0.3, the core is halfway to the lit colour
// and the highlight has 0.225.
void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, float level, juce::Colour lit)
{
    const auto area = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    juce::Path dot;
    dot.addEllipse (area);

    // Bezel.
    juce::Path bezel;
    bezel.addEllipse (area.expanded (2.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.8f), area.getX(), area.getY(),
                                             juce::Colours::white.withAlpha (0.12f), area.getX(), area.getBottom() + 2.0f, false));
    g.fillPath (bezel);

    // An unlit LED keeps its bezel but gets a plain dark dot, with neither glow nor highlight.
    if (level <= 0.0f)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2f31), centre.x, area.getY(),
                                                 juce::Colour (0xff141617), centre.x, area.getBottom(), false));
        g.fillPath (dot);
        return;
    }

    shadow (g, dot, lit.withAlpha (0.6f * level), 4);
    const auto core = juce::Colour (0xff2c2f31).interpolatedWith (lit, level);
    // A radial gradient centred half a radius up and to the left. It ends about 1.9 radii away
    // while the dot's farthest point is 1.5 away, so the rim does not reach the darkest tone.
    g.setGradientFill (juce::ColourGradient (core.brighter (0.35f * level), centre.x - radius * 0.3f, centre.y - radius * 0.4f,
                                             core.darker (0.2f), centre.x + radius, centre.y + radius, true));
    g.fillPath (dot);
    g.setColour (juce::Colours::white.withAlpha (0.45f * level));
    g.fillEllipse (juce::Rectangle<float> (radius * 0.7f, radius * 0.5f).withCentre (centre.translated (-radius * 0.2f, -radius * 0.4f)));
}

namespace
{
// For a grey dial the colour loses its hue and half its brightness: 0xff474d52 keeps its largest
// channel, 0x52, as a grey and ends near 0x29.
juce::Colour tone (juce::Colour c, const DialStyle& style)
{
    return style.grey ? c.withSaturation (0.0f).withMultipliedBrightness (0.5f) : c;
}
} // namespace

// Sizes follow from the side, so a dial keeps its proportions at other scales, apart from the
// shadow blur and some line widths that are fixed in pixels.
void drawDialBody (juce::Graphics& g, juce::Point<float> centre, float side, const DialStyle& style)
{
    const float r = side * style.bodyFraction;
    const auto body = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre);

    juce::Path disc;
    disc.addEllipse (body);
    shadow (g, disc, juce::Colours::black.withAlpha (style.grey ? 0.4f : 0.7f), 4, { 0, juce::roundToInt (side * 0.025f) });

    // Body, lit from the top left.
    g.setGradientFill (juce::ColourGradient (tone (juce::Colour (0xff474d52), style), body.getX() + r * 0.3f, body.getY(),
                                             tone (juce::Colour (0xff1b1e20), style), body.getRight() - r * 0.3f, body.getBottom(), false));
    g.fillPath (disc);

    // A fine knurl round the skirt, fading towards the shaded side.
    const auto top = body.reduced (r * 0.14f);
    for (int i = 0; i < 40; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / 40.0f;
        // Angle 0 points straight up and grows clockwise, as in drawDialValue; y is negated
        // because it runs downwards on screen.
        const juce::Point<float> dir (std::sin (a), -std::cos (a));
        // The dot product with a unit vector to the upper left, mapped from -1..1 to 0..1. The top
        // tick gets 0.9 and a black alpha of 0.17, the bottom one 0.1 and 0.25.
        const float light = 0.5f + 0.5f * (-dir.x * 0.6f - dir.y * 0.8f);
        g.setColour (juce::Colours::black.withAlpha (0.16f + 0.1f * (1.0f - light)));
        // The ticks start at 0.88 of the radius, just outside the dished top, which ends at 0.86.
        g.drawLine (juce::Line<float> (centre + dir * (r * 0.88f), centre + dir * (r * 0.98f)), juce::jmax (1.0f, side * 0.008f));
    }

    // A slightly dished top inside the skirt, its upper left catching the light.
    g.setGradientFill (juce::ColourGradient (tone (juce::Colour (0xff2b2f32), style), top.getX(), top.getY(),
                                             tone (juce::Colour (0xff3b4044), style), top.getRight(), top.getBottom(), false));
    g.fillEllipse (top);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (style.grey ? 0.03f : 0.06f), top.getX() + top.getWidth() * 0.3f, top.getY(),
                                             juce::Colours::transparentWhite, top.getCentreX(), top.getCentreY(), true));
    g.fillEllipse (top);

    // Rim highlight and edge.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (style.grey ? 0.10f : 0.22f), body.getX(), body.getY(),
                                             juce::Colours::black.withAlpha (0.6f), body.getRight(), body.getBottom(), false));
    // Inset by half the line width so that the rim stays within the body.
    g.drawEllipse (body.reduced (0.75f), 1.5f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (top, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (style.grey ? 0.03f : 0.06f));
    g.drawEllipse (top.reduced (1.0f), 1.0f);
}

void drawDialValue (juce::Graphics& g, juce::Point<float> centre, float side, float angle, const DialStyle& style)
{
    const float r = side * style.bodyFraction;
    const float dial = side * style.dialFraction;
    const float thickness = juce::jmax (3.0f, side * 0.045f);
    // Half the thickness is taken off so that the outer edge of the arc, not its middle, lies at
    // the dial radius.
    const float arcRadius = dial - thickness * 0.5f;
    const float start = dialAngle (0.0f);
    const float end = dialAngle (1.0f);

    if (style.arc)
    {
        juce::Path track;
        track.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, start, end, true);
        g.setColour (Palette::line.withAlpha (0.7f));
        g.strokePath (track, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // At the start position the arc has no length, and its rounded ends would still leave an
        // amber dot.
        if (angle > start + 0.001f)
        {
            juce::Path value;
            value.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, start, angle, true);
            juce::Path stroked;
            // The stroke is turned into an outline because shadow needs a filled shape; given the
            // bare arc, it would shade the area the curve encloses.
            juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, value);
            shadow (g, stroked, Palette::amber.withAlpha (0.35f), 3);
            g.setColour (Palette::amber);
            g.fillPath (stroked);
        }
    }

    // Pointer: a short bright line from the dish towards the rim, its tip amber.
    const auto dir = juce::Point<float> (std::sin (angle), -std::cos (angle));
    const auto from = centre + dir * (r * 0.36f);
    const auto to = centre + dir * (r * 0.8f);
    const auto tip = centre + dir * (r * 0.64f);
    const float width = juce::jmax (2.5f, side * 0.035f);
    const juce::PathStrokeType stroke (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    juce::Path pointer, pointerTip;
    pointer.startNewSubPath (from);
    pointer.lineTo (to);
    pointerTip.startNewSubPath (tip);
    pointerTip.lineTo (to);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // A dark line one pixel wider on each side, laid first to set the pointer off from the dish.
    g.strokePath (pointer, juce::PathStrokeType (width + 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (style.grey ? juce::Colour (0xff6a6a6a) : juce::Colour (0xffeaeaea));
    g.strokePath (pointer, stroke);
    if (style.arc && ! style.grey)
    {
        g.setColour (Palette::amber.brighter (0.1f));
        g.strokePath (pointerTip, stroke);
    }
}

void drawDial (juce::Graphics& g, juce::Point<float> centre, float side, float angle, const DialStyle& style)
{
    // The body comes first, since its disc would otherwise cover the pointer.
    drawDialBody (g, centre, side, style);
    drawDialValue (g, centre, side, angle, style);
}

// Expects x1 not to exceed x2; y is the upper edge of the line, not its middle.
void hLine (juce::Graphics& g, float y, float x1, float x2, juce::Colour colour, float thickness)
{
    g.setColour (colour);
    // Both ends are rounded before subtracting, so lines that share an end coordinate meet
    // exactly. From 10.4 to 20.6 the line covers 10 to 21; rounding the length of 10.2 instead
    // would stop it at 20.
    g.fillRect (juce::Rectangle<float> (std::round (x1), std::round (y), std::round (x2) - std::round (x1), thickness));
}

// The same rounding as hLine with the axes swapped: x is the left edge and the thickness grows to
// the right.
void vLine (juce::Graphics& g, float x, float y1, float y2, juce::Colour colour, float thickness)
{
    g.setColour (colour);
    g.fillRect (juce::Rectangle<float> (std::round (x), std::round (y1), thickness, std::round (y2) - std::round (y1)));
}

void fillFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base)
{
    // Both points have x = 0, which makes the gradient purely vertical. It spans this area's own
    // height, ending in exactly the base colour at the bottom.
    g.setGradientFill (juce::ColourGradient (base.withMultipliedBrightness (1.04f).brighter (0.02f), 0.0f, area.getY(),
                                             base, 0.0f, area.getBottom(), false));
    g.fillRect (area);
}
} // namespace Art
