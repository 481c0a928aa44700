/*
 * Drives a preset list through selection, search, keys and pointer moves, and checks which rows it
 * shows, which preset it loads and when it closes. The fixture imports the factory presets before
 * a list is built, and each list is then built as a factory list (false) or a user list (true).
 * The "Threshold" parameter serves as the probe for loading: a test sets it to a known value, acts
 * on the list and sees whether the value survived. Search text and button clicks travel through
 * the message queue, so the queue must be emptied before the rows or the selection are read.
 */
#include "PresetPanelTestSupport.h"

#include "../controls/ControlTestSupport.h"

#include "controls/PictureLoader.h"
#include "presets/DeleteSection.h"
#include "presets/PresetListing.h"
#include "presets/PresetPanelGeometry.h"

namespace
{
// Member order matters: the scratch folders are in place before the processor is built and go
// after it, and the seam needs the pointer it is handed to exist already.
struct PresetLists : ::testing::Test
{
    ScratchUserFolders folders;
    QN_Plugin_Template processor;
    FakePointer pointer;
    PointerSeam::Scoped seam { pointer };

    void SetUp() override { FileManager::Factory_Preset_Import(); }

    // This is the parameter's normalised value, from 0 to 1, the same range that setThreshold
    // writes.
    float threshold() const { return processor.Param_State.getParameter ("Threshold")->getValue(); }
    void setThreshold (float v) { processor.Param_State.getParameter ("Threshold")->setValueNotifyingHost (v); }

    /** Types into the search box the way the user does (the editor reports the
        change through the message queue). */
    static void type (PatchBrowser& list, const juce::String& text)
    {
        // Without delivering the messages afterwards, a test would still see the rows of the
        // previous search.
        list.Search_Box->setText (text, true);
        deliverPendingMessages();
    }

    // The wanted file is looked up beside the file in row 0, so this finds only presets in that
    // same folder. An empty list passes an empty File to rowOf instead of indexing row 0.
    static int rowNamed (PatchBrowser& list, const juce::String& name)
    {
        return PresetListing::rowOf (list.Patch_Model->Files,
                                     list.Patch_Model->Files.isEmpty() ? juce::File()
                                                                       : list.Patch_Model->Files[0].getSiblingFile (name + "." + PATCH_EXTENSION));
    }
};
} // namespace

TEST_F (PresetLists, FactoryListShowsTheFactorySetAndSearchIgnoresCase)
{
    ListUnderTest list (processor, false);
    ASSERT_EQ (list->Patch_Model->getNumRows(), 70);
    EXPECT_EQ (list->Patch_Model->Files[0].getFileNameWithoutExtension(), "-Default-");

    for (auto* search : { "bass", "BASS", "BaSs" })
    {
        // The match may lie anywhere in the name, which is why "Synth Bass Tight" is found along
        // with the names that start with the word.
        type (*list, search);
        EXPECT_EQ (rowNames (*list), "Bass Amp|Bass DI Solid|Bass Finger Smooth|Bass Slap Tamer|Synth Bass Sub Control|Synth Bass Tight")
            << search;
    }

    type (*list, {});
    EXPECT_EQ (list->Patch_Model->getNumRows(), 70);

    // A user list reads the user folders only.
    writeUserPreset ("Mine", processor);
    ListUnderTest user (processor, true);
    EXPECT_EQ (rowNames (*user), "Mine");
}

TEST_F (PresetLists, SelectingARowLoadsItWhileLoadOnSelectIsSet)
{
    ListUnderTest list (processor, false);
    const auto bassAmp = rowNamed (*list, "Bass Amp");
    // The fallback of -1 lies outside the parameter's 0 to 1 range, so a preset without a
    // "Threshold" entry fails the comparison below instead of passing by chance.
    const auto expected = (float) (double) PresetFile::readSettings (list->Patch_Model->Files[bassAmp])->getWithDefault ("Threshold", -1.0);

    list->Patch_List->selectRow (bassAmp);
    EXPECT_EQ (list->Patch_Info["patch_name"], "Bass Amp");
    EXPECT_EQ (list->Patch_Info["folder_name"], FactoryPreset_FolderName);
    EXPECT_FALSE (list->Loaded_From_File);
    EXPECT_FLOAT_EQ (threshold(), expected);

    // With loading off the highlight still moves to row 0, but Patch_Info goes on describing the
    // preset last loaded, and the 0.9 shows that no settings were applied.
    list->Load_On_Select = false;
    setThreshold (0.9f);
    list->Patch_List->selectRow (0);
    EXPECT_EQ (list->Patch_Info["patch_name"], "Bass Amp");
    EXPECT_FLOAT_EQ (threshold(), 0.9f);
}

TEST_F (PresetLists, AnUnreadableFileIsListedAndSelectingItChangesNothing)
{
    ASSERT_TRUE (LoadSave::getUserDirectory().createDirectory().wasOk());
    ASSERT_TRUE (LoadSave::getUserDirectory().getChildFile ("Broken." + PATCH_EXTENSION).replaceWithText ("{ not json"));
    writeUserPreset ("Good", processor);

    ListUnderTest list (processor, true);
    // The unreadable file takes row 0 and the good one row 1, so a file gets its row whether or
    // not its contents can be parsed.
    ASSERT_EQ (rowNames (*list), "Broken|Good");
    // Loading the good preset first gives Patch_Info a known name, which the failed load must then
    // leave alone.
    list->Patch_List->selectRow (1);
    setThreshold (0.25f);

    list->Patch_List->selectRow (0);
    EXPECT_EQ (list->Patch_Info["patch_name"], "Good");
    EXPECT_FLOAT_EQ (threshold(), 0.25f);
}

TEST_F (PresetLists, SteppingWrapsInBothDirectionsAndLoads)
{
    ListUnderTest list (processor, false);
    const int last = list->Patch_Model->getNumRows() - 1;

    struct Step
    {
        int from, direction, to;
    };
    // A start of -1 means no row is selected, and both directions then lead to row 0. With 70
    // rows, last is 69: one step on from it gives 0, and one step back from 0 gives 69.
    for (auto step : { Step { -1, 1, 0 }, Step { -1, -1, 0 }, Step { last, 1, 0 }, Step { 0, -1, last }, Step { 5, 1, 6 }, Step { 5, -1, 4 } })
    {
        // Loading is off while the start row is set, so the name checked below can only come from
        // the jump itself.
        list->Load_On_Select = false;
        list->Patch_List->selectRow (step.from);
        list->Load_On_Select = true;

        list->jump_Patch (step.direction);
        EXPECT_EQ (list->Patch_List->getSelectedRow (0), step.to) << step.from << " " << step.direction;
        EXPECT_EQ (list->Patch_Info["patch_name"], list->Patch_Model->Files[step.to].getFileNameWithoutExtension());
    }

    // An empty list has nothing to step to.
    ListUnderTest empty (processor, true);
    empty->jump_Patch (1);
    EXPECT_EQ (empty->Patch_List->getNumSelectedRows(), 0);
}

TEST_F (PresetLists, ARescanKeepsTheSelectedFileWithoutLoadingItAgain)
{
    ListUnderTest list (processor, false);
    list->Patch_List->selectRow (rowNamed (*list, "Bass DI Solid"));
    setThreshold (0.125f); // the user's edit after loading

    // The search leaves "Bass Amp" in row 0 and "Bass DI Solid" in row 1, so the selection has to
    // follow the file to its new row. The 0.125 would be overwritten if reselecting it loaded the
    // preset.
    type (*list, "bass");
    EXPECT_EQ (selectedName (*list), "Bass DI Solid");
    EXPECT_EQ (list->Patch_List->getSelectedRow (0), 1);
    EXPECT_FLOAT_EQ (threshold(), 0.125f);

    // A selected file that has gone leaves no row selected, rather than
    // another preset in its row.
    ASSERT_TRUE (list->getSelectedPatch().deleteFile());
    // Clearing the search is what makes the list read the folder again and find the file gone.
    type (*list, {});
    EXPECT_EQ (list->Patch_List->getNumSelectedRows(), 0);
    EXPECT_FLOAT_EQ (threshold(), 0.125f);
}

TEST_F (PresetLists, OnlyAUserListOffersDeleteForItsSelection)
{
    writeUserPreset ("Mine", processor);
    // Declared outside the loop so that it outlives each list that points to it.
    DeleteSection deletePanel (processor);

    for (const bool user : { false, true })
    {
        ListUnderTest list (processor, user);
        if (user)
            list->Patch_Model->Delete_Listener = &deletePanel;

        // Comparing two juce::Image objects tests whether they share the same pixel data, not
        // whether they look alike, so the list must show this very image.
        const auto& dimmed = list->Browser_Images[Browser_Pic::Action_Bar_Dimmed];
        EXPECT_EQ (list->Action_Bar_Image->getImage(), dimmed);

        list->Patch_List->selectRow (0);
        EXPECT_EQ (list->User_Patch_Selected, user);
        EXPECT_EQ (list->Action_Bar_Image->getImage(), user ? list->Browser_Images[Browser_Pic::Action_Bar] : dimmed);

        for (auto key : { juce::KeyPress::deleteKey, juce::KeyPress::backspaceKey })
        {
            list->Patch_Model->Delete_Pressed = false;
            // The list box consumes both keys for either kind of list, so only Delete_Pressed
            // tells whether the request was accepted. It is reset before each key so that the
            // first cannot vouch for the second.
            EXPECT_TRUE (list->Patch_List->keyPressed (juce::KeyPress (key)));
            EXPECT_EQ (list->Patch_Model->Delete_Pressed, user) << key;
        }
    }
}

TEST_F (PresetLists, TheMagnifierStandsInForTheSearchBoxWhileARowIsSelected)
{
    ListUnderTest list (processor, false);

    EXPECT_FALSE (list->Show_Search_Trigger());
    EXPECT_TRUE (list->Search_Box->isVisible());

    list->Patch_List->selectRow (4);
    EXPECT_TRUE (list->Show_Search_Trigger());
    EXPECT_FALSE (list->Search_Box->isVisible());
    EXPECT_TRUE (list->Search_Trigger->isVisible());

    // The magnifier is drawn over the hidden box.
    const auto image = drawn (*list);
    const auto spot = PresetPanelGeometry::magnifier (list->Search_Box->getBounds(), { 25, 25 }).getCentre();
    // One painted pixel near the centre is enough: a fully transparent one would mean that nothing
    // had been drawn there.
    EXPECT_GT (image.getPixelAt (spot.x - 2, spot.y - 2).getAlpha(), 0);

    // A click on it brings the box back with no row selected and remembers the row.
    list->Search_Trigger->triggerClick();
    deliverPendingMessages();
    EXPECT_TRUE (list->Search_Box->isVisible());
    EXPECT_FALSE (list->Search_Trigger->isVisible());
    // The row has to be remembered because the click clears the selection.
    EXPECT_EQ (list->Memo_Row, 4);
    EXPECT_EQ (list->Patch_List->getNumSelectedRows(), 0);

    // A row picked while a search is typed keeps the box.
    type (*list, "drums");
    list->Patch_List->selectRow (0);
    EXPECT_FALSE (list->Show_Search_Trigger());
    EXPECT_TRUE (list->Search_Box->isVisible());
}

TEST_F (PresetLists, ThePointerLeavingTheBrowserClosesIt)
{
    ListUnderTest list (processor, false);
    list->setVisible (true);
    list->Patch_List->selectRow (3);
    // The click stores row 3 in Memo_Row and clears the selection. The search that follows
    // shortens the list, so that index fits only the full list.
    list->Search_Trigger->triggerClick();
    deliverPendingMessages();
    type (*list, "kick");
    setThreshold (0.75f);

    // Over one of the hover areas the browser stays.
    for (auto* area : { list->List_Hover_Label.get(), list->Top_Hover_Label.get(), list->Lock_Hover_Label.get() })
    {
        pointer.pointAt (area);
        // The event merely prompts the list to look; the fake pointer decides which component the
        // mouse is over.
        list->mouseEnter (mouseEventOn (*list, {}));
        EXPECT_TRUE (list->isVisible());
    }

    // Out of them it closes, clears the search and selects the remembered row
    // again without loading it.
    pointer.pointAt (list.list.get());
    list->mouseEnter (mouseEventOn (*list, {}));
    EXPECT_FALSE (list->isVisible());
    EXPECT_TRUE (list->Panel_Closed);
    EXPECT_TRUE (list->Search_Box->isEmpty());
    EXPECT_EQ (list->Patch_Model->getNumRows(), 70);
    // Row 3 is right only because the search was cleared first and all 70 rows are back.
    EXPECT_EQ (list->Patch_List->getSelectedRow (0), 3);
    EXPECT_FALSE (list->Load_On_Select);
    EXPECT_FLOAT_EQ (threshold(), 0.75f);

    // After a deletion the next close leaves the selection alone, once.
    list->setVisible (true);
    list->Patch_List->deselectAllRows();
    list->Keep_Memo_Once = true;
    // Without Keep_Memo_Once this close would select the remembered row again, as the one above
    // did. The close that honours the flag also resets it.
    list->mouseEnter (mouseEventOn (*list, {}));
    EXPECT_EQ (list->Patch_List->getNumSelectedRows(), 0);
    EXPECT_FALSE (list->Keep_Memo_Once);
}

TEST_F (PresetLists, ShowingAndHidingClearTheSearchAndEscapeHides)
{
    ListUnderTest list (processor, false);
    list->setVisible (false);
    // Reset by hand so that the checks below can tell showing, which leaves the flag alone, from
    // Escape, which sets it.
    list->Panel_Closed = false;

    type (*list, "vocal");
    list->setVisible (true);
    EXPECT_TRUE (list->Search_Box->isEmpty());
    EXPECT_EQ (list->Patch_Model->getNumRows(), 70);
    EXPECT_FALSE (list->Panel_Closed);

    type (*list, "vocal");
    list->textEditorEscapeKeyPressed (*list->Search_Box);
    EXPECT_FALSE (list->isVisible());
    EXPECT_TRUE (list->Panel_Closed);
    EXPECT_TRUE (list->Search_Box->isEmpty());
}

TEST_F (PresetLists, ChildrenFollowTheLayoutAndTheLockColumn)
{
    struct Case
    {
        int uiType;
        juce::Rectangle<int> list, actionBar, listHover, closedBackground, openBackground;
        int rowHeight;
    };
    // List heights are whole numbers of rows: 17 rows of 21 make 357, and 15 rows of 20 make 300.
    // Opening the lock column widens the background by 152 in both layouts, from 356 to 508 and
    // from 353 to 505, without moving its top left corner.
    const Case cases[] = {
        { 1, { 306, 59, 281, 357 }, { 301, 422, 286, 22 }, { 280, 7, 325, 450 }, { 271, -2, 356, 504 }, { 271, -2, 508, 504 }, 21 },
        { 3, { 306, 59, 281, 300 }, { 301, 366, 286, 22 }, { 280, 7, 325, 388 }, { 271, -2, 353, 446 }, { 271, -2, 505, 446 }, 20 },
    };

    for (auto& c : cases)
    {
        ListUnderTest list (processor, false, c.uiType);
        EXPECT_EQ (list->Patch_List->getBounds(), c.list) << c.uiType;
        EXPECT_EQ (list->Patch_List->getRowHeight(), c.rowHeight);
        EXPECT_EQ (list->Action_Bar_Image->getBounds(), c.actionBar);
        EXPECT_EQ (list->List_Hover_Label->getBounds(), c.listHover);
        EXPECT_EQ (list->Search_Box->getBounds(), juce::Rectangle<int> (315, 37, 257, 20));
        // The two share their bounds because one takes the other's place when a row is selected.
        EXPECT_EQ (list->Search_Trigger->getBounds(), list->Search_Box->getBounds());
        EXPECT_EQ (list->Tab_Image->getBounds(), juce::Rectangle<int> (346, 11, 186, 25));
        EXPECT_EQ (list->Background_Image->getBounds(), c.closedBackground);

        list->Lock_Open (true);
        EXPECT_EQ (list->Background_Image->getBounds(), c.openBackground);
        EXPECT_EQ (list->Lock_Hover_Label->getBounds(), juce::Rectangle<int> (590, 7, 170, 450));

        // A new layout pass closes the lock column's hover area again.
        list->All_setTransform();
        EXPECT_EQ (list->Lock_Hover_Label->getBounds(), juce::Rectangle<int> (590, 7, 10, 10));
    }
}

TEST_F (PresetLists, TheHiddenListsTakeTheMainContentsCallsAndChangeNothing)
{
    writeUserPreset ("Mine", processor);
    ListUnderTest list (processor, true);

    list->Folder_List->selectRow (1, true);
    list->Bank_List->deselectAllRows();
    list->Patch_List->selectRow (0);
    EXPECT_EQ (selectedName (*list), "Mine");
    // Both halves must be false: the list is neither on screen nor a child of any component.
    EXPECT_FALSE (list->Folder_List->isShowing() || list->Folder_List->getParentComponent() != nullptr);
}
