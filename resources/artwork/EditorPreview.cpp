/*
 * Composes sample views of the editor and its pop-ups and returns them as named images.
 * editorPreviews is the way in: it builds the stereo, mono and alternative layouts, cuts close-ups
 * out of the stereo one, and then adds the pop-ups, each painted over a newly drawn stereo layout.
 * Every full view has its own Composer, which loads pictures from the folder and paints them on
 * one canvas. Positions are given in base units and become pixels through S. Layering comes from
 * paint order alone, so moving a call can hide or uncover parts of a view. The folder must already
 * hold the PNG files.
 */
#include "EditorPreview.h"

#include "ArtStyle.h"
#include "panel/KnobPanelGeometry.h"

// The editor put together from the written pictures at twice the base size, the
// way the panels place them, with the meters and the graph drawn as stand-ins.
// For reviewing the set as one instrument; nothing here is embedded.

namespace Art
{
namespace
{
using namespace KnobPanelGeometry;

constexpr float S = 2.0f;   // preview pixels per base unit

// One canvas with the context that paints on it. The context g is bound to image, so image must
// stay declared before it: members are constructed in declaration order. juce::Image is a
// reference-counted handle, so a Preview that takes c.image keeps the pixels after the Composer is
// gone.
class Composer
{
public:
    // The canvas is sized with a literal 2 while all positions are scaled by S, so the two have to
    // change together.
    Composer (const juce::File& folder, int baseWidth, int baseHeight)
        : pictures (folder), image (juce::Image::RGB, baseWidth * 2, baseHeight * 2, true, juce::SoftwareImageType()), g (image)
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    }

    // A null table entry gives an invalid image, as does a file that cannot be read. place skips
    // invalid images, so such a picture leaves a gap in the view and does not stop it.
    juce::Image load (const Artwork::Picture* p)
    {
        if (p == nullptr)
            return {};
        return juce::ImageFileFormat::loadFrom (pictures.getChildFile (juce::String (Artwork::fileStem (*p)) + ".png"));
    }

    juce::Image knob (int member) { return load (Artwork::findMember (Artwork::Bank::Knob, member)); }
    juce::Image browser (int member) { return load (Artwork::findMember (Artwork::Bank::Browser, member)); }
    juce::Image embedded (int number) { return load (Artwork::findEmbedded (number)); }

    // Frames are stacked top to bottom in a strip, so the frame height is the picture height
    // divided by the count, and frame picks the vertical offset. In a strip 3100 pixels high with
    // 31 frames, frame 15 is read from row 1500. The box is in base units and is rounded to whole
    // pixels after scaling.
    void place (const juce::Image& picture, Box box, int frame = 0, int frames = 1)
    {
        if (! picture.isValid())
            return;
        const int h = picture.getHeight() / frames;
        g.drawImage (picture, juce::roundToInt (box.x * S), juce::roundToInt (box.y * S), juce::roundToInt (box.w * S),
                     juce::roundToInt (box.h * S), 0, frame * h, picture.getWidth(), h);
    }

    // For pictures whose own size decides their box. Half the pixel size in base units, doubled
    // again by S, shows them pixel for pixel: 40 pixels become 20 units and then 40 pixels again.
    void placeHalf (const juce::Image& picture, Spot at)
    {
        place (picture, { at.x, at.y, picture.getWidth() * 0.5f, picture.getHeight() * 0.5f });
    }

    // Maps a fraction from 0 to 1 onto the strip's frames. Multiplying by the count less one keeps
    // 1.0 on the last frame: with 31 frames, 0.62 gives 18.6 and so frame 19. The member must
    // exist in the Knob bank, because its frame count is read from the table entry.
    void knobAt (const Knob_Place& k, Box control, float fraction)
    {
        const auto* p = Artwork::findMember (Artwork::Bank::Knob, k.strip);
        place (knob (k.strip), knobPicture (k, control), juce::roundToInt (fraction * (float) (p->frames - 1)), p->frames);
    }

    void labelText (const juce::String& text, Box box, float height, juce::Colour colour)
    {
        drawText (g, text, { box.x * S, box.y * S, box.w * S, box.h * S }, captionFont (height * S), colour, juce::Justification::centred);
    }

    juce::File pictures;
    juce::Image image;
    juce::Graphics g;
};

void drawStandInGraph (juce::Graphics& g, float floorDb)
{
    // A few seconds of history as the graph draws it: level fill, output and reduction lines.
    juce::Path fill, out, gr;
    const auto area = juce::Rectangle<float> (Curve_Area.x * S, Curve_Area.y * S, Curve_Area.w * S, Curve_Area.h * S);
    // floorDb is negative, so the quotient runs from 0 at the top for 0 dB to 1 at the bottom for
    // the floor: with -30, a level of -15 lands halfway down. Values outside that range are
    // clamped to the edges.
    auto yOf = [&] (float db) { return area.getY() + area.getHeight() * juce::jlimit (0.0f, 1.0f, db / floorDb); };
    // The fill starts in the bottom right corner, runs leftwards along the level and ends in the
    // bottom left one, so closing it follows the lower edge.
    fill.startNewSubPath (area.getRight(), area.getBottom());
    for (int i = 0; i <= 320; ++i)
    {
        const float x = area.getRight() - (float) i * area.getWidth() / 320.0f;
        const float level = -14.0f - 6.0f * std::abs (std::sin ((float) i * 0.11f)) - 3.0f * std::sin ((float) i * 0.53f);
        // Levels above -20 are reduced by 0.6 dB per dB, and jmin stops quieter ones from turning
        // into gain. At i = 0 the level is -14, the reduction -3.6 and the output line, 2 dB lower
        // still, -19.6.
        const float reduction = juce::jmin (0.0f, -(level + 20.0f) * 0.6f) - 1.5f * std::abs (std::sin ((float) i * 0.11f));
        fill.lineTo (x, yOf (level));
        if (i == 0)
        {
            out.startNewSubPath (x, yOf (level + reduction - 2.0f));
            gr.startNewSubPath (x, yOf (reduction));
        }
        else
        {
            out.lineTo (x, yOf (level + reduction - 2.0f));
            gr.lineTo (x, yOf (reduction));
        }
    }
    fill.lineTo (area.getX(), area.getBottom());
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x1e051421), 0, area.getY(), juce::Colour (0x7f280505), 0, area.getY() + 400.0f, false));
    g.fillPath (fill);
    g.setColour (juce::Colour (0x99505050));
    g.strokePath (fill, juce::PathStrokeType (2.4f));
    g.setColour (juce::Colour (0x667c7c7c));
    g.strokePath (out, juce::PathStrokeType (2.8f));
    g.setColour (juce::Colour (0xd1a2317c));
    g.strokePath (gr, juce::PathStrokeType (3.6f));
}

void drawStandInMeters (juce::Graphics& g, float floorDb)
{
    auto yOf = [&] (const Box& m, float db) { return (m.y + m.h * juce::jlimit (0.0f, 1.0f, db / floorDb)) * S; };
    const float levels[] = { -9.0f, -4.0f, -12.0f };
    // Meters 0 and 2 show levels, rising from the bottom; meter 1 is handled after the loop
    // because reduction hangs from the top.
    for (int i : { 0, 2 })
    {
        const auto& m = Vertical_Meters[(size_t) i];
        for (int ch = 0; ch < 2; ++ch)
        {
            const float x = (m.x + (float) ch * m.w * 0.5f) * S;
            const float w = (m.w * 0.5f - 0.9f) * S;
            // The second channel reads 1 dB higher, so the two bars differ. The rms bar lies 6 dB
            // below the peak and is painted after it, which leaves the peak colour visible only
            // between the two: for meter 0, from -9 to -15 dB on the first channel.
            const float peak = yOf (m, levels[i] + (float) ch), rms = yOf (m, levels[i] - 6.0f + (float) ch);
            g.setColour (juce::Colour (0xff0b708a));
            g.fillRect (x, peak, w, m.bottom() * S - peak);
            g.setColour (juce::Colour (0xff124958));
            g.fillRect (x, rms, w, m.bottom() * S - rms);
        }
    }
    const auto& gr = Vertical_Meters[1];
    g.setColour (juce::Colour (0xff601156));
    g.fillRect ((gr.x + 1.0f) * S, gr.y * S, (gr.w - 2.15f) * S, yOf (gr, -4.0f) - gr.y * S);
}

void drawStandInHorizontalMeters (juce::Graphics& g, float floorDb)
{
    // Here 0 dB is at the right edge and the floor at the left, hence the 1 minus. With a floor of
    // -30, -15 falls in the middle and -5 at five sixths of the width.
    auto xOf = [&] (const Box& m, float db) { return (m.x + m.w * (1.0f - juce::jlimit (0.0f, 1.0f, db / floorDb))) * S; };
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& m = Horizontal_Meters[i];
        g.setColour (i == 1 ? juce::Colour (0xff402130) : juce::Colour (0xff414546));
        g.fillRect (m.x * S, m.y * S, m.w * S, m.h * S);
        // Reduction grows leftwards from the right edge, the opposite way to the two level meters,
        // and has one bar instead of one per channel.
        if (i == 1)
        {
            const float x = xOf (m, -5.0f);
            g.setColour (juce::Colour (0xffb6346b));
            g.fillRect (x, m.y * S, m.right() * S - x, m.h * S);
            continue;
        }
        for (int ch = 0; ch < 2; ++ch)
        {
            const float y = (m.y + (float) ch * m.h * 0.5f) * S;
            const float h = (m.h * 0.5f - 1.0f) * S;
            g.setColour (juce::Colour (0xffb4d9e4));
            g.fillRect (m.x * S, y, xOf (m, i == 0 ? -8.0f : -12.0f) - m.x * S, h);
            g.setColour (juce::Colour (0xff5990b3));
            g.fillRect (m.x * S, y, xOf (m, i == 0 ? -15.0f : -19.0f) - m.x * S, h);
        }
    }
}

void drawReadout (Composer& c, const juce::String& text, Box box, juce::Colour colour, float height)
{
    drawText (c.g, text, { box.x * S, box.y * S, box.w * S, box.h * S }, roundSemiFont (height * S), colour, juce::Justification::centred);
}

// Paints the controls shared by the normal and alternative layouts, on top of whatever the caller
// has already drawn. mono picks other places for toggles and knobs, alt other side-chain pictures
// and places.
void controlPanel (Composer& c, bool mono, bool alt)
{
    // Negative, so the sliders, toggles and badges move up in the alternative layout. The top bar
    // stays put, and the side-chain buttons have separate places for each layout, so neither adds
    // it.
    const float shift = alt ? -Alt_Shift : 0.0f;

    // Top bar.
    c.place (c.knob (Knob_Pic::Undo_Redo_Undo), Undo_Redo_Place);
    c.place (c.knob (Knob_Pic::Prev_Next), Prev_Next_Place);
    c.place (c.knob (Knob_Pic::AB_A_Lit), AB_Place);
    c.place (c.knob (Knob_Pic::Copy_Save), Copy_Save_Place);
    c.place (c.knob (Knob_Pic::Menu), Menu_Place);
    c.place (c.knob (Knob_Pic::Update_Bell), Bell_Place);
    drawText (c.g, "A:Fact Default", { 343 * S, 9 * S, 205 * S, 20 * S }, roundFont (13.3f * S), juce::Colour (0xb8111111),
              juce::Justification::centred);

    // Side chain.
    c.place (c.knob (alt ? Knob_Pic::Alt_SC_Internal_On : Knob_Pic::SC_Internal_On), alt ? SC_Internal_Alt : SC_Internal_Normal);
    c.place (c.knob (alt ? Knob_Pic::Alt_SC_External_Off : Knob_Pic::SC_External_Off), alt ? SC_External_Alt : SC_External_Normal);
    c.place (c.knob (alt ? Knob_Pic::Alt_SC_Listen_Off : Knob_Pic::SC_Listen_Off), alt ? SC_Listen_Alt : SC_Listen_Normal);
    // The input knob is recognised by address and stands at its middle; the other trim knobs stand
    // at a quarter.
    for (const auto& t : trimKnobs (alt))
        c.knobAt (*t.knob, t.control, t.knob == &Input_Knob ? 0.5f : 0.25f);

    if (alt)
        c.place (c.knob (Knob_Pic::Expand), Expand_Place);
    else
        c.place (c.knob (Knob_Pic::Colour_Open), Colour_Open_Place);

    // Sliders at a few values.
    const float sliderValues[] = { 0.0f, 0.25f, 0.0f, 0.6f, 1.0f };
    // Each slider needs its own entry in sliderValues, so a sixth slider would need a sixth value.
    for (size_t i = 0; i < Sliders.size(); ++i)
    {
        const auto& s = Sliders[i];
        const auto groove = sliderGroove (s).shifted (0, shift);
        const float q = sliderValues[i];
        const auto track = c.knob (s.track);
        // Cut to whole base units, and used for both the lit track and the thumb so that they end
        // together. A track length of 80 at 0.6 gives 48 units, or 96 pixels.
        const int travelled = (int) (q * s.trackLength);
        // The source is cropped to the same share of the track as the destination, so the picture
        // is uncovered from the left and not squeezed. A slider at zero has nothing to draw.
        if (travelled > 0)
            c.g.drawImage (track, juce::roundToInt (groove.x * S), juce::roundToInt (groove.y * S), travelled * (int) S, (int) (groove.h * S),
                           0, 0, (int) (q * (float) track.getWidth()), track.getHeight());
        const auto thumb = Thumb_At_Start.shifted (s.bounds.x + (float) travelled, s.bounds.y + Slider_Inner_Y + shift);
        c.place (c.knob (s.thumb), thumb);
    }

    // Glows under the lit toggles, then the toggles and knobs.
    const auto& autos = mono ? Auto_Buttons_Mono : Auto_Buttons_Stereo;
    c.placeHalf (c.knob (Knob_Pic::Auto_Release_Glow), { autos[1].x + Auto_Glow_Offset.x, autos[1].y + Auto_Glow_Offset.y + shift });
    c.placeHalf (c.knob (Knob_Pic::Toggle_Glow), { Column_Toggles[0].stereo.x + Column_Glow_Offset.x,
                                                   (mono ? Column_Toggles[0].mono.y : Column_Toggles[0].stereo.y) + Column_Glow_Offset.y + shift });
    c.placeHalf (c.knob (Knob_Pic::Auto_Attack_Off), { autos[0].x, autos[0].y + shift });
    c.placeHalf (c.knob (Knob_Pic::Auto_Release_On), { autos[1].x, autos[1].y + shift });

    for (size_t i = 0; i < Column_Toggles.size(); ++i)
    {
        const auto& t = Column_Toggles[i];
        const auto at = mono ? t.mono : t.stereo;
        // A negative x marks a toggle that has no place in this mode.
        if (at.x < 0)
            continue;
        // Only the first toggle is lit, matching the glow placed under it. The others use the
        // member right after on, so the two pictures of a toggle must stay next to each other in
        // the numbering.
        c.place (c.knob (t.on + (i == 0 ? 0 : 1)), { at.x, at.y + shift, 103, 21 });
    }
    c.place (c.knob (Knob_Pic::Bypass_Off), Bypass_Button.shifted (0, shift));

    const float values[] = { 0.62f, 0.35f, 0.5f, 0.5f, 0.3f, 0.0f, 0.55f, 0.5f, 0.4f, 0.7f, 1.0f };
    size_t n = 0;
    for (const auto& k : placedKnobs ({ mono, alt }))
    {
        // The fourth big knob is shown grey to go with the lit Auto_Release_On button above. It
        // still uses up a value, so the knobs after it keep theirs.
        if (k.knob == &Big_Knobs[3])
            c.place (c.knob (Knob_Pic::Release_Grey), knobPicture (Big_Knobs[3], k.control));
        else
            c.knobAt (*k.knob, k.control, values[n % 11]);
        ++n;
    }

    // The selected models' badges.
    const int badges[] = { Browser_Pic::Badge_OPTO, Browser_Pic::Badge_Retro_Tape, Browser_Pic::Badge_British_Green, Browser_Pic::Badge_Pumping };
    // The badges follow the order of Selector_Buttons, so the two lists must be changed together.
    for (size_t i = 0; i < 4; ++i)
        c.place (c.browser (badges[i]), { Selector_Buttons[i].x, Selector_Buttons[i].y + shift, Badge_Side, Badge_Side });

    // One value label showing, as while the pointer rests on Threshold.
    const auto threshold = placedKnobs ({ mono, alt })[0].control;
    // The label hangs from the first entry of placedKnobs, so it follows that knob in every
    // layout. It is painted last to lie over the neighbouring controls.
    c.place (c.knob (Knob_Pic::Label_Threshold), { threshold.x - 3, threshold.y + 64, 92, 42 });
    drawText (c.g, "-18.0dB", { (threshold.x + 14) * S, (threshold.y + 86) * S, 60 * S, 18 * S }, captionFont (12.0f * S),
              Palette::text, juce::Justification::centred);
}

// The graph, meters and readouts are painted between the backdrop and the face, so they show only
// where the face picture lets them through. The scale strip and the controls come after the face
// and lie on top of it.
Preview normalLayout (const juce::File& folder, bool mono)
{
    Composer c (folder, 870, 590);
    c.place (c.embedded (Embedded_Pic::Backdrop_60_30), { 0, 0, 870, 590 });
    drawStandInGraph (c.g, -30.0f);
    drawStandInMeters (c.g, -30.0f);
    drawReadout (c, "-9.0", { -7 + 770, 284.8f + 35, 33, 30 }, juce::Colour (0xcf34909b), 12.0f);
    drawReadout (c, "-4.1", { 30 + 770, 284.8f + 35, 33, 30 }, juce::Colour (0xffb43b79), 12.0f);
    drawReadout (c, "-12.0", { 62.5f + 770, 284.8f + 35, 33, 30 }, juce::Colour (0xcf34909b), 12.0f);
    c.place (c.embedded (mono ? Embedded_Pic::Face_Mono : Embedded_Pic::Face_Stereo), { 0, 0, 870, 590 });
    c.place (c.browser (Browser_Pic::Scale_Strip_30), Scale_Strip_Place);
    controlPanel (c, mono, false);
    return { mono ? "editor-mono" : "editor-stereo", c.image };
}

// Uses the same layering as the normal layout on a canvas 445 units high, with horizontal meters
// and no graph. The Alt_Meters_30 picture goes over the face, and so over the bars too.
Preview alternativeLayout (const juce::File& folder)
{
    Composer c (folder, 870, 445);
    c.place (c.embedded (Embedded_Pic::Alt_Backdrop), { 0, 0, 870, 445 });
    drawStandInHorizontalMeters (c.g, -30.0f);
    drawReadout (c, "-8.0", Alt_Readouts[0], juce::Colour (0xffd6d6ec), 15.0f);
    drawReadout (c, "-5.0", Alt_Readouts[1], juce::Colour (0xffd15695), 15.0f);
    drawReadout (c, "-12.0", Alt_Readouts[2], juce::Colour (0xffd6d6ec), 15.0f);
    c.place (c.embedded (Embedded_Pic::Alt_Face_Stereo), { 0, 0, 870, 445 });
    c.place (c.embedded (Embedded_Pic::Alt_Meters_30), { 0, 0, 870, 445 });
    controlPanel (c, false, true);
    return { "editor-alternative", c.image };
}

// The clipped image shares its pixels with the source, so nothing may be painted on the source
// afterwards. The box is in base units: { 0, 290, 870, 190 } cuts out 1740 by 380 pixels starting
// at row 580.
Preview crop (const Preview& from, const juce::String& name, Box box)
{
    return { name, from.image.getClippedImage (juce::Rectangle<int> ((int) (box.x * S), (int) (box.y * S), (int) (box.w * S), (int) (box.h * S))) };
}

// Paints a flat rectangle over what is there; the colour's alpha decides how much shows through.
// It serves for the veils behind pop-ups as well as for list rows and the name field.
void dim (Composer& c, Box area, juce::Colour colour)
{
    c.g.setColour (colour);
    c.g.fillRect (area.x * S, area.y * S, area.w * S, area.h * S);
}

// Turns a single picture instead of picking a frame. The sweep is 270 degrees, centred on upright:
// 0 gives -135, 0.5 gives 0 and 0.88 gives 102.6. Rotation must come first, as its centre is in
// the picture's own pixels; scaling and moving follow. The scale comes from the box width alone.
void ringKnob (Composer& c, Box box, float fraction)
{
    const auto picture = c.browser (Browser_Pic::Ring_Knob);
    const float angle = juce::degreesToRadians (-135.0f + 270.0f * fraction);
    const auto scale = box.w * S / (float) picture.getWidth();
    c.g.drawImageTransformed (picture, juce::AffineTransform::rotation (angle, picture.getWidth() * 0.5f, picture.getHeight() * 0.5f)
                                           .scaled (scale)
                                           .translated (box.x * S, box.y * S));
}

// The "Analog Flavor" pop-up open, a tile under the pointer.
Preview selectorOpen (const juce::File& folder)
{
    auto base = normalLayout (folder, false);
    Composer c (folder, 870, 590);
    // The base is already in preview pixels, so it is copied at its own size without S.
    c.g.drawImageAt (base.image, 0, 0);
    // Veils only the part from y 342 down, which leaves the graph area above it clear.
    dim (c, { 0, 342, 870, 250 }, juce::Colour (0xed0b1214));
    const auto& sel = Artwork::Selectors[2];
    const Spot finals[] = { { 305, 474 }, { 199, 473 }, { 200, 368 }, { 306, 368 }, { 413, 368 }, { 519, 368 }, { 623, 367 }, { 623, 473 }, { 518, 473 } };
    // The tiles are consecutive members, and finals has nine places, so models must not go above
    // nine. Tile 4 comes from the lit set to stand for the one under the pointer.
    for (int k = 0; k < sel.models; ++k)
        c.place (c.browser ((k == 4 ? sel.litTiles : sel.tiles) + k), { finals[k].x, finals[k].y, 117, 117 });
    // The glow and badge are painted after the veil so that the selector that opened the pop-up
    // stays bright. Index 2 must name the same selector in Selectors, Selector_Glows and
    // Selector_Buttons.
    c.place (c.browser (sel.glowRing), Selector_Glows[2]);
    c.place (c.browser (sel.badges[5]), { Selector_Buttons[2].x, Selector_Buttons[2].y, Badge_Side, Badge_Side });
    return { "popup-analog-flavor", c.image };
}

Preview optionsOpen (const juce::File& folder)
{
    auto base = normalLayout (folder, false);
    Composer c (folder, 870, 590);
    c.g.drawImageAt (base.image, 0, 0);
    dim (c, { 0, 0, 870, 590 }, juce::Colour::fromRGBA (0, 16, 22, 245));
    // Top of the panel; everything on it is placed relative to this, so the whole menu moves with
    // one number. The knobs, for example, sit at 82 + 233.5 = 315.5.
    const float o = 82.0f;
    c.place (c.embedded (Embedded_Pic::Options_Panel), { 0, o, 870, 421 });
    ringKnob (c, { 133.2f, o + 233.5f, 48, 48 }, 0.5f);
    ringKnob (c, { 337, o + 233.5f, 48, 48 }, 0.6f);
    c.place (c.browser (Browser_Pic::Update_Auto), { 761, o + 43, 96, 18 });
    c.place (c.browser (Browser_Pic::Check_Now), { 652, o + 79, 205, 18 });
    c.place (c.browser (Browser_Pic::Download), { 652, o + 166, 205, 18 });
    c.place (c.browser (Browser_Pic::Click_Double), { 516, o + 250, 82, 18 });
    c.place (c.browser (Browser_Pic::Anime_On), { 695, o + 250, 66, 18 });
    c.place (c.browser (Browser_Pic::Range_30dB), { 80, o + 368, 209, 19 });
    c.place (c.browser (Browser_Pic::Reset_Icon), { 539, o + 354, 29, 30 });
    drawText (c.g, "v 1.7.13", { 671 * S, (o + 135) * S, 70 * S, 17 * S }, roundSemiFont (12 * S), juce::Colour (0xff808080), juce::Justification::centred);
    drawText (c.g, "v 1.8.0", { 750 * S, (o + 135) * S, 110 * S, 17 * S }, roundSemiFont (12 * S), juce::Colour (0xffffa500), juce::Justification::centred);
    return { "options-menu", c.image };
}

Preview presetList (const juce::File& folder)
{
    auto base = normalLayout (folder, false);
    Composer c (folder, 870, 590);
    c.g.drawImageAt (base.image, 0, 0);
    const float y0 = 28.0f;   // the lists' place in the main content
    c.place (c.embedded (Embedded_Pic::List_Tall_Lock), { 271, y0 - 2, 508, 504 });
    c.place (c.browser (Browser_Pic::Tab_Factory), { 346, y0 + 11, 186, 25 });
    drawText (c.g, "Search", { 319 * S, (y0 + 37) * S, 250 * S, 20 * S }, monoFont (12 * S), juce::Colour (0xff666666), juce::Justification::centredLeft);
    const char* names[] = { "Default", "Bass Glue", "Bright Vocal", "Drum Bus Punch", "Gentle Master", "Kick Duck", "Opto Smooth",
                            "Parallel Crush", "Tape Warmth", "Vocal Rider" };
    for (int i = 0; i < 10; ++i)
    {
        // Rows are 21 units apart from y 87, so row 3, the highlighted one, starts at 150. The
        // last unit of each row is then darkened as a dividing line.
        const Box row { 306, y0 + 59 + 21.0f * (float) i, 281, 21 };
        dim (c, row, i == 3 ? juce::Colour (0xb2444444) : juce::Colour (0x33444444));
        dim (c, { row.x, row.bottom() - 1, row.w, 1 }, juce::Colour (0x66000000));
        drawText (c.g, names[i], { (row.x + 6) * S, row.y * S, 260 * S, row.h * S }, monoFont (12 * S),
                  i == 3 ? juce::Colour (0xcc0adfff) : juce::Colour (0xffb0b0b0), juce::Justification::centredLeft);
    }
    c.place (c.browser (Browser_Pic::Action_Bar_Dimmed), { 301, y0 + 422, 286, 22 });
    c.place (c.browser (Browser_Pic::Lock_Tab_Open), { 548, 257, 29, 34 });
    // baseY holds seven heights, so LockPictures may have at most seven entries. Locks 0, 3 and 6
    // are lit to show both states.
    for (size_t k = 0; k < Artwork::LockPictures.size(); ++k)
    {
        const auto& lock = Artwork::LockPictures[k];
        const auto picture = c.browser (k % 3 == 0 ? lock.lit : lock.dark);
        const float baseY[] = { 61, 89, 117, 145, 173, 201, 229 };
        c.place (picture, { 590 + 18, 77 + baseY[k], (picture.getWidth() + 13) * 0.5f, 17.5f });
    }
    return { "preset-list", c.image };
}

Preview dialogOpen (const juce::File& folder, bool save)
{
    auto base = normalLayout (folder, false);
    Composer c (folder, 870, 590);
    c.g.drawImageAt (base.image, 0, 0);
    dim (c, { 0, 0, 870, 590 }, juce::Colour (0xed0b1214));
    // The dialog picture is scaled by k, and offsets inside it by P, which is twice k. At 0.45 the
    // dialog is 378 by 119.7 units, which puts its corner at X 247 and Y 147.15, 88 above centre.
    const float k = 0.45f, P = 0.9f;
    const float X = (870 - 840 * k) / 2 + 1, Y = (590 - 266 * k) / 2 - 88;
    c.place (c.browser (save ? Browser_Pic::Save_Dialog : Browser_Pic::Delete_Dialog), { X, Y, 840 * k, 266 * k });
    const Box name { X + 87 * P, Y + 44 * P, 250 * P, 24 * P };
    // Only the save dialog gets a filled name field with text from the left; the delete dialog
    // shows the name centred on its own picture.
    if (save)
        dim (c, name, juce::Colour (0xff323232));
    drawText (c.g, "Drum Bus Punch", { (name.x + 6) * S, name.y * S, name.w * S, name.h * S }, monoFont (14.4f * S),
              juce::Colour (0xcc0adfff), save ? juce::Justification::centredLeft : juce::Justification::centred);
    c.place (c.browser (Browser_Pic::Cancel_Button), { X + 41 * P, Y + 87 * P, 291 * k, 91 * k });
    c.place (c.browser (save ? Browser_Pic::Save_Button_Hover : Browser_Pic::Delete_Button), { X + 235 * P, Y + 87 * P, 291 * k, 91 * k });
    return { save ? "dialog-save" : "dialog-delete", c.image };
}

Preview colourPanel (const juce::File& folder)
{
    auto base = normalLayout (folder, false);
    Composer c (folder, 870, 590);
    c.g.drawImageAt (base.image, 0, 0);
    c.place (c.knob (Knob_Pic::Colour_Backdrop), Colour_Backdrop_Place);
    const float values[] = { 1.0f, 0.88f, 0.5f, 0.5f };
    for (size_t i = 0; i < 4; ++i)
        ringKnob (c, { Colour_Knobs[i].x, Colour_Knobs[i].y, 48, 48 }, values[i]);
    c.place (c.knob (Knob_Pic::Colour_Reset), Colour_Reset_Place);
    // Painted at the same place as the plain button in the base layout, and so covers it with the
    // hover state.
    c.place (c.knob (Knob_Pic::Colour_Open_Hover), Colour_Open_Place);
    // Only the panel's surroundings are kept, 560 by 580 pixels. The inner Preview and the name
    // given to crop are throwaways, since just the image is taken out.
    return { "colour-panel", crop ({ "", c.image }, "", { 90, 30, 280, 290 }).image };
}
} // namespace

std::vector<Preview> editorPreviews (const juce::File& folder)
{
    // Kept in a variable because the close-ups are cut from it as well. The copy in the list
    // shares its pixels, so the stereo layout is not drawn again for them.
    auto stereo = normalLayout (folder, false);
    std::vector<Preview> views { stereo, normalLayout (folder, true), alternativeLayout (folder) };
    views.push_back (crop (stereo, "closeup-top", { 0, 0, 870, 140 }));
    views.push_back (crop (stereo, "closeup-left", { 0, 30, 300, 330 }));
    views.push_back (crop (stereo, "closeup-knobs", { 0, 290, 870, 190 }));
    views.push_back (crop (stereo, "closeup-bottom", { 0, 440, 870, 150 }));
    views.push_back (crop (stereo, "closeup-right", { 600, 20, 270, 570 }));
    views.push_back (selectorOpen (folder));
    views.push_back (optionsOpen (folder));
    views.push_back (presetList (folder));
    views.push_back (dialogOpen (folder, true));
    views.push_back (dialogOpen (folder, false));
    views.push_back (colourPanel (folder));
    return views;
}
} // namespace Art
