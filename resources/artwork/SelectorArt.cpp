/*
 * Paints the selector pictures one at a time: paintSelectorArt picks badge, glow ring or tile by
 * where the picture's member falls in its enumeration, and returns the result as an image. For
 * badges and tiles the member is first turned into a Model, a selector with a model index, and
 * that pair then decides both the emblem and the name. The emblem drawings turn the index into a
 * needle reading, a wave shape, a curve or a ring spacing. No state is kept here, but the lookups
 * rest on the member order matching the Artwork tables.
 */
#include "ArtStyle.h"
#include "Painters.h"
#include "Symbols.h"
#include "panel/KnobPanelGeometry.h"

// The model selectors: the round badge of each model (shown on the open buttons),
// the square tiles of the pop-ups with their lit and small versions, and the glow
// ring behind the selected badge. Each family has its own line emblem, drawn a
// little differently per model: a meter needle for the compressor models, a
// waveform for the preamp, an EQ curve for the flavours, two joined rings for glue.

namespace Art
{
namespace
{
// Both fields count from zero. { 0, 0 } is also what the lookups return for a member they don't
// find, so it can't be told from the real first model.
struct Model
{
    int selector;   // index into Artwork::Selectors
    int index;      // model id - 1
};

// Compares against the listed badge members one by one and takes the first match, so badges
// needn't be consecutive, unlike the tiles in modelOfTile.
Model modelOfBadge (int member)
{
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < Artwork::Selectors[(size_t) s].models; ++k)
            if (Artwork::Selectors[(size_t) s].badges[(size_t) k] == member)
                return { s, k };
    return { 0, 0 };
}

// Each selector's tiles form three runs of consecutive members, each as long as its model count,
// so the distance from a run's start is the model index. With lit tiles starting at 100 and six
// models, member 103 gives kind 1 and index 3, while 106 is already past the run.
Model modelOfTile (int member, int& kind)   // kind: 0 tile, 1 lit, 2 small
{
    for (int s = 0; s < 4; ++s)
    {
        const auto& sel = Artwork::Selectors[(size_t) s];
        // The order here fixes the kind numbers that tilePicture tests, so change both together.
        const int firsts[] = { sel.tiles, sel.litTiles, sel.smallTiles };
        for (int k = 0; k < 3; ++k)
            if (member >= firsts[k] && member < firsts[k] + sel.models)
            {
                kind = k;
                return { s, member - firsts[k] };
            }
    }
    kind = 0;
    return { 0, 0 };
}

// Trailing spaces have to go before layout: modelName would count them in the width and length,
// and could split the name at one of them.
juce::String nameOf (Model m)
{
    return juce::String (Artwork::Selectors[(size_t) m.selector].names[(size_t) m.index]).trimEnd();
}

// -- Emblems -----------------------------------------------------------------------

void needle (juce::Graphics& g, juce::Rectangle<float> area, int model, float stroke)
{
    // A meter scale with its needle; each model rests at its own reading.
    const juce::Point<float> pivot (area.getCentreX(), area.getBottom());
    // The fan needs half the width on either side of the pivot and the full height above it, so
    // the tighter of the two sets the radius.
    const float r = juce::jmin (area.getWidth() * 0.5f, area.getHeight()) * 0.95f;
    // JUCE measures arc angles clockwise from the top, so this is a 110 degree fan centred on the
    // vertical. The (sin, -cos) vectors below turn the same angles into directions with y pointing
    // down.
    const float from = juce::degreesToRadians (-55.0f), to = juce::degreesToRadians (55.0f);

    juce::Path scale;
    scale.addCentredArc (pivot.x, pivot.y, r, r, 0.0f, from, to, true);
    g.setColour (juce::Colour (0xff8a9094));
    g.strokePath (scale, juce::PathStrokeType (stroke));
    // Six equal gaps need seven ticks. Ticks 0, 3 and 6 are the long ones, and the last two are
    // amber.
    for (int i = 0; i <= 6; ++i)
    {
        const float a = from + (to - from) * (float) i / 6.0f;
        const juce::Point<float> dir (std::sin (a), -std::cos (a));
        g.setColour (i >= 5 ? Palette::amber : juce::Colour (0xff8a9094));
        g.drawLine (juce::Line<float> (pivot + dir * r, pivot + dir * (r * (i % 3 == 0 ? 0.8f : 0.87f))), stroke);
    }

    // Model 0 rests a fifth of the way along, at -33 degrees, and each further model adds 13.2, so
    // model 3 stands at 6.6. Indices up to 6 stay on the scale; 7 would pass its end.
    const float reading = from + (to - from) * (0.2f + 0.12f * (float) model);
    const juce::Point<float> dir (std::sin (reading), -std::cos (reading));
    g.setColour (Palette::text);
    g.drawLine (juce::Line<float> (pivot, pivot + dir * (r * 1.02f)), stroke * 1.2f);
    g.fillEllipse (juce::Rectangle<float> (stroke * 4.0f, stroke * 4.0f).withCentre (pivot));
}

// Samples one and a half cycles across the area. Each model's formula keeps v between -1 and 1, so
// the 0.45 factor below holds the trace to 90 percent of the height; a new formula has to keep
// that range too.
void waveform (juce::Graphics& g, juce::Rectangle<float> area, int model, float stroke)
{
    juce::Path wave;
    const int steps = 96;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps;
        const float phase = t * juce::MathConstants<float>::twoPi * 1.5f;
        float v = std::sin (phase);
        switch (model)
        {
            // The third harmonic dents the crest: a quarter cycle in, v is 0.75 - 0.25 = 0.5, with
            // shoulders of about 0.71 on both sides.
            case 0: v = 0.75f * std::sin (phase) + 0.25f * std::sin (3.0f * phase); break;          // Harmonic
            // Dividing by tanh (1.6) brings the softly limited crest back to exactly 1.
            case 1: v = std::tanh (1.6f * std::sin (phase)) / std::tanh (1.6f); break;                // Analog
            case 2: v = std::sin (phase) * (0.85f + 0.15f * std::sin (phase * 9.0f)); break;         // Smoggy
            case 3: v = std::sin (phase + 0.35f * std::sin (phase * 0.5f)); break;                   // Retro Tape
            // The tops go flat where the sine passes 0.7 / 1.3, about 0.54; the division lifts
            // them back to 1.
            case 4: v = juce::jlimit (-0.7f, 0.7f, 1.3f * std::sin (phase)) / 0.7f; break;           // Class A Hot
            // The 0.25 offset makes the wave lopsided: the top reaches 1, the bottom only tanh
            // (-0.65) / tanh (1.15), about -0.7.
            default: v = std::tanh (0.9f * std::sin (phase) + 0.25f) / std::tanh (1.15f); break;     // Class A Cool
        }
        const float x = area.getX() + t * area.getWidth();
        const float y = area.getCentreY() - v * area.getHeight() * 0.45f;
        if (i == 0)
            wave.startNewSubPath (x, y);
        else
            wave.lineTo (x, y);
    }
    g.setColour (juce::Colour (0xff8a9094));
    g.drawLine (area.getX(), area.getCentreY(), area.getRight(), area.getCentreY(), stroke * 0.5f);
    g.setColour (Palette::amber);
    g.strokePath (wave, juce::PathStrokeType (stroke * 1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Gives the curve's height at t, which runs from 0 at the left edge to 1 at the right. Positive is
// a boost, and 0 lies on the centre line.
float eqShape (int model, float t)
{
    // A bell curve with its full gain at the centre and about 37 percent of it one width away. A
    // negative gain makes a dip, and bumps simply add up.
    auto bump = [] (float x, float centre, float width, float gain) { return gain * std::exp (-((x - centre) * (x - centre)) / (width * width)); };
    switch (model)
    {
        case 0: return 0.0f;                                                                       // Bypass
        case 1: return bump (t, 0.15f, 0.2f, 0.25f) + bump (t, 0.9f, 0.2f, 0.2f);                 // Rich Buffer
        case 2: return bump (t, 0.2f, 0.15f, 0.55f) + bump (t, 0.7f, 0.12f, 0.35f);               // N-Type
        case 3: return bump (t, 0.25f, 0.18f, -0.3f) + bump (t, 0.8f, 0.15f, 0.5f);               // S-Type
        case 4: return bump (t, 0.12f, 0.14f, 0.5f) + bump (t, 0.55f, 0.16f, -0.25f) + bump (t, 0.85f, 0.12f, 0.3f); // USA M Console
        case 5: return bump (t, 0.3f, 0.2f, 0.4f) + bump (t, 0.95f, 0.2f, 0.35f);                 // British Green
        case 6: return bump (t, 0.5f, 0.25f, 0.45f) - bump (t, 0.05f, 0.12f, 0.5f) - bump (t, 1.0f, 0.15f, 0.5f); // Cheep Console
        case 7: return bump (t, 0.65f, 0.14f, 0.6f) - bump (t, 0.1f, 0.15f, 0.3f);                // 60s Surf
        default: break;
    }
    return 0.3f * t + bump (t, 0.2f, 0.2f, 0.25f);                                                 // Analog+
}

void eqCurve (juce::Graphics& g, juce::Rectangle<float> area, int model, float stroke)
{
    g.setColour (juce::Colour (0xff8a9094).withAlpha (0.6f));
    for (int i = 1; i < 4; ++i)
        g.drawVerticalLine (juce::roundToInt (area.getX() + area.getWidth() * (float) i / 4.0f), area.getY(), area.getBottom());
    g.drawLine (area.getX(), area.getCentreY(), area.getRight(), area.getCentreY(), stroke * 0.5f);

    juce::Path curve;
    for (int i = 0; i <= 80; ++i)
    {
        const float t = (float) i / 80.0f;
        // A gain of 0.6 lifts the curve by 42 percent of the height. Gains beyond about 0.71
        // either way would leave the area.
        const float y = area.getCentreY() - eqShape (model, t) * area.getHeight() * 0.7f;
        if (i == 0)
            curve.startNewSubPath (area.getX(), y);
        else
            curve.lineTo (area.getX() + t * area.getWidth(), y);
    }
    g.setColour (Palette::amber);
    g.strokePath (curve, juce::PathStrokeType (stroke * 1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void rings (juce::Graphics& g, juce::Rectangle<float> area, int model, float stroke)
{
    const float r = area.getHeight() * 0.42f;
    const float overlap = 0.45f + 0.15f * (float) model;   // each model joins its rings a little tighter
    const auto c = area.getCentre();
    // The centres end up r * (2 - overlap) apart, so overlap is the width of the shared lens in
    // radii: 1.55 r apart for model 0, 1.25 r for model 2.
    const float dx = r * (2.0f - overlap) * 0.5f;
    g.setColour (juce::Colour (0xff8a9094));
    g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c.translated (-dx, 0.0f)), stroke * 1.1f);
    g.setColour (Palette::amber);
    g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c.translated (dx, 0.0f)), stroke * 1.1f);
}

// The selector number alone chooses the family, so these cases must follow the order of
// Artwork::Selectors.
void emblem (juce::Graphics& g, juce::Rectangle<float> area, Model m, float stroke)
{
    switch (m.selector)
    {
        case 0: needle (g, area, m.index, stroke); break;
        case 1: waveform (g, area, m.index, stroke); break;
        case 2: eqCurve (g, area, m.index, stroke); break;
        default: rings (g, area, m.index, stroke); break;
    }
}

// The name on one line, or on two split at the space nearest its middle.
void modelName (juce::Graphics& g, const juce::String& name, juce::Rectangle<float> area, float height)
{
    // The height is fixed and never shrinks to fit. A name without a space goes out on one line
    // even when it is wider than the area.
    auto font = roundFont (height);
    if (font.getStringWidthFloat (name) <= area.getWidth() || ! name.containsChar (' '))
    {
        drawText (g, name, area, font, Palette::text, juce::Justification::centred, 0.01f);
        return;
    }

    // The test above guarantees a space, so best is set by the first pass. In "USA M Console" the
    // middle is 6 and the spaces are at 3 and 5, so 5 wins and the lines are "USA M" and
    // "Console". On a tie the earlier space stays.
    int best = -1;
    for (int i = name.indexOfChar (' '); i >= 0; i = name.indexOfChar (i + 1, ' '))
        if (best < 0 || std::abs (i - name.length() / 2) < std::abs (best - name.length() / 2))
            best = i;

    const auto lines = area.withSizeKeepingCentre (area.getWidth(), height * 2.0f);
    drawText (g, name.substring (0, best), lines.withHeight (height), font, Palette::text, juce::Justification::centred, 0.01f);
    drawText (g, name.substring (best + 1), lines.withTrimmedTop (height), font, Palette::text, juce::Justification::centred, 0.01f);
}

// -- Badges, tiles, rings ----------------------------------------------------------

juce::Image badge (const Artwork::Picture& p)
{
    const auto m = modelOfBadge (p.member);
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto c = image.getBounds().toFloat().getCentre();
    // Leaves six pixels round the disc where its shadow can show. Only the width counts, so the
    // picture must be at least as high as it is wide.
    const float r = (float) p.width * 0.5f - 6.0f;

    juce::Path disc;
    disc.addEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));
    shadow (g, disc, juce::Colours::black.withAlpha (0.75f), 4, { 0, 3 });
    g.setGradientFill (juce::ColourGradient (Palette::raisedTop.brighter (0.1f), c.x - r * 0.5f, c.y - r,
                                             Palette::raisedBottom.darker (0.3f), c.x + r * 0.5f, c.y + r, false));
    g.fillPath (disc);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.2f), c.x, c.y - r, juce::Colours::black.withAlpha (0.5f), c.x, c.y + r, false));
    g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c).reduced (1.0f), 2.0f);

    // Inner face.
    const float inner = r - 9.0f;
    const auto face = juce::Rectangle<float> (2 * inner, 2 * inner).withCentre (c);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff14181a), c.x, face.getY(), juce::Colour (0xff1d2123), c.x, face.getBottom(), false));
    g.fillEllipse (face);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (face, 1.5f);

    // The emblem ends 0.13 inner radii above the centre and the name box starts 0.09 above it, so
    // moving or enlarging either one can make them collide.
    emblem (g, juce::Rectangle<float> (inner * 0.95f, inner * 0.5f).withCentre (c.translated (0.0f, -inner * 0.38f)), m, 3.0f);
    modelName (g, nameOf (m), juce::Rectangle<float> (inner * 1.6f, inner * 0.9f).withCentre (c.translated (0.0f, inner * 0.36f)), 26.0f);
    return image;
}

// Margins, corner, strokes and text height are fixed pixel counts that don't follow size, so a
// much smaller size would crowd the tile.
juce::Image tile (int size, Model m, bool lit)
{
    auto image = blankImage (size, size);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat().reduced (8.0f);
    const float corner = 22.0f;

    juce::Path shape;
    shape.addRoundedRectangle (area, corner);
    shadow (g, shape, juce::Colours::black.withAlpha (0.8f), 4, { 0, 3 });
    // Goes down before the face is filled, so the fill hides the inner half of the glow and only
    // the outer halo remains.
    if (lit)
        shadow (g, Symbols::stroked (shape, 4.0f), Palette::amber.withAlpha (0.8f), 4);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c3134), area.getX(), area.getY(), juce::Colour (0xff1b1e20), area.getX(), area.getBottom(), false));
    g.fillPath (shape);

    const auto screen = area.reduced (12.0f).withHeight (area.getHeight() * 0.5f);
    g.setColour (juce::Colour (0xff111416));
    g.fillRoundedRectangle (screen, 12.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (screen, 12.0f, 1.5f);
    emblem (g, screen.reduced (20.0f, 18.0f), m, 3.5f);
    // The name gets what is left below the screen. At size 300 the area is 284 high and the screen
    // ends 154 down, so the name box starts at 160, before its own margin.
    modelName (g, nameOf (m), area.withTrimmedTop (screen.getBottom() - area.getY() + 6.0f).reduced (10.0f, 4.0f), 27.0f);

    if (lit)
    {
        g.setColour (Palette::amber);
        g.strokePath (shape, juce::PathStrokeType (4.0f));
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.16f), area.getX(), area.getY(),
                                                 juce::Colours::black.withAlpha (0.5f), area.getX(), area.getBottom(), false));
        g.strokePath (shape, juce::PathStrokeType (2.0f));
    }
    return image;
}

juce::Image tilePicture (const Artwork::Picture& p)
{
    int kind = 0;
    const auto m = modelOfTile (p.member, kind);
    const auto& sel = Artwork::Selectors[(size_t) m.selector];

    // Full tiles take their side from the width alone, so they come out square whatever the
    // picture's height.
    if (kind < 2)
        return tile (p.width, m, kind == 1);

    // The small tiles are the tile scaled down, not a drawing of their own.
    const auto full = tile (sel.tileSize, m, false);
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (full, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    return image;
}

juce::Image glowRing (const Artwork::Picture& p)
{
    // Centred on the badge: the ring picture is drawn at the selector's glow place,
    // about half its pixel size.
    using namespace KnobPanelGeometry;
    // The ring members must be consecutive and in the same order as both geometry tables, since
    // this offset indexes them directly.
    const int s = p.member - Browser_Pic::Vudu_Glow_Ring;
    const auto& place = Selector_Glows[(size_t) s];
    const auto& button = Selector_Buttons[(size_t) s];
    // Picture pixels per panel unit. The badge centre is worked out in panel units relative to the
    // glow's corner, then scaled into the picture.
    const float sx = (float) p.width / place.w, sy = (float) p.height / place.h;
    const juce::Point<float> c ((button.x + Badge_Side * 0.5f - place.x) * sx, (button.y + Badge_Side * 0.5f - place.y) * sy);
    // Puts the ring nine pixels outside the badge's edge: a Badge_Side of 80 at scale 2 gives 80 +
    // 9 = 89. It uses the horizontal scale only, so both scales should agree.
    const float r = Badge_Side * 0.5f * sx + 9.0f;

    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    juce::Path ring;
    ring.addEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));
    const auto stroke = juce::PathStrokeType (7.0f);
    juce::Path band;
    stroke.createStrokedPath (band, ring);
    // Two passes over the same band build up a stronger halo than one; the thin ring is then drawn
    // over it.
    shadow (g, band, Palette::amber.withAlpha (0.9f), 4);
    shadow (g, band, Palette::amber.withAlpha (0.5f), 4);
    g.setColour (Palette::amber.withAlpha (0.9f));
    g.strokePath (ring, juce::PathStrokeType (3.0f));
    return image;
}
} // namespace

// The tests run in ascending order and rely on the enumeration listing badges first, then glow
// rings, then tiles. A member inserted elsewhere would reach the wrong painter.
juce::Image paintSelectorArt (const Artwork::Picture& p)
{
    if (p.member <= Browser_Pic::Badge_Deep_Bass)
        return badge (p);
    if (p.member <= Browser_Pic::Glue_Glow_Ring)
        return glowRing (p);
    return tilePicture (p);
}
} // namespace Art
