/*
 * Maps the slider's value to a rotation and draws the picture turned by it. update_Knob_Rad works
 * out the angle, resized records the drawing size, and paint joins the two through a cached scaled
 * copy.
 */
#include "controls/Single_Image_Knob2.h"

#include <cmath>

Single_Image_Knob2::Single_Image_Knob2()
    : juce::Slider ("Knob")
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseDragSensitivity (180);
    setSliderSnapsToMousePosition (false);
}

Single_Image_Knob2::~Single_Image_Knob2() = default;

void Single_Image_Knob2::update_Knob_Rad (const double& spanDegrees)
{
    const auto k = Degrees_To_Radians;
    const auto start = getMinimum(), end = getMaximum();
    const auto proportion = (getValue() - start) / (end - start);

    Span_Degrees = spanDegrees;
    Start_Radians = Start_Degrees * k;

    double angle = proportion * Span_Degrees * k;

    // Only a centre strictly inside the range gives a skew; else linear.
    const auto centre = (Centre_Value - start) / (end - start);
    // The exponent is chosen so that the centre maps to exactly one half. With a range of 0 to 100
    // and a centre of 25 it is log 0.5 / log 0.25 = 0.5, and the value 25 gives 0.25 to the power
    // 0.5, half the span.
    if (Centre_On && centre > 0.0 && centre < 1.0)
        angle = std::pow (juce::jlimit (0.0, 1.0, proportion), std::log (0.5) / std::log (centre)) * Span_Degrees * k;

    const auto previous = Current_Angle;
    Current_Angle = angle + Start_Radians;

    if (Current_Angle != previous)
        repaint();
}

void Single_Image_Knob2::resized()
{
    Draw_Width = getWidth();
    Draw_Height = getHeight();
}

void Single_Image_Knob2::paint (juce::Graphics& g)
{
    if (! Rotor_Image.isValid() || g.getClipBounds().isEmpty())
        return;

    const auto w = (int) Draw_Width, h = (int) Draw_Height;
    if (w <= 0 || h <= 0)
        return;

    // Images compare by the pixel data they share, not by content, so the test is cheap, but
    // painting into the same picture would not refresh the copy.
    if (Scaled_From != Rotor_Image || Scaled_Image.getWidth() != w || Scaled_Image.getHeight() != h)
    {
        Scaled_Image = Rotor_Image.rescaled (w, h);
        Scaled_From = Rotor_Image;
    }

    g.drawImageTransformed (Scaled_Image, juce::AffineTransform::rotation ((float) Current_Angle, (float) (Draw_Width / 2.0),
                                                                          (float) (Draw_Height / 2.0)));
}
