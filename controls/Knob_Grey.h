#pragma once

#include "controls/KnobDrag.h"
#include "controls/Multi_Image_Knob.h"

class QN_Plugin_Template;

/** A display-only knob: a one-frame picture of a greyed knob, shown in place of
    the attack or release knob while its automatic mode is on. It is bound to
    nothing; dragging it changes nothing but hides the pointer like any knob.

    Set-up by the owner: write Knob_Image, Strip_X, Strip_Y and Image_Scale,
    call Inner_Slider->setImage with Knob_Image, 1 frame and horizontal, then
    show or hide it. At every layout: set the bounds, then Resize. */
class Knob_Grey : public juce::Component
{
public:
    /** The second argument has no effect. */
    Knob_Grey (QN_Plugin_Template& processor, int);
    ~Knob_Grey() override;

    /** The drawn knob; owned by the control. */
    std::unique_ptr<Multi_Image_Knob> Inner_Slider;
    int Strip_X = 1, Strip_Y = 1;
    float Image_Scale = 1.0f;
    QN_Plugin_Template& Processor;
    KnobDrag::Pointer_Rules Drag_Pointer;
    bool Transparent_Knob = true;
    juce::Image Knob_Image;

    /** Lays the knob out for a UI scale: Knob_Image times Image_Scale at
        (Strip_X, Strip_Y), all times the scale. */
    void Resize (const float& uiScale);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob_Grey)
};
