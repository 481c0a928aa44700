// The whole editor in a window on the (virtual) display, worked with the
// framework's own pointer as a user works it: a knob turned in each slot,
// the slots switched, a preset stepped to, undone and redone, a slot copied,
// and with the preset list open, presets picked and imported, undone and
// redone. No slot ever loses its settings, no step its name.
#include "MainContentFixture.h"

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

    /** Where the pointer clicks a row of an open list. */
    static juce::Point<int> rowOnScreen (PatchBrowser& list, int row)
    {
        auto& box = *list.Patch_List;
        box.scrollToEnsureRowIsOnscreen (row);
        return box.localPointToGlobal (box.getRowPosition (row, true).getCentre());
    }

    /** What a step leaves: the name shown and every parameter's value. */
    struct Seen
    {
        juce::String name;
        std::map<juce::String, float> values;
    };

    Seen seen (const BrowserComponent& content) const
    {
        return { content.Name_Label->getText(), EditorTest::parameterValues (*processor) };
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

    // The preset list open. Slot B gets a row of its own, then in slot A: a
    // pick, an import, another pick, and undos and redos through all of them.
    // Where slot A has no row the list shows its search box; the name each
    // step had comes back with it and no undo loses the steps after it.
    ChosenFile dialogs;
    FileDialogs::Scoped dialogScope { dialogs };
    dialogs.answer = writeUserPreset ("Imported", "Ratio", 7.0f);
    const auto pickRow = [&] (PatchBrowser& list, int row)
    {
        const auto at = rowOnScreen (list, row);
        mouse.moveTo (at);
        mouse.press (at);
        mouse.release();
        runMessagesFor (60);
    };
    const auto shows = [&] (const juce::String& name)
    {
        return waitFor ([&] { return content.Name_Label->getText() == name; });
    };

    click (*content.Name_Area);
    ASSERT_TRUE (content.FactoryB->isVisible());
    pickRow (*content.FactoryB, 2);
    EXPECT_EQ (content.PatchSelect_Factory_B, 2);
    click (*panel.A_Button);
    ASSERT_EQ (content.Change_AB, 0);

    auto& listA = *content.FactoryA;
    click (*content.Name_Area);
    ASSERT_TRUE (listA.isVisible());
    EXPECT_TRUE (listA.Search_Box->isShowing());
    const auto before = seen (content);

    const auto pickedName = listA.Patch_Model->fileAt (4).getFileNameWithoutExtension();
    pickRow (listA, 4);
    EXPECT_TRUE (shows (pickedName));
    const auto picked = seen (content);

    click (*content.Import_Area);
    EXPECT_TRUE (waitFor ([&] { return listA.Search_Box->isShowing(); })) << "an imported file belongs to no row";
    runMessagesFor (100);
    EXPECT_EQ (content.Name_Label->getText(), "Imported");
    EXPECT_EQ (processor->Param_State.state[ID::Undo_PatchName_Factory_A].toString(), "Imported");
    const auto imported = seen (content);
    EXPECT_FALSE (EditorTest::sameValues (imported.values, picked.values));

    const auto secondName = listA.Patch_Model->fileAt (6).getFileNameWithoutExtension();
    pickRow (listA, 6);
    EXPECT_TRUE (shows (secondName));
    const auto second = seen (content);

    const struct
    {
        const char* action;
        const Seen* expected;
        bool listOpen, canRedo;
    } history[] = {
        { "undo", &imported, true, true },  { "undo", &picked, true, true }, { "undo", &before, true, true },
        { "redo", &picked, true, true },    { "redo", &imported, true, true }, { "redo", &second, true, false },
        { "undo", &imported, false, true }, { "redo", &second, false, false },
    };

    for (const auto& h : history)
    {
        SCOPED_TRACE (testing::Message() << h.action << " to " << h.expected->name << (h.listOpen ? ", list open" : ", list closed"));
        if (listA.isVisible() != h.listOpen)
            click (*content.Name_Area);
        ASSERT_EQ (listA.isVisible(), h.listOpen);

        click (juce::String (h.action) == "undo" ? *panel.Undo_Button : *panel.Redo_Button);
        runMessagesFor (100);
        EXPECT_TRUE (shows (h.expected->name));
        EXPECT_TRUE (EditorTest::sameValues (EditorTest::parameterValues (*processor), h.expected->values));
        EXPECT_EQ (processor->Undo_Manager.canRedo(), h.canRedo);
        EXPECT_EQ (listA.isVisible(), h.listOpen);
        EXPECT_EQ ((int) processor->Param_State.state[ID::Undo_PatchSelect_Factory_B], 2) << "slot B keeps its row";
    }

    // A step to the next preset with the list open, undone and redone.
    click (*content.Name_Area);
    ASSERT_TRUE (listA.isVisible());
    click (*panel.Next_Button);
    const auto steppedName = listA.Patch_Model->fileAt (7).getFileNameWithoutExtension();
    EXPECT_TRUE (shows (steppedName));
    click (*panel.Undo_Button);
    EXPECT_TRUE (shows (second.name));
    EXPECT_TRUE (EditorTest::sameValues (EditorTest::parameterValues (*processor), second.values));
    click (*panel.Redo_Button);
    EXPECT_TRUE (shows (steppedName));
    EXPECT_FALSE (processor->Undo_Manager.canRedo());
    EXPECT_TRUE (listA.isVisible());

    mouse.moveTo ({ 1200, 1000 });
    editor->removeFromDesktop();
}
} // namespace
