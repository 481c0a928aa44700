#pragma once

#include "controls/Knob_QN_Labelled.h"
#include "controls/Single_Image_Slider.h"

/** The short horizontal slider of the editor: a thumb picture moving along a
    filled track picture, with the value label of Knob_QN_Labelled.

    Unlike the knob, an Alt drag leaves the pointer free and visible, and a
    release leaves the pointer where it is.

    Set-up by the owner: setKnob, then the slider's Thumb_Offset_X/Y and
    Track_Offset_X/Y, the label configuration and Reset_Armed. At every layout:
    set the bounds, call setLabel, then Resize. */
class Knob_QN_Slider : public Knob_QN_Labelled
{
public:
    /** The last three arguments have no effect. */
    Knob_QN_Slider (QN_Plugin_Template& processor, const juce::String& parameterID, int dragPixels,
                    float labelFontSize, int hoverDelayMs, int, int, bool);
    ~Knob_QN_Slider() override;

    /** The drawn, draggable slider; owned by the control. */
    Single_Image_Slider* const Inner_Slider;
    /** The thumb's travel in base pixels, kept for the layout. */
    float Track_Length = 1.0f;
    bool Vertical = false;

    /** Sets the pictures and geometry: thumb and filled-track pictures, base
        position (x, y) of the slider, image-to-base factor of the pictures and
        the thumb's travel in base pixels. vertical makes the slider move
        vertically (its drawing stays horizontal); the last two flags have no
        effect. */
    void setKnob (const juce::Image& thumb, const juce::Image& track, const int& x, const int& y,
                  const float& imageScale, const int& trackLength, const bool& vertical, const bool&, const bool&);

    /** Lays the slider out for a UI scale: the thumb picture times Image_Scale
        plus the travel, at (Strip_X, Strip_Y), all times the scale. */
    void Resize (const float& uiScale);

protected:
    void Refresh_Drawing() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob_QN_Slider)
};
