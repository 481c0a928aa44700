/*
 * Turns a slider's value into one cell of a filmstrip and draws just that cell. setImage caches
 * the cell size and the factors that depend on the range, Update maps the value to a frame and its
 * offset, and paint copies that cell. A changed range needs setImage again, because the factors
 * are not refreshed elsewhere.
 */
#include "controls/Multi_Image_Knob.h"

#include "controls/ControlGeometry.h"

#include <cmath>

Multi_Image_Knob::Multi_Image_Knob (int bleed, bool transparent)
    : Bleed (bleed)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseDragSensitivity (180);
    setOpaque (! transparent);
    setPaintingIsUnclipped (true);
}

Multi_Image_Knob::~Multi_Image_Knob() = default;

double Multi_Image_Knob::skewExponentFor (double midValue) const
{
    const auto proportion = (midValue - getMinimum()) * Inverse_Range;

    // Only a mid-point strictly inside the range gives a skew; else linear.
    if (! (proportion > 0.0 && proportion < 1.0))
        return 1.0;

    // Solves proportion^x = 0.5 for x. With a range of 0 to 100 and a mid-point of 25, proportion
    // is 0.25 and x is 0.5, so Update places 25 at 0.25^0.5 = 0.5 of the strip.
    return std::log (0.5) / std::log (proportion);
}

void Multi_Image_Knob::setImage (const juce::Image& image, const int& frames, const bool& horizontal)
{
    Strip_Image = image;
    Strip_Frames = frames;
    Horizontal = horizontal;

    if (image.isValid() && frames >= 1)
    {
        const auto cell = ControlGeometry::cellSize (image, frames, horizontal);
        Cell_Width = cell.x;
        Cell_Height = cell.y;
    }
    else
    {
        Strip_Frames = 0;
    }

    const auto extent = getMaximum() - getMinimum();
    Inverse_Range = 1.0 / extent;
    Frames_Per_Unit = (double) (Strip_Frames - 1) / extent;

    if (Skew_On)
        Skew_Exponent = skewExponentFor (Mid_Value);
}

void Multi_Image_Knob::Set_Mid_Point (double midValue)
{
    Skew_On = true;
    Mid_Value = midValue;
    Skew_Exponent = skewExponentFor (midValue);
    Update();
}

void Multi_Image_Knob::Update()
{
    const auto v = getValue();
    const auto last = (double) (Strip_Frames - 1);
    double position;

    // The clamp keeps a negative base out of pow, which could give NaN. In the window branch the
    // last frame falls on Window_High only if Window_Scale is 1 / (Window_High - Window_Low);
    // nothing in this class sets it.
    if (Skew_On)
        position = last * std::pow (juce::jlimit (0.0, 1.0, (v - getMinimum()) * Inverse_Range), Skew_Exponent);
    else if (Window_On)
        position = v > Window_High ? last : v < Window_Low ? 0.0 : last * (v - Window_Low) * Window_Scale;
    else
        position = (v - getMinimum()) * Frames_Per_Unit;

    // An empty range makes the cached factors non-finite, and converting such a position to int is
    // undefined, so the first frame is used.
    if (! std::isfinite (position))
        position = 0.0;

    // Halves go to the even frame.
    const auto frame = juce::jlimit (0, juce::jmax (0, Strip_Frames - 1), (int) std::nearbyint (position));

    if (Repaint_Pending || frame != Current_Frame)
    {
        repaint();
        Repaint_Pending = false;
    }

    Current_Frame = frame;
    if (Horizontal)
        Source_X = Current_Frame * Cell_Width;
    else
        Source_Y = Current_Frame * Cell_Height;
}

void Multi_Image_Knob::Place (juce::Rectangle<int> bounds, float uiScale)
{
    setBounds (bounds);
    Bleed_Scaled = (float) Bleed * uiScale;
    Draw_Width = (int) ((float) getWidth() + Bleed_Scaled);
    Draw_Height = (int) ((float) getHeight() + Bleed_Scaled);
    // Update repaints only for a new frame or a pending request, but a new scale changes the drawn
    // size too.
    repaint();
    Update();
}

void Multi_Image_Knob::paint (juce::Graphics& g)
{
    if (! Strip_Image.isValid() || Cell_Width <= 0 || Cell_Height <= 0 || Draw_Width <= 0 || Draw_Height <= 0)
        return;

    g.drawImage (Strip_Image, 0, 0, Draw_Width, Draw_Height, Horizontal ? Source_X : 0, Horizontal ? 0 : Source_Y,
                 Cell_Width, Cell_Height);
}
