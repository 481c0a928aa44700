/*
 * Runs a one-picture knob whose value can be reset by a modifier click. Value changes turn the
 * picture and, while the button is down, disarm the reset; the release tests that flag, then arms
 * it for the next press.
 */
#include "controls/Knob_QN_Simple_Single.h"

#include "controls/ControlGeometry.h"
#include "controls/KnobDrag.h"
#include "controls/PointerSeam.h"
#include "controls/SliderBinding.h"

// Drag_Pointer is given the knob itself, so Inner_Slider has to be declared, and thus built,
// before it.
Knob_QN_Simple_Single::Knob_QN_Simple_Single (QN_Plugin_Template& processor, const juce::String& parameterID,
                                              int dragPixels, int)
    : Inner_Slider (std::make_unique<Single_Image_Knob2>()),
      Processor (processor),
      Drag_Pointer (processor, *Inner_Slider)
{
    Hover_Area.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (Hover_Area);

    Inner_Slider->setOpaque (! Transparent_Knob);
    Attachment = SliderBinding::bind (Processor, parameterID, *Inner_Slider);
    Inner_Slider->addListener (this);
    addAndMakeVisible (*Inner_Slider);

    Drag_Pixels = dragPixels;
    Inner_Slider->setMouseDragSensitivity (KnobDrag::fullDragPixels (Processor, dragPixels));

    Hover_Area.addMouseListener (this, true);
    Inner_Slider->addMouseListener (this, true);
    setPaintingIsUnclipped (true);
}

Knob_QN_Simple_Single::~Knob_QN_Simple_Single() = default;

void Knob_QN_Simple_Single::Resize (const float& uiScale)
{
    Inner_Slider->setBounds (ControlGeometry::scaled ((float) Strip_X, (float) Strip_Y,
                                                      Image_Scale * (float) Knob_Image.getWidth(),
                                                      Image_Scale * (float) Knob_Image.getHeight(), uiScale));
}

void Knob_QN_Simple_Single::mouseUp (const juce::MouseEvent& e)
{
    if (! isOnKnob (e))
        return;

    // Tested before the flag is set again below; in the other order a modifier drag would end in a
    // reset.
    if (KnobDrag::isResetClick (e.mods) && Reset_Armed)
        Inner_Slider->setValue ((double) Reset_Value, juce::sendNotificationAsync);

    // Called directly because the asynchronous notification reaches sliderValueChanged only later.
    Inner_Slider->update_Knob_Rad (Inner_Slider->Span_Degrees);
    Reset_Armed = true;
}

void Knob_QN_Simple_Single::resized()
{
    Hover_Area.setBounds (getLocalBounds());
}

void Knob_QN_Simple_Single::sliderValueChanged (juce::Slider*)
{
    Inner_Slider->update_Knob_Rad (Inner_Slider->Span_Degrees);
    // A change with the button up, such as one from the host, leaves the reset armed.
    Reset_Armed = ! PointerSeam::get().isButtonDown (*Inner_Slider);
    KnobDrag::hideCursorWhileMoving (Processor, *Inner_Slider);
}
