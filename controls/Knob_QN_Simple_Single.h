#pragma once

#include "controls/KnobDrag.h"
#include "controls/Single_Image_Knob2.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class QN_Plugin_Template;

/** A small knob drawn by turning one picture, without a value label: the graph
    colour knobs (no parameter: the owner sets and reads the value) and the
    option knobs of the options menu.

    A modifier click (Shift, Control, Alt or Command) that does not move the
    value sets Reset_Value. A drag hides and holds the pointer and puts it back
    where the press was.

    Set-up by the owner: write Knob_Image (and the same picture as the knob's
    Rotor_Image), Strip_X, Strip_Y, Image_Scale, Reset_Value and Reset_Armed,
    set the knob's range and value, write Start_Degrees and call
    update_Knob_Rad; listen to the knob. At every layout: set the bounds, then
    Resize. */
class Knob_QN_Simple_Single : public juce::Component,
                              public juce::Slider::Listener
{
public:
    /** parameterID may be empty or name no parameter: the knob is then free.
        The last argument has no effect. */
    Knob_QN_Simple_Single (QN_Plugin_Template& processor, const juce::String& parameterID, int dragPixels, int);
    ~Knob_QN_Simple_Single() override;

    /** The turning knob; owned by the control. */
    std::unique_ptr<Single_Image_Knob2> Inner_Slider;
    /** Empty, transparent, covering the control. */
    juce::Label Hover_Area;
    /** Base position of the knob inside the control. */
    int Strip_X = 1, Strip_Y = 1;
    /** Image-to-base factor. */
    float Image_Scale = 1.0f;
    QN_Plugin_Template& Processor;
    KnobDrag::Pointer_Rules Drag_Pointer;
    /** Binds the knob to its parameter; empty for a free knob. After the knob, so it goes first. */
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> Attachment;
    bool Transparent_Knob = true;
    juce::Image Knob_Image;
    float Reset_Value = 1.0f;
    int Drag_Pixels = 250;
    /** No drag has moved the value during the current press. */
    bool Reset_Armed = false;

    /** Lays the knob out for a UI scale: Knob_Image times Image_Scale at
        (Strip_X, Strip_Y), all times the scale. */
    void Resize (const float& uiScale);

    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;

private:
    bool isOnKnob (const juce::MouseEvent& e) const noexcept { return e.eventComponent == Inner_Slider.get(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob_QN_Simple_Single)
};
