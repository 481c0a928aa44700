#include "ArtStyle.h"
#include "Painters.h"
#include "Symbols.h"
#include "panel/KnobPanelGeometry.h"

// The large faces: the editor's backgrounds and backdrops for both layouts, the
// options menu's panel, the preset lists' backgrounds, the save and delete dialogs
// and the colour panel's backdrop. Captions and knob shadows come from the control
// panel's layout (KnobPanelGeometry), so they sit under the controls.

namespace Art
{
namespace
{
using namespace KnobPanelGeometry;

constexpr float X2 = 2.0f;   // pixels per base unit in the 2x pictures

juce::Rectangle<float> px (const Box& b, float scale = X2)
{
    return { b.x * scale, b.y * scale, b.w * scale, b.h * scale };
}

// A thin bevelled frame just outside a window: dark inside edge, light outer lip.
void windowBezel (juce::Graphics& g, juce::Rectangle<float> window, float corner)
{
    juce::Path outer;
    outer.addRoundedRectangle (window.expanded (6.0f), corner + 6.0f);
    juce::Path inner;
    inner.addRoundedRectangle (window, corner);
    outer.setUsingNonZeroWinding (false);
    outer.addPath (inner);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0c0e0f), 0.0f, window.getY(), juce::Colour (0xff121415), 0.0f, window.getBottom(), false));
    g.fillPath (outer);

    juce::Path lip;
    lip.addRoundedRectangle (window.expanded (6.0f), corner + 6.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.6f), 0.0f, window.getY(),
                                             juce::Colours::white.withAlpha (0.08f), 0.0f, window.getBottom(), false));
    g.strokePath (lip, juce::PathStrokeType (1.5f));
}

// A section of the face: a shallow plate with a hairline edge.
void sectionPlate (juce::Graphics& g, juce::Rectangle<float> area, float corner = 10.0f)
{
    juce::Path shape;
    shape.addRoundedRectangle (area, corner);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1e1f20), 0.0f, area.getY(), juce::Colour (0xff191a1b), 0.0f, area.getBottom(), false));
    g.fillPath (shape);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.strokePath (shape, juce::PathStrokeType (2.0f));
    hLine (g, area.getY() + 2.0f, area.getX() + corner, area.getRight() - corner, juce::Colours::white.withAlpha (0.05f));
}

void knobWell (juce::Graphics& g, const Knob_Shadow& s, float scale = X2)
{
    const juce::Point<float> c (s.centre.x * scale, s.centre.y * scale);
    const float r = s.radius * scale + 5.0f;
    juce::Path disc;
    disc.addEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));
    shadow (g, disc.createPathWithRoundedCorners (0), juce::Colours::black.withAlpha (0.5f), 4, { 0, 3 });
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff121314), c.x, c.y - r, juce::Colour (0xff1c1d1e), c.x, c.y + r, false));
    g.fillPath (disc);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.5f), c.x, c.y - r, juce::Colours::white.withAlpha (0.07f), c.x, c.y + r, false));
    g.strokePath (disc, juce::PathStrokeType (1.5f));
}

void caption (juce::Graphics& g, const Caption& c, float height = 19.0f, juce::Colour colour = Palette::label)
{
    drawCaps (g, c.text, px (c.area), height, colour,
              c.align < 0 ? juce::Justification::centredLeft : c.align > 0 ? juce::Justification::centredRight : juce::Justification::centred);
}

// -- The header: logo, preset-name field ------------------------------------------

void header (juce::Graphics& g, float width)
{
    const auto bar = juce::Rectangle<float> (0.0f, 0.0f, width, 36.0f * X2);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff17191a), 0.0f, 0.0f, juce::Colour (0xff111314), 0.0f, bar.getBottom(), false));
    g.fillRect (bar);
    hLine (g, bar.getBottom() - 2.0f, 0.0f, width, juce::Colours::black.withAlpha (0.8f), 2.0f);
    hLine (g, bar.getBottom(), 0.0f, width, juce::Colours::white.withAlpha (0.05f), 2.0f);

    // Logo: an amber ring with a dot, the product name and the maker.
    const juce::Point<float> mark (Title_Area.x * X2 + 22.0f, Title_Area.centreY() * X2);
    g.setColour (Palette::amber);
    g.drawEllipse (juce::Rectangle<float> (26.0f, 26.0f).withCentre (mark), 3.5f);
    g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (mark));
    const auto nameFont = logoFont (31.0f);
    const float nameWidth = nameFont.withExtraKerningFactor (0.01f).getStringWidthFloat ("Veduvizu Vudu");
    drawText (g, "Veduvizu Vudu", { mark.x + 24.0f, bar.getY(), nameWidth + 4.0f, bar.getHeight() - 2.0f }, nameFont, Palette::text,
              juce::Justification::centredLeft, 0.01f);
    drawCaps (g, "Ridurer", { mark.x + 24.0f + nameWidth + 18.0f, bar.getY() + 3.0f, 120.0f, bar.getHeight() - 2.0f }, 18.0f,
              Palette::dim, juce::Justification::centredLeft);

    // Preset-name field: a light window, its name written dark by the main content.
    const auto field = px (Name_Field);
    drawWell (g, field.expanded (2.0f), 9.0f, juce::Colour (0xff0d0f10));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb9bdc0), 0.0f, field.getY(), juce::Colour (0xff9ca1a5), 0.0f, field.getBottom(), false));
    g.fillRoundedRectangle (field.reduced (1.0f), 7.0f);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawHorizontalLine (juce::roundToInt (field.getY() + 2.0f), field.getX() + 8.0f, field.getRight() - 8.0f);
}

// -- The normal and alternative faces ---------------------------------------------

void modelSections (juce::Graphics& g, float shift)
{
    const float top = 474.0f + shift, bottom = 590.0f + shift;
    const float dividers[] = { 202.0f, 394.0f, 580.0f, 757.0f };
    for (float x : dividers)
    {
        vLine (g, x * X2, (top + 8.0f) * X2, (bottom - 6.0f) * X2, juce::Colours::black.withAlpha (0.55f), 2.0f);
        vLine (g, x * X2 + 2.0f, (top + 8.0f) * X2, (bottom - 6.0f) * X2, juce::Colours::white.withAlpha (0.04f), 2.0f);
    }

    // Each selector's badge sits in a round seat; its caption at the seat's upper right.
    const char* titles[] = { "Vudu Mode", "Preamp Spice", "Analog Flavor", "Glue Magic" };
    const float titleX[] = { 141.0f, 313.0f, 519.0f, 693.0f };
    const float titleWidth[] = { 58.0f, 66.0f, 72.0f, 62.0f };
    for (size_t i = 0; i < 4; ++i)
    {
        const auto& b = Selector_Buttons[i];
        const juce::Point<float> c ((b.x + Badge_Side * 0.5f) * X2, (b.y + Badge_Side * 0.5f + shift) * X2);
        const float r = Badge_Side * X2 * 0.5f;
        juce::Path seat;
        seat.addEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));
        drawWell (g, seat, juce::Colour (0xff111314));

        const auto area = juce::Rectangle<float> (titleX[i] * X2, (top + 5.0f) * X2, titleWidth[i] * X2, 13.0f * X2);
        drawCaps (g, titles[i], area, 19.0f, Palette::label, juce::Justification::centredLeft);
        g.setColour (Palette::amber.withAlpha (0.8f));
        g.fillRect (area.getX(), area.getBottom() + 1.0f, 18.0f, 2.0f);
    }
}

void sliderStrip (juce::Graphics& g, float shift)
{
    for (const auto& s : Sliders)
    {
        const auto groove = px (sliderGroove (s).shifted (0, shift));
        drawWell (g, groove.expanded (3.0f, 3.0f), 5.0f, juce::Colour (0xff0a0c0d));

        // End marks at the travel's two ends.
        for (float x : { groove.getX(), groove.getRight() })
            vLine (g, x - 1.0f, groove.getY() + 14.0f, groove.getY() + 20.0f, Palette::label.withAlpha (0.35f), 2.0f);

        const auto area = juce::Rectangle<float> (groove.getX() - 140.0f, groove.getCentreY() - 12.0f, 118.0f, 24.0f);
        drawCaps (g, s.caption, area, 19.0f, Palette::label, juce::Justification::centredRight);
    }
}

void knobsAndCaptions (juce::Graphics& g, Face_Kind face)
{
    for (const auto& k : placedKnobs (face))
    {
        knobWell (g, shadowOf (k));
        caption (g, captionOf (k, face.alternative));
    }
}

void rightColumn (juce::Graphics& g, float shift)
{
    // The toggle column sits on a plate of its own, starting under the meter
    // column's window in the normal layout (the top toggle reaches into its frame).
    const float top = shift < 0 ? 349.0f + shift : Meter_Column.bottom() + 1.0f;
    sectionPlate (g, px ({ 757, top, 110, 470 + shift - top }), 10.0f);
}

void drawFace (juce::Graphics& g, int width, int height, Face_Kind face)
{
    fillFace (g, { 0.0f, 0.0f, (float) width, (float) height });
    const float shift = face.alternative ? -Alt_Shift : 0.0f;

    // The compressor section (threshold to release) and the special one (punch to
    // output); the small-controls strip above.
    // The line runs between the auto-release button and the punch knob's dial.
    const auto& punch = Big_Knobs[4];
    const auto punchDial = shadowOf ({ &punch, face.mono ? punch.mono : punch.stereo });
    const float autoRight = (face.mono ? Auto_Buttons_Mono : Auto_Buttons_Stereo)[1].x + 44.0f;
    const float split = 0.5f * (autoRight + punchDial.centre.x - punchDial.radius - 3.0f);
    sectionPlate (g, px ({ 4, 349 + shift, split - 6, 122 }));
    sectionPlate (g, px ({ split + 2, 349 + shift, 752 - split, 122 }));
    sliderStrip (g, shift);
    rightColumn (g, shift);
    modelSections (g, shift);
    knobsAndCaptions (g, face);

    if (! face.alternative)
    {
        // Left column: side-chain source, trim and side-chain filter, listen.
        drawCaps (g, "Sidechain", px ({ 6, 43, 90, 12 }), 19.0f, Palette::label);
        for (const auto& t : trimKnobs (false))
        {
            knobWell (g, shadowOf (t));
            caption (g, captionOf (t, false));
        }

        windowBezel (g, px (Graph_Window), 4.0f);
        windowBezel (g, px (Meter_Column), 6.0f);
    }

    header (g, (float) width);

    if (face.alternative)
    {
        // The band where the meters of this layout show: edged, then cut away.
        const auto band = px (Alt_Band);
        hLine (g, band.getBottom(), 0.0f, (float) width, juce::Colours::black.withAlpha (0.8f), 2.0f);
        hLine (g, band.getBottom() + 2.0f, 0.0f, (float) width, juce::Colours::white.withAlpha (0.05f), 2.0f);
    }
}

juce::Image face (const Artwork::Picture& p)
{
    const bool alt = p.embedded == Embedded_Pic::Alt_Face_Mono || p.embedded == Embedded_Pic::Alt_Face_Stereo;
    const bool mono = p.embedded == Embedded_Pic::Face_Mono || p.embedded == Embedded_Pic::Alt_Face_Mono;

    auto image = blankImage (p.width, p.height);
    {
        juce::Graphics g (image);
        drawFace (g, p.width, p.height, { mono, alt });
    }

    // The windows the groups behind show through are fully transparent.
    if (alt)
    {
        image.clear (px (Alt_Band).toNearestInt());
    }
    else
    {
        image.clear (px (Graph_Window).toNearestInt());
        image.clear (px (Meter_Column).toNearestInt());
    }
    return image;
}

// -- Backdrops (base size, behind the graph and meters) ---------------------------

void graphBackground (juce::Graphics& g, int divisions)
{
    const auto area = px (Graph_Window, 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0e1518), 0.0f, area.getY(), juce::Colour (0xff090e10), 0.0f, area.getBottom(), false));
    g.fillRect (area);

    // Level grid at the meter divisions (the graph maps levels like the meters),
    // and the same number of columns.
    const auto curve = px (Curve_Area, 1.0f);
    for (int k = 1; k < divisions; ++k)
    {
        const float y = std::floor (curve.getY() + curve.getHeight() * (float) k / (float) divisions);
        hLine (g, y, area.getX(), area.getRight(), juce::Colours::white.withAlpha (0.055f));
    }
    for (int k = 1; k < divisions; ++k)
    {
        const float x = std::floor (area.getX() + area.getWidth() * (float) k / (float) divisions);
        vLine (g, x, area.getY(), area.getBottom(), juce::Colours::white.withAlpha (0.03f));
    }
}

void meterBackground (juce::Graphics& g, int divisions)
{
    const auto column = px (Meter_Column, 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0e1416), 0.0f, column.getY(), juce::Colour (0xff0a0f11), 0.0f, column.getBottom(), false));
    g.fillRect (column);
    for (const auto& m : Vertical_Meters)
    {
        g.setColour (juce::Colour (0xff06090a));
        g.fillRect (px (m, 1.0f));
        g.setColour (juce::Colours::black);
        g.drawRect (px (m, 1.0f).expanded (1.0f), 1.0f);
    }
    drawMeterTicks (g, divisions, 1.0f);

    // The read-outs' line under the meters.
    hLine (g, 322.0f, column.getX() + 4.0f, column.getRight() - 4.0f, juce::Colours::white.withAlpha (0.06f));
}

juce::Image backdrop (const Artwork::Picture& p)
{
    int divisions = 6;
    for (const auto& b : Artwork::Backdrops)
        if (b.embedded == p.embedded)
            divisions = b.divisions;

    auto image = opaqueImage (p.width, p.height);
    juce::Graphics g (image);
    fillFace (g, image.getBounds().toFloat());
    graphBackground (g, divisions);
    meterBackground (g, divisions);
    return image;
}

juce::Image altBackdrop (const Artwork::Picture& p)
{
    // Opaque over the header and the meter band, the only parts the face leaves
    // open; transparent below, where the face covers it.
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto band = px (Alt_Band, 1.0f);
    fillFace (g, { 0.0f, 0.0f, (float) p.width, band.getBottom() });
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff121719), 0.0f, band.getY(), juce::Colour (0xff0c1012), 0.0f, band.getBottom(), false));
    g.fillRect (band);
    for (const auto& r : Alt_Readouts)
    {
        g.setColour (juce::Colour (0xff070a0b));
        g.fillRoundedRectangle (px (r, 1.0f).expanded (2.0f, 1.5f), 3.0f);
    }
    return image;
}

// -- Options menu panel ------------------------------------------------------------

void card (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path shape;
    shape.addRoundedRectangle (area, 18.0f);
    shadow (g, shape, juce::Colours::black.withAlpha (0.8f), 4, { 0, 4 });
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff202224), 0.0f, area.getY(), juce::Colour (0xff191a1b), 0.0f, area.getBottom(), false));
    g.fillPath (shape);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.strokePath (shape, juce::PathStrokeType (2.0f));
}

void heading (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    drawText (g, text, area, roundFont (24.0f), Palette::text, juce::Justification::centredLeft, 0.02f);
    g.setColour (Palette::amber);
    g.fillRect (area.getX(), area.getBottom() + 2.0f, 26.0f, 3.0f);
}

juce::Image optionsPanel (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);

    // Top: about and updates (over the top shield); below: the settings.
    const auto top = px ({ 400, 18, 462, 170 });
    const auto settings = px ({ 58, 196, 744, 222 });
    card (g, top);
    card (g, settings);

    // About column: the product's mark and name, the user-guide and web-site links.
    heading (g, "About", px ({ 420, 24, 150, 14 }));
    // The product picture: one of its knobs, set in a seat.
    const juce::Point<float> mark (423.0f * X2, 63.0f * X2);
    juce::Path productSeat;
    productSeat.addEllipse (juce::Rectangle<float> (68.0f, 68.0f).withCentre (mark));
    drawWell (g, productSeat, juce::Colour (0xff111314));
    drawDial (g, mark, 68.0f, dialAngle (0.68f), {});
    g.setColour (Palette::label);
    g.fillPath (Symbols::document (px ({ 494, 44, 14, 16 }), 2.5f));
    drawCaps (g, "User Guide (PDF)", px ({ 510, 42, 105, 20 }), 18.0f, Palette::amber, juce::Justification::centredLeft);
    g.fillPath (Symbols::globe (px ({ 437, 83, 15, 15 }), 2.5f));
    drawText (g, "ridurer.example", px ({ 454, 81, 110, 20 }), roundSemiFont (20.0f), Palette::amber, juce::Justification::centredLeft);
    drawText (g, "Veduvizu Vudu", px ({ 420, 116, 210, 18 }), logoFont (27.0f), Palette::text, juce::Justification::centredLeft);
    drawText (g, "Ridurer", px ({ 420, 138, 210, 14 }), roundSemiFont (19.0f), Palette::dim, juce::Justification::centredLeft);
    drawText (g, "Compressor, preamp, glue and flavour", px ({ 420, 156, 215, 14 }), roundSemiFont (19.0f), Palette::dim,
              juce::Justification::centredLeft);
    vLine (g, 643.0f * X2, 30.0f * X2, 178.0f * X2, juce::Colours::black.withAlpha (0.5f), 2.0f);
    vLine (g, 643.0f * X2 + 2.0f, 30.0f * X2, 178.0f * X2, juce::Colours::white.withAlpha (0.05f), 2.0f);

    // Updates column.
    heading (g, "Updates", px ({ 652, 24, 150, 14 }));
    drawCaps (g, "Auto Check", px ({ 652, 43, 104, 18 }), 18.0f, Palette::label, juce::Justification::centredLeft);
    drawCaps (g, "Installed", px ({ 671, 112, 70, 14 }), 18.0f, Palette::dim);
    drawCaps (g, "Status", px ({ 750, 112, 108, 14 }), 18.0f, Palette::dim);
    drawWell (g, px ({ 669, 133, 74, 21 }), 8.0f);
    drawWell (g, px ({ 748, 133, 110, 21 }), 8.0f);

    // Settings: a close cross in the corner, then the captions of each control.
    heading (g, "Settings", px ({ 76, 204, 150, 14 }));
    g.setColour (Palette::label);
    g.fillPath (Symbols::cross (px ({ 776, 206, 12, 12 }), 3.0f));

    const auto knobSeat = [&] (const juce::String& text, float knobX)
    {
        drawCaps (g, text, px ({ knobX - 36, 294, 120, 12 }), 19.0f, Palette::label);
        juce::Path seat;
        seat.addEllipse (px ({ knobX - 3, 230.5f, 54, 54 }));
        drawWell (g, seat, juce::Colour (0xff111314));
    };
    knobSeat ("Knob Weight", 133.2f);
    drawCaps (g, "Light", px ({ 92, 270, 40, 12 }), 18.0f, Palette::dim, juce::Justification::centredRight);
    drawCaps (g, "Heavy", px ({ 184, 270, 44, 12 }), 18.0f, Palette::dim, juce::Justification::centredLeft);

    knobSeat ("Meter Floor", 337.0f);
    for (int i = 0; i < 6; ++i)
    {
        // The six floors round the knob's 270 degrees.
        const float a = dialAngle ((float) i / 5.0f);
        const juce::Point<float> c ((337.0f + 24.0f) * X2, (233.5f + 24.0f) * X2);
        const auto at = c + juce::Point<float> (std::sin (a), -std::cos (a)) * 76.0f;
        drawText (g, juce::String (-60 + 10 * i), juce::Rectangle<float> (44.0f, 20.0f).withCentre (at), captionFont (18.0f),
                  Palette::dim, juce::Justification::centred);
    }

    drawCaps (g, "Selector Click", px ({ 500, 232, 114, 12 }), 19.0f, Palette::label);
    drawCaps (g, "Animations", px ({ 668, 232, 120, 12 }), 19.0f, Palette::label);
    drawCaps (g, "Input Trim / Output Range", px ({ 80, 350, 210, 12 }), 19.0f, Palette::label, juce::Justification::centredLeft);
    drawCaps (g, "Reset Options", px ({ 574, 362, 110, 14 }), 19.0f, Palette::label, juce::Justification::centredLeft);
    vLine (g, 470.0f * X2, 226.0f * X2, 408.0f * X2, juce::Colours::black.withAlpha (0.5f), 2.0f);
    hLine (g, 334.0f * X2, 76.0f * X2, 450.0f * X2, juce::Colours::black.withAlpha (0.5f), 2.0f);
    return image;
}

// -- Preset lists ------------------------------------------------------------------

juce::Image listBackground (const Artwork::Picture& p)
{
    // In list coordinates the picture's corner is (271, -2); the lists place the
    // search box, the list and the tabs at fixed spots (drawn at 2x here).
    const bool tall = p.embedded == Embedded_Pic::List_Tall || p.embedded == Embedded_Pic::List_Tall_Lock;
    const bool lock = p.embedded == Embedded_Pic::List_Tall_Lock || p.embedded == Embedded_Pic::List_Short_Lock;
    auto at = [] (float listX, float listY, float w, float h) { return juce::Rectangle<float> ((listX - 271.0f) * X2, (listY + 2.0f) * X2, w * X2, h * X2); };

    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const float listHeight = tall ? 357.0f : 300.0f;
    const float barY = tall ? 422.0f : 366.0f;

    const auto whole = image.getBounds().toFloat().reduced (4.0f).withTrimmedBottom (4.0f);
    card (g, whole);

    drawWell (g, at (315, 37, 257, 20).expanded (2.0f), 10.0f, juce::Colour (0xff0d1012));   // search field
    drawWell (g, at (306, 59, 281, listHeight).expanded (3.0f), 8.0f, juce::Colour (0xff111416));   // list
    const float listRight = at (587, 0, 0, 0).getX();
    hLine (g, at (0, barY - 6, 0, 0).getY(), whole.getX() + 24.0f, listRight + 6.0f, juce::Colours::black.withAlpha (0.5f), 2.0f);

    if (lock)
    {
        // The lock column beside the list: the lock panel lies at main-content
        // (590, 77), or (590, 52) in the alternative layout; list y = main y - 28.
        const float columnX = at (589, 0, 0, 0).getX();
        vLine (g, columnX, whole.getY() + 20.0f, whole.getBottom() - 20.0f, juce::Colours::black.withAlpha (0.55f), 2.0f);
        vLine (g, columnX + 2.0f, whole.getY() + 20.0f, whole.getBottom() - 20.0f, juce::Colours::white.withAlpha (0.05f), 2.0f);
        const float panelY = tall ? 49.0f : 24.0f;
        heading (g, "Parameter Lock", at (608, panelY + 18, 140, 14));
        heading (g, "Option", at (608, (tall ? 367.0f : 320.0f) - 28.0f, 140, 14));
        const auto restore = at (598, tall ? 367.0f : 320.0f, 140, 20);
        const auto cap = drawCap (g, restore, 10.0f, CapState::Normal);
        drawCaps (g, "Restore Factory Preset", cap.reduced (6.0f, 0.0f), 18.0f, Palette::text);
    }
    return image;
}

// -- Dialogs -----------------------------------------------------------------------

juce::Image dialog (const Artwork::Picture& p)
{
    // The name box lies at (87, 44) x 0.9 base, 250 x 24 x 0.9, in a picture drawn
    // at 0.45 of its pixels: pixel = base / 0.45.
    const bool save = p.member == Browser_Pic::Save_Dialog;
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    card (g, image.getBounds().toFloat().reduced (4.0f));
    const float k = 0.9f / 0.45f;
    drawText (g, save ? "SAVE PATCH NAME" : "DELETE PATCH?", { 0.0f, 18.0f, (float) p.width, 50.0f }, roundFont (34.0f), Palette::text,
              juce::Justification::centred, 0.08f);
    drawWell (g, juce::Rectangle<float> ((save ? 87.0f : 86.0f) * k, 44.0f * k, 250.0f * k, 24.0f * k).expanded (4.0f, 2.0f), 10.0f,
              save ? juce::Colour (0xff323232) : juce::Colour (0xff0f1214));
    return image;
}

// -- Colour panel and the spare plates ---------------------------------------------

juce::Image colourBackdrop (const Artwork::Picture& p)
{
    // Over the graph from (122, 98); the knobs sit at x 138 and 250, rows at y 117
    // and 210: each caption goes above its knob.
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat().reduced (3.0f);
    card (g, area);
    const auto origin = Colour_Backdrop_Place;
    auto above = [&] (const char* text, Spot knob)
    {
        // Top row: just above the knob; bottom row (below the picture): its last rows.
        const float top = juce::jmin ((knob.y - origin.y) * X2 - 30.0f, (float) p.height - 32.0f);
        const float centre = (knob.x + 24.0f - origin.x) * X2;
        const auto box = juce::Rectangle<float> (centre - 80.0f, top, 160.0f, 24.0f)
                             .constrainedWithin (area.reduced (6.0f, 0.0f));
        drawCaps (g, text, box, 18.0f, Palette::label);
    };
    above ("Wave Colour", Colour_Knobs[0]);
    above ("Graph Contrast", Colour_Knobs[2]);
    above ("Reduction Colour", Colour_Knobs[1]);
    above ("Curve Contrast", Colour_Knobs[3]);
    return image;
}

juce::Image sparePlate (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    card (g, image.getBounds().toFloat().reduced (4.0f));
    return image;
}
} // namespace

juce::Image paintPanelArt (const Artwork::Picture& p)
{
    if (p.bank == Artwork::Bank::Knob)
        return p.member == Knob_Pic::Colour_Backdrop ? colourBackdrop (p) : sparePlate (p);

    if (p.bank == Artwork::Bank::Browser)
        return dialog (p);

    switch (p.embedded)
    {
        case Embedded_Pic::Face_Mono:
        case Embedded_Pic::Face_Stereo:
        case Embedded_Pic::Alt_Face_Mono:
        case Embedded_Pic::Alt_Face_Stereo:
            return face (p);
        case Embedded_Pic::Backdrop_40:
        case Embedded_Pic::Backdrop_50:
        case Embedded_Pic::Backdrop_20_10:
        case Embedded_Pic::Backdrop_60_30:
            return backdrop (p);
        case Embedded_Pic::Alt_Backdrop:
            return altBackdrop (p);
        case Embedded_Pic::Options_Panel:
            return optionsPanel (p);
        default:
            break;
    }
    return listBackground (p);
}
} // namespace Art
