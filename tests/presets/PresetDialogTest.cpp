/*
 * Exercises the save and delete dialogs through their buttons, keys and mouse releases, then
 * checks the files on disk, the listeners' records and the overlay flag. The fixture switches
 * animations off so that closing a panel hides it at once; the fade test switches them on and
 * calls the timer by hand. Saving goes from the name editor to the user folder, while exporting
 * goes through a fake chooser that holds each request until the test answers it. Deleting needs
 * Open_For to accept a file before the Delete button has anything to remove.
 */
#include "PresetPanelTestSupport.h"

#include "../controls/ControlTestSupport.h"

#include "presets/DeleteSection.h"
#include "presets/PresetPanelGeometry.h"
#include "presets/SaveSection.h"

namespace
{
/** The main content's stand-in: the panels' listener, recording what it hears. */
struct Owner : SaveSection::Listener, DeleteSection::Listener
{
    std::vector<juce::File> saved, deleted;
    // Several owners can share one vector here, which shows the order in which they were called.
    // It stays null where only the files matter.
    std::vector<juce::String>* order = nullptr;
    juce::String name;

    void fileSaved (juce::File f) override { saved.push_back (f); }
    void fileDeleted (juce::File f) override
    {
        deleted.push_back (f);
        if (order != nullptr)
            order->push_back (name);
    }
};

struct Dialogs : ::testing::Test
{
    ScratchUserFolders folders;
    QN_Plugin_Template processor;
    Owner owner;
    // Read while the fixture is being built, before SetUp changes the flag, so it holds the value
    // to put back.
    const bool animationsWereOff = QN_Plugin_Template::Def_Anime_Off;

    void SetUp() override { QN_Plugin_Template::Def_Anime_Off = true; }
    void TearDown() override
    {
        // The flag is static and would otherwise carry over into the tests that run next.
        QN_Plugin_Template::Def_Anime_Off = animationsWereOff;
        processor.Current_UI_Scale = 1.0f;
    }

    template <typename Panel>
    std::unique_ptr<Panel> panel()
    {
        // The panel works on the fixture's processor, which outlives it because a test's locals go
        // before the fixture does. The 870 by 590 set below is the panel size at scale 1.
        auto p = std::make_unique<Panel> (processor);
        p->setBounds (0, 0, 870, 590);
        return p;
    }

    /** A save panel telling owner, opened for the preset name shown. */
    std::unique_ptr<SaveSection> openSave (const juce::String& shownName)
    {
        auto save = panel<SaveSection>();
        save->Save_Listener = &owner;
        save->Open (shownName);
        return save;
    }

    static void click (juce::Button& button)
    {
        // The click is only posted here; the button's action runs when the messages are delivered.
        button.triggerClick();
        deliverPendingMessages();
    }

    /** A mouse release at a spot of the dimmed screen. */
    static void releaseAt (PresetDialog& dialog, juce::Point<int> at)
    {
        // The position is relative to Back_Screen, which fills the panel, so it can be compared
        // with the bounds of the panel's children.
        dialog.mouseUp (mouseEventOn (*dialog.Back_Screen, at.toFloat()));
    }

    juce::File userFile (const juce::String& name) const
    {
        return LoadSave::getUserDirectory().getChildFile (name + "." + PATCH_EXTENSION);
    }
};
} // namespace

//==============================================================================
TEST_F (Dialogs, SaveOffersTheShownName)
{
    auto save = panel<SaveSection>();

    // A leading star makes the offer drop every star in the name, so "*A*B" gives "AB", while
    // "A*B" has none in front and stays whole. "Default" offers an empty name, with or without its
    // star.
    const std::pair<const char*, const char*> cases[] = {
        { "*Vocal Lead", "Vocal Lead" }, { "**Two", "Two" }, { "Default", "" },   { "*Default", "" },
        { "A*B", "A*B" },                { "Kick", "Kick" }, { "*A*B", "AB" },
    };

    for (auto& [shown, offered] : cases)
    {
        save->Open (shown);
        EXPECT_EQ (save->Name_Editor->getText(), offered) << shown;
        EXPECT_TRUE (processor.Overlay_Open);
        save->Close();
        EXPECT_TRUE (save->Name_Editor->isEmpty());
    }
}

TEST_F (Dialogs, SaveWritesTheUserPresetClosesAndTellsItsListener)
{
    auto save = openSave ("Default");
    // The name holds characters that are replaced before saving: "/" becomes "-", ":" becomes ";",
    // and "<2>" becomes "(2)". File name and stored preset name must both carry the replaced form.
    save->Name_Editor->setText ("Lead/Vox: <2>", true);

    click (save->Save_Button);

    const auto written = userFile ("Lead-Vox; (2)");
    EXPECT_TRUE (written.existsAsFile());
    EXPECT_TRUE (written.loadFileAsString().contains ("\"Preset NameLead-Vox; (2)\""));
    ASSERT_EQ (owner.saved.size(), 1u);
    EXPECT_EQ (owner.saved[0], written);
    EXPECT_TRUE (save->Save_Pressed);
    EXPECT_FALSE (save->Is_Open);
    EXPECT_FALSE (save->isVisible());
    EXPECT_FALSE (processor.Overlay_Open);
    EXPECT_TRUE (save->Name_Editor->isEmpty());

    // The same name again replaces the file without asking.
    save->Open ("x");
    save->Name_Editor->setText ("Lead/Vox: <2>", true);
    save->textEditorReturnKeyPressed (*save->Name_Editor);
    EXPECT_EQ (owner.saved.size(), 2u);
    // Two saves were reported but one file exists, so both names were cleaned to the same file.
    EXPECT_EQ (LoadSave::getUserDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (Dialogs, AFailedSaveKeepsThePanelOpenWithTheReason)
{
    // A file where the user folder should be: nothing can be saved into it.
    ASSERT_TRUE (LoadSave::getUserDirectory().create().wasOk());

    auto save = openSave ("x");
    save->Name_Editor->setText ("Keeper", true);
    click (save->Save_Button);

    EXPECT_TRUE (save->Is_Open);
    EXPECT_TRUE (save->isVisible());
    EXPECT_TRUE (owner.saved.empty());
    EXPECT_FALSE (save->Save_Pressed);
    EXPECT_EQ (save->Name_Editor->getText(), "Keeper");
    EXPECT_TRUE (save->Message_Label->isVisible());
    // The reason has to name the folder that could not be used, not just say that saving failed.
    EXPECT_TRUE (save->Message_Label->getText().contains ("UserPreset")) << save->Message_Label->getText();

    // Editing the name takes the message away; closing forgets it too.
    save->Name_Editor->insertTextAtCaret ("s");
    deliverPendingMessages();
    EXPECT_FALSE (save->Message_Label->isVisible());
    // Saving fails again and brings the message back, so that the check after Close tests the
    // closing and not the earlier edit.
    click (save->Save_Button);
    save->Close();
    EXPECT_FALSE (save->Message_Label->isVisible());
}

TEST_F (Dialogs, AnEmptyNameWritesNothing)
{
    // "Default" is offered as an empty name, so the editor starts out empty.
    auto save = openSave ("Default");

    click (save->Save_Button); // the button does nothing at all
    EXPECT_FALSE (save->Save_Pressed);

    save->textEditorReturnKeyPressed (*save->Name_Editor); // Return still counts as a save request
    EXPECT_TRUE (save->Save_Pressed);
    EXPECT_TRUE (save->Is_Open);
    EXPECT_TRUE (owner.saved.empty());
    EXPECT_EQ (LoadSave::getUserDirectory().getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (Dialogs, CancelEscapeAndTheDimmedAreaCloseWithoutSaving)
{
    auto save = panel<SaveSection>();
    save->Save_Listener = &owner;

    // Escape while hidden does nothing.
    save->textEditorEscapeKeyPressed (*save->Name_Editor);
    EXPECT_FALSE (save->isVisible());

    const std::function<void()> closers[] = {
        [&] { click (*save->Cancel_Button); },
        [&] { save->textEditorEscapeKeyPressed (*save->Name_Editor); },
        [&] { releaseAt (*save, save->Back_Image->getBounds().getBottomRight() + juce::Point<int> (20, 20)); },
    };
    for (auto& close : closers)
    {
        save->Open ("Kick");
        // Done before every closer, so that each one is shown to close a panel that a release on
        // the picture had left open.
        releaseAt (*save, save->Back_Image->getBounds().getCentre()); // a release on the picture keeps it open
        EXPECT_TRUE (save->isVisible());

        close();
        EXPECT_FALSE (save->isVisible());
        EXPECT_FALSE (processor.Overlay_Open);
    }
    EXPECT_TRUE (owner.saved.empty());
    EXPECT_EQ (LoadSave::getUserDirectory().getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (Dialogs, FadesFollowTheAnimationOption)
{
    auto save = panel<SaveSection>();

    // Animations off: closing hides the panel at once and stops its timer.
    save->Open ("Kick");
    EXPECT_TRUE (save->isTimerRunning());
    save->Close();
    EXPECT_FALSE (save->isVisible());
    EXPECT_FALSE (save->isTimerRunning());

    // Animations on: the first opening after the build shows every part at
    // once; closing hides the parts and the timer then hides the panel.
    QN_Plugin_Template::Def_Anime_Off = false;
    // A new panel is needed because the one above has been opened already, and only a panel's
    // first opening skips the fade.
    auto fresh = panel<SaveSection>();
    fresh->Open ("Kick");
    for (auto* child : fresh->Faded_Children())
        EXPECT_TRUE (child->isVisible() && child->getAlpha() == 1.0f);

    fresh->Close();
    for (auto* child : fresh->Faded_Children())
        EXPECT_FALSE (child->isVisible());
    // Hiding the parts and hiding the panel are two steps. Until the timer's next call the panel
    // stays visible and the overlay still counts as open.
    EXPECT_TRUE (fresh->isVisible());
    EXPECT_TRUE (processor.Overlay_Open);
    // Called directly so that the test need not wait for the running timer.
    fresh->timerCallback();
    EXPECT_FALSE (fresh->isVisible());
    EXPECT_FALSE (fresh->isTimerRunning());
    EXPECT_FALSE (processor.Overlay_Open);

    // Every later opening fades the parts in from transparent.
    fresh->Open ("Kick");
    EXPECT_EQ (fresh->Back_Screen->getAlpha(), 0.0f);
    EXPECT_TRUE (fresh->Animator.isAnimating (fresh->Back_Screen.get()));
    fresh->timerCallback(); // still open: the timer leaves it
    EXPECT_TRUE (fresh->isVisible());

    // Switching animations off shows every part at full opacity at once.
    QN_Plugin_Template::Def_Anime_Off = true;
    // Passing false stops the fades where they are instead of jumping to their end, so the full
    // opacity checked below must come from Set_Anime_OnOff.
    fresh->Animator.cancelAllAnimations (false);
    fresh->Set_Anime_OnOff();
    for (auto* child : fresh->Faded_Children())
        EXPECT_TRUE (child->isVisible() && child->getAlpha() == 1.0f);
}

TEST_F (Dialogs, DialogLayoutAtTwoScales)
{
    struct Case
    {
        float scale;
        juce::Point<int> panel;
        int nameX;
        juce::Rectangle<int> back, name, cancel, action;
    };
    // The first two cases differ only in nameX, and 87 against 86 moves just the name field, from
    // 325 to 324. At 1.5 the name is 337 wide although 224 times 1.5 is 336, so whole pixels are
    // taken after scaling, not before.
    const Case cases[] = {
        { 1.0f, { 870, 590 }, 87, { 247, 147, 377, 119 }, { 325, 186, 224, 21 }, { 283, 225, 130, 40 }, { 458, 225, 130, 40 } },
        { 1.0f, { 870, 590 }, 86, { 247, 147, 377, 119 }, { 324, 186, 224, 21 }, { 283, 225, 130, 40 }, { 458, 225, 130, 40 } },
        { 1.5f, { 1305, 885 }, 87, { 370, 220, 566, 179 }, { 487, 280, 337, 32 }, { 425, 338, 196, 61 }, { 687, 338, 196, 61 } },
    };

    for (auto& c : cases)
    {
        const auto d = PresetPanelGeometry::dialog (c.scale, c.panel, c.nameX, { 840, 266 }, { 291, 91 }, { 291, 91 });
        EXPECT_EQ (d.back, c.back) << c.scale;
        EXPECT_EQ (d.name, c.name) << c.scale;
        EXPECT_EQ (d.cancel, c.cancel) << c.scale;
        EXPECT_EQ (d.action, c.action) << c.scale;
        // The font height is not rounded: at scale 1.5 it is 21.6.
        EXPECT_FLOAT_EQ (d.fontHeight, 14.4f * c.scale);

        // The message line lies on the picture, between the name and the buttons.
        EXPECT_TRUE (d.back.contains (d.message));
        EXPECT_GE (d.message.getY(), d.name.getBottom());
        EXPECT_LE (d.message.getBottom(), d.cancel.getY());
    }

    // The panels place their parts by it, with the pictures as loaded.
    processor.Current_UI_Scale = 1.5f;
    auto save = panel<SaveSection>();
    save->setBounds (0, 0, 1305, 885);
    save->Image_Load();
    // The third case applies here because it has the same scale and size, and its nameX of 87 is
    // the one the save panel uses.
    EXPECT_EQ (save->Name_Editor->getBounds(), cases[2].name);
    EXPECT_EQ (save->Save_Button.getBounds(), cases[2].action);
    EXPECT_EQ (save->Back_Screen->getBounds(), save->getLocalBounds());
}

//==============================================================================
TEST_F (Dialogs, ExportWritesTheChosenFileWithThePresetExtension)
{
    FakeDialogs dialogs;
    auto save = panel<SaveSection>();
    const auto folder = folders.root.getChildFile ("Exports");
    ASSERT_TRUE (folder.createDirectory().wasOk());

    // Cancelled: nothing.
    save->exportToFile();
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Export Preset");
    EXPECT_EQ (dialogs.requests[0].pattern, "*." + PATCH_EXTENSION);
    EXPECT_TRUE (dialogs.requests[0].forSaving);
    // An empty file is the chooser's way of saying that the user cancelled.
    dialogs.choose ({});
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);

    // Another extension is replaced; the next export starts at that file.
    save->exportToFile();
    // The target "Mix Bus" with the preset extension does not exist yet, so the file is written
    // without a question.
    dialogs.choose (folder.getChildFile ("Mix Bus.txt"));
    const auto written = folder.getChildFile ("Mix Bus." + PATCH_EXTENSION);
    EXPECT_TRUE (written.loadFileAsString().contains ("\"Preset NameMix Bus\""));
    EXPECT_FALSE (folder.getChildFile ("Mix Bus.txt").exists());
    EXPECT_TRUE (dialogs.questions.empty());
    EXPECT_EQ (save->Last_Export_File, written);

    save->exportToFile();
    EXPECT_EQ (dialogs.requests.back().start, written);
    // A second request while the chooser is open is ignored.
    save->exportToFile();
    // Three requests came from the cancelled export, the written one and the one still open; the
    // fourth call added none.
    EXPECT_EQ (dialogs.requests.size(), 3u);
    // Answers the open request so that it does not outlast the test.
    dialogs.choose ({});
}

TEST_F (Dialogs, ExportAsksBeforeReplacingTheFileItWillReallyWrite)
{
    FakeDialogs dialogs;
    auto save = panel<SaveSection>();
    const auto folder = folders.root.getChildFile ("Exports");
    const auto existing = folder.getChildFile ("Kick." + PATCH_EXTENSION);
    // create() also makes the missing Exports folder, which the second file below relies on.
    ASSERT_TRUE (existing.create().wasOk() && existing.replaceWithText ("keep me"));
    const auto typed = folder.getChildFile ("Kick.wav");
    ASSERT_TRUE (typed.replaceWithText ("not a preset"));

    // "Kick.wav" would be written as "Kick.<ext>": the question names that one.
    save->exportToFile();
    dialogs.choose (typed);
    ASSERT_EQ (dialogs.questions.size(), 1u);
    EXPECT_TRUE (dialogs.questions[0].contains (existing.getFileName()));
    dialogs.answer (false);
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    // A refused export is not remembered, so the next chooser will not start from it.
    EXPECT_EQ (save->Last_Export_File, juce::File());

    save->exportToFile();
    dialogs.choose (typed);
    dialogs.answer (true);
    EXPECT_TRUE (existing.loadFileAsString().contains ("\"Preset NameKick\""));
    // The typed file keeps its text: its name only served to work out the one that was written.
    EXPECT_EQ (typed.loadFileAsString(), "not a preset");
    EXPECT_EQ (save->Last_Export_File, existing);
}

TEST_F (Dialogs, AFailedExportIsReportedAndAnAnswerAfterThePanelHasGoneIsDropped)
{
    FakeDialogs dialogs;
    auto save = panel<SaveSection>();
    const auto blocker = folders.root.getChildFile ("Blocker");
    // The blocker is a plain file, so a path inside it can never be written.
    ASSERT_TRUE (blocker.create().wasOk());

    save->exportToFile();
    dialogs.choose (blocker.getChildFile ("Inside.txt"));
    ASSERT_EQ (dialogs.messages.size(), 1u);
    EXPECT_TRUE (dialogs.messages[0].isNotEmpty());
    EXPECT_EQ (save->Last_Export_File, juce::File());

    save->exportToFile();
    // The panel goes while its chooser is still open, so the answer below arrives with nobody left
    // to act on it and must not reach the destroyed panel.
    save.reset();
    dialogs.choose (folders.root.getChildFile ("Late.txt"));
    EXPECT_FALSE (folders.root.getChildFile ("Late." + PATCH_EXTENSION).exists());
}

//==============================================================================
TEST_F (Dialogs, DeleteRemovesTheOfferedFileAndTellsItsListenersInOrder)
{
    const auto file = writeUserPreset ("Old Bus", processor);
    std::vector<juce::String> order;
    Owner first, second;
    // Both owners write their names to one vector, because their separate lists could not show
    // which was told first.
    first.order = second.order = &order;
    first.name = "first";
    second.name = "second";

    auto del = panel<DeleteSection>();
    del->Delete_Listeners.add (&first);
    del->Delete_Listeners.add (&second);

    ASSERT_TRUE (del->Open_For (file));
    EXPECT_TRUE (processor.Overlay_Open);
    (void) drawn (*del);
    // The label is read after the panel has been drawn once, and shows the name without its
    // extension.
    EXPECT_EQ (del->File_Label->getText(), "Old Bus");

    click (del->Delete_Button);
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (order, (std::vector<juce::String> { "first", "second" }));
    EXPECT_EQ (first.deleted, std::vector<juce::File> { file });
    EXPECT_FALSE (del->isVisible());
    // The offer is used up by the deletion, so another click has no file to act on.
    EXPECT_EQ (del->Delete_File, juce::File());
}

TEST_F (Dialogs, DeleteOffersOnlyTheCurrentExistingSelection)
{
    const auto a = writeUserPreset ("Alpha", processor);
    const auto b = writeUserPreset ("Beta", processor);
    auto del = panel<DeleteSection>();
    del->Delete_Listeners.add (&owner);

    // Three kinds of nothing: no file at all, a file that does not exist, and a folder that does
    // exist but is not a preset.
    for (auto& nothing : { juce::File(), LoadSave::getUserDirectory().getChildFile ("Gone." + PATCH_EXTENSION),
                           LoadSave::getUserDirectory() })
    {
        EXPECT_FALSE (del->Open_For (nothing)) << nothing.getFullPathName();
        EXPECT_FALSE (del->isVisible());
    }

    // Cancel on one preset, pick another, click the search box (no row is
    // selected any more): there is nothing to offer, not the earlier file.
    ListUnderTest list (processor, true);
    // The list was built after both files were written, so Alpha is in row 0 and Beta in row 1.
    list->Patch_List->selectRow (0);
    ASSERT_TRUE (del->Open_For (list->getSelectedPatch()));
    EXPECT_EQ (del->Delete_File, a);
    click (*del->Cancel_Button);
    // Cancelling withdraws the offer, which keeps Alpha from being deleted by a later opening.
    EXPECT_EQ (del->Delete_File, juce::File());

    list->Patch_List->selectRow (1);
    list->Search_Trigger->triggerClick();
    deliverPendingMessages();
    EXPECT_FALSE (del->Open_For (list->getSelectedPatch()));

    // Even opened with nothing offered, Delete removes nothing and tells nobody.
    del->setVisible (true);
    // Visibility and Is_Open are set by hand to get round Open_For, which would have refused;
    // Delete_File is still empty when the button is clicked.
    del->Is_Open = true;
    click (del->Delete_Button);
    EXPECT_TRUE (a.existsAsFile() && b.existsAsFile());
    EXPECT_TRUE (owner.deleted.empty());
}

TEST_F (Dialogs, DeleteClosesOnTheDimmedAreaAndLeavesAVanishedFileAlone)
{
    const auto file = writeUserPreset ("Vanishing", processor);
    auto del = panel<DeleteSection>();
    del->Delete_Listeners.add (&owner);

    ASSERT_TRUE (del->Open_For (file));
    releaseAt (*del, del->Back_Image->getBounds().getCentre());
    EXPECT_TRUE (del->isVisible());
    // This point is near the top left corner, well away from the picture in the middle.
    releaseAt (*del, { 5, 5 });
    EXPECT_FALSE (del->isVisible());
    EXPECT_TRUE (file.existsAsFile());

    // Gone between the opening and the click: nothing to remove, but the
    // listeners hear of it, so the lists drop its row.
    ASSERT_TRUE (del->Open_For (file));
    ASSERT_TRUE (file.deleteFile());
    click (del->Delete_Button);
    // Exactly one entry also shows that closing on the dimmed area told the listener nothing.
    EXPECT_EQ (owner.deleted, std::vector<juce::File> { file });
    EXPECT_FALSE (del->isVisible());
}
