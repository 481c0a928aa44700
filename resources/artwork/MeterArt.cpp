#include "ArtStyle.h"
#include "Painters.h"
#include "panel/KnobPanelGeometry.h"

// The meter scales: the strips that label the vertical meters of the normal layout
// for each floor, and the meter frames of the alternative layout with their rows,
// value boxes and scale. Every mark sits where the meters map its level:
// distance from the top = height x level / floor.

namespace Art
{
namespace
{
using namespace KnobPanelGeometry;

const Artwork::MeterFloor& floorOf (int strip, int frame)
{
    for (const auto& f : Artwork::MeterFloors)
        if (f.strip == strip || f.frame == frame)
            return f;
    return Artwork::MeterFloors[3];
}

juce::String dbText (int db)
{
    return juce::String (db);
}

// The strip is stretched over Scale_Strip_Place; a level's base y on the meters maps
// to a pixel row of the strip.
float stripRow (const Artwork::Picture& p, float db, float floorDb)
{
    const auto& meter = Vertical_Meters[0];
    const float y = meter.y + meter.h * db / floorDb;
    return (y - Scale_Strip_Place.y) * (float) p.height / Scale_Strip_Place.h;
}

juce::Image scaleStrip (const Artwork::Picture& p)
{
    const auto& f = floorOf (p.member, -1);
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);

    for (int db = f.firstDb; db >= f.floorDb; db -= f.stepDb)
    {
        const float row = stripRow (p, (float) db, (float) f.floorDb);
        const auto area = juce::Rectangle<float> (0.0f, row - 12.0f, (float) p.width - 3.0f, 24.0f);

        // A dark halo keeps the figures legible over the gain-reduction bar behind them.
        juce::Path halo;
        juce::GlyphArrangement glyphs;
        const auto font = captionFont (19.0f).withExtraKerningFactor (-0.02f);
        glyphs.addFittedText (font, dbText (db), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              juce::Justification::centredRight, 1, 1.0f);
        glyphs.createPath (halo);
        shadow (g, halo, juce::Colours::black.withAlpha (0.9f), 2);
        drawText (g, dbText (db), area, font, Palette::label, juce::Justification::centredRight);
    }

    return image;
}

juce::Rectangle<float> px (const Box& b)
{
    return { b.x * 2.0f, b.y * 2.0f, b.w * 2.0f, b.h * 2.0f };
}

// The alternative layout's frame: a dark plate with windows for the three meters and
// the three read-outs, row captions, L and R, and the scale under the reduction row.
void meterFrame (juce::Graphics& g, const Artwork::MeterFloor& f)
{
    const auto plate = px ({ 318, 47, 536, 114 });
    juce::Path shape;
    shape.addRoundedRectangle (plate, 14.0f);

    juce::Path holes;
    for (const auto& m : Horizontal_Meters)
        holes.addRectangle (px (m));
    for (const auto& r : Alt_Readouts)
        holes.addRoundedRectangle (px (r).expanded (4.0f, 3.0f), 6.0f);

    juce::Path plateWithHoles (shape);
    plateWithHoles.setUsingNonZeroWinding (false);
    plateWithHoles.addPath (holes);

    shadow (g, shape, juce::Colours::black.withAlpha (0.7f), 4, { 0, 3 });
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff15191b), 0.0f, plate.getY(), juce::Colour (0xff0d1113), 0.0f, plate.getBottom(), false));
    g.fillPath (plateWithHoles);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.strokePath (shape, juce::PathStrokeType (1.5f));

    // Bezels round the windows: dark above, catching light below.
    for (const auto& m : Horizontal_Meters)
    {
        const auto r = px (m).expanded (2.0f);
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.drawRect (r, 2.0f);
        hLine (g, r.getBottom(), r.getX(), r.getRight(), juce::Colours::white.withAlpha (0.1f));
    }
    for (const auto& rd : Alt_Readouts)
    {
        const auto r = px (rd).expanded (5.0f, 4.0f);
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.drawRoundedRectangle (r, 7.0f, 2.0f);
    }

    // Row captions left of the value boxes; L and R beside the level rows.
    const char* rows[] = { "Input", "GR", "Output" };
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& m = Horizontal_Meters[i];
        drawCaps (g, rows[i], { 324.0f * 2, (m.centreY() - 6.0f) * 2, 54.0f * 2, 12.0f * 2 }, 19.0f, Palette::label,
                  juce::Justification::centredRight);
        if (i != 1)
        {
            drawCaps (g, "L", { 466.0f * 2, m.y * 2, 12.0f * 2, m.h }, 18.0f, Palette::dim, juce::Justification::centred);
            drawCaps (g, "R", { 466.0f * 2, m.y * 2 + m.h, 12.0f * 2, m.h }, 18.0f, Palette::dim, juce::Justification::centred);
        }
    }

    // Scale: ticks in the gap above the reduction row, figures under it; 0 dB at the
    // right end, the floor at the left, as the meters map them.
    const auto& gr = Horizontal_Meters[1];
    for (int db = 0; db >= f.floorDb; db -= f.stepDb)
    {
        const float x = (gr.x + gr.w * (1.0f - (float) db / (float) f.floorDb)) * 2.0f;
        vLine (g, x - 1.0f, (gr.y - 5.0f) * 2.0f, (gr.y - 2.0f) * 2.0f, Palette::label.withAlpha (0.6f), 2.0f);
        const auto area = juce::Rectangle<float> (x - 30.0f, (gr.bottom() + 1.0f) * 2.0f, 60.0f, 20.0f);
        drawText (g, dbText (db), area, captionFont (18.0f), Palette::label, juce::Justification::centred);
    }
    drawText (g, "dB", { (gr.right() + 5.0f) * 2.0f, (gr.bottom() + 1.0f) * 2.0f, 40.0f, 20.0f }, captionFont (18.0f), Palette::dim,
              juce::Justification::centredLeft);
}

void trimKnobMarks (juce::Graphics& g)
{
    for (const auto& t : trimKnobs (true))
    {
        const auto s = shadowOf (t);
        juce::Path disc;
        disc.addEllipse (juce::Rectangle<float> (s.radius * 4.0f + 8.0f, s.radius * 4.0f + 8.0f).withCentre ({ s.centre.x * 2, s.centre.y * 2 + 3 }));
        shadow (g, disc, juce::Colours::black.withAlpha (0.55f), 4);
        const auto c = captionOf (t, true);
        drawCaps (g, c.text, px (c.area), 19.0f, Palette::label);
    }
}

juce::Image altMeterFrame (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    {
    juce::Graphics g (image);
    meterFrame (g, floorOf (-1, p.embedded));
    trimKnobMarks (g);
    }

    // The meters and read-outs behind show through whole, shadows and all.
    for (const auto& m : Horizontal_Meters)
        image.clear (px (m).toNearestInt());
    for (const auto& r : Alt_Readouts)
        image.clear (px (r).expanded (3.0f, 2.0f).toNearestInt());
    return image;
}
} // namespace

void drawMeterTicks (juce::Graphics& g, int divisions, float scale)
{
    // The vertical meters' shared divisions, on the backdrop behind the meters:
    // faint lines across each meter and short ticks in the gaps between them.
    for (int k = 0; k <= divisions; ++k)
    {
        const auto& m = Vertical_Meters[0];
        const float y = std::floor ((m.y + m.h * (float) k / (float) divisions) * scale);

        for (const auto& meter : Vertical_Meters)
            hLine (g, y, meter.x * scale, meter.right() * scale, juce::Colours::white.withAlpha (0.07f), scale);

        const float ticks[][2] = { { 773, 779 }, { 800.5f, 805 }, { 826, 833 }, { 853, 858 } };
        for (const auto& t : ticks)
            hLine (g, y, t[0] * scale, t[1] * scale, Palette::label.withAlpha (k == 0 ? 0.55f : 0.35f), scale);
    }
}

juce::Image paintMeterArt (const Artwork::Picture& p)
{
    if (p.bank == Artwork::Bank::Browser)
        return scaleStrip (p);
    return altMeterFrame (p);
}
} // namespace Art
