/*
 * Paints one picture at its full size for the bank and member number it is given, and hands back a
 * null image when no painter matches. paintButtonArt is the single entry point: it picks a painter
 * by member, and the painter makes an image of p.width by p.height, draws on it and returns it.
 * Many painters work out state and caption by arithmetic on the member number, so the order of the
 * enumerators is part of the contract. Top-bar painters describe their keys as data and pass them
 * to keyPicture, while the two-way and three-way switches share segments. No state is kept between
 * calls apart from a constant table of label positions.
 */
#include "ArtStyle.h"
#include "Painters.h"
#include "Symbols.h"
#include "panel/KnobPanelGeometry.h"

#include <functional>

// Buttons and small pictures: the top bar's key pairs, the switches and toggles of
// the control panel with their glows, the value-label backgrounds, the browser's
// tabs, bars, locks and dialog buttons and the options menu's switches.

namespace Art
{
namespace
{
using Content = std::function<void (juce::Graphics&, juce::Rectangle<float> area, juce::Colour ink)>;

// One key of a top-bar picture. Painters fill these in as aggregates, so the field order matters
// and the last two may be left out, which gives a resting, active key.
struct Key
{
    // In picture pixels, as topKey returns it, not in the panel's base pixels.
    juce::Rectangle<float> area;
    // Draws the symbol or word once the cap is down; it receives the area and ink that drawKey
    // works out from the state.
    Content content;
    CapState state = CapState::Normal;
    // Affects the ink alone: an inactive key keeps the cap of its state.
    bool active = true;
};

// The content is drawn in the area drawCap returns, not in key.area, so that it moves down
// together with a pressed cap.
void drawKey (juce::Graphics& g, const Key& key, float corner = 9.0f)
{
    const auto area = drawCap (g, key.area, corner, key.state);
    key.content (g, area, inkFor (key.state, key.active));
}

// Wraps a path maker as key content. The path is made in a centred square whose side is a share of
// the area's shorter side, so a wide key does not distort it: an area of 48 by 54 at 0.62 gives a
// square of 29.76.
Content symbol (std::function<juce::Path (juce::Rectangle<float>)> make, float size = 0.62f)
{
    // Captured by value, because the returned function is called after this one has ended and its
    // parameters are gone.
    return [make, size] (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink)
    {
        const auto s = juce::jmin (area.getWidth(), area.getHeight()) * size;
        g.setColour (ink);
        g.fillPath (make (juce::Rectangle<float> (s, s).withCentre (area.getCentre())));
    };
}

// Wraps a word as key content in spread capitals, keeping 6 pixels clear on the left and right;
// drawCaps narrows the word if it still does not fit.
Content words (juce::String text, float height = 20.0f)
{
    return [text, height] (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink)
    {
        drawCaps (g, text, area.reduced (6.0f, 0.0f), height, ink);
    };
}

// Uses drawText with the rounded font instead of drawCaps, so the single letter is larger than the
// words and gets no tracking.
Content letter (juce::String text)
{
    return [text] (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink)
    {
        drawText (g, text, area, roundFont (34.0f), ink, juce::Justification::centred);
    };
}

// ---------------------------------------------------------------------------
// Top bar. The pictures are stretched to 0.5 of their width and 0.48 of their
// height; the keys sit under the panel's click areas.

juce::Rectangle<float> topKey (float baseX, float baseWidth, float pictureBaseX, float xScale = 0.5f)
{
    // Turns a panel position into a picture position: the distance from the picture's left edge,
    // divided by the scale it is shown at. With a scale of 0.5, keys at 278 and 306 start 56
    // pixels apart.
    const float x = (baseX - pictureBaseX) / xScale;
    const float w = baseWidth / xScale;
    // One pixel is taken off each side, so a 25-wide click area becomes 50 and then a key of 48.
    // Keys 56 pixels apart therefore keep a gap of 8. The vertical place is the same for every
    // key.
    return { x + 1.0f, 5.0f, w - 2.0f, 54.0f };
}

// Draws the keys in list order on a blank image, so a later key would cover an earlier one where
// shadows or glows meet.
juce::Image keyPicture (const Artwork::Picture& p, const std::vector<Key>& keys)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    for (const auto& key : keys)
        drawKey (g, key);
    return image;
}

juce::Image undoRedo (const Artwork::Picture& p)
{
    const int m = p.member;
    // A key is active when its step is available, and that includes the pictures in which it is
    // pressed. Undo_Pressed leaves redo greyed, whereas Undo_Pressed_Redo shows undo pressed and
    // redo still available.
    const bool undoActive = m == Knob_Pic::Undo_Redo_Undo || m == Knob_Pic::Undo_Redo_Both || m == Knob_Pic::Undo_Pressed
                            || m == Knob_Pic::Undo_Pressed_Redo || m == Knob_Pic::Redo_Pressed_Undo;
    const bool redoActive = m == Knob_Pic::Undo_Redo_Redo || m == Knob_Pic::Undo_Redo_Both || m == Knob_Pic::Redo_Pressed
                            || m == Knob_Pic::Redo_Pressed_Undo || m == Knob_Pic::Undo_Pressed_Redo;
    // Pressed is worked out apart from active, as the two set different things: the cap's shape
    // and the ink. No member presses both keys.
    const bool undoPressed = m == Knob_Pic::Undo_Pressed || m == Knob_Pic::Undo_Pressed_Redo;
    const bool redoPressed = m == Knob_Pic::Redo_Pressed || m == Knob_Pic::Redo_Pressed_Undo;

    // The picture's left edge in the panel's base pixels. topKey subtracts it, so the keys stay
    // under their click areas if the picture is moved in the geometry.
    const float x0 = KnobPanelGeometry::Undo_Redo_Place.x;
    return keyPicture (p, {
        { topKey (278, 25, x0), symbol ([] (auto r) { return Symbols::undoArrow (r, false, 4.0f); }),
          undoPressed ? CapState::Pressed : CapState::Normal, undoActive },
        { topKey (306, 25, x0), symbol ([] (auto r) { return Symbols::undoArrow (r, true, 4.0f); }),
          redoPressed ? CapState::Pressed : CapState::Normal, redoActive },
    });
}

// Both keys rest for any member other than the two pressed ones; neither is ever greyed.
juce::Image prevNext (const Artwork::Picture& p)
{
    const float x0 = KnobPanelGeometry::Prev_Next_Place.x;
    return keyPicture (p, {
        { topKey (556, 25, x0), symbol ([] (auto r) { return Symbols::triangle (r, false); }, 0.5f),
          p.member == Knob_Pic::Prev_Pressed ? CapState::Pressed : CapState::Normal },
        { topKey (585, 25, x0), symbol ([] (auto r) { return Symbols::triangle (r, true); }, 0.5f),
          p.member == Knob_Pic::Next_Pressed ? CapState::Pressed : CapState::Normal },
    });
}

juce::Image abPair (const Artwork::Picture& p)
{
    const int m = p.member;
    // The two letters are decided separately, because one member can describe both:
    // AB_B_Pressed_A_Lit gives A lit and B pressed, while AB_B_Pressed gives A resting and B
    // pressed.
    auto stateA = CapState::Normal, stateB = CapState::Normal;
    if (m == Knob_Pic::AB_A_Lit || m == Knob_Pic::AB_B_Pressed_A_Lit)
        stateA = CapState::Lit;
    if (m == Knob_Pic::AB_B_Lit || m == Knob_Pic::AB_A_Pressed_B_Lit)
        stateB = CapState::Lit;
    if (m == Knob_Pic::AB_A_Pressed || m == Knob_Pic::AB_A_Pressed_B_Lit)
        stateA = CapState::Pressed;
    if (m == Knob_Pic::AB_B_Pressed || m == Knob_Pic::AB_B_Pressed_A_Lit)
        stateB = CapState::Pressed;

    const float x0 = KnobPanelGeometry::AB_Place.x;
    return keyPicture (p, { { topKey (648, 25, x0), letter ("A"), stateA }, { topKey (677, 25, x0), letter ("B"), stateB } });
}

juce::Image copySave (const Artwork::Picture& p)
{
    // These click areas are 35 wide, which makes keys of 68 pixels and leaves room for a word
    // where the other keys hold a symbol.
    const float x0 = KnobPanelGeometry::Copy_Save_Place.x;
    return keyPicture (p, {
        { topKey (712, 35, x0), words ("Copy"), p.member == Knob_Pic::Copy_Pressed ? CapState::Pressed : CapState::Normal },
        { topKey (753, 35, x0), words ("Save"), p.member == Knob_Pic::Save_Pressed ? CapState::Pressed : CapState::Normal },
    });
}

juce::Image menu (const Artwork::Picture& p)
{
    const float x0 = KnobPanelGeometry::Menu_Place.x;
    // This picture is shown at 0.48 of its width, unlike its neighbours at 0.5, so the scale is
    // passed on: 25 / 0.48 is about 52.1, and the key about 50.1 wide. With the default scale it
    // would not match its click area.
    return keyPicture (p, { { topKey (832, 25, x0, 0.48f), symbol ([] (auto r) { return Symbols::hamburger (r, 4.0f); }),
                              p.member == Knob_Pic::Menu_Pressed ? CapState::Pressed : CapState::Normal } });
}

juce::Image updateBell (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    // The margin of 4 leaves room for the glow's blur of 3, which would otherwise be cut at the
    // picture's edge.
    const auto area = image.getBounds().toFloat().reduced (4.0f);
    const auto bell = Symbols::bell (area);
    shadow (g, bell, Palette::amber.withAlpha (0.5f), 3);
    g.setColour (Palette::amber);
    g.fillPath (bell);
    return image;
}

// ---------------------------------------------------------------------------
// Round buttons of the graph: colour panel and layout switch.

juce::Image roundButton (const Artwork::Picture& p, std::function<juce::Path (juce::Rectangle<float>)> make, CapState state)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    // The margin leaves room for what the cap casts outside its own outline.
    const auto area = image.getBounds().toFloat().reduced (7.0f);
    // A corner of half the width makes the cap a circle, provided the picture is square.
    const auto cap = drawCap (g, area, area.getWidth() * 0.5f, state);
    // Both the lit and the pressed button get an amber symbol; inkFor decides for the resting one
    // alone.
    g.setColour (state == CapState::Normal ? inkFor (state) : Palette::amber);
    g.fillPath (make (cap.reduced (cap.getWidth() * 0.22f)));
    return image;
}

// ---------------------------------------------------------------------------
// Side-chain source, listen and the alternative layout's switch: wide caps with an
// LED. The alternative layout's set sits on the deeper band, so its rim is lighter.

juce::Image wideSwitch (const Artwork::Picture& p, const juce::String& text, bool led, bool headphones, CapState state, bool onBand)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    // The bottom margin is 14 against 12 at the top, which leaves a little more room below the
    // cap.
    const auto area = juce::Rectangle<float> (10.0f, 12.0f, (float) p.width - 20.0f, (float) p.height - 26.0f);
    auto cap = drawCap (g, area, 10.0f, state);

    if (onBand)
    {
        // The rim is drawn around the area drawCap returned, so it follows the cap down when
        // pressed. It is one pixel larger on each side, and its corner grows from 10 to 11 to stay
        // parallel.
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        g.drawRoundedRectangle (cap.expanded (1.0f), 11.0f, 1.0f);
    }

    const auto ink = inkFor (state);
    auto content = cap.reduced (14.0f, 0.0f);

    if (led)
    {
        // The lamp covers 2 to 14 pixels from the content's left edge, and 24 are then removed,
        // which leaves 10 before the word. A pressed switch glows at 0.35, between off and on.
        drawLed (g, { content.getX() + 8.0f, content.getCentreY() }, 6.0f, state == CapState::Lit ? 1.0f : state == CapState::Pressed ? 0.35f : 0.0f);
        content.removeFromLeft (24.0f);
    }

    if (headphones)
    {
        // The icon gets a square as wide as the content is high. Cutting it off the left of
        // content also moves the start of the word.
        const auto icon = content.removeFromLeft (content.getHeight()).reduced (6.0f);
        g.setColour (ink);
        g.fillPath (Symbols::headphones (icon, 4.0f));
        content.removeFromLeft (4.0f);
    }

    // With a lamp or icon the word starts right after it; without either it is centred on the cap.
    drawCaps (g, text, content, 21.0f, ink, led || headphones ? juce::Justification::centredLeft : juce::Justification::centred);
    return image;
}

juce::Image sideChain (const Artwork::Picture& p)
{
    // The normal and the alternative set are laid out alike, so one calculation serves both once
    // the right first member is subtracted.
    const bool alt = p.member >= Knob_Pic::Alt_SC_Internal_On && p.member <= Knob_Pic::Alt_SC_Listen_Pressed;
    // Members come in threes, lit, resting, pressed, for Internal, External and listen in turn. An
    // offset of 7 gives group 2 and state 1: the listen switch at rest. Adding a state to one
    // switch would shift every one after it.
    const int k = (p.member - (alt ? Knob_Pic::Alt_SC_Internal_On : Knob_Pic::SC_Internal_On));
    const int group = k / 3;
    const int which = k % 3;
    const auto state = which == 0 ? CapState::Lit : which == 1 ? CapState::Normal : CapState::Pressed;

    if (group == 2)
        return wideSwitch (p, "SC", false, true, state, alt);
    return wideSwitch (p, group == 0 ? "Internal" : "External", true, false, state, alt);
}

juce::Image expand (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    // Same margins, corner and text height as in wideSwitch, so the button matches the switches; a
    // change there needs repeating here.
    const auto area = juce::Rectangle<float> (10.0f, 12.0f, (float) p.width - 20.0f, (float) p.height - 26.0f);
    auto cap = drawCap (g, area, 10.0f, p.member == Knob_Pic::Expand_Pressed ? CapState::Pressed : CapState::Normal);
    const auto ink = inkFor (p.member == Knob_Pic::Expand_Pressed ? CapState::Pressed : CapState::Normal);
    auto content = cap.reduced (16.0f, 0.0f);
    g.setColour (ink);
    g.fillPath (Symbols::expandArrows (content.removeFromLeft (content.getHeight()).reduced (6.0f), 3.5f));
    content.removeFromLeft (6.0f);
    drawCaps (g, "Expand", content, 21.0f, ink, juce::Justification::centredLeft);
    return image;
}

// ---------------------------------------------------------------------------
// Parameter switches: the auto buttons, the toggle column, bypass; and the glows
// that lie under the lit ones.

juce::Rectangle<float> autoCap() { return { 8.0f, 8.0f, 80.0f, 38.0f }; }
// The cap's place inside the toggle's own picture. The glow is built from the same rectangle,
// moved into its own picture, so changing it here moves both together.
juce::Rectangle<float> columnCap() { return { 2.0f, 3.0f, 200.0f, 33.0f }; }

// A parameter switch: a cap with an LED and its word; lit when on, the LED half lit
// while pressed.
juce::Image ledToggle (const Artwork::Picture& p, juce::Rectangle<float> capArea, float corner, float ledInset, float ledRadius,
                       const juce::String& word, float wordInset, float wordEnd, CapState state,
                       juce::Justification justification)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto cap = drawCap (g, capArea, corner, state);
    // The lamp is measured from the returned cap, so it sinks with a pressed one. The levels are
    // those of wideSwitch.
    drawLed (g, { cap.getX() + ledInset, cap.getCentreY() }, ledRadius,
             state == CapState::Lit ? 1.0f : state == CapState::Pressed ? 0.35f : 0.0f);
    // The insets keep the word off the lamp and the rounded end: the auto button's cap of 80
    // leaves 80 - 24 - 5 = 51 pixels for its word, a column cap of 200 leaves 150.
    drawCaps (g, word, cap.withTrimmedLeft (wordInset).withTrimmedRight (wordEnd), 19.0f, inkFor (state), justification);
    return image;
}

juce::Image autoButton (const Artwork::Picture& p)
{
    // The order here is on, pressed, off, unlike the column toggles, where off comes second. An
    // offset of 4 gives 1, the second button pressed.
    const int k = (p.member - Knob_Pic::Auto_Attack_On) % 3;
    const auto state = k == 0 ? CapState::Lit : k == 1 ? CapState::Pressed : CapState::Normal;
    return ledToggle (p, autoCap(), 9.0f, 12.0f, 4.5f, "Auto", 24.0f, 5.0f, state, juce::Justification::centred);
}

// Three consecutive members share a word: an offset of 7 gives 7 / 3 = 2, "MS Mode". Offsets from
// 12 up fall through to the last word.
const char* columnWord (int member)
{
    switch ((member - Knob_Pic::AutoGain_On) / 3)
    {
        case 0: return "AutoGain";
        case 1: return "FeedBack";
        case 2: return "MS Mode";
        case 3: return "Stereo Link";
        default: break;
    }
    return "OverSampling";
}

juce::Image columnToggle (const Artwork::Picture& p)
{
    // The order is on, off, pressed. The offset of 7 that columnWord reads as "MS Mode" gives 1
    // here, so that toggle is drawn at rest.
    const int k = (p.member - Knob_Pic::AutoGain_On) % 3;
    const auto state = k == 0 ? CapState::Lit : k == 1 ? CapState::Normal : CapState::Pressed;
    // The longest word ("OVERSAMPLING", narrowed a little to fit) keeps as
    // clear of the cap's rounded end as the lamp of the other.
    return ledToggle (p, columnCap(), 8.0f, 20.0f, 5.5f, columnWord (p.member), 36.0f, 14.0f, state,
                      juce::Justification::centredLeft);
}

// A glow follows the outline of its lit cap, seen where it reaches out beyond it.
// A cap longer than its glow's picture (the column toggles') is lit around its
// lamp end, the light fading out before the picture's right edge: cut off
// there, it showed as a hard straight edge across the button.
juce::Image glow (const Artwork::Picture& p, juce::Rectangle<float> capInGlow, float corner)
{
    auto image = blankImage (p.width, p.height);
    {
        // The Graphics lives in its own block so that drawing has ended before the pixels are
        // opened directly below.
        juce::Graphics g (image);
        juce::Path outline;
        // The outline grows by 2 on each side and its corner by the same amount, which keeps it
        // parallel to the cap's edge.
        outline.addRoundedRectangle (capInGlow.expanded (2.0f), corner + 2.0f);
        juce::Path ring = Symbols::stroked (outline, 3.0f);
        // Two layers make the glow: a strong one along the outline, then a weaker one over the
        // whole shape that fills in the light between.
        shadow (g, ring, Palette::amber.withAlpha (0.75f), 4);
        shadow (g, outline, Palette::amber.withAlpha (0.25f), 4);
    }

    // Fades the glow if the cap ends less than 8 pixels before the picture's right edge or runs
    // past it; a shorter cap keeps its glow whole.
    if (capInGlow.getRight() + 8.0f > (float) p.width)
    {
        constexpr float fade = 48.0f, margin = 4.0f;
        // The pixels are read below as premultiplied ARGB, so the image from blankImage has to be
        // in that format.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
        for (int x = 0; x < pixels.width; ++x)
        {
            // Runs from 1 at 52 pixels before the right edge down to 0 at 4 before it, and is
            // clamped outside that stretch, so the last columns are empty.
            const auto t = juce::jlimit (0.0f, 1.0f, ((float) p.width - margin - (float) x) / fade);
            // A smooth curve instead of a straight ramp, so neither end of the fade shows as a
            // line. At 28 pixels from the edge t is 0.5 and the amount 128, about half.
            const auto amount = (juce::uint8) juce::roundToInt (255.0f * t * t * (3.0f - 2.0f * t));
            // Multiplying by 255 leaves a pixel as it is, so the untouched columns are skipped.
            if (amount == 255)
                continue;
            // In premultiplied pixels the colour has to shrink with the alpha, and multiplyAlpha
            // scales all four channels together.
            for (int y = 0; y < pixels.height; ++y)
                reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y))->multiplyAlpha (amount);
        }
    }
    return image;
}

juce::Image bypass (const Artwork::Picture& p)
{
    // Centred under the middle of the button, where the guards leave it clickable.
    using namespace KnobPanelGeometry;
    // Horizontally under the clickable middle; vertically as low as the picture
    // allows while the panel's bottom edge (it reaches past it) still shows it whole.
    const float sx = (float) p.width / Bypass_Button.w;
    // The click middle is taken relative to the button and scaled to picture pixels horizontally;
    // the height is a plain pixel value and does not follow the geometry.
    const juce::Point<float> c ((Bypass_Click_Middle.centreX() - Bypass_Button.x) * sx, 102.0f);
    const float r = 38.0f;
    // The lit picture belongs to Bypass_Off: the power symbol glows while the sound is being
    // processed and goes dark when it is bypassed.
    const auto state = p.member == Knob_Pic::Bypass_Off ? CapState::Lit
                     : p.member == Knob_Pic::Bypass_Pressed ? CapState::Pressed : CapState::Normal;

    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    // A square of twice the radius with the radius as corner gives a circle, here 76 across and
    // reaching from 64 to 140 down the picture.
    const auto cap = drawCap (g, juce::Rectangle<float> (2 * r, 2 * r).withCentre (c), r, state);
    const auto symbol = Symbols::power (cap.reduced (r * 0.42f), 5.0f);
    // The glow goes down before the symbol, so that the symbol's own edge stays sharp on top of
    // it.
    if (state == CapState::Lit)
        shadow (g, symbol, Palette::amber.withAlpha (0.7f), 4);
    g.setColour (state == CapState::Lit ? Palette::amber : inkFor (state).darker (0.2f));
    g.fillPath (symbol);
    return image;
}

// ---------------------------------------------------------------------------
// Value-label backgrounds: a dark pill under the label's text, which the control
// places at a fixed offset inside the picture; transparent elsewhere.

struct LabelPlace
{
    // The key of the lookup in valueLabel; a member without a row gets the pill that fills its
    // picture.
    int member;
    float textX, textY;   // the label's text box inside the picture, pixels
};

juce::Image labelPill (const Artwork::Picture& p, float textX, float textY, float textW, float textH)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    // The pill is a little larger than the text box but stays one pixel inside the picture. The
    // outline of 1.5 is centred on the edge and reaches 0.75 outwards, so that pixel keeps it from
    // being cut.
    auto pill = juce::Rectangle<float> (textX, textY, textW, textH).expanded (4.0f, 3.0f)
                    .getIntersection (image.getBounds().toFloat().reduced (1.0f));
    juce::Path shape;
    // Half the height as corner gives fully round ends: a text box 36 high makes a pill of 42 and
    // a corner of 21.
    shape.addRoundedRectangle (pill, pill.getHeight() * 0.5f);
    shadow (g, shape, juce::Colours::black.withAlpha (0.6f), 3, { 0, 1 });
    g.setColour (Palette::deep.withAlpha (0.94f));
    g.fillPath (shape);
    g.setColour (Palette::amber.withAlpha (0.55f));
    g.strokePath (shape, juce::PathStrokeType (1.5f));
    return image;
}

juce::Image valueLabel (const Artwork::Picture& p)
{
    // Text boxes from the panel's label placement (label position minus background
    // position, times two); the corrections by UI scale move the text by at most a pixel.
    static const LabelPlace places[] = {
        { Knob_Pic::Label_Threshold, 34, 44 }, { Knob_Pic::Label_Ratio, 28, 44 },   { Knob_Pic::Label_Attack, 30, 44 },
        { Knob_Pic::Label_Release, 28, 44 },   { Knob_Pic::Label_Punch, 30, 44 },   { Knob_Pic::Label_Groove, 30, 44 },
        { Knob_Pic::Label_Imager, 30, 44 },    { Knob_Pic::Label_Output, 28, 46 },  { Knob_Pic::Label_Preamp_Mix, 6, 6 },
        { Knob_Pic::Label_Glue_Mix, 6, 6 },    { Knob_Pic::Label_Master_Mix, 28, 30 },
    };

    // A listed label gets a box of 120 by 36 at its own place. Text at 6, 6 gives a pill from 2, 3
    // to 130, 45, before it is clipped to the picture.
    for (const auto& place : places)
        if (place.member == p.member)
            return labelPill (p, place.textX, place.textY, 120.0f, 36.0f);

    // The trim and slider labels fill their whole picture.
    return labelPill (p, 4.0f, 3.0f, (float) p.width - 8.0f, (float) p.height - 6.0f);
}

// ---------------------------------------------------------------------------
// Browser pictures.

juce::Image dialogButton (const Artwork::Picture& p)
{
    // Members come in pairs, resting then hovered, for Cancel, Save and Delete. An offset of 3 is
    // Save, hovered.
    const int k = p.member - Browser_Pic::Cancel_Button;
    const char* text = k < 2 ? "Cancel" : k < 4 ? "Save" : "Delete";
    const bool hover = k % 2 == 1;

    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto cap = drawCap (g, image.getBounds().toFloat().reduced (12.0f, 14.0f), 12.0f, hover ? CapState::Lit : CapState::Normal);
    drawCaps (g, text, cap, 28.0f, hover ? Palette::amber : Palette::text);
    return image;
}

// Words in capitals, except units, which keep their case ("dB").
void drawWords (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height, juce::Colour colour)
{
    // Capitals would turn the unit into "DB", so such a text keeps its case throughout, including
    // any word beside the unit.
    if (text.contains ("dB"))
        drawText (g, text, area, captionFont (height), colour, juce::Justification::centred, 0.04f);
    else
        drawCaps (g, text, area, height, colour);
}

// Segments side by side in one well; the chosen one raised and lit.
juce::Image segments (const Artwork::Picture& p, const std::vector<std::pair<juce::String, float>>& parts, int lit,
                      float textHeight, float inset = 2.0f, juce::Colour litColour = Palette::amber)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat().reduced (inset);
    drawWell (g, area, area.getHeight() * 0.3f);

    // The parts start 2 pixels inside the well and their widths are taken as given. To fill it
    // exactly, they must add up to the picture's width less twice the inset and less 4.
    float x = area.getX() + 2.0f;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        const auto segment = juce::Rectangle<float> (x, area.getY() + 2.0f, parts[i].second, area.getHeight() - 4.0f);
        x += parts[i].second;

        // An index outside the list raises no part at all.
        if ((int) i == lit)
        {
            // The chosen part uses the resting cap; its colour comes from the word, not from the
            // amber ring of a lit cap.
            const auto cap = drawCap (g, segment.reduced (1.0f), segment.getHeight() * 0.28f, CapState::Normal);
            drawWords (g, parts[i].first, cap, textHeight, litColour);
        }
        else
        {
            drawWords (g, parts[i].first, segment, textHeight, juce::Colour (0xff80868a));
            // A divider is drawn between two unlit neighbours and left out beside the raised part,
            // whose edge already separates them. With three parts and the last one lit, there is
            // one line, after the first.
            if (i + 1 < parts.size() && (int) i + 1 != lit)
                vLine (g, segment.getRight(), segment.getY() + 6.0f, segment.getBottom() - 6.0f, Palette::line.withAlpha (0.7f));
        }
    }
    return image;
}

juce::Image tabs (const Artwork::Picture& p)
{
    // With the default inset of 2, the well's parts have the width less 8 to share, so the two
    // halves fill it exactly.
    const float half = ((float) p.width - 8.0f) * 0.5f;
    return segments (p, { { "Factory", half }, { "User", half } }, p.member == Browser_Pic::Tab_Factory ? 0 : 1, 21.0f);
}

juce::Image actionBar (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const char* names[] = { "Save", "Delete", "Import", "Export" };
    for (int i = 0; i < 4; ++i)
    {
        // Under the main content's four click areas (68 wide, from 303, 374, 445 and 517).
        const float areas[] = { 303, 374, 445, 517 };
        // Click positions become picture pixels from a left edge at 301. The first area, 303 to
        // 371, covers 4 to 140, and its key 7 to 137, so it stays 3 pixels inside on both sides.
        const auto key = juce::Rectangle<float> ((areas[i] - 301.0f) * 2.0f + 3.0f, 3.0f, 130.0f, (float) p.height - 8.0f);
        // Delete is the one action that can be dimmed, and just its word changes; the cap looks
        // the same.
        const bool dimmed = i == 1 && p.member == Browser_Pic::Action_Bar_Dimmed;
        const auto cap = drawCap (g, key, 8.0f, CapState::Normal);
        drawCaps (g, names[i], cap, 19.0f, dimmed ? inkFor (CapState::Normal, false) : Palette::text);
    }
    return image;
}

juce::Image magnifier (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff8a9094));
    g.fillPath (Symbols::magnifier (image.getBounds().toFloat().reduced (2.0f), 2.5f));
    return image;
}

juce::Image lockTab (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat().reduced (4.0f, 5.0f);
    const auto cap = drawCap (g, area, 9.0f, CapState::Normal);
    // Opening the tab changes two things: the chevrons point the other way and turn cyan.
    const bool open = p.member == Browser_Pic::Lock_Tab_Open;
    g.setColour (open ? Palette::cyan : inkFor (CapState::Normal));
    g.fillPath (Symbols::doubleChevron (cap.reduced (4.0f), ! open, 4.0f));
    return image;
}

juce::Image lockButton (const Artwork::Picture& p)
{
    // Two members per lock, lit then dark, so half the offset is the row in LockPictures: an
    // offset of 5 is row 2, dark. The table must keep the order of the enumerators. A member below
    // the first would wrap to a huge index, which the caller's range check prevents.
    const auto& lock = Artwork::LockPictures[(size_t) (p.member - Browser_Pic::Lock_Threshold_Lit) / 2];
    const bool lit = (p.member - Browser_Pic::Lock_Threshold_Lit) % 2 == 0;

    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const juce::Point<float> dot (14.0f, (float) p.height * 0.5f);
    drawLed (g, dot, 7.0f, lit ? 1.0f : 0.0f, Palette::cyan);
    // The name starts 9 pixels after the lamp, which ends at 21, and stops one pixel before the
    // right edge. Its case is kept, unlike that of button words.
    drawText (g, lock.name, { 30.0f, 0.0f, (float) p.width - 31.0f, (float) p.height }, roundFont (23.0f),
              lit ? Palette::text : juce::Colour (0xff8a8f93), juce::Justification::centredLeft);
    return image;
}

// ---------------------------------------------------------------------------
// Options menu.

juce::Image updateSwitch (const Artwork::Picture& p)
{
    const float w = ((float) p.width - 8.0f) * 0.5f;
    return segments (p, { { "Auto", w }, { "Manual", w } }, p.member == Browser_Pic::Update_Auto ? 0 : 1, 19.0f);
}

// The icon, colour and caption depend on which side of Download the member lies, so both Check Now
// members have to come before it.
juce::Image wideAction (const Artwork::Picture& p)
{
    // The pressed pictures are the same bars, lighter.
    const bool download = p.member >= Browser_Pic::Download;
    const bool pressed = p.member == Browser_Pic::Check_Now_Pressed || p.member == Browser_Pic::Download_Pressed;

    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto cap = drawCap (g, image.getBounds().toFloat().reduced (2.0f, 2.0f), 8.0f, CapState::Normal);
    if (pressed)
    {
        // A light veil over a resting cap stands for pressed, so the bar does not sink and its
        // icon and caption stay where they are.
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRoundedRectangle (cap, 8.0f);
    }
    const auto ink = download ? Palette::amber : Palette::text;
    auto content = cap;
    // The slot is the bar's height plus 20 wide, and the insets bring the icon's area back to the
    // height in width, with 5 pixels free above and below.
    const auto iconArea = content.removeFromLeft (content.getHeight() + 20.0f).reduced (10.0f, 5.0f);
    g.setColour (pressed ? ink.brighter (0.2f) : ink);
    g.fillPath (download ? Symbols::download (iconArea, 2.5f) : Symbols::refresh (iconArea, 2.5f));
    // The right side gives up as much as the icon slot took on the left, which centres the caption
    // on the whole bar and not on what is left of it.
    drawCaps (g, download ? "Download Update" : "Check Now", content.withTrimmedRight (content.getHeight() + 20.0f), 19.0f,
              pressed ? ink.brighter (0.2f) : ink);
    return image;
}

juce::Image rangeSwitch (const Artwork::Picture& p)
{
    // Parts under the menu's three click areas: 5 dB, 10 dB and 30 dB (default).
    const int lit = p.member == Browser_Pic::Range_5dB ? 0 : p.member == Browser_Pic::Range_10dB ? 1 : 2;
    // The string literals are split after the hex escape because the digits that follow would
    // otherwise be read as part of it. The three widths add up to 411, which fills a picture 419
    // wide.
    return segments (p, { { juce::CharPointer_UTF8 ("\xc2\xb1" "5 dB"), 98.0f }, { juce::CharPointer_UTF8 ("\xc2\xb1" "10 dB"), 114.0f },
                          { juce::CharPointer_UTF8 ("\xc2\xb1" "30 dB (Default)"), 199.0f } },
                     lit, 19.0f);
}

juce::Image quarterSwitch (const Artwork::Picture& p)
{
    // Drawn at a quarter of their size: the text is four times the smallest.
    const bool click = p.member == Browser_Pic::Click_Double || p.member == Browser_Pic::Click_Single;
    // Both switches split the width alike: an inset of 4 takes 8 and the well's own margin 4,
    // hence the 12. At a quarter of its size, text of 38 shows as 9.5 pixels.
    if (click)
    {
        const float w = ((float) p.width - 12.0f) * 0.5f;
        return segments (p, { { "Double", w }, { "Single", w } }, p.member == Browser_Pic::Click_Double ? 0 : 1, 38.0f, 4.0f);
    }

    const float w = ((float) p.width - 12.0f) * 0.5f;
    // The colour depends on the choice as well: a chosen "On" is green, while a chosen "Off" is
    // raised in the plain text colour so that it does not look switched on.
    return segments (p, { { "On", w }, { "Off", w } }, p.member == Browser_Pic::Anime_On ? 0 : 1, 38.0f, 4.0f,
                     p.member == Browser_Pic::Anime_On ? Palette::green : Palette::text);
}

juce::Image resetIcon (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto arrow = Symbols::circularArrow (image.getBounds().toFloat().reduced (4.0f), 5.0f);
    const bool dark = p.member == Browser_Pic::Reset_Icon_Dark;
    // Drawn first and one pixel lower, so the shadow shows beneath the arrow and not over it.
    shadow (g, arrow, juce::Colours::black.withAlpha (0.6f), 2, { 0, 1 });
    g.setColour (dark ? juce::Colour (0xff7a7f83) : Palette::text);
    g.fillPath (arrow);
    return image;
}

juce::Image colourReset (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto cap = drawCap (g, image.getBounds().toFloat().reduced (4.0f, 4.0f), 8.0f, CapState::Normal);
    drawCaps (g, "Reset", cap, 19.0f, Palette::text);
    return image;
}
} // namespace

juce::Image paintButtonArt (const Artwork::Picture& p)
{
    // A member number has a meaning only within its bank, so the bank is settled before any
    // comparison.
    if (p.bank == Artwork::Bank::Knob)
    {
        const int m = p.member;
        // An upper bound alone is enough because earlier lines have already returned for the lower
        // members. Each such test covers what is left up to its limit, so these lines must stay in
        // the enumerators' order, and a new member goes to the painter whose range it falls in.
        if (m <= Knob_Pic::Redo_Pressed_Undo) return undoRedo (p);
        if (m <= Knob_Pic::Next_Pressed) return prevNext (p);
        if (m <= Knob_Pic::AB_B_Pressed) return abPair (p);
        if (m <= Knob_Pic::Save_Pressed) return copySave (p);
        if (m <= Knob_Pic::Menu_Pressed) return menu (p);
        if (m == Knob_Pic::Update_Bell) return updateBell (p);
        if (m == Knob_Pic::Colour_Open || m == Knob_Pic::Colour_Open_Hover)
            return roundButton (p, [] (auto r) { return Symbols::palette (r, 3.5f); },
                                m == Knob_Pic::Colour_Open ? CapState::Normal : CapState::Lit);
        if (m == Knob_Pic::Layout_Wave || m == Knob_Pic::Layout_Wave_Pressed)
            return roundButton (p, [] (auto r) { return Symbols::waveLine (r, 3.5f); },
                                m == Knob_Pic::Layout_Wave ? CapState::Normal : CapState::Pressed);
        // Takes whatever is left up to this limit, and sideChain subtracts its first member
        // without checking. The single pictures above, such as the colour and layout buttons,
        // therefore have to be tested first.
        if (m <= Knob_Pic::Alt_SC_Listen_Pressed) return sideChain (p);
        if (m <= Knob_Pic::Expand_Pressed) return expand (p);
        if (m <= Knob_Pic::Auto_Release_Off) return autoButton (p);
        if (m == Knob_Pic::Auto_Attack_Glow || m == Knob_Pic::Auto_Release_Glow)
        {
            // The auto button lies 12 right of and 9 below its glow's corner.
            const auto offset = KnobPanelGeometry::Auto_Glow_Offset;
            // The geometry gives the glow's place relative to the button in base pixels. Negating
            // it gives the button's place inside the glow, and doubling it gives picture pixels:
            // an offset of -6 would move the cap 12 to the right. The corner must be the one
            // autoButton uses.
            return glow (p, autoCap().translated (-offset.x * 2.0f, -offset.y * 2.0f), 9.0f);
        }
        if (m <= Knob_Pic::Bypass_On) return bypass (p);
        if (m <= Knob_Pic::OverSampling_Pressed) return columnToggle (p);
        if (m == Knob_Pic::Toggle_Glow)
        {
            const auto offset = KnobPanelGeometry::Column_Glow_Offset;
            // Same conversion as for the auto glow, with the corner of 8 that columnToggle gives
            // its cap.
            return glow (p, columnCap().translated (-offset.x * 2.0f, -offset.y * 2.0f), 8.0f);
        }
        if (m == Knob_Pic::Colour_Reset) return colourReset (p);
        if (m >= Knob_Pic::Label_Threshold && m <= Knob_Pic::Label_Slider) return valueLabel (p);
        // A null image tells the caller that this bank has no button picture for the member.
        return {};
    }

    const int m = p.member;
    // The tests for this bank name both ends of a range or single members, so they do not lean on
    // the lines above them as the first bank's do.
    if (m >= Browser_Pic::Cancel_Button && m <= Browser_Pic::Delete_Button_Hover) return dialogButton (p);
    if (m == Browser_Pic::Tab_Factory || m == Browser_Pic::Tab_User) return tabs (p);
    if (m == Browser_Pic::Action_Bar_Dimmed || m == Browser_Pic::Action_Bar) return actionBar (p);
    if (m == Browser_Pic::Magnifier) return magnifier (p);
    if (m == Browser_Pic::Lock_Tab_Closed || m == Browser_Pic::Lock_Tab_Open) return lockTab (p);
    if (m >= Browser_Pic::Lock_Threshold_Lit && m <= Browser_Pic::Lock_OverSampling_Dark) return lockButton (p);
    if (m == Browser_Pic::Update_Auto || m == Browser_Pic::Update_Manual) return updateSwitch (p);
    if (m >= Browser_Pic::Check_Now && m <= Browser_Pic::Download_Pressed) return wideAction (p);
    if (m >= Browser_Pic::Range_5dB && m <= Browser_Pic::Range_30dB) return rangeSwitch (p);
    if (m >= Browser_Pic::Click_Double && m <= Browser_Pic::Anime_On) return quarterSwitch (p);
    if (m == Browser_Pic::Reset_Icon || m == Browser_Pic::Reset_Icon_Dark) return resetIcon (p);
    return {};
}
} // namespace Art
