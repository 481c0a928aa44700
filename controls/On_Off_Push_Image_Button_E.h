#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The inner toggle of an On_Off_Push_Image_Button: a framework toggle button
    (a click flips it) that draws one picture and nothing else. Owners attach
    parameters to it, listen to it and ask it for its state.

    Image_Mode 0 (strip setImage): the picture does not follow the state.
    Image_Mode 2 (three-image setImage): the on or off picture follows the
    state; the outer button shows its pressed picture during a press.
    Image_Mode 1 (written by an owner): as 2 without a pressed picture.

    Owners may also change the picture directly: Current_Image, and for a valid
    picture Cell_Count 1, Horizontal_Strip false, Fit_To_Button true and the
    cell size of the picture; in modes 1 and 2 the next change of state shows
    the on or off picture again. */
class On_Off_Push_Image_Button_E : public juce::ToggleButton,
                                   public juce::Button::Listener
{
public:
    explicit On_Off_Push_Image_Button_E (int bleed);
    ~On_Off_Push_Image_Button_E() override;

    juce::Image Current_Image;
    int Image_Mode = 0;
    juce::Image Toggle_On_Image;
    juce::Image Toggle_Off_Image;
    /** Kept with the three-image setImage; the outer button draws its own pressed picture. */
    juce::Image Toggle_Third_Image;
    /** Cells of the picture; 0 when the last picture given was invalid. */
    int Cell_Count = 0;
    bool Horizontal_Strip = true;
    /** Draw the cell stretched to the button's size. */
    bool Fit_To_Button = false;
    int Button_Cell_Width = 0, Button_Cell_Height = 0;
    /** The toggle state the picture was last chosen for. */
    bool Toggle_State;
    /** Top (vertical strips) or left edge (horizontal) of the cell the state chose. */
    int Cell_Offset_Y = 0, Cell_Offset_X = 0;
    /** Pixels added to the drawn width and height. */
    float Draw_Bleed = 1.0f;
    /** Bleed in base pixels; an owner that wants it scaled sets Draw_Bleed = Base_Bleed x UI scale. */
    int Base_Bleed;

    /** Strip mode: one picture of cells (every owner passes 1 cell, vertical, fit). */
    void setImage (const juce::Image& image, const int& cells, const bool& horizontal, const bool& fit);

    /** Three-image mode: the pictures for on and off, and a third kept alongside. */
    void setImage (const juce::Image& onImage, const juce::Image& offImage, const juce::Image& thirdImage,
                   const bool& fit);

    /** The area of the picture drawn and where it goes; empty when nothing is drawn. */
    juce::Rectangle<int> Source_Area() const;
    juce::Rectangle<int> Destination_Area() const;

    void paintButton (juce::Graphics&, bool, bool) override;
    void buttonClicked (juce::Button*) override;

private:
    void buttonStateChanged() override;
    void followToggleState();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (On_Off_Push_Image_Button_E)
};
