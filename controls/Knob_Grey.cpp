/*
 * Wraps a one-frame image knob, wires the shared pointer rules to it on construction and sizes it
 * from its picture on Resize.
 */
#include "controls/Knob_Grey.h"

#include "controls/ControlGeometry.h"

// Inner_Slider is declared before Drag_Pointer, so it exists when dereferenced here.
Knob_Grey::Knob_Grey (QN_Plugin_Template& processor, int)
    : Inner_Slider (std::make_unique<Multi_Image_Knob> (1, true)),
      Processor (processor),
      Drag_Pointer (processor, *Inner_Slider)
{
    addAndMakeVisible (*Inner_Slider);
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
