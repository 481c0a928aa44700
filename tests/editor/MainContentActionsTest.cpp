// The main content's actions with the real processor and panels: A/B, copy,
// undo and redo as one step per action, stepping, the name and its edited
// mark, Escape, the host restore, import and delete.
#include "MainContentFixture.h"

namespace
{
using Actions = MainContentFixture;

// Compares the state before the first frame with the state after several, so it covers both the
// initial text of the name and any property writes that the refresh makes.
TEST_F (Actions, FirstPaintShowsDefaultWithNothingToUndo)
{
    // Read before any frame() call: the name still holds its initial text here and turns into
    // "Default" only once frames have run.
    EXPECT_EQ (name(), "A:Fact Default");

    // Several frames, so that a property write made on a later frame would also show up in
    // canUndo() below.
    for (int i = 0; i < 3; ++i)
        frame();

    EXPECT_EQ (name(), "Default");
    EXPECT_FALSE (processor->Undo_Manager.canUndo()) << "writing the unchanged properties records nothing";
    // The buttons and their picture are checked apart from the undo manager, since a panel that
    // was not refreshed could disagree with canUndo().
    EXPECT_FALSE (panel().Undo_Button->isEnabled());
    EXPECT_FALSE (panel().Redo_Button->isEnabled());
    EXPECT_TRUE (panel().Undo_Redo_Image->getImage() == content->Knob_Images[Knob_Pic::Undo_Redo_Greyed]);
    EXPECT_TRUE (panel().AB_Image->getImage() == content->Knob_Images[Knob_Pic::AB_A_Lit]);
}

// Gives the slots different Threshold values, -20 in A and -35 in B, so that mixing them up or
// losing one shows at once in the value or the stored value.
TEST_F (Actions, SwitchUndoRedoAndSwitchAgainKeepBothSlots)
{
    frame();
    edit ("Threshold", -20.0f);
    click (panel().B_Button);
    EXPECT_EQ (content->Change_AB, 1);
    EXPECT_TRUE (panel().AB_Image->getImage() == content->Knob_Images[Knob_Pic::AB_B_Lit]);
    edit ("Threshold", -35.0f);
    // Leaves A active at -20 with -35 stored for B. The first table row describes this state; its
    // action text matches no branch in the loop, so that row only checks and clicks nothing.
    click (panel().A_Button);

    // Each row: after the action, the active slot, its value and the other slot's stored value.
    const struct
    {
        const char* action;
        int active;
        float current, other;
    } steps[] = {
        { "switched back to A", 0, -20.0f, -35.0f },
        { "undo", 1, -35.0f, -20.0f },
        { "redo", 0, -20.0f, -35.0f },
        { "undo", 1, -35.0f, -20.0f },
        { "A", 0, -20.0f, -35.0f },
        { "B", 1, -35.0f, -20.0f },
        { "undo", 0, -20.0f, -35.0f },
        { "undo", 1, -35.0f, -20.0f },
    };

    // A switch is an undo step like any other. Row 2 undoes the switch to A and so lands in B.
    // Rows 5 and 6 click A and B as new steps, and the last two rows take those back singly: from
    // B to A, then from A to B.
    for (const auto& s : steps)
    {
        const juce::String action (s.action);
        if (action == "undo")
            click (panel().Undo_Button);
        else if (action == "redo")
            click (panel().Redo_Button);
        else if (action == "A")
            click (panel().A_Button);
        else if (action == "B")
            click (panel().B_Button);

        frame();
        SCOPED_TRACE (s.action);
        EXPECT_EQ (content->Change_AB, s.active);
        // The active slot is held twice, in Change_AB and as a property of the state tree. Undo
        // has to bring both back together, or the panel and the saved state would name different
        // slots.
        EXPECT_EQ ((int) processor->Param_State.state[ID::Undo_Change_AB], s.active);
        EXPECT_NEAR (value ("Threshold"), s.current, 1.0e-3f);
        EXPECT_NEAR (stored ("Threshold"), s.other, 1.0e-3f);
    }
}

// Slot A is active from the start, so the click on A asks for a switch to where the content
// already is.
TEST_F (Actions, ClickingTheActiveSlotChangesNothing)
{
    frame();
    edit ("Ratio", 6.0f);
    frame();
    const auto before = values();

    click (panel().A_Button);
    frame();

    EXPECT_TRUE (near (values(), before));
    EXPECT_EQ (content->Change_AB, 0);
    EXPECT_TRUE (panel().AB_Image->getImage() == content->Knob_Images[Knob_Pic::AB_A_Lit]);
    // A single undo is the proof. Had the click been recorded, this undo would take back the click
    // and leave Ratio at 6 instead of its default.
    click (panel().Undo_Button);
    // getDefaultValue() is normalised to 0..1, so it is converted to the parameter's own range
    // before it is compared with value().
    EXPECT_NEAR (value ("Ratio"), processor->Param_State.getParameter ("Ratio")->convertFrom0to1 (
                                      processor->Param_State.getParameter ("Ratio")->getDefaultValue()),
                 1.0e-3f)
        << "the click was no step of its own: undo reverts the edit";
}

// Copies in the direction B to A. The active slot is the source, so the sound must stay the same
// while the stored slot, its names and its list row change.
TEST_F (Actions, CopyWithBActiveIsOneStepAndLoadsNothing)
{
    frame();
    click (panel().B_Button);
    click (content->Name_Area);
    ASSERT_TRUE (content->FactoryB->isVisible());
    pick (*content->FactoryB, 5);
    frame();
    const auto bName = content->PatchName_Factory_B;
    const auto bValues = values();
    // With B active, stored() reads slot A, so this is the value that the undo of the copy has to
    // bring back.
    const auto storedBefore = stored ("Threshold");
    // Slot A is still called "Default". If B had that name too, the later check that A takes over
    // B's name would pass without any copy.
    ASSERT_NE (bName, "Default");
    // Gives A a user name first, so that the check for an empty name after the copy shows that it
    // was cleared and not merely unset.
    content->PatchName_User_A = "Mine";

    click (panel().Copy_Button);
    frame();

    EXPECT_TRUE (near (values(), bValues)) << "nothing is loaded";
    EXPECT_NEAR (stored ("Threshold"), value ("Threshold"), 1.0e-3f) << "slot A holds B's values";
    EXPECT_EQ (content->PatchName_Factory_A, bName);
    EXPECT_EQ (content->PatchSelect_Factory_A, 5);
    // The row number kept by the content and the row highlighted in the list are separate, so both
    // are checked.
    EXPECT_EQ (selectedRow (*content->FactoryA), 5);
    EXPECT_TRUE (content->PatchName_User_A.isEmpty());
    EXPECT_TRUE (content->PatchName_User_B.isEmpty());
    EXPECT_EQ (processor->Param_State.state[ID::Undo_PatchName_Factory_A].toString(), bName);

    // One undo takes back the copy whole: names, row and the stored values.
    click (panel().Undo_Button);
    frame();
    EXPECT_NEAR (stored ("Threshold"), storedBefore, 1.0e-3f);
    EXPECT_EQ (content->PatchName_Factory_A, "Default");
    // -1 stands for no selected row, which is what goes with the name "Default".
    EXPECT_EQ (content->PatchSelect_Factory_A, -1);
    EXPECT_EQ (content->PatchName_Factory_B, bName) << "the pick before the copy stays";
    EXPECT_TRUE (near (values(), bValues));

    click (panel().Redo_Button);
    frame();
    EXPECT_NEAR (stored ("Threshold"), value ("Threshold"), 1.0e-3f);
    EXPECT_EQ (content->PatchName_Factory_A, bName);
}

// Three actions follow each other without a frame: pick row 3, step to row 4, switch to B. They
// must still become three undo steps, although no refresh ran in between to separate them.
TEST_F (Actions, UndoAndRedoTakeOneActionEachEvenWithoutRepaintsBetween)
{
    frame();
    const auto defaults = values();
    click (content->Name_Area);

    // No repaint between the actions: a fast user.
    pick (*content->FactoryA, 3);
    const auto picked = values();
    const auto pickedName = content->FactoryA->getSelectedPatch().getFileNameWithoutExtension();
    click (panel().Next_Button);
    const auto stepped = values();
    const auto steppedName = content->FactoryA->getSelectedPatch().getFileNameWithoutExtension();
    // The last of the three steps. Slot B was not edited, so it shows the defaults, while slot A
    // keeps row 4 and its name.
    click (panel().B_Button);
    frame();

    // The three value sets have to differ, otherwise an undo that skipped or merged a step could
    // still match the table.
    EXPECT_FALSE (near (picked, defaults));
    EXPECT_FALSE (near (stepped, picked));

    const struct
    {
        bool undo;
        int active, rowA;
        // Points at the snapshots taken above. The rows walk back through stepped, picked and
        // defaults, then forward again, ending in slot B, whose values equal the defaults.
        const std::map<juce::String, float>* current;
        juce::String nameA;
    } steps[] = {
        { true, 0, 4, &stepped, steppedName },
        { true, 0, 3, &picked, pickedName },
        { true, 0, -1, &defaults, "Default" },
        { false, 0, 3, &picked, pickedName },
        { false, 0, 4, &stepped, steppedName },
        { false, 1, 4, &defaults, steppedName },
    };

    for (const auto& s : steps)
    {
        click (s.undo ? panel().Undo_Button : panel().Redo_Button);
        frame();
        SCOPED_TRACE (testing::Message() << (s.undo ? "undo to row " : "redo to row ") << s.rowA);
        EXPECT_EQ (content->Change_AB, s.active);
        EXPECT_EQ (content->PatchSelect_Factory_A, s.rowA);
        EXPECT_EQ (selectedRow (*content->FactoryA), s.rowA);
        EXPECT_EQ (content->PatchName_Factory_A, s.nameA);
        EXPECT_TRUE (near (values(), *s.current));
        // name() shows the active slot, so it can be compared with A's name only while A is
        // active. The last row ends in B and is left out.
        if (s.active == 0)
        {
            EXPECT_EQ (name(), s.nameA);
        }
    }

    // Three redos have answered three undos, so the newest step is reached again and nothing may
    // be left over.
    EXPECT_FALSE (processor->Undo_Manager.canRedo());
}

// If the pick were merged into the edit before it, the first undo would jump straight to the
// defaults and the edited values would be lost.
TEST_F (Actions, APickAfterAnEditIsAStepOfItsOwn)
{
    frame();
    const auto defaults = values();
    edit ("Threshold", -20.0f);
    frame();
    const auto edited = values();
    click (content->Name_Area);
    pick (*content->FactoryA, 3);
    frame();
    const auto picked = values();
    const auto pickedName = content->FactoryA->getSelectedPatch().getFileNameWithoutExtension();
    ASSERT_FALSE (near (picked, edited));

    const struct
    {
        bool undo;
        const std::map<juce::String, float>* current;
        int row;
        // The leading "*" marks edited values. Undoing the pick has to bring back the mark along
        // with the edit, and undoing the edit has to remove it.
        juce::String name;
    } steps[] = {
        { true, &edited, -1, "*Default" },
        { true, &defaults, -1, "Default" },
        { false, &edited, -1, "*Default" },
        { false, &picked, 3, pickedName },
    };

    for (const auto& s : steps)
    {
        click (s.undo ? panel().Undo_Button : panel().Redo_Button);
        frame();
        frame();
        SCOPED_TRACE (testing::Message() << (s.undo ? "undo to " : "redo to ") << s.name);
        EXPECT_TRUE (near (values(), *s.current));
        EXPECT_EQ (content->PatchSelect_Factory_A, s.row);
        EXPECT_EQ (name(), s.name);
    }
}

// Undo takes back only the Threshold edit, yet listening must end up off as well. Switching it off
// happens on top of the undo and must not count as a user action.
TEST_F (Actions, ListeningToTheSideChainIsSwitchedOffByUndoWithoutLosingRedo)
{
    frame();
    // Two steps: listening on, then an edit.
    edit ("SC Listen", 1.0f);
    // copyState() flushes the parameter values into the tree at once, so the edit is recorded here
    // without waiting for the timer. The frame after it closes the first step before Threshold is
    // edited.
    processor->Param_State.copyState();
    frame();
    ASSERT_TRUE (processor->SC_Listen_On.load());
    edit ("Threshold", -20.0f);
    processor->Param_State.copyState();
    frame();

    click (panel().Undo_Button);
    frame();
    EXPECT_FLOAT_EQ (value ("Threshold"), 0.0f);
    EXPECT_FLOAT_EQ (value ("SC Listen"), 0.0f);
    EXPECT_FALSE (processor->SC_Listen_On.load());
    // A new undoable action makes the undo manager drop its redo steps. Repeated flushes and
    // frames give the switched-off value every chance to be recorded as such an action before
    // canRedo() is asked.
    for (int i = 0; i < 3; ++i)
    {
        processor->Param_State.copyState(); // the tree's own timer
        frame();
    }
    ASSERT_TRUE (processor->Undo_Manager.canRedo()) << "switching listening off is no new step";

    click (panel().Redo_Button);
    frame();
    EXPECT_FLOAT_EQ (value ("Threshold"), -20.0f);
    // The redone step holds the Threshold edit alone, so listening stays off and does not come
    // back with it.
    EXPECT_FLOAT_EQ (value ("SC Listen"), 0.0f);
}

TEST_F (Actions, PreviousAndNextFromDefaultAndAtBothEnds)
{
    frame();
    const auto rows = content->FactoryA->Patch_Model->getNumRows();
    // Pins the number of rows, so the wrap cases below mean rows 69 and 0. A change in the factory
    // presets has to be followed here.
    ASSERT_EQ (rows, 70);

    const struct
    {
        // A start of -1 means that no row was picked. Next then goes to row 1, because row 0 is
        // the "-Default-" entry and would change nothing. At the ends the step wraps: from 69
        // forward to 0, and from 0 back to 69.
        int from, direction, to;
    } cases[] = {
        { -1, 1, 1 },          // from "Default" past "-Default-"
        { -1, -1, rows - 1 },  // from "Default" to the last preset
        { rows - 1, 1, 0 },
        { 0, -1, rows - 1 },
        { 10, 1, 11 },
        { 10, -1, 9 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "from " << c.from << " by " << c.direction);
        // The content goes before the processor is replaced, so that it does not outlive the
        // processor it works on. Building both anew also gives each case an unpicked slot and an
        // empty undo history.
        content.reset();
        processor = std::make_unique<QN_Plugin_Template>();
        content = build();
        frame();

        if (c.from >= 0)
        {
            click (content->Name_Area);
            pick (*content->FactoryA, c.from);
            frame();
            // The second click closes the browser again, so the step is made with the lists
            // closed, as it is in the cases that start from -1.
            click (content->Name_Area);
            frame();
        }

        click (c.direction < 0 ? panel().Prev_Button : panel().Next_Button);
        frame();

        const auto expected = content->FactoryA->Patch_Model->fileAt (c.to).getFileNameWithoutExtension();
        EXPECT_EQ (selectedRow (*content->FactoryA), c.to);
        EXPECT_EQ (name(), expected);
        EXPECT_EQ (content->PatchName_Factory_A, expected);
        EXPECT_FALSE (content->FactoryA->Load_On_Select);
    }
}

// No user preset is written in this test, so the user list has no row to step to. The step must
// neither load values nor change the name.
TEST_F (Actions, SteppingAnEmptyUserListChangesNothing)
{
    frame();
    // Chooses the user list by setting the flag directly instead of clicking a tab, and so raises
    // Name_Refresh by hand as well.
    content->Factory_or_UserA = true;
    content->Name_Refresh = true;
    frame();
    const auto before = values();

    click (panel().Next_Button);
    frame();

    EXPECT_TRUE (near (values(), before));
    EXPECT_EQ (name(), "Default");
}

TEST_F (Actions, TheNameShowsEditsAndTheChoiceOfTheSlot)
{
    frame();
    click (content->Name_Area);
    pick (*content->FactoryA, 2);
    frame();
    frame();
    const auto chosen = content->FactoryA->getSelectedPatch().getFileNameWithoutExtension();
    EXPECT_EQ (name(), chosen);

    edit ("Threshold", -30.0f);
    frame();
    frame();
    EXPECT_EQ (name(), "*" + chosen);
    // The mark is also kept as a property in the state tree, not only in the text shown.
    EXPECT_TRUE ((bool) processor->Param_State.state[ID::Patch_Edit_A]);

    // Row 2 is already the selected row. The click must reload the preset and clear the mark even
    // though the selection does not change.
    pick (*content->FactoryA, 2);
    frame();
    frame();
    EXPECT_EQ (name(), chosen) << "a click on a row takes the mark away";

    // A user row chosen in the same slot empties the factory choice.
    userPreset ("Mine", "Ratio", 8.0f);
    click (content->User_Tab_Area);
    // The preset file was written after the content was built, so the list has to be read again
    // before row 0 can be picked.
    content->UserA->scanPatches();
    pick (*content->UserA, 0);
    frame();
    frame();
    EXPECT_EQ (name(), "Mine");
    EXPECT_TRUE (content->Factory_or_UserA);
    // A slot has one choice at a time: a highlighted factory row or a leftover factory name would
    // contradict the user preset shown.
    EXPECT_EQ (selectedRow (*content->FactoryA), -1);
    EXPECT_TRUE (content->PatchName_Factory_A.isEmpty());
    EXPECT_NEAR (value ("Ratio"), 8.0f, 1.0e-3f);

    // A double click in a list closes the browser and its click areas.
    content->UserA->Patch_Model->Double_Clicked = true;
    frame();
    frame();
    EXPECT_FALSE (content->UserA->isVisible());
    // Checks that the click area has left its parent, which the visibility of the list alone would
    // not show.
    EXPECT_EQ (content->Save_Area->getParentComponent(), nullptr);
}

// Each case opens some of the three layers and sends one Escape. The menu or the delete panel
// closes before the lists beneath it, so the lists need an Escape of their own.
TEST_F (Actions, EscapeClosesTheTopmostPopUpOnly)
{
    const auto escape = juce::KeyPress (juce::KeyPress::escapeKey);

    const struct
    {
        bool menu, deletePanel, lists;
        bool handled, menuAfter, deleteAfter, listsAfter;
    } cases[] = {
        { false, false, false, false, false, false, false },
        { true, false, true, true, false, false, true },
        { false, true, true, true, false, false, true },
        { false, false, true, true, false, false, false },
    };

    const auto file = userPreset ("To Delete", "Ratio", 3.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "menu " << c.menu << ", delete " << c.deletePanel << ", lists " << c.lists);
        // Fresh content for each case, so that nothing left open by the case before can take the
        // key.
        content = build();
        frame();

        if (c.lists)
            click (content->Name_Area);
        if (c.menu)
            click (panel().Menu_Button);
        if (c.deletePanel)
        {
            ASSERT_TRUE (content->Delete_Panel->Open_For (file));
        }

        // The return value matters as much as the closing: false lets the key travel on, so it may
        // be returned only when nothing was open to close.
        EXPECT_EQ (content->keyPressed (escape, content.get()), c.handled);
        EXPECT_EQ (content->Menu_Panel->isVisible(), c.menuAfter);
        EXPECT_EQ (content->Delete_Panel->isVisible(), c.deleteAfter);
        EXPECT_EQ (content->FactoryA->isVisible(), c.listsAfter);
    }

    EXPECT_FALSE (content->keyPressed (juce::KeyPress ('a'), content.get()));
}

// A restore always shows slot A. What the session had in its active slot B moves over to A, B goes
// back to "Default", and the undo history starts empty.
TEST_F (Actions, HostRestoreOfSlotBOnAUserPresetShowsItInSlotA)
{
    const auto file = userPreset ("Restored Lead", "Threshold", -40.0f);
    // Built again after the preset file exists, so that the user list can show it at row 0.
    content = build();

    // The state a session saved: slot B active on its user list, row 0.
    juce::MemoryBlock saved;
    {
        // A second processor stands in for the earlier session. It lives only in this block; the
        // bytes in saved are all that carries over.
        QN_Plugin_Template other;
        auto& root = other.Param_State.state;
        // The null undo manager keeps these writes out of the undo history, as they set up a state
        // and are not user actions.
        root.setProperty (ID::Undo_Change_AB, 1, nullptr);
        root.setProperty (ID::Undo_Factory_or_UserB, true, nullptr);
        root.setProperty (ID::Undo_PatchSelect_User_B, 0, nullptr);
        root.setProperty (ID::Undo_PatchName_User_B, "Restored Lead", nullptr);
        // A factory row for slot A that must not survive: B was active, so A is to take over B's
        // choice, and the row is expected to be -1 afterwards.
        root.setProperty (ID::Undo_PatchSelect_Factory_A, 7, nullptr);
        root.setProperty (ID::Patch_Edit_B, true, nullptr);
        auto& t = *other.Param_State.getParameter ("Threshold");
        // -12 differs on purpose from the -40 in the preset file, so the value after the restore
        // tells whether the preset was loaded over it.
        t.setValueNotifyingHost (t.convertTo0to1 (-12.0f));
        other.getStateInformation (saved);
    }

    // Brings the running content to slot B with a step to undo, so that the return to A and the
    // emptied history are real changes and not the starting state.
    frame();
    click (panel().B_Button);
    frame();
    ASSERT_TRUE (processor->Undo_Manager.canUndo());

    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    frame();
    frame();

    EXPECT_EQ (content->Change_AB, 0);
    EXPECT_TRUE (panel().AB_Image->getImage() == content->Knob_Images[Knob_Pic::AB_A_Lit]);
    EXPECT_EQ (name(), "Restored Lead");
    EXPECT_TRUE (content->Factory_or_UserA);
    EXPECT_EQ (content->PatchSelect_User_A, 0);
    EXPECT_EQ (content->PatchSelect_Factory_A, -1);
    EXPECT_EQ (content->PatchSelect_Factory_B, -1);
    EXPECT_EQ (content->PatchSelect_User_B, -1);
    EXPECT_EQ (content->PatchName_Factory_B, "Default");
    EXPECT_EQ (content->PatchName_User_B, "Default");
    // The session was saved with B's edited mark set, but the mark does not move to A with the
    // rest of the choice.
    EXPECT_FALSE (content->Edit_A);
    EXPECT_NEAR (value ("Threshold"), -12.0f, 1.0e-3f) << "no preset is loaded, the restored values stay";
    EXPECT_FALSE (processor->Undo_Manager.canUndo());
    // The flag has to be down once the frames have handled the restore, or the next frame would
    // handle it again.
    EXPECT_FALSE (processor->State_Restored.load());

    // The main content now follows the new tree.
    EXPECT_TRUE (content->State_Tree == processor->Param_State.state);
    // Comparing two ValueTree objects asks whether they share the same data, not whether the
    // contents match. This click then shows the use of it: the new slot number arrives in the
    // processor's current tree.
    click (panel().B_Button);
    frame();
    EXPECT_EQ ((int) processor->Param_State.state[ID::Undo_Change_AB], 1);
    juce::ignoreUnused (file);
}

TEST_F (Actions, AStoredRowBeyondTheListKeepsTheStoredName)
{
    juce::MemoryBlock saved;
    {
        QN_Plugin_Template other;
        // Row 500 lies far beyond the factory list, as when a session refers to a preset that is
        // no longer there. No row can be selected, so the stored name is all that is left to show.
        other.Param_State.state.setProperty (ID::Undo_PatchSelect_Factory_A, 500, nullptr);
        other.Param_State.state.setProperty (ID::Undo_PatchName_Factory_A, "Gone Preset", nullptr);
        other.getStateInformation (saved);
    }

    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    frame();
    frame();

    EXPECT_EQ (selectedRow (*content->FactoryA), -1);
    EXPECT_EQ (name(), "Gone Preset");
    // The refresh must not write a fallback name over the stored one, or saving the session again
    // would lose it.
    EXPECT_EQ (processor->Param_State.state[ID::Undo_PatchName_Factory_A].toString(), "Gone Preset");
}

TEST_F (Actions, ImportLoadsTheChosenFileAsOneStep)
{
    frame();
    const auto file = userPreset ("Imported", "Ratio", 7.0f);
    // Picks row 4 first, so that undoing the import has a row and values other than the defaults
    // to return to.
    click (content->Name_Area);
    pick (*content->FactoryA, 4);
    frame();
    const auto picked = values();

    // An empty file is the answer of a cancelled dialog.
    dialogs.answer = juce::File();
    click (content->Import_Area);
    frame();
    EXPECT_TRUE (near (values(), picked)) << "a cancelled dialog changes nothing";
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Load parameters values from file");
    EXPECT_EQ (dialogs.requests[0].pattern, "*." + PATCH_EXTENSION);
    EXPECT_FALSE (dialogs.requests[0].forSaving);

    dialogs.answer = file;
    click (content->Import_Area);
    frame();
    frame();
    EXPECT_NEAR (value ("Ratio"), 7.0f, 1.0e-3f);
    EXPECT_EQ (content->PatchSelect_Factory_A, -1) << "an imported file belongs to no row";
    EXPECT_EQ ((int) processor->Param_State.state[ID::Undo_PatchSelect_Factory_A], -1);
    EXPECT_EQ (name(), "Imported");

    // A single undo has to bring back both the values and row 4, which shows that loading the file
    // and clearing the row were recorded together.
    click (panel().Undo_Button);
    frame();
    EXPECT_TRUE (near (values(), picked));
    EXPECT_EQ (content->PatchSelect_Factory_A, 4);
}

// An imported file has no row, so after an undo its name cannot be looked up in a list. It has to
// come from the name stored in the state tree.
TEST_F (Actions, UndoToAnImportBringsBackItsName)
{
    frame();
    dialogs.answer = userPreset ("Imported", "Ratio", 7.0f);
    click (content->Name_Area);
    click (content->Import_Area);
    frame();
    frame();
    const auto imported = values();
    pick (*content->FactoryA, 4);
    frame();
    const auto picked = values();
    const auto pickedName = name();
    // Closes the browser, so the undo has to restore the name without an open list to help it.
    click (content->Name_Area);
    ASSERT_FALSE (content->FactoryA->isVisible());

    click (panel().Undo_Button);
    frame();
    frame();
    EXPECT_TRUE (near (values(), imported));
    EXPECT_EQ (name(), "Imported");
    EXPECT_EQ (processor->Param_State.state[ID::Undo_PatchName_Factory_A].toString(), "Imported");
    ASSERT_TRUE (processor->Undo_Manager.canRedo()) << "showing the step undone records nothing";

    // Restoring the name during the undo must not have been recorded, because a new action would
    // have dropped the step that is redone here.
    click (panel().Redo_Button);
    frame();
    frame();
    EXPECT_TRUE (near (values(), picked));
    EXPECT_EQ (name(), pickedName);
}

TEST_F (Actions, DeleteOffersOnlyTheCurrentExistingSelection)
{
    const auto kept = userPreset ("Kept", "Ratio", 3.0f);
    const auto gone = userPreset ("Vanishing", "Ratio", 5.0f);
    frame();
    // Set before the browser opens, so that it opens on the user list.
    content->Factory_or_UserA = true;
    click (content->Name_Area);
    ASSERT_TRUE (content->UserA->isVisible());
    // Looks the row up by file instead of assuming where the two presets are sorted.
    const auto rowOf = [this] (const juce::File& f) { return content->UserA->Patch_Model->Files.indexOf (f); };

    // The selection's file vanishes: neither the Delete area nor the Delete key opens the panel.
    pick (*content->UserA, rowOf (gone));
    frame();
    // The file goes from the disk while the list still shows its row, since no scan runs in
    // between. The selection therefore looks valid but points to nothing.
    ASSERT_TRUE (gone.deleteFile());
    click (content->Delete_Area);
    EXPECT_FALSE (content->Delete_Panel->isVisible());
    content->UserA->Patch_Model->Delete_Pressed = true;
    frame();
    EXPECT_FALSE (content->Delete_Panel->isVisible());
    EXPECT_FALSE (processor->Overlay_Open.load()) << "the window keeps repainting";

    // An existing selection is offered, and deleting it clears the selection.
    content->UserA->scanPatches();
    // After the new scan the rows may have moved, so the row is looked up again.
    pick (*content->UserA, rowOf (kept));
    frame();
    click (content->Delete_Area);
    ASSERT_TRUE (content->Delete_Panel->isVisible());
    EXPECT_EQ (content->Delete_Panel->Delete_File, kept);
    // Calls the handler directly with the panel's own button, which confirms the deletion without
    // a mouse event.
    content->Delete_Panel->buttonClicked (&content->Delete_Panel->Delete_Button);
    EXPECT_FALSE (kept.exists());
    EXPECT_FALSE (content->Delete_Panel->isVisible());
    EXPECT_EQ (selectedRow (*content->UserA), -1);
    EXPECT_FALSE (content->UserA->User_Patch_Selected);
}

TEST_F (Actions, SavingSelectsTheNewUserPresetAsOneStep)
{
    frame();
    click (content->Name_Area);
    pick (*content->FactoryA, 6);
    frame();
    frame();
    const auto chosen = name();

    click (content->Save_Area);
    ASSERT_TRUE (content->Save_Panel->isVisible());
    // The editor starts with the name of the current preset, here the factory preset from row 6.
    EXPECT_EQ (content->Save_Panel->Name_Editor->getText(), chosen);
    content->Save_Panel->Name_Editor->setText ("My Save", false);
    content->Save_Panel->save();
    frame();
    frame();

    EXPECT_FALSE (content->Save_Panel->isVisible());
    EXPECT_TRUE (content->Factory_or_UserA);
    // The new preset becomes slot A's user choice, so the factory row has to be given up.
    EXPECT_EQ (content->PatchSelect_Factory_A, -1);
    EXPECT_EQ (content->UserA->getSelectedPatch().getFileName(), "My Save." + PATCH_EXTENSION);
    EXPECT_EQ (name(), "My Save");

    // One undo must return from the user list to factory row 6 and its name. Were the change of
    // list and the change of row separate steps, only one of them would come back.
    click (panel().Undo_Button);
    frame();
    EXPECT_FALSE (content->Factory_or_UserA);
    EXPECT_EQ (content->PatchSelect_Factory_A, 6);
    EXPECT_EQ (name(), chosen);
}
} // namespace
