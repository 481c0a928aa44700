#pragma once

#include "controls/On_Off_Push_Image_Button_E.h"

#include <memory>

/** The image-drawn toggle of the editor: a plain component holding its inner
    toggle (which draws, is clicked, and carries attachments and listeners),
    adding the pressed picture and telling its owner when the pointer left.

    In three-image mode a press shows Pressed_Image; a release on the button
    flips the state and shows its picture; dragging off before the release
    restores the picture of the unchanged state. Mouse_Left is set whenever the
    pointer leaves the inner toggle; the owner clears it. */
class On_Off_Push_Image_Button : public juce::Component
{
public:
    /** bleed: the inner toggle's Base_Bleed. */
    explicit On_Off_Push_Image_Button (int bleed);
    ~On_Off_Push_Image_Button() override;

    std::unique_ptr<On_Off_Push_Image_Button_E> Inner_Button;
    bool Mouse_Left = false;
    /** Written by owners alongside the three-image setImage. A press that ends
        off the button restores the inner toggle's own on or off picture, so a
        later re-skin through setImage holds. */
    juce::Image On_Image;
    juce::Image Off_Image;
    /** Shown while the button is pressed (three-image mode). */
    juce::Image Pressed_Image;
    bool Pressed = false;

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (On_Off_Push_Image_Button)
};
