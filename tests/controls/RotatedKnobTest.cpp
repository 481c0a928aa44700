// The rotated-image knob and the grey knob.

#include "ControlTestSupport.h"

#include "controls/Knob_Grey.h"
#include "controls/Knob_QN_Simple_Single.h"

namespace
{
/** A picture with a dot near its top edge, to see where the rotation took it. */
juce::Image dotPicture (int size, juce::Colour dot)
{
    // The picture starts fully transparent, so pixels outside the grey disc keep alpha 0 and the
    // dot is the one place with a full red or blue channel.
    juce::Image picture (juce::Image::ARGB, size, size, true);
    juce::Graphics g (picture);
    g.setColour (juce::Colours::darkgrey);
    g.fillEllipse (picture.getBounds().toFloat());
    g.setColour (dot);
    // The dot covers 0.4 to 0.6 of the width and 0.02 to 0.22 of the height. At size 80 that is a
    // circle around (40, 9.6), which a knob of 40 pixels shows around (20, 4.8).
    g.fillEllipse ((float) size * 0.4f, (float) size * 0.02f, (float) size * 0.2f, (float) size * 0.2f);
    return picture;
}

/** A free knob set up as the control panel sets up its colour knobs. */
struct SimpleRig
{
    // With an empty id the knob gets the range 0 to 1 here. With an id the range is left alone, as
    // a bound parameter brings its own: the Knee case below holds 75, which this range would clamp
    // to 1.
    SimpleRig (QN_Plugin_Template& processor, FakePointer& fake, const juce::String& id = {})
        : control (processor, id, 320, 0), pointer (fake)
    {
        control.Knob_Image = dotPicture (96, juce::Colours::red);
        control.Strip_X = 0;
        control.Strip_Y = 0;
        control.Image_Scale = 0.5f;
        control.Inner_Slider->Rotor_Image = control.Knob_Image;
        control.Reset_Value = 0.88f;
        control.Reset_Armed = true;
        if (id.isEmpty())
            control.Inner_Slider->setRange (0.0, 1.0);
        // The start angle is stored before the span is handed over, so the angle worked out from
        // both runs from -135 to -135 + 270 = 135 degrees.
        control.Inner_Slider->Start_Degrees = -135.0;
        control.Inner_Slider->update_Knob_Rad (270.0);
        control.setBounds (0, 0, 48, 48);
        control.Resize (1.0f);
    }

    Single_Image_Knob2& knob() { return *control.Inner_Slider; }

    // Members are initialised in the order they are declared, and the mouse takes addresses inside
    // the control, so the control has to stay ahead of it. The fake pointer is held by reference
    // and must outlive the rig.
    Knob_QN_Simple_Single control;
    FakePointer& pointer;
    Mouse mouse { pointer, { &control.Drag_Pointer, &control } };
};

using RotatedKnob = ControlFixture;
} // namespace

TEST (RotatedKnobAngles, TurnsThroughTheSpanLinearlyOrAboutItsCentre)
{
    struct Row
    {
        const char* what;
        double start, end, interval;
        double centre; // 0: no centre skew
        double value;
        double degrees;
    };

    // The centre rows tell a skewed turn from a linear one: 1.0 in 0.8 to 2.0 lies a sixth of the
    // way up, which would be -90 degrees, but as the centre value it must point straight up at 0.
    // In the meter row -33 snaps to -30, three fifths of the way, so 0.6 * 270 - 135 = 27 degrees.
    const Row rows[] = {
        { "colour", 0.0, 1.0, 0.0, 0.0, 0.0, -135.0 },
        { "colour", 0.0, 1.0, 0.0, 0.0, 0.5, 0.0 },
        { "colour", 0.0, 1.0, 0.0, 0.0, 1.0, 135.0 },
        { "drag weight", 0.8, 2.0, 0.0, 1.0, 0.8, -135.0 },
        { "drag weight", 0.8, 2.0, 0.0, 1.0, 1.0, 0.0 },
        { "drag weight", 0.8, 2.0, 0.0, 1.0, 2.0, 135.0 },
        { "meter floor", -60.0, -10.0, 10.0, 0.0, -33.0, 27.0 }, // snapped to -30
    };

    for (const auto& row : rows)
    {
        Single_Image_Knob2 knob;
        // The range goes in before the value, because a slider clamps and snaps a value against
        // the range it has at that moment. The other way round, -33 would already be lost.
        knob.setRange (row.start, row.end, row.interval);
        knob.Centre_On = row.centre != 0.0;
        knob.Centre_Value = row.centre;
        knob.setValue (row.value, juce::dontSendNotification);
        knob.Start_Degrees = -135.0;
        knob.update_Knob_Rad (270.0);
        EXPECT_NEAR (knob.Current_Angle, row.degrees * Single_Image_Knob2::Degrees_To_Radians, 1e-12)
            << row.what << " at " << row.value;
    }
}

TEST (RotatedKnobAngles, DrawsThePictureTurnedAndFollowsANewPictureOrSize)
{
    Single_Image_Knob2 knob;
    knob.setRange (0.0, 1.0);
    knob.Rotor_Image = dotPicture (80, juce::Colours::red);
    knob.setBounds (0, 0, 40, 40);
    knob.Start_Degrees = -135.0;
    // The angle is 225 / 270 * 270 - 135 = 90 degrees, which takes the dot from the top to the
    // right-hand side.
    knob.setValue (225.0 / 270.0, juce::dontSendNotification); // a quarter turn clockwise
    knob.update_Knob_Rad (270.0);

    auto picture = drawn (knob);
    // A quarter turn about (20, 20) carries the dot's centre from (20, 4.8) to (35.2, 20), so this
    // pixel lies inside it and the dot's old place shows the grey disc.
    EXPECT_EQ (picture.getPixelAt (36, 20).getRed(), 255);
    EXPECT_NE (picture.getPixelAt (20, 4).getRed(), 255);

    // A new picture is drawn, not the one scaled before.
    knob.Rotor_Image = dotPicture (80, juce::Colours::blue);
    picture = drawn (knob);
    EXPECT_EQ (picture.getPixelAt (36, 20).getBlue(), 255);

    // And at a new size.
    knob.setBounds (0, 0, 20, 20);
    picture = drawn (knob);
    // At half the size the same turn puts the dot around (17.6, 10).
    EXPECT_EQ (picture.getPixelAt (18, 10).getBlue(), 255);

    // Without a picture the knob must paint nothing at all, not the last picture it drew.
    knob.Rotor_Image = {};
    EXPECT_EQ (drawn (knob).getPixelAt (10, 10).getAlpha(), 0);
}

TEST_F (RotatedKnob, ModifierClickSetsTheResetValueAndAModifierDragKeepsItsValue)
{
    SimpleRig rig (*processor, pointer);
    auto& knob = rig.knob();
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);

    knob.setValue (0.3, juce::sendNotificationSync);
    rig.mouse.down (knob, { 20, 20 }, ctrl);
    rig.mouse.up (knob, { 20, 20 }, ctrl);
    // The reset value was given as 0.88f, which is not exactly the double 0.88, so both sides are
    // compared as float.
    EXPECT_FLOAT_EQ ((float) knob.getValue(), 0.88f);
    // The press frees the pointer from the screen edges and the release binds it again, with one
    // move back to where the press happened.
    EXPECT_EQ (pointer.unboundedCalls, (std::vector<bool> { true, false }));
    ASSERT_EQ (pointer.moves.size(), 1u);
    EXPECT_EQ (pointer.moves[0], knob.localPointToGlobal (juce::Point<float> (20, 20)));

    // The angle is read after the message queue has run, and should be 0.88 * 270 - 135 = 102.6
    // degrees.
    deliverPendingMessages();
    EXPECT_NEAR (knob.Current_Angle, (0.88 * 270.0 - 135.0) * Single_Image_Knob2::Degrees_To_Radians, 1e-6);

    knob.setValue (0.3, juce::sendNotificationSync);
    rig.mouse.down (knob, { 20, 20 }, ctrl);
    rig.mouse.drag (knob, { 20, 0 }, ctrl);
    const auto dragged = knob.getValue();
    EXPECT_GT (dragged, 0.3);
    rig.mouse.up (knob, { 20, 0 }, ctrl);
    // The comparison is exact: the release may neither reset the value nor nudge it once the press
    // has turned into a drag.
    EXPECT_EQ (knob.getValue(), dragged);
}

TEST_F (RotatedKnob, BindsToANamedParameterAndToNothingOtherwise)
{
    SimpleRig free (*processor, pointer);
    EXPECT_EQ (free.control.Attachment, nullptr);

    // A name that matches no parameter has to leave the control unbound, just like an empty one,
    // instead of failing.
    SimpleRig unknown (*processor, pointer, "No Such Parameter");
    EXPECT_EQ (unknown.control.Attachment, nullptr);

    SimpleRig bound (*processor, pointer, "Knee");
    ASSERT_NE (bound.control.Attachment, nullptr);
    setParameter ("Knee", 75.0f);
    EXPECT_DOUBLE_EQ (bound.knob().getValue(), 75.0);
    EXPECT_NEAR (bound.knob().Current_Angle, (0.75 * 270.0 - 135.0) * Single_Image_Knob2::Degrees_To_Radians, 1e-9);
}

TEST_F (RotatedKnob, GreyKnobHidesThePointerWhileDraggedAndShowsItsOneFrame)
{
    Knob_Grey grey (*processor, 0);
    grey.Knob_Image = filmstrip (1, 130, 130);
    grey.Strip_X = 9;
    grey.Strip_Y = 3;
    grey.Image_Scale = 0.5f;
    grey.Inner_Slider->setImage (grey.Knob_Image, 1, true);
    grey.setBounds (0, 0, 80, 80);
    grey.Resize (1.0f);

    auto& strip = *grey.Inner_Slider;
    // The one frame of 130 pixels at scale 0.5 gives a strip of 65, placed at Strip_X and Strip_Y.
    // The drawn width is one pixel more than the bounds.
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (9, 3, 65, 65));
    EXPECT_EQ (strip.Draw_Width, 66);

    Mouse mouse { pointer, { &grey.Drag_Pointer } };
    mouse.down (strip, { 30, 30 });
    mouse.drag (strip, { 30, -10 });
    mouse.up (strip, { 30, -10 });
    EXPECT_EQ (pointer.unboundedCalls, (std::vector<bool> { true, false }));
    ASSERT_EQ (pointer.moves.size(), 1u);
    // The release came 40 pixels above the press and outside the strip, yet the pointer must
    // return to the point of the press.
    EXPECT_EQ (pointer.moves[0], strip.localPointToGlobal (juce::Point<float> (30, 30)));

    // With a single frame the index has nowhere to go, so the drag must leave it at 0.
    EXPECT_EQ (strip.Current_Frame, 0);
    EXPECT_EQ (cellAt (drawn (grey), 11, 5), 0);
    EXPECT_EQ (drawn (grey).getPixelAt (11, 5).getAlpha(), 255);
}
