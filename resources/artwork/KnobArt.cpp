#include "ArtStyle.h"
#include "Painters.h"
#include "panel/KnobPanelGeometry.h"

// The knobs: filmstrips (frame k shows k / (frames - 1) of the travel), the grey
// knobs shown while the automatic times are on, the ring knob that the colour
// panel and the options menu rotate, and the sliders' thumbs and filled tracks.

namespace Art
{
namespace
{
DialStyle knobStyle()
{
    DialStyle style;
    style.bodyFraction = KnobPanelGeometry::Body_Radius_Fraction;
    style.dialFraction = KnobPanelGeometry::Dial_Radius_Fraction;
    return style;
}

juce::Image filmstrip (const Artwork::Picture& p)
{
    const int w = p.width;
    const int h = p.frameHeight();
    const float side = (float) juce::jmin (w, h);
    const juce::Point<float> centre (w * 0.5f, h * 0.5f);
    const auto style = knobStyle();

    // The body is the same in every frame: draw it once.
    auto body = blankImage (w, h);
    {
        juce::Graphics g (body);
        drawDialBody (g, centre, side, style);
    }

    auto strip = blankImage (p.width, p.height);
    juce::Graphics g (strip);

    for (int k = 0; k < p.frames; ++k)
    {
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (0, k * h);
        g.reduceClipRegion (0, 0, w, h);
        g.drawImageAt (body, 0, 0);
        drawDialValue (g, centre, side, dialAngle ((float) k / (float) (p.frames - 1)), style);
    }

    return strip;
}

juce::Image greyKnob (const Artwork::Picture& p)
{
    auto style = knobStyle();
    style.arc = false;
    style.grey = true;

    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    drawDial (g, { p.width * 0.5f, p.height * 0.5f }, (float) juce::jmin (p.width, p.height), 0.0f, style);
    return image;
}

// The ring knob is turned as a whole picture, so its light must not turn with it:
// everything is round and centred but the pointer notch at twelve o'clock.
juce::Image ringKnob (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const juce::Point<float> c (p.width * 0.5f, p.height * 0.5f);
    const float r = p.width * 0.40f;

    juce::Path disc;
    disc.addEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));
    shadow (g, disc, juce::Colours::black.withAlpha (0.7f), 4);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3c4145), c.x, c.y, juce::Colour (0xff202326), c.x + r, c.y, true));
    g.fillPath (disc);

    // Outer ring: a knurled band of fine radial ticks.
    g.setColour (juce::Colour (0xff4a5055));
    g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c).reduced (1.0f), 2.0f);
    for (int i = 0; i < 36; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / 36.0f;
        const juce::Point<float> dir (std::sin (a), -std::cos (a));
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawLine (juce::Line<float> (c + dir * (r * 0.80f), c + dir * (r * 0.95f)), 1.2f);
    }

    g.setColour (juce::Colour (0xff2a2e31));
    g.fillEllipse (juce::Rectangle<float> (1.5f * r, 1.5f * r).withCentre (c));
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.drawEllipse (juce::Rectangle<float> (1.5f * r, 1.5f * r).withCentre (c), 1.0f);

    juce::Path pointer;
    pointer.startNewSubPath (c.x, c.y - r * 0.25f);
    pointer.lineTo (c.x, c.y - r * 0.88f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (pointer, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (Palette::amber);
    g.strokePath (pointer, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

// The thumb is drawn 24 x 24 base pixels for its 46 pixels, from one pixel left of
// the filled track's end: its body is centred where the fill ends.
juce::Image sliderThumb (const Artwork::Picture& p)
{
    using namespace KnobPanelGeometry;
    const float pixelsPerBase = (float) p.width / Thumb_At_Start.w;
    const juce::Point<float> c ((Track_Start - Thumb_At_Start.x) * pixelsPerBase,
                                (Track_Top + Track_Height * 0.5f - Thumb_At_Start.y) * pixelsPerBase);
    const float r = 13.0f;

    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    juce::Path disc;
    disc.addEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));
    shadow (g, disc, juce::Colours::black.withAlpha (0.75f), 3, { 1, 3 });

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a6065), c.x - r * 0.6f, c.y - r,
                                             juce::Colour (0xff1e2123), c.x + r * 0.6f, c.y + r, false));
    g.fillPath (disc);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff30353a), c.x, c.y - r, juce::Colour (0xff41474c), c.x, c.y + r, false));
    g.fillEllipse (juce::Rectangle<float> (1.5f * r, 1.5f * r).withCentre (c));
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c).reduced (0.75f), 1.5f);

    // A small amber index in the middle marks the value.
    g.setColour (Palette::amber);
    g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (c));
    return image;
}

juce::Image sliderTrack (const Artwork::Picture& p)
{
    auto image = blankImage (p.width, p.height);
    juce::Graphics g (image);
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) p.width, (float) p.height);

    juce::Path bar;
    bar.addRoundedRectangle (area.getX(), area.getY(), area.getWidth() + 8.0f, area.getHeight(), area.getHeight() * 0.5f,
                             area.getHeight() * 0.5f, true, false, true, false);
    g.setGradientFill (juce::ColourGradient (Palette::amber.brighter (0.25f), 0.0f, 0.0f,
                                             Palette::amber.darker (0.35f), 0.0f, (float) p.height, false));
    g.fillPath (bar);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.fillRect (area.withHeight (1.0f).withTrimmedLeft (3.0f));
    return image;
}
} // namespace

juce::Image paintKnobArt (const Artwork::Picture& p)
{
    if (p.bank == Artwork::Bank::Browser)
        return ringKnob (p);

    if (p.frames > 1)
        return filmstrip (p);

    switch (p.member)
    {
        case Knob_Pic::Attack_Grey:
        case Knob_Pic::Release_Grey:
            return greyKnob (p);
        default:
            break;
    }

    if (p.member >= Knob_Pic::LookAhead_Thumb)
        return (p.member - Knob_Pic::LookAhead_Thumb) % 2 == 0 ? sliderThumb (p) : sliderTrack (p);

    return {};
}
} // namespace Art
