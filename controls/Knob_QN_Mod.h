#pragma once

#include "controls/Knob_QN_Labelled.h"
#include "controls/Multi_Image_Knob.h"

/** The rotary knob of the continuous parameters shown as dials: one frame of a
    filmstrip picked from the value, with the value label of Knob_QN_Labelled.

    Set-up by the owner: write Knob_Image, Strip_X, Strip_Y, Image_Scale, Frames
    and Horizontal; call Inner_Slider->setImage with the same picture, frames
    and orientation (then Set_Mid_Point for a skewed knob); write the label
    configuration and Reset_Armed. At every layout: set the bounds, call
    setLabel, then Resize. */
class Knob_QN_Mod : public Knob_QN_Labelled
{
public:
    /** imageBleed: base pixels the picture exceeds the knob by (negative: smaller).
        The last argument has no effect. */
    Knob_QN_Mod (QN_Plugin_Template& processor, const juce::String& parameterID, int dragPixels,
                 float labelFontSize, int hoverDelayMs, int imageBleed, bool);
    ~Knob_QN_Mod() override;

    /** The drawn, draggable knob; owned by the control. */
    Multi_Image_Knob* const Inner_Slider;
    /** Frame count of Knob_Image. */
    int Frames = 1;
    /** Orientation of Knob_Image: frames side by side (true) or stacked. */
    bool Horizontal = false;

    /** Lays the knob out for a UI scale: one frame of Knob_Image times
        Image_Scale, at (Strip_X, Strip_Y), all times the scale. */
    void Resize (const float& uiScale);

protected:
    void Refresh_Drawing() override;
    void Typed_Value_Arriving() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob_QN_Mod)
};
