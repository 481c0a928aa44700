/*
 * Draws one picture for a toggle button and, outside strip mode, keeps it in step with the toggle
 * state. The setImage overloads store the pictures and the cell size, Source_Area and
 * Destination_Area turn these into the rectangles paintButton copies between, and clicks and
 * silent state changes both end in followToggleState. Toggle_State holds the state last handled,
 * which is how a silent change is noticed.
 */
#include "controls/On_Off_Push_Image_Button_E.h"

On_Off_Push_Image_Button_E::On_Off_Push_Image_Button_E (int bleed)
    : Toggle_State (getToggleState()),
      Base_Bleed (bleed)
{
    // First among the click listeners, so owners and attachments hear of a
    // click after the picture has followed it.
    addListener (this);
    setWantsKeyboardFocus (false);
}

On_Off_Push_Image_Button_E::~On_Off_Push_Image_Button_E()
{
    removeListener (this);
}

void On_Off_Push_Image_Button_E::setImage (const juce::Image& image, const int& cells, const bool& horizontal,
                                           const bool& fit)
{
    Image_Mode = 0;
    Current_Image = image;
    Toggle_On_Image = image;
    Toggle_Off_Image = image;

    if (! image.isValid() || cells < 1)
    {
        Cell_Count = 0;
        return;
    }

    Cell_Count = cells;
    Horizontal_Strip = horizontal;
    Fit_To_Button = fit;

    // The off cell comes first, then the on cell: a horizontal strip 200 pixels wide with 2 cells
    // has 100-pixel cells, and the on cell starts at 100.
    const auto state = Toggle_State ? 1 : 0;
    if (horizontal)
    {
        Button_Cell_Height = image.getHeight();
        Button_Cell_Width = image.getWidth() / cells;
        Cell_Offset_X = state * Button_Cell_Width;
    }
    else
    {
        Button_Cell_Width = image.getWidth();
        Button_Cell_Height = image.getHeight() / cells;
        Cell_Offset_Y = state * Button_Cell_Height;
    }
}

void On_Off_Push_Image_Button_E::setImage (const juce::Image& onImage, const juce::Image& offImage,
                                           const juce::Image& thirdImage, const bool& fit)
{
    Image_Mode = 2;
    Current_Image = getToggleState() ? onImage : offImage;
    Toggle_On_Image = onImage;
    Toggle_Off_Image = offImage;
    Toggle_Third_Image = thirdImage;

    if (! Current_Image.isValid())
    {
        Cell_Count = 0;
        return;
    }

    Cell_Count = 1;
    Horizontal_Strip = false;
    Fit_To_Button = fit;
    // followToggleState swaps the pictures without measuring again, so the on and off pictures
    // need the same size.
    Button_Cell_Width = Current_Image.getWidth();
    Button_Cell_Height = Current_Image.getHeight();
}

juce::Rectangle<int> On_Off_Push_Image_Button_E::Source_Area() const
{
    if (! Current_Image.isValid() || Cell_Count < 1)
        return {};

    // With a single cell, the offset stored for the on state would lie one whole cell past the
    // picture, so it is ignored.
    const auto offset = Cell_Count == 1 ? 0 : (Horizontal_Strip ? Cell_Offset_X : Cell_Offset_Y);
    return Horizontal_Strip ? juce::Rectangle<int> { offset, 0, Button_Cell_Width, Button_Cell_Height }
                            : juce::Rectangle<int> { 0, offset, Button_Cell_Width, Button_Cell_Height };
}

juce::Rectangle<int> On_Off_Push_Image_Button_E::Destination_Area() const
{
    if (Source_Area().isEmpty())
        return {};

    // The picture may reach Draw_Bleed pixels beyond the right and bottom edges.
    const auto width = Fit_To_Button ? (float) getWidth() : (float) Button_Cell_Width;
    const auto height = Fit_To_Button ? (float) getHeight() : (float) Button_Cell_Height;
    // A fitted button of 100 x 30 with Draw_Bleed 1 is drawn at 101 x 31; fractions are cut off.
    return { 0, 0, (int) (width + Draw_Bleed), (int) (height + Draw_Bleed) };
}

void On_Off_Push_Image_Button_E::paintButton (juce::Graphics& g, bool, bool)
{
    const auto source = Source_Area();
    const auto destination = Destination_Area();

    if (source.isEmpty() || destination.isEmpty())
        return;

    g.drawImage (Current_Image, destination.getX(), destination.getY(), destination.getWidth(),
                 destination.getHeight(), source.getX(), source.getY(), source.getWidth(), source.getHeight());
}

void On_Off_Push_Image_Button_E::followToggleState()
{
    Toggle_State = getToggleState();

    if (Image_Mode != 0)
    {
        // Undoes the slight transparency the outer button sets during a press.
        setAlpha (1.0f);
        Current_Image = Toggle_State ? Toggle_On_Image : Toggle_Off_Image;
        repaint();
    }
}

void On_Off_Push_Image_Button_E::buttonClicked (juce::Button* button)
{
    if (button == this)
        followToggleState();
}

// The framework also calls this for hover and press changes; the comparison then leaves a pressed
// or owner-set picture in place.
void On_Off_Push_Image_Button_E::buttonStateChanged()
{
    // A state set without a click notification reaches no click listener:
    // the picture follows it here.
    if (Toggle_State != getToggleState())
        followToggleState();
}
