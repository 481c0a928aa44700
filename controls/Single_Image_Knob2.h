#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rotary slider drawn by turning one picture: Start_Degrees at the range
    start, turning clockwise through the span to the range end; with Centre_On
    the value Centre_Value is drawn at half the span.

    The owner writes Rotor_Image, Start_Degrees, Centre_On and Centre_Value and
    calls update_Knob_Rad once with the span; with Centre_On it also sets the
    slider's own skew from the same mid-point, so that dragging and drawing agree. */
class Single_Image_Knob2 : public juce::Slider
{
public:
    Single_Image_Knob2();
    ~Single_Image_Knob2() override;

    /** Degrees to radians for the knob angles. */
    static constexpr double Degrees_To_Radians = 0.017453306482577313;

    double Span_Degrees = 1.0;
    juce::Image Rotor_Image;
    /** The size the picture is scaled to: the slider's size. */
    double Draw_Width = 1.0, Draw_Height = 1.0;
    double Start_Radians = 0.0;
    double Start_Degrees = 0.0;
    /** The rotation drawn, in radians, clockwise. */
    double Current_Angle = 1.0;
    bool Centre_On = false;
    double Centre_Value = 1.0;

    /** Sets the span and recomputes the start angle and the angle of the current
        value (repainting when it changed). */
    void update_Knob_Rad (const double& spanDegrees);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    // The picture scaled to the drawing size, kept until the picture or the
    // size changes: the editor repaints continuously.
    juce::Image Scaled_Image, Scaled_From;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Single_Image_Knob2)
};
