/*
 * Shows a pressed picture on an inner toggle that does its own drawing and clicking. The wrapper
 * listens to the toggle's mouse events, swaps its Current_Image on a press and puts the state's
 * picture back on exit.
 */
#include "controls/On_Off_Push_Image_Button.h"

#include "controls/PointerSeam.h"

namespace
{
constexpr int threeImageMode = 2;
} // namespace

On_Off_Push_Image_Button::On_Off_Push_Image_Button (int bleed)
    : Inner_Button (std::make_unique<On_Off_Push_Image_Button_E> (bleed))
{
    addAndMakeVisible (*Inner_Button);
    // The inner toggle covers the whole wrapper, so its mouse events reach mouseDown and mouseExit
    // through this registration.
    Inner_Button->addMouseListener (this, true);
}

On_Off_Push_Image_Button::~On_Off_Push_Image_Button() = default;

void On_Off_Push_Image_Button::mouseDown (const juce::MouseEvent&)
{
    auto& inner = *Inner_Button;
    if (inner.Image_Mode == threeImageMode && PointerSeam::get().isOver (inner))
    {
        inner.setAlpha (0.99f);
        inner.Current_Image = Pressed_Image;
        inner.repaint();
        Pressed = true;
    }
}

void On_Off_Push_Image_Button::mouseExit (const juce::MouseEvent&)
{
    auto& inner = *Inner_Button;
    // Pressed outlives a release on the button, so a later exit lands here too and picks the
    // picture of the new state.
    if (inner.Image_Mode == threeImageMode && Pressed)
    {
        // From the inner toggle's own pictures: they follow every setImage.
        inner.setAlpha (1.0f);
        inner.Current_Image = inner.getToggleState() ? inner.Toggle_On_Image : inner.Toggle_Off_Image;
        inner.repaint();
        Pressed = false;
    }

    if (! PointerSeam::get().isOver (inner))
        Mouse_Left = true;
}

void On_Off_Push_Image_Button::paint (juce::Graphics&)
{
}

void On_Off_Push_Image_Button::resized()
{
    Inner_Button->setBounds (getLocalBounds());
}
