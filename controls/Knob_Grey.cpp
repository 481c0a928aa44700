#include "controls/Knob_Grey.h"

#include "controls/ControlGeometry.h"
#include "controls/KnobDrag.h"

Knob_Grey::Knob_Grey (QN_Plugin_Template& processor, int)
    : Inner_Slider (std::make_unique<Multi_Image_Knob> (1, true)),
      Processor (processor)
{
    addAndMakeVisible (*Inner_Slider);
    Inner_Slider->addMouseListener (this, true);
    setPaintingIsUnclipped (true);
}

Knob_Grey::~Knob_Grey() = default;

void Knob_Grey::Resize (const float& uiScale)
{
    Inner_Slider->Place (ControlGeometry::scaled ((float) Strip_X, (float) Strip_Y,
                                                  Image_Scale * (float) Knob_Image.getWidth(),
                                                  Image_Scale * (float) Knob_Image.getHeight(), uiScale),
                         uiScale);
}

void Knob_Grey::mouseMove (const juce::MouseEvent& e)
{
    if (isOnKnob (e))
        KnobDrag::showCursor (Processor, *Inner_Slider);
}

void Knob_Grey::mouseDown (const juce::MouseEvent& e)
{
    if (isOnKnob (e))
        KnobDrag::begin (Processor, e);
}

void Knob_Grey::mouseUp (const juce::MouseEvent& e)
{
    if (isOnKnob (e))
        KnobDrag::returnPointer (e);
}
