// Every kind of control drawn together into build/controls-sheet.png, to look
// at: with the synthetic pictures here, and the same way with real artwork.

#include "ControlTestSupport.h"

#include "controls/Knob_Grey.h"
#include "controls/Knob_QN_Mod.h"
#include "controls/Knob_QN_Simple_Single.h"
#include "controls/Knob_QN_Slider.h"
#include "controls/On_Off_Push_Image_Button.h"
#include "core/Constants.h"

namespace
{
// The common parent of the controls: drawn() paints a component with its children, so one call on
// the sheet gives one picture of them all.
struct Sheet : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (QN_Color::background); }
};

// cell is the size of one frame in the strip. At image scale 0.5 a 130 pixel cell shows 65 pixels
// wide, and the 30 extra pixels of height leave room for the label. Resize comes last because it
// lays the control out from the picture, frame count and scale set before it.
void configureKnob (Knob_QN_Mod& knob, int frames, int cell, juce::Point<int> at)
{
    knob.Knob_Image = filmstrip (frames, cell, cell);
    knob.Strip_X = 0;
    knob.Strip_Y = 0;
    knob.Image_Scale = 0.5f;
    knob.Frames = frames;
    knob.Inner_Slider->setImage (knob.Knob_Image, frames, false);
    knob.Label_Mode = 1;
    knob.Label_Decimals = 1;
    knob.Label_Suffix = "dB";
    knob.setBounds (at.x, at.y, cell / 2, cell / 2 + 30);
    // The label's scale brings its 170 pixel wide picture to the width of the knob: for a 130
    // pixel cell, 0.5 x 130 / 170 = 0.382, and 170 x 0.382 = 65.
    knob.setLabel (flatPicture (170, 84, juce::Colour (0xff2a2e31)), 0, cell / 2 - 6, 0, cell / 2 - 6, cell / 2, 42,
                   0.5f * (float) cell / 170.0f, 1.0f, 0.0f);
    knob.Resize (1.0f);
}
} // namespace

TEST_F (ControlFixture, EveryKindOfControlDrawsItsPictures)
{
    // The sheet does not own what is added to it, so the controls must stay alive until it has
    // been drawn.
    Sheet sheet;
    sheet.setBounds (0, 0, 620, 140);

    Knob_QN_Mod big (*processor, "Threshold", 300, 11.5f, 1200, 0, false);
    configureKnob (big, 137, 130, { 10, 10 });
    Knob_QN_Mod small (*processor, "Input", 300, 11.0f, 1200, 0, false);
    configureKnob (small, 91, 124, { 90, 10 });

    Knob_QN_Slider slider (*processor, "Knee", 220, 11.5f, 1200, 0, 0, false);
    slider.setKnob (flatPicture (46, 46, juce::Colour (0xff3a3f43)), flatPicture (143, 8, juce::Colour (0xffe8ac2a)),
                    0, 22, 0.5f, 73, false, true, true);
    slider.Label_Mode = 3;
    slider.Label_Decimals = 1;
    slider.Label_Suffix = "%";
    slider.Low_Text = "Hard";
    slider.High_Text = "Soft";
    slider.High_Limit = 100.0;
    slider.setBounds (170, 20, 110, 60);
    slider.setLabel (flatPicture (114, 38, juce::Colour (0xff2a2e31)), 20, 0, 20, 0, 57, 19, 0.5f, 1.0f, 0.0f);
    slider.Resize (1.0f);

    std::vector<std::unique_ptr<On_Off_Push_Image_Button>> toggles;
    for (int i = 0; i < 3; ++i)
    {
        // Components cannot be copied or moved, hence the pointers. The first toggle is on, the
        // second off, and the third is pressed further down.
        auto& b = *toggles.emplace_back (std::make_unique<On_Off_Push_Image_Button> (0));
        b.setBounds (300, 10 + i * 32, 48, 28);
        b.Inner_Button->setToggleState (i == 0, juce::dontSendNotification);
        b.Inner_Button->setImage (flatPicture (96, 56, juce::Colour (0xffe8ac2a)),
                                  flatPicture (96, 56, juce::Colour (0xff3a3f43)),
                                  flatPicture (96, 56, juce::Colour (0xff2a2e31)), true);
        b.Pressed_Image = b.Inner_Button->Toggle_Third_Image;
    }
    // pointAt forgets any earlier component, so only the third toggle is under the pointer. No
    // release follows, which keeps it pressed for the picture.
    pointer.pointAt (toggles[2]->Inner_Button.get());
    toggles[2]->mouseDown (mouseEventOn (*toggles[2]->Inner_Button, { 5, 5 }));

    Knob_QN_Simple_Single colour (*processor, {}, 320, 0);
    colour.Knob_Image = filmstrip (1, 96, 96);
    colour.Inner_Slider->Rotor_Image = colour.Knob_Image;
    colour.Image_Scale = 0.5f;
    colour.Inner_Slider->setRange (0.0, 1.0);
    colour.Inner_Slider->setValue (0.75, juce::dontSendNotification);
    colour.Inner_Slider->Start_Degrees = -135.0;
    colour.Inner_Slider->update_Knob_Rad (270.0);
    colour.setBounds (370, 10, 50, 50);
    colour.Resize (1.0f);

    Knob_Grey grey (*processor, 0);
    grey.Knob_Image = filmstrip (1, 130, 130);
    grey.Image_Scale = 0.5f;
    grey.Inner_Slider->setImage (grey.Knob_Image, 1, true);
    grey.setBounds (440, 10, 70, 70);
    grey.Resize (1.0f);

    for (auto* c : std::initializer_list<juce::Component*> { &big, &small, &slider, &colour, &grey })
        sheet.addAndMakeVisible (c);
    for (auto& t : toggles)
        sheet.addAndMakeVisible (*t);

    // Values from outside show the labels.
    setParameter ("Threshold", -12.5f);
    setParameter ("Input", 30.0f);
    setParameter ("Knee", 40.0f);

    const auto picture = drawn (sheet);
    const auto file = juce::File (VUDU_BUILD_DIR).getChildFile ("controls-sheet.png");
    // A FileOutputStream on an existing file appends to it, so an earlier picture has to go first.
    // Writing before the checks leaves a picture to look at even when one of them fails.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));

    // The frames drawn are the frames the values choose.
    EXPECT_EQ (cellAt (picture, 11, 11), big.Inner_Slider->Current_Frame);
    // -12.5 lies 47.5 above the bottom of the -60 to 2 range, and 137 frames make 136 steps:
    // 104.19, rounded to 104.
    EXPECT_EQ (big.Inner_Slider->Current_Frame, 104); // 136 x 47.5 / 62
    // One pixel in from the knob's corner at (90, 10). The dial is inset by a fifth of the cell,
    // so this pixel still has the plain cell colour, whose red is the frame number.
    EXPECT_EQ (cellAt (picture, 91, 11), 90);
    EXPECT_EQ (big.Value_Label.getText(), "-12.5dB");
    EXPECT_EQ (slider.Value_Label.getText(), "40.0%");
    EXPECT_EQ (picture.getPixelAt (305, 15), juce::Colour (0xffe8ac2a));
}
