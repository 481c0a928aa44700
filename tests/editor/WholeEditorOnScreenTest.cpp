// The whole editor in a window on the (virtual) display, worked with the
// framework's own pointer as a user works it: a knob turned in each slot,
// the slots switched, a preset stepped to, undone and redone, a slot copied.
// No slot ever loses its settings.
#include "editor/EditorTestSupport.h"
#include "presets/FileManager.h"

#include <gtest/gtest.h>

namespace
{
using EditorTest::runMessagesFor;

struct WholeEditorOnScreen : EditorTest::EditorFixture
{
    float value (const char* id) const
    {
        auto& p = *processor->Param_State.getParameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    /** The inactive slot's stored value of a parameter. */
    float stored (const char* id) const
    {
        auto& p = *processor->Param_State.getParameter (id);
        const auto name = juce::String (id).replaceCharacter (' ', '_');
        return p.convertFrom0to1 ((float) processor->AB_Slot.getDoubleAttribute (name, -1.0));
    }
};

// One test: the pointer is one for the whole display.
TEST_F (WholeEditorOnScreen, SwitchCopyStepUndoAndRedoKeepEverySlotsSettings)
{
    SKIP_WITHOUT_DISPLAY();
    PointerSeam framework;
    PointerSeam::Scoped realPointer (framework);
    FileManager::Factory_Preset_Import();

    EditorTest::writeOptions (EditorTest::optionsWith (1.0f));
    auto editor = open();
    editor->Now_Ms = [] { return juce::Time::getMillisecondCounterHiRes(); };
    editor->setTopLeftPosition (380, 400);
    editor->addToDesktop (0);
    editor->setVisible (true);
    ASSERT_TRUE (EditorTest::runMessagesUntil ([&] { return editor->Startup_Done; }));
    runMessagesFor (200);

    RealPointer mouse { *editor };
    auto& content = *editor->Main_Content;
    auto& panel = *content.Knob_Panel;

    const auto turn = [&] (Knob_QN_Mod& knob, int pixelsUp)
    {
        const auto start = knob.Inner_Slider->getScreenBounds().getCentre();
        mouse.moveTo (start);
        mouse.press (start);
        for (int dy = 10; dy <= pixelsUp; dy += 10)
            mouse.dragTo (start.translated (0, -dy));
        mouse.release();
        runMessagesFor (60);
    };
    const auto click = [&] (juce::Component& c)
    {
        mouse.click (c);
        runMessagesFor (60);
    };

    // Slot A: the threshold up; slot B: the ratio up.
    const auto threshold0 = value ("Threshold");
    const auto ratio0 = value ("Ratio");
    turn (*panel.Threshold_Knob, 60);
    const auto thresholdA = value ("Threshold");
    ASSERT_NE (thresholdA, threshold0);
    EXPECT_TRUE (waitFor ([&] { return content.Name_Label->getText() == "*Default"; }));

    click (*panel.B_Button);
    ASSERT_EQ (content.Change_AB, 1);
    EXPECT_EQ (value ("Threshold"), threshold0);
    turn (*panel.Ratio_Knob, 60);
    const auto ratioB = value ("Ratio");
    ASSERT_NE (ratioB, ratio0);

    const struct
    {
        const char* action;
        juce::Component* target;
        int active;
        float threshold, ratio, storedThreshold, storedRatio;
    } steps[] = {
        { "A", panel.A_Button.get(), 0, thresholdA, ratio0, threshold0, ratioB },
        { "undo", panel.Undo_Button.get(), 1, threshold0, ratioB, thresholdA, ratio0 },
        { "redo", panel.Redo_Button.get(), 0, thresholdA, ratio0, threshold0, ratioB },
        { "B", panel.B_Button.get(), 1, threshold0, ratioB, thresholdA, ratio0 },
        { "A", panel.A_Button.get(), 0, thresholdA, ratio0, threshold0, ratioB },
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.action);
        click (*s.target);
        EXPECT_EQ (content.Change_AB, s.active);
        EXPECT_FLOAT_EQ (value ("Threshold"), s.threshold);
        EXPECT_FLOAT_EQ (value ("Ratio"), s.ratio);
        EXPECT_FLOAT_EQ (stored ("Threshold"), s.storedThreshold);
        EXPECT_FLOAT_EQ (stored ("Ratio"), s.storedRatio);
    }

    // A step to the next preset, undone: slot A is as it was, slot B untouched.
    click (*panel.Next_Button);
    EXPECT_NE (value ("Threshold"), thresholdA);
    EXPECT_TRUE (waitFor ([&] { return content.Name_Label->getText() != "*Default"; }));
    const auto stepped = content.Name_Label->getText();
    click (*panel.Undo_Button);
    EXPECT_FLOAT_EQ (value ("Threshold"), thresholdA);
    EXPECT_FLOAT_EQ (stored ("Ratio"), ratioB);
    EXPECT_TRUE (waitFor ([&] { return content.Name_Label->getText() == "*Default"; }));
    click (*panel.Redo_Button);
    EXPECT_TRUE (waitFor ([&] { return content.Name_Label->getText() == stepped; }));
    click (*panel.Undo_Button);

    // Copy A into B, then switch: B has A's settings; undoing the switch and the copy brings B's own back.
    click (*panel.Copy_Button);
    EXPECT_FLOAT_EQ (stored ("Threshold"), thresholdA);
    click (*panel.B_Button);
    EXPECT_FLOAT_EQ (value ("Threshold"), thresholdA);
    EXPECT_FLOAT_EQ (value ("Ratio"), ratio0);
    click (*panel.Undo_Button);
    click (*panel.Undo_Button);
    EXPECT_EQ (content.Change_AB, 0);
    EXPECT_FLOAT_EQ (stored ("Ratio"), ratioB);
    click (*panel.B_Button);
    EXPECT_FLOAT_EQ (value ("Ratio"), ratioB);
    EXPECT_FLOAT_EQ (value ("Threshold"), threshold0);

    mouse.moveTo ({ 1200, 1000 });
    editor->removeFromDesktop();
}
} // namespace
