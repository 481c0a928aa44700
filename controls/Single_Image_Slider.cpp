/*
 * Lays out and draws a thumb and the travelled part of a track. update_Knob_S turns value, size
 * and scale into rectangles held in the fields, and paint only reads them, so it must run again
 * after a change of value, size, scale or picture for the drawing to follow.
 */
#include "controls/Single_Image_Slider.h"

#include <tuple>

Single_Image_Slider::Single_Image_Slider()
    : juce::Slider ("Knob")
{
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // In front of its siblings: the value label shows behind the thumb.
    setAlwaysOnTop (true);
    setMouseDragSensitivity (160);
    setSliderSnapsToMousePosition (false);
}

Single_Image_Slider::~Single_Image_Slider() = default;

void Single_Image_Slider::update_Knob_S()
{
    const auto s = Scale;
    const auto length = (float) Track_Length;
    const auto start = getMinimum(), end = getMaximum();

    Slider_Width = getWidth();
    Slider_Height = getHeight();
    Thumb_Source = { 0.0f, 0.0f, (float) Thumb_Width, (float) Thumb_Height };

    // The filled fraction: 0 at the range start, 1 at the end.
    const auto q = 1.0 - (end - getValue()) / (end - start);

    // Taken before the fields are overwritten, so that a call which moves nothing costs no
    // repaint.
    const auto before = std::make_tuple (Thumb_X, Thumb_Y, Thumb_W, Thumb_H, Track_X, Track_Y, Track_W, Track_H,
                                         Track_Src_W, Track_Src_H);

    // The travel is cut to whole pixels: a length of 100 at scale 1.5, half filled, moves the
    // thumb 75 pixels.
    Thumb_X = Thumb_Offset_X * s + (float) (int) (q * (double) length * (double) s);
    Thumb_Y = Thumb_Offset_Y * s;
    // The thumb takes the width that the travel leaves. A slider 180 wide with 150 pixels of
    // travel has a thumb of 30, which ends at the right edge when full, if its offset is 0.
    Thumb_W = (float) Slider_Width - length * s;
    Thumb_H = (float) Slider_Height;

    if (Knob_Set)
    {
        const auto trackWidth = Track_Image.isValid() ? Track_Image.getWidth() : 0;
        const auto trackHeight = Track_Image.isValid() ? Track_Image.getHeight() : 0;

        Track_X = (int) (Track_Offset_X * s);
        // Centres the track on the thumb's height. With heights of 40 and 8 image pixels and the
        // default factor 0.25, the track starts (40 - 8) * 0.25 = 8 base pixels down, before
        // offset and scale.
        Track_Y = (int) (((float) (Thumb_Height - trackHeight) * Track_Centre_Factor + Track_Offset_Y) * s);
        Track_W = (int) ((double) length * (double) s * q);
        Track_H = (int) ((float) trackHeight * Track_Height_Factor * s);
        Track_Src_X = 0;
        Track_Src_Y = 0;
        // The same fraction cuts the source and the drawn width, so the picture keeps one
        // horizontal scale, up to rounding, while it is uncovered.
        Track_Src_W = (int) (q * (double) trackWidth);
        Track_Src_H = trackHeight;
    }

    if (before != std::make_tuple (Thumb_X, Thumb_Y, Thumb_W, Thumb_H, Track_X, Track_Y, Track_W, Track_H,
                                   Track_Src_W, Track_Src_H))
        repaint();
}

void Single_Image_Slider::paint (juce::Graphics& g)
{
    const auto s = Scale;

    // An empty source width stops the drawing at the range start, where the bleed alone would
    // still leave a sliver of track.
    if (Knob_Set && Track_Image.isValid() && Track_Src_W > 0 && Track_Src_H > 0)
    {
        const auto w = (int) ((float) Track_W + (float) Track_Bleed * s);
        const auto h = (int) ((float) Track_H + (float) Track_Bleed * s);
        if (w > 0 && h > 0)
            g.drawImage (Track_Image, Track_X, Track_Y, w, h, Track_Src_X, Track_Src_Y, Track_Src_W, Track_Src_H);
    }

    if (Thumb_Image.isValid() && Thumb_Width > 0 && Thumb_Height > 0)
    {
        const auto w = (int) (Thumb_W + (float) Thumb_Bleed * s);
        const auto h = (int) (Thumb_H + (float) Thumb_Bleed * s);
        if (w > 0 && h > 0)
            g.drawImage (Thumb_Image, (int) Thumb_X, (int) Thumb_Y, w, h, (int) Thumb_Source.getX(),
                         (int) Thumb_Source.getY(), (int) Thumb_Source.getWidth(), (int) Thumb_Source.getHeight());
    }
}
