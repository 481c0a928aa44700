#pragma once

#include <juce_graphics/juce_graphics.h>

// The one style every picture of the editor is drawn in: palette, fonts and the
// small set of shapes (caps, wells, LEDs, dials, shadows) the families share.
// Everything is drawn at the picture's own size, which is twice the base size.

namespace Art
{
namespace Palette
{
inline const juce::Colour deep { 0xff0b1214 };        // deepest face, windows, wells
inline const juce::Colour face { 0xff181818 };        // panels
inline const juce::Colour faceTop { 0xff1c1c1d };     // panels, top of the faint gradient
inline const juce::Colour raisedTop { 0xff3a3f43 };   // knob bodies, caps: lit edge
inline const juce::Colour raisedBottom { 0xff2a2e31 };
inline const juce::Colour line { 0xff444444 };        // grooves and hairlines (used at 30..70 %)
inline const juce::Colour text { 0xffc0c0c0 };
inline const juce::Colour label { 0xffbbbbbb };       // captions
inline const juce::Colour dim { 0x99b0b0b0 };         // dim text, greyed symbols
inline const juce::Colour amber { 0xffe8ac2a };       // values and lit states
inline const juce::Colour cyan { 0xff0adfff };        // list selection, lock dots
inline const juce::Colour green { 0xff4fc27a };       // the options menu's "on" picture
inline const juce::Colour nameField { 0xffaeb2b5 };   // preset-name field (its text is dark)
} // namespace Palette

/** The embedded fonts, at a height in picture pixels. */
juce::Font captionFont (float height);   // geometric demi: captions and button words
juce::Font roundFont (float height);     // rounded bold: titles and names
juce::Font roundSemiFont (float height); // rounded medium: secondary text
juce::Font monoFont (float height);      // monospace: the contact sheet's labels
juce::Font logoFont (float height);      // geometric rounded: the product name

/** Smallest text in a 2x picture: 9 base pixels. */
inline constexpr float Min_Text = 18.0f;

juce::Image blankImage (int width, int height);
juce::Image opaqueImage (int width, int height);

/** A soft shadow or glow of a path: blurred by at most 4 pixels. */
void shadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius, juce::Point<int> offset = {});

/** The ink height of the font's capitals. */
float capHeightOf (const juce::Font& font);

/** Text fitted into an area: shrinks the glyphs' width (down to 80 %) before the
    height when it does not fit. Tracking spreads the letters by that fraction. */
void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Font font,
               juce::Colour colour, juce::Justification justification, float tracking = 0.0f);

/** Button words and captions: capitals, slightly spread. */
void drawCaps (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
               juce::Colour colour, juce::Justification justification = juce::Justification::centred);

/** States of a flat cap: resting, lit (amber ring and glow) and pressed (lower, darker). */
enum class CapState
{
    Normal,
    Lit,
    Pressed
};

/** A raised flat cap, lit from the top left. Returns the area its content goes in
    (moved down when pressed). */
juce::Rectangle<float> drawCap (juce::Graphics& g, juce::Rectangle<float> area, float corner, CapState state);

/** A recessed well in a face: darker, shaded at the top, a highlight at the bottom edge. */
void drawWell (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour fill = Palette::deep);
void drawWell (juce::Graphics& g, const juce::Path& shape, juce::Colour fill = Palette::deep);

/** An LED: dark when unlit, amber with a soft glow when lit. */
void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, float level, juce::Colour lit = Palette::amber);

/** The colour of a symbol or word on a cap for its state. */
juce::Colour inkFor (CapState state, bool active = true);

/** A knob dial: shadow, body, rim and pointer at an angle (radians, 0 at twelve
    o'clock, clockwise), with the value arc from seven o'clock up to the pointer. */
struct DialStyle
{
    bool arc = true;          // draw the value arc and its track
    bool grey = false;        // desaturated, half brightness (grey knob)
    float bodyFraction = 0.33f;
    float dialFraction = 0.44f;
};

void drawDial (juce::Graphics& g, juce::Point<float> centre, float side, float angle, const DialStyle& style);

/** The knob body alone (shadow, body, rim), for caching across frames. */
void drawDialBody (juce::Graphics& g, juce::Point<float> centre, float side, const DialStyle& style);
void drawDialValue (juce::Graphics& g, juce::Point<float> centre, float side, float angle, const DialStyle& style);

/** A horizontal or vertical line snapped to whole pixels. */
void hLine (juce::Graphics& g, float y, float x1, float x2, juce::Colour colour, float thickness = 1.0f);
void vLine (juce::Graphics& g, float x, float y1, float y2, juce::Colour colour, float thickness = 1.0f);

/** The faint vertical gradient of a panel face, top 4 % brighter. */
void fillFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base = Palette::face);

/** Angle of the dial at a fraction of its travel (270 degrees from seven o'clock). */
inline float dialAngle (float fraction)
{
    return juce::degreesToRadians (-135.0f + 270.0f * fraction);
}
} // namespace Art
