// The image toggle button.

#include "ControlTestSupport.h"

#include "controls/On_Off_Push_Image_Button.h"

namespace
{
// Drawn when a test first asks for them: drawn while the program starts, they
// would reach the framework's font cache before it is made.
const juce::Image& onPicture()
{
    // Built on the first call and shared by later ones. The tests rely on that: juce::Image
    // compares by its shared pixel data, not by content, so a second picture drawn in the same
    // colour would not equal this one.
    static const auto picture = flatPicture (96, 56, juce::Colours::orange);
    return picture;
}

const juce::Image& offPicture()
{
    static const auto picture = flatPicture (96, 56, juce::Colours::grey);
    return picture;
}

const juce::Image& pressedPicture()
{
    static const auto picture = flatPicture (96, 56, juce::Colours::darkgrey);
    return picture;
}

/** A parameter switch set up as the control panel sets one up. */
struct SwitchRig
{
    // The attachment is made before the pictures are set. Making it already pushes the parameter's
    // value into the button, so setImage meets a toggle state that agrees with the parameter.
    SwitchRig (QN_Plugin_Template& processor, FakePointer& fake, const char* id)
        : pointer (fake)
    {
        button.setBounds (0, 0, 48, 28);
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
            processor.Param_State, id, inner());
        inner().setImage (onPicture(), offPicture(), pressedPicture(), true);
        button.On_Image = onPicture();
        button.Off_Image = offPicture();
        button.Pressed_Image = pressedPicture();
    }

    On_Off_Push_Image_Button_E& inner() { return *button.Inner_Button; }

    void click()
    {
        // triggerClick only posts a message, so the click has not happened until the queue is
        // delivered on the next line.
        inner().triggerClick();
        deliverPendingMessages();
    }

    void press()
    {
        // The fake pointer moves before the event is sent, so code that asks where the pointer is
        // agrees with the event. The handler is called on the outer button, while the event names
        // the inner one.
        pointer.pointAt (&inner());
        button.mouseDown (mouseEventOn (inner(), { 5, 5 }));
    }

    void leave()
    {
        // No component is under the pointer now, and x 60 lies outside the 48-pixel width.
        pointer.pointAt (nullptr);
        button.mouseExit (mouseEventOn (inner(), { 60, 5 }));
    }

    FakePointer& pointer;
    On_Off_Push_Image_Button button { 0 };
    // Declared after the button so that it is destroyed first: it has to remove itself as a
    // listener while the button still exists.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;
};

using ImageButton = ControlFixture;
} // namespace

TEST_F (ImageButton, PictureFollowsTheSwitchFromClicksTheHostAndQuietSets)
{
    setParameter ("Bypass", 1.0f);
    SwitchRig rig (*processor, pointer, "Bypass");
    auto& inner = rig.inner();
    EXPECT_EQ (inner.Current_Image, onPicture());
    // In three-image mode the whole 96-pixel picture is one cell.
    EXPECT_EQ (inner.Cell_Count, 1);
    EXPECT_EQ (inner.Button_Cell_Width, 96);

    rig.click();
    EXPECT_EQ (parameter ("Bypass"), 0.0f);
    EXPECT_EQ (inner.Current_Image, offPicture());

    setParameter ("Bypass", 1.0f); // host, preset or undo
    EXPECT_EQ (inner.Current_Image, onPicture());
    EXPECT_EQ (drawn (inner).getPixelAt (20, 14), juce::Colours::orange);

    // Without a notification the attachment hears nothing, so the picture has to follow from the
    // toggle call itself.
    inner.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (inner.Current_Image, offPicture());
    EXPECT_TRUE (inner.Toggle_State == false);
}

TEST_F (ImageButton, PressShowsThePressedPictureAndLeavingRestoresTheCurrentSkin)
{
    SwitchRig rig (*processor, pointer, "AutoGain");
    auto& inner = rig.inner();

    rig.press();
    EXPECT_EQ (inner.Current_Image, pressedPicture());
    EXPECT_LT (inner.getAlpha(), 1.0f);
    EXPECT_TRUE (rig.button.Pressed);

    rig.leave();
    EXPECT_EQ (inner.Current_Image, offPicture());
    EXPECT_EQ (inner.getAlpha(), 1.0f);
    EXPECT_FALSE (rig.button.Pressed);
    EXPECT_TRUE (rig.button.Mouse_Left);
    // A press that ends off the button is no click, so the parameter keeps its value.
    EXPECT_EQ (parameter ("AutoGain"), 0.0f);

    // A new skin (the other layout) holds through a press that ends off the button.
    const auto newOff = flatPicture (96, 56, juce::Colours::teal);
    // newOff is kept in a variable because the check below needs the same image object. Leaving
    // must restore this picture, not the off picture the rig began with.
    inner.setImage (flatPicture (96, 56, juce::Colours::gold), newOff, pressedPicture(), true);
    rig.press();
    rig.leave();
    EXPECT_EQ (inner.Current_Image, newOff);

    // Outside three-image mode a press changes nothing; leaving still tells the owner.
    rig.button.Mouse_Left = false;
    inner.setImage (onPicture(), 1, false, true);
    rig.press();
    EXPECT_EQ (inner.Current_Image, onPicture());
    rig.leave();
    EXPECT_TRUE (rig.button.Mouse_Left);
}

TEST_F (ImageButton, StripPictureStaysAndDirectPicturesLastUntilTheNextChange)
{
    SwitchRig rig (*processor, pointer, "FeedBack");
    auto& inner = rig.inner();

    inner.setImage (onPicture(), 1, false, true);
    EXPECT_EQ (inner.Image_Mode, 0);
    rig.click();
    // The click toggles the switch, but outside three-image mode there is no on or off picture to
    // swap in.
    EXPECT_EQ (inner.Current_Image, onPicture());

    // An owner's own picture in three-image mode, then a click.
    inner.setImage (onPicture(), offPicture(), pressedPicture(), true);
    const auto companion = flatPicture (66, 68, juce::Colours::purple);
    // Assigning the picture directly bypasses setImage, so the cell size has to be set by hand to
    // match its 66 x 68 pixels.
    inner.Current_Image = companion;
    inner.Button_Cell_Width = 66;
    inner.Button_Cell_Height = 68;
    EXPECT_EQ (drawn (inner).getPixelAt (20, 14), juce::Colours::purple);
    rig.click();
    // The expected picture is chosen by the state after the click, so the check does not depend on
    // where the parameter started.
    EXPECT_EQ (inner.Current_Image, inner.getToggleState() ? onPicture() : offPicture());
}

TEST_F (ImageButton, DrawsItsCellWithTheBleedAndNothingForAnInvalidPicture)
{
    struct Row
    {
        bool fit;
        float bleed;
        juce::Rectangle<int> destination;
    };
    // The bleed widens the destination by whole pixels: 40 x 20 becomes 41 x 21 for 1.0 and also
    // for 1.5, and stays 40 x 20 for 0. Without fit, the 96 x 28 cell becomes 97 x 29.
    const Row rows[] = {
        { true, 1.0f, { 0, 0, 41, 21 } },
        { true, 1.5f, { 0, 0, 41, 21 } },
        { true, 0.0f, { 0, 0, 40, 20 } },
        { false, 1.0f, { 0, 0, 97, 29 } }, // the cell's own size: 96 x 56 in two cells
    };

    for (const auto& row : rows)
    {
        On_Off_Push_Image_Button button (1);
        button.setBounds (0, 0, 40, 20);
        auto& inner = *button.Inner_Button;
        inner.setImage (flatPicture (96, 56, juce::Colours::orange), 2, false, row.fit);
        // Set after setImage and just before the areas are read, so the row's own bleed is the one
        // in force.
        inner.Draw_Bleed = row.bleed;
        EXPECT_EQ (inner.Destination_Area(), row.destination) << row.bleed;
        EXPECT_EQ (inner.Source_Area(), juce::Rectangle<int> (0, 0, 96, 28));
    }

    On_Off_Push_Image_Button button (1);
    button.setBounds (0, 0, 40, 20);
    auto& inner = *button.Inner_Button;
    EXPECT_EQ (inner.Base_Bleed, 1);
    inner.setImage (juce::Image(), 1, false, true);
    EXPECT_EQ (inner.Cell_Count, 0);
    // The button is off, so the blank picture is the current one. Valid on and pressed pictures do
    // not make up for it: there are no cells and nothing is drawn.
    inner.setImage (onPicture(), juce::Image(), pressedPicture(), true); // off: blank
    EXPECT_EQ (inner.Cell_Count, 0);
    EXPECT_TRUE (inner.Destination_Area().isEmpty());
    EXPECT_EQ (drawn (inner).getPixelAt (10, 10).getAlpha(), 0);
}
