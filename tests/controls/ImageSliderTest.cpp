// The image slider: geometry, and where it differs from the knob.

#include "ControlTestSupport.h"

#include "controls/Knob_QN_Slider.h"

namespace
{
// Two clearly different opaque colours, so a single pixel tells whether thumb, track or nothing
// was drawn there.
const auto thumbColour = juce::Colour (0xff3a3f43);
const auto trackColour = juce::Colour (0xffe8ac2a);

/** A slider set up as the control panel sets one up. */
struct SliderRig
{
    // Pictures are drawn at half size: the 46-pixel thumb becomes 23 wide and the 8-pixel track 4
    // high. With a track length of 73 the inner slider is 73 + 23 = 96 pixels wide.
    SliderRig (QN_Plugin_Template& processor, FakePointer& fake, const char* id, float thumbOffsetX = -1.0f,
               int trackLength = 73)
        : slider (processor, id, 220, 11.5f, 1200, 0, 0, false), pointer (fake)
    {
        slider.setKnob (flatPicture (46, 46, thumbColour), flatPicture (143, 8, trackColour), 0, 22, 0.5f,
                        trackLength, false, true, true);
        auto& inner = *slider.Inner_Slider;
        inner.Thumb_Offset_X = thumbOffsetX;
        inner.Thumb_Offset_Y = 3.5f;
        inner.Track_Offset_X = 9.0f;
        inner.Track_Offset_Y = 2.5f;
        slider.Label_Mode = 3;
        slider.Label_Decimals = 1;
        slider.Label_Suffix = "%";
        slider.Low_Text = "Off";
        slider.Reset_Value = 25.0f;
        slider.Reset_Armed = true;
        // Comes last, so the offsets and label settings above are in place when Resize runs.
        layOut (1.0f);
    }

    void layOut (float scale)
    {
        // The casts drop fractions, so a scale that gives no whole number yields the smaller size.
        slider.setBounds (0, 0, (int) (120 * scale), (int) (60 * scale));
        slider.setLabel (flatPicture (114, 38, juce::Colours::darkgrey), 0, 0, 0, 0, 57, 19, 0.5f, scale, 0.0f);
        slider.Resize (scale);
    }

    Knob_QN_Slider slider;
    FakePointer& pointer;
    // Built from pointer and slider, so it must stay declared below both: members are initialised
    // in order of declaration.
    Mouse mouse { pointer, { &slider.Drag_Pointer, &slider } };
};

using ImageSlider = ControlFixture;
} // namespace

TEST_F (ImageSlider, ThumbAndFilledTrackFollowTheValue)
{
    struct Row
    {
        const char* id;
        float thumbOffsetX;
        float scale;
        float value;
        juce::Rectangle<int> bounds;
        float thumbX;
        juce::Rectangle<int> track;
        int trackSourceWidth;
    };

    // Knee at 50 is half of the 73-pixel travel, 36.5, which counts as 36: the thumb goes from -1
    // to 35 and the track is 36 wide. Range runs from -60 to -1, so -30.5 is its middle. At scale
    // 1.5 half the travel is 54.75, counted as 54, and the thumb lands at -2.25 + 54 = 51.75.
    const Row rows[] = {
        { "Knee", -1.0f, 1.0f, 0.0f, { 0, 22, 96, 23 }, -1.0f, { 9, 12, 0, 4 }, 0 },
        { "Knee", -1.0f, 1.0f, 50.0f, { 0, 22, 96, 23 }, 35.0f, { 9, 12, 36, 4 }, 71 },
        { "Knee", -1.0f, 1.0f, 100.0f, { 0, 22, 96, 23 }, 72.0f, { 9, 12, 73, 4 }, 143 },
        { "Range", -1.5f, 1.0f, -60.0f, { 0, 22, 96, 23 }, -1.5f, { 9, 12, 0, 4 }, 0 },
        { "Range", -1.5f, 1.0f, -1.0f, { 0, 22, 96, 23 }, 71.5f, { 9, 12, 73, 4 }, 143 },
        { "Range", -1.5f, 1.5f, -30.5f, { 0, 33, 144, 35 }, 51.75f, { 13, 18, 54, 6 }, 71 },
    };

    for (const auto& row : rows)
    {
        SliderRig rig (*processor, pointer, row.id, row.thumbOffsetX);
        rig.layOut (row.scale);
        // Set after the layout, so the thumb and track have to move through the parameter change
        // alone.
        setParameter (row.id, row.value);
        const auto& s = *rig.slider.Inner_Slider;

        EXPECT_EQ (s.getBounds(), row.bounds) << row.id << " " << row.value;
        EXPECT_FLOAT_EQ (s.Thumb_X, row.thumbX) << row.id << " " << row.value;
        EXPECT_FLOAT_EQ (s.Thumb_W, 23.0f * row.scale) << row.id;
        // The height follows the whole-pixel bounds, unlike the width: at scale 1.5 the thumb is
        // 34.5 wide but 35 high.
        EXPECT_FLOAT_EQ (s.Thumb_H, (float) row.bounds.getHeight()) << row.id;
        EXPECT_EQ (juce::Rectangle<int> (s.Track_X, s.Track_Y, s.Track_W, s.Track_H), row.track)
            << row.id << " " << row.value;
        EXPECT_EQ (s.Track_Src_W, row.trackSourceWidth) << row.id << " " << row.value;
        EXPECT_EQ (s.Track_Src_H, 8);
    }
}

TEST_F (ImageSlider, DrawsTheTrackUpToTheThumbAndNothingBeyond)
{
    SliderRig rig (*processor, pointer, "Knee");
    setParameter ("Knee", 50.0f);
    const auto picture = drawn (*rig.slider.Inner_Slider);

    // Track from x 9 for 36 pixels, rows 12..15; thumb from x 35, 24 pixels wide.
    EXPECT_EQ (picture.getPixelAt (30, 13), trackColour);
    // The filled track ends at x 45, so this pixel can only come from the thumb.
    EXPECT_EQ (picture.getPixelAt (46, 11), thumbColour);
    EXPECT_EQ (picture.getPixelAt (70, 13).getAlpha(), 0);

    setParameter ("Knee", 0.0f);
    // The same pixel showed the track before. At zero the track has no width, and the thumb,
    // starting at -1, ends well short of x 30.
    EXPECT_EQ (drawn (*rig.slider.Inner_Slider).getPixelAt (30, 13).getAlpha(), 0);
}

TEST_F (ImageSlider, AltDragLeavesThePointerFreeAndNoReleaseMovesIt)
{
    SliderRig rig (*processor, pointer, "Knee");
    auto& inner = *rig.slider.Inner_Slider;
    const auto alt = juce::ModifierKeys (juce::ModifierKeys::altModifier);

    rig.mouse.down (inner, { 40, 10 }, alt);
    rig.mouse.drag (inner, { 60, 10 }, alt);
    rig.mouse.up (inner, { 60, 10 }, alt);
    // Checked before the plain drag, because the fake pointer keeps its calls in one list for the
    // whole test.
    EXPECT_TRUE (pointer.unboundedCalls.empty());

    rig.mouse.down (inner, { 40, 10 });
    rig.mouse.drag (inner, { 70, 10 });
    rig.mouse.up (inner, { 70, 10 });
    // Exactly one call is expected: the plain drag frees the pointer from the screen edges once,
    // and the release makes no second call.
    EXPECT_EQ (pointer.unboundedCalls, std::vector<bool> { true });
    // This covers both gestures, since the list is not cleared between them.
    EXPECT_TRUE (pointer.moves.empty());
    EXPECT_GT (parameter ("Knee"), 25.0f);
    EXPECT_EQ (rig.slider.Panel_Hide_State, 1);
}

TEST_F (ImageSlider, WheelMovesTheValueUnlessSwitchedOff)
{
    for (const auto* id : { "Noise", "LookAhead Time" })
    {
        SliderRig rig (*processor, pointer, id, -1.0f, juce::String (id) == "Noise" ? 73 : 74);
        // One parameter is tried with the wheel on and the other with it off, so each pass has its
        // own expected outcome.
        const auto wheelOff = juce::String (id) == "LookAhead Time";
        rig.slider.Inner_Slider->setScrollWheelEnabled (! wheelOff);

        rig.mouse.wheel (*rig.slider.Inner_Slider, 0.5f);
        deliverPendingMessages();
        // Compares two truths: the value has left 0 exactly when the wheel is on. This needs both
        // parameters to start at 0.
        EXPECT_EQ (parameter (id) != 0.0f, ! wheelOff) << id;
        // Expected in both passes: even a wheel turn that changes nothing brings up the label.
        EXPECT_TRUE (rig.slider.Value_Label.isVisible()) << id;
    }
}

TEST_F (ImageSlider, OutsideChangeHidesAfterItsHoldAndTheHoverWaitEndsAtTheNextPaint)
{
    SliderRig rig (*processor, pointer, "Knee");
    auto& slider = rig.slider;

    setParameter ("Knee", 60.0f);
    EXPECT_TRUE (slider.Value_Label.isVisible());
    // One decimal and the "%" suffix come from the rig's label settings.
    EXPECT_EQ (slider.Value_Label.getText(), "60.0%");

    // The callback is called by hand, so the test need not wait for the hold to run out. Hiding
    // the label leaves the hover timer running.
    slider.timerCallback (Knob_QN_Labelled::Hold_Timer);
    EXPECT_FALSE (slider.Value_Label.isVisible());
    EXPECT_TRUE (slider.isTimerRunning (Knob_QN_Labelled::Hover_Timer));

    // A single poll is enough to end that wait, without the hover timer having to fire.
    slider.Poll_Label_State();
    EXPECT_FALSE (slider.isTimerRunning (Knob_QN_Labelled::Hover_Timer));
}
