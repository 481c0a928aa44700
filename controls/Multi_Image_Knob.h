#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rotary slider drawn as one frame of a filmstrip: all frames in one picture,
    side by side or stacked, the frame picked from the value.

    The frame follows the value linearly over the range; or, with Skew_On,
    through the skew that puts Mid_Value on the middle frame; or, with
    Window_On, linearly over Window_Low..Window_High only (values beyond show
    the first or last frame). */
class Multi_Image_Knob : public juce::Slider
{
public:
    /** bleed: base pixels the drawing exceeds the slider by (negative: smaller). */
    Multi_Image_Knob (int bleed, bool transparent);
    ~Multi_Image_Knob() override;

    /** The next Update repaints once (a typed value arrives later than its repaint). */
    bool Repaint_Pending = false;
    juce::Image Strip_Image;
    int Strip_Frames = 0;
    bool Horizontal = true;
    int Cell_Width = 0, Cell_Height = 0;
    int Source_Y = 0, Source_X = 0;
    int Bleed;
    /** Bleed times the UI scale, set by the owner's layout. */
    float Bleed_Scaled = 1.0f;
    int Current_Frame = 0;
    /** Size the frame is drawn at, from the slider's top-left corner. */
    int Draw_Width = 0, Draw_Height = 0;
    bool Skew_On = false;
    double Mid_Value = 1.0;
    bool Window_On = false;
    double Window_High = 1.0, Window_Low = 1.0;
    double Skew_Exponent = 1.0;
    double Frames_Per_Unit = 1.0;
    double Inverse_Range = 1.0;
    double Window_Scale = 1.0;

    /** Installs the filmstrip (frames at least 1 for a valid image) and derives
        the frame size and the mapping from the slider's current range. */
    void setImage (const juce::Image& image, const int& frames, const bool& horizontal);

    /** Switches the mid-point skew on: midValue, strictly inside the range,
        shows the middle frame. Set the slider's own skew from the same mid-point
        so that dragging and drawing agree. */
    void Set_Mid_Point (double midValue);

    /** Picks the frame for the current value (and repaints when it changed). */
    void Update();

    /** The owner's layout: the slider's bounds, and the drawing size from the
        bleed at the UI scale. */
    void Place (juce::Rectangle<int> bounds, float uiScale);

    void paint (juce::Graphics&) override;

private:
    double skewExponentFor (double midValue) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Multi_Image_Knob)
};
