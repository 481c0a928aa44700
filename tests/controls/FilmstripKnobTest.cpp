// The filmstrip knob: frames, value label behaviour, reset, pointer handling.

#include "ControlTestSupport.h"

#include "controls/Knob_QN_Mod.h"

namespace
{
/** A knob set up as the control panel sets up a labelled knob. */
struct KnobRig
{
    // With a 40 pixel cell at image scale 0.5 the strip shows 20 x 20, so the presses at (10, 10)
    // below land in its middle. The 80 x 24 label picture, halved to 40 x 12, fits under it at y
    // 24 inside the 40 x 40 control. Resize has to follow the settings it lays out from.
    KnobRig (QN_Plugin_Template& processor, FakePointer& fake, const char* id, int frames = 137, int cell = 40)
        : knob (processor, id, 300, 11.5f, 1200, 0, false), pointer (fake)
    {
        knob.Knob_Image = filmstrip (frames, cell, cell);
        knob.Strip_X = 0;
        knob.Strip_Y = 0;
        knob.Image_Scale = 0.5f;
        knob.Frames = frames;
        knob.Horizontal = false;
        knob.Inner_Slider->setImage (knob.Knob_Image, knob.Frames, knob.Horizontal);
        knob.Label_Mode = 1;
        knob.Label_Decimals = 1;
        knob.Label_Suffix = "dB";
        knob.Reset_Value = 0.0f;
        // Armed, a modifier click goes to Reset_Value. A drag disarms it and the release arms it
        // again, so tests that build a rig start from the armed state.
        knob.Reset_Armed = true;

        knob.setBounds (0, 0, cell, cell);
        knob.setLabel (flatPicture (80, 24, juce::Colours::darkgrey), 0, 24, 0, 24, 40, 12, 0.5f, 1.0f, 0.0f);
        knob.Resize (1.0f);
    }

    // Typed as the plain slider, which is enough for values and events. Tests that need the frame
    // go through knob.Inner_Slider.
    juce::Slider& strip() { return *knob.Inner_Slider; }
    // Text and background must both be visible for this to be true, so a false answer only says
    // that at least one of them is hidden.
    bool labelShows() const { return knob.Value_Label.isVisible() && knob.Label_Background.isVisible(); }
    juce::String labelText() const { return knob.Value_Label.getText(); }

    Knob_QN_Mod knob;
    FakePointer& pointer;
    // Declared last because its initialiser uses both members above. After the strip itself,
    // events reach Drag_Pointer first and then the knob, and the tests rely on that order.
    Mouse mouse { pointer, { &knob.Drag_Pointer, &knob } };
};

using FilmstripKnob = ControlFixture;
} // namespace

TEST (FilmstripFrames, FrameFollowsTheValueLinearlySkewedOrInAWindow)
{
    // One case of the table: a range, optionally a mid point or a window, and the frame expected
    // for a value. Zero stands for no mid point, so a skew centred on 0 cannot be written here.
    struct Row
    {
        const char* what;
        int frames;
        double start, end;
        double mid;             // 0: no skew
        double windowLow, windowHigh; // equal: no window
        double value;
        int frame;
    };

    // The last frame is frames - 1, so 137 frames span 136 steps. Halves go to the even frame: 25
    // of 100 on 91 frames is 22.5, giving 22. With skew, the mid point maps to one half: for 1 to
    // 20 around 6 the exponent is log 0.5 / log (5 / 19) = 0.519, so 3 gives (2 / 19) ^ 0.519 =
    // 0.311, times 136 = 42.
    const Row rows[] = {
        { "137 linear", 137, 0, 100, 0, 0, 0, 0, 0 },
        { "137 linear", 137, 0, 100, 0, 0, 0, 50, 68 },
        { "137 linear", 137, 0, 100, 0, 0, 0, 100, 136 },
        { "91 linear, half to even", 91, 0, 100, 0, 0, 0, 25, 22 },
        { "91 linear", 91, 0, 100, 0, 0, 0, 100, 90 },
        { "137 skew", 137, 1, 20, 6, 0, 0, 1, 0 },
        { "137 skew", 137, 1, 20, 6, 0, 0, 3, 42 },
        { "137 skew", 137, 1, 20, 6, 0, 0, 6, 68 },
        { "137 skew", 137, 1, 20, 6, 0, 0, 20, 136 },
        { "91 skew", 91, 0.1, 250, 50, 0, 0, 50, 45 },
        { "window", 137, -30, 30, 0, -10, 10, -10, 0 },
        { "window", 137, -30, 30, 0, -10, 10, 0, 68 },
        { "window", 137, -30, 30, 0, -10, 10, 10, 136 },
        { "window, below", 137, -30, 30, 0, -10, 10, -12, 0 },
        { "window, above", 137, -30, 30, 0, -10, 10, 15, 136 },
        { "narrow window", 137, -30, 30, 0, -5, 5, 2.5, 102 },
    };

    const auto strip = filmstrip (137, 8, 8);
    const auto small = filmstrip (91, 8, 8);

    for (const auto& row : rows)
    {
        // A new knob for each row, so that no skew or window is carried over from the row before.
        Multi_Image_Knob knob (0, true);
        knob.setRange (row.start, row.end);
        knob.setImage (row.frames == 137 ? strip : small, row.frames, false);
        if (row.mid != 0.0)
            knob.Set_Mid_Point (row.mid);
        if (row.windowLow != row.windowHigh)
        {
            knob.Window_On = true;
            knob.Window_Low = row.windowLow;
            knob.Window_High = row.windowHigh;
            // The scale is the reciprocal of the window's width and has to match the two bounds,
            // since all three are set by hand. For -5 to 5 it is 0.1, so 2.5 gives 7.5 x 0.1 =
            // 0.75, and 0.75 x 136 = 102. Values outside the window stop at the first or last
            // frame.
            knob.Window_Scale = 1.0 / (row.windowHigh - row.windowLow);
        }

        knob.setValue (row.value, juce::dontSendNotification);
        // The value was set without notification, so the frame is brought up to date by hand.
        knob.Update();
        EXPECT_EQ (knob.Current_Frame, row.frame) << row.what << " at " << row.value;
        // In a vertical strip of 8 pixel cells the source offset is the frame times 8: frame 68
        // starts at y 544.
        EXPECT_EQ (knob.Source_Y, row.frame * 8) << row.what;
    }
}

TEST (FilmstripFrames, NoSkewExponentWithoutSkewAndTheDrawnFrameIsTheChosenOne)
{
    // A range starting at the default mid value: its skew would be the
    // logarithm of zero, and is never computed while skew is off.
    Multi_Image_Knob knob (0, true);
    knob.setRange (1.0, 20.0);
    knob.setImage (filmstrip (137, 20, 20, true), 137, true);
    // An exponent of exactly 1 leaves the proportion as it is, so the frames follow the value
    // linearly.
    EXPECT_EQ (knob.Skew_Exponent, 1.0);
    EXPECT_EQ (knob.Cell_Width, 20);
    EXPECT_EQ (knob.Cell_Height, 20);

    // 10.5 is halfway from 1 to 20: 9.5 / 19 = 0.5, and 0.5 x 136 = 68.
    knob.setValue (10.5, juce::dontSendNotification);
    knob.Update();
    EXPECT_EQ (knob.Current_Frame, 68);
    EXPECT_EQ (knob.Source_X, 68 * 20);

    // Drawn at half size: any pixel away from the dial shows the frame's colour.
    knob.setBounds (0, 0, 10, 10);
    // There is no surrounding control here whose Resize would set the drawn size, so the test sets
    // it itself.
    knob.Draw_Width = 10;
    knob.Draw_Height = 10;
    // The dial starts a fifth of the way in, 2 of the 10 pixels, so pixel (1, 1) keeps the cell
    // colour and its red channel reads 68.
    EXPECT_EQ (cellAt (drawn (knob), 1, 1), 68);

    // An invalid picture leaves no frames and draws nothing.
    knob.setImage ({}, 137, true);
    // The knob still holds frame 68 from above. Update has to bring it back to 0 when the strip
    // has no frames, and must not divide or index by a missing cell.
    knob.Update();
    EXPECT_EQ (knob.Strip_Frames, 0);
    EXPECT_EQ (knob.Current_Frame, 0);
    // The image starts out transparent, so an alpha of 0 shows that nothing was painted there.
    EXPECT_EQ (drawn (knob).getPixelAt (1, 1).getAlpha(), 0);
}

TEST_F (FilmstripKnob, LayoutScalesOneFrameAndTheBleed)
{
    // Position and size are scaled and rounded separately, and the bleed is then added to the
    // drawn size only. At 1.5, x is 13.5 and becomes 14, the side is 97.5 and becomes 98, and a
    // bleed of 1 draws 99. Halves go up here (y 4.5 becomes 5), unlike the frame choice, which
    // takes them to the even number.
    struct Row
    {
        int bleed;
        float scale;
        juce::Rectangle<int> bounds;
        int drawWidth;
    };

    // A 130 x 130 frame at image scale 0.5, strip at (9, 3).
    const Row rows[] = {
        { 0, 1.0f, { 9, 3, 65, 65 }, 65 },
        { 1, 1.5f, { 14, 5, 98, 98 }, 99 },
        { -2, 0.75f, { 7, 2, 49, 49 }, 47 },
    };

    for (const auto& row : rows)
    {
        Knob_QN_Mod knob (*processor, "Punch", 300, 11.5f, 1200, row.bleed, false);
        // Three frames stacked in one picture. The expected side of 65 is half of one frame, not
        // of the whole 390 pixel height, so Resize depends on Frames being set.
        knob.Knob_Image = juce::Image (juce::Image::ARGB, 130, 130 * 3, true);
        knob.Frames = 3;
        knob.Strip_X = 9;
        knob.Strip_Y = 3;
        knob.Image_Scale = 0.5f;
        knob.Resize (row.scale);
        EXPECT_EQ (knob.Inner_Slider->getBounds(), row.bounds) << row.scale;
        EXPECT_EQ (knob.Inner_Slider->Draw_Width, row.drawWidth) << row.scale;
        EXPECT_EQ (knob.Inner_Slider->Draw_Height, row.drawWidth) << row.scale;
    }
}

TEST_F (FilmstripKnob, DragDistanceFollowsDragFactorAndKnobWeight)
{
    // The weight is shared by all processors in the program, so it is put back at the end. The
    // checks in between are EXPECTs, which carry on after a failure and so still reach that line.
    const auto savedWeight = QN_Plugin_Template::Knob_Weight.load();
    QN_Plugin_Template::Knob_Weight = 1.3;
    // Both factors are in place before the knob is built, since nothing is called on it afterwards
    // that would apply them.
    processor->Knob_Drag_Factor = 1.02f;

    Knob_QN_Mod knob (*processor, "Input", 300, 11.5f, 1200, 0, false);
    // The distance handed to the constructor stays unscaled; only the slider's own sensitivity
    // carries the two factors, 1.02 x 1.3 = 1.326.
    EXPECT_EQ (knob.Drag_Pixels, 300);
    EXPECT_EQ (knob.Inner_Slider->getMouseDragSensitivity(), 397); // 300 x 1.326, truncated

    QN_Plugin_Template::Knob_Weight = savedWeight;
}

TEST_F (FilmstripKnob, ModifierClickResetsAndModifierDragKeepsTheDraggedValue)
{
    KnobRig rig (*processor, pointer, "Threshold");
    auto& strip = rig.strip();
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);

    for (auto mods : { shift, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier),
                       juce::ModifierKeys (juce::ModifierKeys::altModifier) })
    {
        // Back to -20 for each modifier, away from the reset value of 0, so that every round has a
        // real reset to show.
        setParameter ("Threshold", -20.0f);
        rig.mouse.down (strip, { 10, 10 }, mods);
        rig.mouse.up (strip, { 10, 10 }, mods);
        EXPECT_EQ (strip.getValue(), 0.0);
        EXPECT_TRUE (rig.labelShows());
        EXPECT_EQ (rig.labelText(), "0.0dB");
        EXPECT_TRUE (rig.knob.Label_Held);

        // The slider has its new value as soon as the button is up, but its notification may be
        // posted as a message, so the parameter is read only after delivery.
        deliverPendingMessages();
        EXPECT_EQ (parameter ("Threshold"), 0.0f);
    }

    // A plain click resets nothing.
    setParameter ("Threshold", -20.0f);
    rig.mouse.down (strip, { 10, 10 });
    rig.mouse.up (strip, { 10, 10 });
    EXPECT_EQ (strip.getValue(), -20.0);

    // A drag with the modifier held keeps what it dragged to.
    rig.mouse.down (strip, { 10, 10 }, shift);
    // 40 pixels upwards, which raises the value.
    rig.mouse.drag (strip, { 10, -30 }, shift);
    const auto dragged = strip.getValue();
    EXPECT_GT (dragged, -20.0);
    // The drag disarms the reset, which is what stops the release from throwing the dragged value
    // away. The release then arms it for the next click.
    EXPECT_FALSE (rig.knob.Reset_Armed);
    rig.mouse.up (strip, { 10, -30 }, shift);
    EXPECT_EQ (strip.getValue(), dragged);
    EXPECT_TRUE (rig.knob.Reset_Armed);
}

TEST_F (FilmstripKnob, AModifierDragAgainstAnEndOfTheRangeKeepsThatEnd)
{
    // A drag is no click, even where the end of the range keeps the value
    // from moving: the knob stays at the end it was dragged against.
    KnobRig rig (*processor, pointer, "Threshold");
    auto& strip = rig.strip();
    // A value well inside the range, different from both ends, so that a reset done by mistake
    // would be seen in all four cases.
    rig.knob.Reset_Value = -20.0f;

    struct Case
    {
        const char* what;
        bool atTop;
        juce::ModifierKeys mods;
    };
    const Case cases[] = {
        { "up at the top with Shift", true, juce::ModifierKeys::shiftModifier },
        { "down at the bottom with Shift", false, juce::ModifierKeys::shiftModifier },
        { "up at the top with Control", true, juce::ModifierKeys::ctrlModifier },
        { "down at the bottom with Control", false, juce::ModifierKeys::ctrlModifier },
    };

    for (const auto& c : cases)
    {
        const auto end = c.atTop ? strip.getMaximum() : strip.getMinimum();
        setParameter ("Threshold", (float) end);
        ASSERT_EQ (strip.getValue(), end) << c.what;

        // 40 pixels from the press at y 10, towards the end the knob is already at: up to -30 at
        // the top, down to 50 at the bottom. The value cannot move, so the knob has to tell the
        // drag from a click by something other than a changed value.
        const auto away = juce::Point<float> (10.0f, c.atTop ? -30.0f : 50.0f);
        rig.mouse.down (strip, { 10.0f, 10.0f }, c.mods);
        rig.mouse.drag (strip, away, c.mods);
        rig.mouse.up (strip, away, c.mods);
        deliverPendingMessages();

        EXPECT_EQ (strip.getValue(), end) << c.what;
        EXPECT_EQ (parameter ("Threshold"), (float) end) << c.what;
    }
}

TEST_F (FilmstripKnob, DragShowsTheLabelHidesThePointerAndPutsItBack)
{
    KnobRig rig (*processor, pointer, "Threshold");
    auto& strip = rig.strip();

    rig.mouse.down (strip, { 5, 6 });
    // A press alone asks for unbounded movement, before any drag has happened.
    EXPECT_EQ (pointer.unboundedCalls, std::vector<bool> { true });
    EXPECT_TRUE (rig.labelShows());
    EXPECT_TRUE (rig.knob.isTimerRunning (Knob_QN_Labelled::Drag_Timer));
    EXPECT_EQ (rig.knob.getTimerInterval (Knob_QN_Labelled::Drag_Timer), 30);

    rig.mouse.drag (strip, { 5, -40 });
    const auto frameBefore = rig.knob.Inner_Slider->Current_Frame;
    // Timer callbacks are called by hand in these tests, so nothing waits for the clock. This one
    // refreshes the label's text from the dragged value.
    rig.knob.timerCallback (Knob_QN_Labelled::Drag_Timer);
    EXPECT_EQ (rig.labelText(), rig.knob.Label_Text (strip.getValue()));
    EXPECT_GT (frameBefore, 0);

    rig.mouse.up (strip, { 5, -40 });
    EXPECT_FALSE (rig.knob.isTimerRunning (Knob_QN_Labelled::Drag_Timer));
    EXPECT_EQ (pointer.unboundedCalls, (std::vector<bool> { true, false }));
    ASSERT_EQ (pointer.moves.size(), 1u);
    // The pointer goes back to where the press was, (5, 6) in the strip, and not to where the
    // button was released. The seam takes screen positions, hence the conversion.
    EXPECT_EQ (pointer.moves[0], strip.localPointToGlobal (juce::Point<float> (5, 6)));
    // The label state goes from 1 at the release to 2 when the pointer enters the hover area and
    // to 3 once the next poll has hidden the label. Entering alone hides nothing.
    EXPECT_EQ (rig.knob.Label_Hover_State, 1);
    EXPECT_EQ (rig.knob.Panel_Hide_State, 1);

    // Onto the rest of the control after the release: the next paint hides the label.
    rig.mouse.enter (rig.knob.Hover_Area);
    EXPECT_EQ (rig.knob.Label_Hover_State, 2);
    rig.knob.Poll_Label_State();
    EXPECT_FALSE (rig.labelShows());
    EXPECT_EQ (rig.knob.Label_Hover_State, 3);
}

TEST_F (FilmstripKnob, InLogicOnAppleSiliconThePointerIsHiddenAsACursorInstead)
{
    // Set before the rig is built, so the knob finds these values whether it reads them on
    // construction or at the press.
    processor->Host_Kind = 1;
    processor->Cpu_Kind = 2;
    KnobRig rig (*processor, pointer, "Threshold");
    auto& strip = rig.strip();

    rig.mouse.down (strip, { 5, 6 });
    // No request for unbounded movement goes to the seam here; the drag changes the strip's cursor
    // instead.
    EXPECT_TRUE (pointer.unboundedCalls.empty());
    rig.mouse.drag (strip, { 5, -20 });
    EXPECT_EQ (strip.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NoCursor));
    rig.mouse.up (strip, { 5, -20 });

    // The normal cursor is checked after the first move that follows the release.
    rig.mouse.move (strip, { 5, 6 });
    EXPECT_EQ (strip.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST_F (FilmstripKnob, HoverShowsTheLabelAfterItsDelayOnlyWhenNothingElseHasIt)
{
    KnobRig rig (*processor, pointer, "Threshold");
    auto& knob = rig.knob;
    setParameter ("Threshold", -12.0f);
    knob.Label_No_Visible(); // the outside change above showed it

    rig.mouse.enter (rig.strip());
    ASSERT_TRUE (knob.isTimerRunning (Knob_QN_Labelled::Hover_Timer));
    // The delay is the 1200 passed to the knob's constructor by the rig.
    EXPECT_EQ (knob.getTimerInterval (Knob_QN_Labelled::Hover_Timer), 1200);

    knob.timerCallback (Knob_QN_Labelled::Hover_Timer);
    EXPECT_TRUE (rig.labelShows());
    EXPECT_EQ (rig.labelText(), "-12.0dB");

    // Pointer away: the next paint hides it and ends the wait.
    pointer.pointAt (nullptr);
    // The knob learns that the pointer has gone by asking the seam during this poll, as no exit
    // event is delivered.
    knob.Poll_Label_State();
    EXPECT_FALSE (rig.labelShows());
    EXPECT_FALSE (knob.isTimerRunning (Knob_QN_Labelled::Hover_Timer));

    // No hover label with a button down, with the pointer on the label, or while typing.
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
    };
    // Each case puts the pointer on the strip, where a hover label would normally be due, and adds
    // one thing that holds it back. The last one fills the set directly because pointAt keeps a
    // single component.
    const Case holdBacks[] = {
        { "button down", [&] { pointer.pointAt (&rig.strip()); pointer.down.insert (&rig.strip()); } },
        { "held label", [&] { pointer.pointAt (&rig.strip()); knob.Label_Held = true; } },
        { "over label", [&] { pointer.over = { &rig.strip(), &knob.Value_Label }; } },
    };
    for (const auto& c : holdBacks)
    {
        c.arrange();
        knob.timerCallback (Knob_QN_Labelled::Hover_Timer);
        EXPECT_FALSE (rig.labelShows()) << c.what;
        // Undone after each case, so that the next is held back by its own reason alone. The set
        // of components under the pointer is replaced by each arrange.
        pointer.down.clear();
        knob.Label_Held = false;
    }

    // Hover delay 0: no hover label, and hiding starts no wait.
    knob.Hover_Delay = 0;
    rig.mouse.enter (rig.strip());
    EXPECT_FALSE (knob.isTimerRunning (Knob_QN_Labelled::Hover_Timer));
}

TEST_F (FilmstripKnob, OutsideChangeShowsTheLabelAndHidesItAfterItsHold)
{
    KnobRig rig (*processor, pointer, "Threshold");
    auto& knob = rig.knob;

    // From the host, pointer elsewhere: shown, then hidden after 800 ms.
    setParameter ("Threshold", -6.5f);
    // The label is up as soon as the parameter has been set, without any message being delivered.
    EXPECT_TRUE (rig.labelShows());
    EXPECT_EQ (rig.labelText(), "-6.5dB");
    ASSERT_TRUE (knob.isTimerRunning (Knob_QN_Labelled::Hold_Timer));
    EXPECT_EQ (knob.getTimerInterval (Knob_QN_Labelled::Hold_Timer), 800);

    // The end of the hold clears the text and the External_Shown mark along with hiding the label,
    // and stops its own timer.
    knob.timerCallback (Knob_QN_Labelled::Hold_Timer);
    EXPECT_FALSE (rig.labelShows());
    EXPECT_TRUE (rig.labelText().isEmpty());
    EXPECT_FALSE (knob.isTimerRunning (Knob_QN_Labelled::Hold_Timer));
    EXPECT_FALSE (knob.External_Shown);

    // With the pointer on the knob: shown and kept.
    pointer.pointAt (&rig.strip());
    setParameter ("Threshold", -3.0f);
    EXPECT_TRUE (rig.labelShows());
    // Without a hold timer nothing takes the label away while the pointer rests on the knob.
    EXPECT_FALSE (knob.isTimerRunning (Knob_QN_Labelled::Hold_Timer));

    // A change while the hold runs and the pointer arrives ends the hold.
    knob.Label_No_Visible();
    pointer.pointAt (nullptr);
    setParameter ("Threshold", -4.0f);
    // The hold from the change to -4 is still running when the pointer arrives. It is the next
    // change that ends it, and a slider reports only a value that differs, hence -5.
    pointer.pointAt (&rig.strip());
    setParameter ("Threshold", -5.0f);
    EXPECT_FALSE (knob.isTimerRunning (Knob_QN_Labelled::Hold_Timer));
    EXPECT_FALSE (knob.External_Shown);
}

TEST_F (FilmstripKnob, ALabelTheHoldTookAwayStaysAwayUntilThePointerEntersAgain)
{
    KnobRig rig (*processor, pointer, "Threshold");
    auto& knob = rig.knob;
    // Covers the three timers of the label, any of which could bring it back later.
    const auto anyRunning = [&knob]
    {
        return knob.isTimerRunning (Knob_QN_Labelled::Hover_Timer) || knob.isTimerRunning (Knob_QN_Labelled::Drag_Timer)
               || knob.isTimerRunning (Knob_QN_Labelled::Hold_Timer);
    };

    // An outside change with the pointer elsewhere; the pointer then comes to
    // rest on the knob while the hold runs, and the hold takes the label away.
    setParameter ("Threshold", -6.0f);
    rig.mouse.enter (rig.strip());
    ASSERT_TRUE (rig.labelShows());
    knob.timerCallback (Knob_QN_Labelled::Hold_Timer);
    ASSERT_FALSE (rig.labelShows());

    // The label going from under the resting pointer makes the framework tell
    // the knob of the pointer again, as an enter: the pointer has not come back.
    rig.mouse.enter (rig.strip());

    // The pointer stays put: whatever the knob still counts runs out, and the
    // editor keeps repainting; the label stays away.
    EXPECT_FALSE (anyRunning());
    // Several rounds, because a timer started in one round would only act in the next. Stopped
    // timers are left alone, as their callbacks would not come in real use either.
    for (int round = 0; round < 3; ++round)
    {
        for (auto id : { Knob_QN_Labelled::Hover_Timer, Knob_QN_Labelled::Drag_Timer, Knob_QN_Labelled::Hold_Timer })
            if (knob.isTimerRunning (id))
                knob.timerCallback (id);
        knob.Poll_Label_State();
    }
    EXPECT_FALSE (rig.labelShows());

    // Off the knob and back on: the hover wait starts again and shows it.
    pointer.pointAt (nullptr);
    // This poll is what tells the knob that the pointer has left. Without it the enter that
    // follows would look like the same stay, and no hover wait would start.
    knob.Poll_Label_State();
    rig.mouse.enter (rig.strip());
    ASSERT_TRUE (knob.isTimerRunning (Knob_QN_Labelled::Hover_Timer));
    knob.timerCallback (Knob_QN_Labelled::Hover_Timer);
    EXPECT_TRUE (rig.labelShows());
    EXPECT_EQ (rig.labelText(), "-6.0dB");
}

TEST_F (FilmstripKnob, NoLabelWhileAProgrammaticChangeIsMarked)
{
    KnobRig rig (*processor, pointer, "Threshold");

    // The mark only has to stand while the parameter is being set, because the knob reacts within
    // that call. The frame still follows the value; just the label is left out.
    processor->Programmatic_Change = true;
    setParameter ("Threshold", -30.0f);
    processor->Programmatic_Change = false;

    EXPECT_FALSE (rig.labelShows());
    EXPECT_FALSE (rig.knob.isTimerRunning (Knob_QN_Labelled::Hold_Timer));
    EXPECT_EQ (rig.knob.Inner_Slider->Current_Frame, 66); // 136 x 30 / 62, rounded
}

TEST_F (FilmstripKnob, TypedValuesReachTheParameterLimitedToItsRange)
{
    SKIP_WITHOUT_DISPLAY();

    struct Row
    {
        const char* typed;
        float value;
    };
    // A suffix after the number is ignored, and text without a usable number counts as 0.
    // Infinities and values out of range end at -60 or 2. The last row keeps both decimals,
    // although the label shows only one.
    const Row rows[] = {
        { "-2.5dB", -2.5f },
        { "abc", 0.0f },
        { "nan", 0.0f },
        { "-inf", -60.0f },
        { "inf", 2.0f },
        { "999", 2.0f },
        { "-12.34", -12.34f },
    };

    KnobRig rig (*processor, pointer, "Threshold");
    auto& knob = rig.knob;
    // Declared after the rig so that it goes first and takes the knob off the window while the
    // knob still exists.
    OnScreen screen (knob);

    for (const auto& row : rows)
    {
        // -40 is not the result of any row, so each typed value makes a real change.
        setParameter ("Threshold", -40.0f);
        rig.mouse.doubleClick (rig.strip());
        ASSERT_TRUE (knob.Value_Label.isBeingEdited()) << row.typed;
        EXPECT_EQ (rig.labelText(), "-40.0dB");

        knob.Value_Label.getCurrentTextEditor()->setText (row.typed);
        // false commits the text as Return does; true, used for Escape below, throws it away.
        knob.Value_Label.hideEditor (false); // Return
        EXPECT_FLOAT_EQ ((float) rig.strip().getValue(), row.value) << row.typed;

        deliverPendingMessages();
        EXPECT_FLOAT_EQ (parameter ("Threshold"), row.value) << row.typed;
        // Shown at once, and held, with the pointer still on the knob.
        EXPECT_EQ (rig.labelText(), knob.Label_Text (row.value)) << row.typed;
    }

    // Escape keeps the value.
    rig.mouse.doubleClick (rig.strip());
    knob.Value_Label.getCurrentTextEditor()->setText ("-1");
    knob.Value_Label.hideEditor (true);
    deliverPendingMessages();
    // The value typed in the last row is still there.
    EXPECT_FLOAT_EQ (parameter ("Threshold"), -12.34f);
}

TEST_F (FilmstripKnob, DoubleClickAndWheelNeedAPlacedLabelAndAValidMode)
{
    SKIP_WITHOUT_DISPLAY();

    // Built without the rig because setLabel must not have been called yet: the mode is valid but
    // the label has no place.
    Knob_QN_Mod knob (*processor, "Threshold", 300, 11.5f, 1200, 0, false);
    knob.Label_Mode = 1;
    knob.setBounds (0, 0, 40, 40);
    OnScreen screen (knob);
    Mouse mouse { pointer, { &knob.Drag_Pointer, &knob } };

    mouse.doubleClick (*knob.Inner_Slider);
    EXPECT_FALSE (knob.Value_Label.isBeingEdited());

    // The wheel's own label needs the placed label; the change itself shows as
    // any change made without a press does.
    const auto before = knob.Inner_Slider->getValue();
    mouse.wheel (*knob.Inner_Slider, 0.5f);
    EXPECT_NE (knob.Inner_Slider->getValue(), before);
    EXPECT_FALSE (knob.Wheel_Shown);
    EXPECT_FALSE (knob.Label_Held);
    // Takes down the label that the wheel's change brought up as an ordinary outside change, so
    // that the checks below start with none showing.
    knob.Label_No_Visible();

    // Placed, but with no label mode: never a label.
    knob.setLabel ({}, 0, 0, 0, 0, 40, 12, 0.5f, 1.0f, 0.0f);
    // Double click, wheel and a change from outside are the three ways to a label tried here; mode
    // 0 has to stop them all.
    knob.Label_Mode = 0;
    mouse.doubleClick (*knob.Inner_Slider);
    mouse.wheel (*knob.Inner_Slider, 0.5f);
    setParameter ("Threshold", -1.0f);
    EXPECT_FALSE (knob.Value_Label.isVisible());
    EXPECT_FALSE (knob.Value_Label.isBeingEdited());

    // With both: the wheel shows the label and holds it.
    knob.Label_Mode = 1;
    mouse.wheel (*knob.Inner_Slider, 0.5f);
    EXPECT_TRUE (knob.Value_Label.isVisible());
    EXPECT_TRUE (knob.Wheel_Shown);
    EXPECT_TRUE (knob.Label_Held);
    // The label stays up through Label_Held, so no timer is needed to end it.
    EXPECT_FALSE (knob.isTimerRunning (Knob_QN_Labelled::Hold_Timer));
}

TEST_F (FilmstripKnob, ResetHoldsBackOverTheLabelOrWhileTyping)
{
    SKIP_WITHOUT_DISPLAY();
    KnobRig rig (*processor, pointer, "Threshold");
    auto& knob = rig.knob;
    OnScreen screen (knob);
    setParameter ("Threshold", -20.0f);

    pointer.pointAt (&knob.Value_Label);
    // Called directly, without a click, to test its own conditions. The value is -20 and the reset
    // value 0, so a reset would be seen at once.
    knob.Def_Attachment (&rig.strip(), &knob.Value_Label, &knob.Label_Background);
    EXPECT_EQ (rig.strip().getValue(), -20.0);

    pointer.pointAt (&rig.strip());
    // Now the pointer is on the strip, where a reset would be allowed, and only the open editor
    // holds it back.
    knob.Value_Label.showEditor();
    knob.Def_Attachment (&rig.strip(), &knob.Value_Label, &knob.Label_Background);
    EXPECT_EQ (rig.strip().getValue(), -20.0);
    knob.Value_Label.hideEditor (true);
}

TEST_F (FilmstripKnob, LabelFadesWithAnimeAndAShowWhileShowingOnlyChangesTheText)
{
    KnobRig rig (*processor, pointer, "Threshold");
    auto& knob = rig.knob;
    knob.Anime = true;

    setParameter ("Threshold", -7.0f);
    EXPECT_TRUE (rig.labelShows());
    // Only the background's fade is checked. Both parts count as visible from the start, while the
    // alpha is still 0 because no message loop has moved the animation on.
    EXPECT_TRUE (knob.Label_Animator.isAnimating (&knob.Label_Background));
    EXPECT_EQ (knob.Label_Background.getAlpha(), 0.0f);

    setParameter ("Threshold", -8.0f);
    EXPECT_EQ (rig.labelText(), "-8.0dB");
    EXPECT_EQ (knob.Label_Background.getAlpha(), 0.0f); // still fading in, not restarted

    // Hiding takes effect at once, even in the middle of a fade.
    knob.Label_No_Visible();
    EXPECT_FALSE (rig.labelShows());
    EXPECT_TRUE (rig.labelText().isEmpty());
}

TEST_F (FilmstripKnob, GoesWithoutAssertingWhateverItsLabelIsDoing)
{
    // Label shown and fading, label editor open, attachment live.
    SKIP_WITHOUT_DISPLAY();
    // Declared before the rig so that it outlives it: the knob is destroyed while still a child of
    // a showing window.
    juce::Component window;
    window.setBounds (100, 100, 100, 100);
    window.addToDesktop (0);
    window.setVisible (true);
    auto rig = std::make_unique<KnobRig> (*processor, pointer, "Ratio");
    window.addAndMakeVisible (rig->knob);
    rig->knob.Anime = true;
    setParameter ("Ratio", 8.0f);
    rig->mouse.doubleClick (rig->strip());
    ASSERT_TRUE (rig->knob.Value_Label.isBeingEdited());
    // The knob goes with its fade running, its editor open and its parameter still attached. The
    // change afterwards would call into the destroyed knob if a listener had been left behind.
    rig.reset();

    setParameter ("Ratio", 3.0f); // nothing left listening
}

TEST_F (FilmstripKnob, ALabelTakenAwayDuringAnEditComesBackAtTheNextShow)
{
    SKIP_WITHOUT_DISPLAY();
    KnobRig rig (*processor, pointer, "Threshold");
    auto& knob = rig.knob;
    OnScreen screen (knob);

    rig.mouse.doubleClick (rig.strip());
    ASSERT_TRUE (knob.Value_Label.isBeingEdited());

    // A typed value while an edit is open and the pointer is off the knob.
    pointer.pointAt (&knob.Value_Label);
    knob.Label_OK_Attachment (&rig.strip(), &knob.Value_Label, &knob.Label_Background);
    // The labels are members of the knob, so leaving their parent does not destroy them, and the
    // next show can add them again.
    EXPECT_EQ (knob.Value_Label.getParentComponent(), nullptr);
    EXPECT_EQ (knob.Label_Background.getParentComponent(), nullptr);
    knob.Value_Label.hideEditor (true);

    pointer.pointAt (nullptr);
    // The outside change has to put the labels back on the knob before showing them, since a
    // component without a parent would not be painted with it.
    setParameter ("Threshold", -9.0f);
    EXPECT_EQ (knob.Value_Label.getParentComponent(), &knob);
    EXPECT_TRUE (rig.labelShows());
    EXPECT_EQ (rig.labelText(), "-9.0dB");
}

TEST_F (FilmstripKnob, ADragEndsTheHoldOfAnEarlierOutsideChange)
{
    KnobRig rig (*processor, pointer, "Threshold");
    auto& knob = rig.knob;

    setParameter ("Threshold", -9.0f);
    ASSERT_TRUE (knob.isTimerRunning (Knob_QN_Labelled::Hold_Timer));

    rig.mouse.down (rig.strip(), { 5, 5 });
    // Left running, the hold would take the label away in the middle of the drag. The press ends
    // the hold but keeps the label.
    EXPECT_FALSE (knob.isTimerRunning (Knob_QN_Labelled::Hold_Timer));
    EXPECT_TRUE (rig.labelShows());
    rig.mouse.up (rig.strip(), { 5, 5 });
}
