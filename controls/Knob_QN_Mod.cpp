/*
 * Supplies the labelled base with a filmstrip knob, which the base owns and this class reaches
 * through a typed pointer. Resize derives its bounds from a single frame, while the base's drawing
 * hook ends in the knob's Update.
 */
#include "controls/Knob_QN_Mod.h"

#include "controls/ControlGeometry.h"

// The base is built before Inner_Slider, so Owned_Slider is already filled when the cast, valid
// for the type made here, reads it.
Knob_QN_Mod::Knob_QN_Mod (QN_Plugin_Template& processor, const juce::String& parameterID, int dragPixels,
                          float labelFontSize, int hoverDelayMs, int imageBleed, bool)
    : Knob_QN_Labelled (processor, parameterID, dragPixels, labelFontSize, hoverDelayMs,
                        std::make_unique<Multi_Image_Knob> (imageBleed, true), true, false, true),
      Inner_Slider (static_cast<Multi_Image_Knob*> (Owned_Slider.get()))
{
}

Knob_QN_Mod::~Knob_QN_Mod() = default;

void Knob_QN_Mod::Resize (const float& uiScale)
{
    const auto cell = ControlGeometry::cellSize (Knob_Image, Frames, Horizontal);
    Inner_Slider->Place (ControlGeometry::scaled ((float) Strip_X, (float) Strip_Y, (float) cell.x * Image_Scale,
                                                  (float) cell.y * Image_Scale, uiScale),
                         uiScale);
}

void Knob_QN_Mod::Refresh_Drawing()
{
    Inner_Slider->Update();
}

void Knob_QN_Mod::Typed_Value_Arriving()
{
    Inner_Slider->Repaint_Pending = true;
}
