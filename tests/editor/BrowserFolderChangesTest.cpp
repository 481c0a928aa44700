// The preset browser while its folder changes under it or its lists change
// beneath a remembered row: what the top bar names is what is loaded, and
// nothing loads that the user did not ask for.
#include "MainContentFixture.h"

namespace
{
struct FolderChanges : MainContentFixture
{
    /** Three user presets told apart by their ratio, written (again) anew. */
    void writePresets()
    {
        for (const auto& [presetName, ratio] : { std::pair { "Alpha", 3.0f }, std::pair { "Beta", 5.0f }, std::pair { "Gamma", 7.0f } })
            userPreset (presetName, "Ratio", ratio);
    }

    /** A fresh editor over the three presets. */
    void reopen()
    {
        writePresets();
        content.reset();
        processor = std::make_unique<QN_Plugin_Template>();
        content = build();
    }

    static juce::File presetFile (const juce::String& presetName)
    {
        return LoadSave::getUserDirectory().getChildFile (presetName + "." + PATCH_EXTENSION);
    }

    /** The user deletes the selected user preset through the Delete area and its panel. */
    void deleteSelected()
    {
        click (content->Delete_Area);
        ASSERT_TRUE (content->Delete_Panel->isVisible());
        content->Delete_Panel->buttonClicked (&content->Delete_Panel->Delete_Button);
        frame();
    }

    /** The user saves the current values under a typed name through the save panel. */
    void saveAs (const juce::String& typed)
    {
        click (content->Save_Area);
        ASSERT_TRUE (content->Save_Panel->isVisible());
        content->Save_Panel->Name_Editor->setText (typed, false);
        content->Save_Panel->save();
        frame();
    }

    /** Something the user does with the list open, and the preset the top bar
        should name (with the ratio it holds) afterwards. */
    struct Case
    {
        const char* what;
        std::function<void (FolderChanges&, PatchBrowser&)> action;
        const char* shown;
        float ratio;
    };

    void pickFile (PatchBrowser& list, const juce::File& file)
    {
        pick (list, list.Patch_Model->Files.indexOf (file));
        frame();
    }

    /** A fresh editor with the user list open and "Beta" picked. */
    PatchBrowser& reopenOnBeta()
    {
        reopen();
        auto& list = openUserList();
        pickFile (list, presetFile ("Beta"));
        return list;
    }
};

TEST_F (FolderChanges, AStepSkipsAPresetDeletedSinceTheListWasRead)
{
    const struct
    {
        const char* from;
        const char* vanished;
        int direction;
        const char* to;
        float ratio;
    } cases[] = {
        { "Alpha", "Beta", 1, "Gamma", 7.0f },
        { "Gamma", "Beta", -1, "Alpha", 3.0f },
        { "Gamma", "Alpha", 1, "Beta", 5.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "from " << c.from << " by " << c.direction << " without " << c.vanished);
        reopen();
        auto& list = openUserList();
        pickFile (list, presetFile (c.from));
        click (content->Name_Area);
        frame();
        ASSERT_EQ (name(), juce::String (c.from));

        // Another instance, or the user's file manager, deletes a preset.
        ASSERT_TRUE (presetFile (c.vanished).deleteFile());

        click (c.direction < 0 ? panel().Prev_Button : panel().Next_Button);
        frame();

        EXPECT_EQ (name(), juce::String (c.to));
        EXPECT_NEAR (value ("Ratio"), c.ratio, 1.0e-3f);
    }
}

TEST_F (FolderChanges, ASwitchOfTabsLoadsNothingAndTheNameStaysWithWhatIsLoaded)
{
    const Case cases[] = {
        { "the loaded preset deleted",
          [] (FolderChanges& t, PatchBrowser&) { t.deleteSelected(); },
          "Beta", 5.0f },
        { "an edit, then the search opened",
          [] (FolderChanges& t, PatchBrowser& list)
          {
              t.click (t.content->Name_Area);
              t.frame();
              t.edit ("Ratio", 9.0f);
              t.frame();
              t.click (t.content->Name_Area);
              t.frame();
              list.buttonClicked (list.Search_Trigger.get());
              t.frame();
          },
          "*Beta", 9.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& list = reopenOnBeta();
        // The user list remembers its row across a tab switch.
        click (content->Factory_Tab_Area);
        frame();
        click (content->User_Tab_Area);
        frame();
        ASSERT_EQ (name(), "Beta");

        c.action (*this, list);

        for (auto* tab : { &content->Factory_Tab_Area, &content->User_Tab_Area })
        {
            click (*tab);
            frame();
            EXPECT_EQ (name(), juce::String (c.shown));
            EXPECT_NEAR (value ("Ratio"), c.ratio, 1.0e-3f);
        }
    }
}

TEST_F (FolderChanges, ASaveWhileTheSearchHidesItsNameShowsTheSavedPreset)
{
    writePresets();
    auto& list = openUserList();
    pickFile (list, presetFile ("Alpha"));
    list.Search_Box->setText ("Alp", true);
    frame();

    saveAs ("Mine");
    frame();

    EXPECT_EQ (name(), juce::String ("Mine"));
    EXPECT_EQ (list.getSelectedPatch().getFileName(), "Mine." + PATCH_EXTENSION);
}

TEST_F (FolderChanges, ACopyAfterTheFolderChangedNamesTheCopiedPresetInTheOtherSlot)
{
    const Case cases[] = {
        { "a preset saved before it",
          [] (FolderChanges& t, PatchBrowser&) { t.saveAs ("Aardvark"); },
          "Aardvark", 5.0f },
        { "a preset before it deleted",
          [] (FolderChanges& t, PatchBrowser& list)
          {
              t.pickFile (list, presetFile ("Alpha"));
              t.deleteSelected();
              t.pickFile (list, presetFile ("Beta"));
          },
          "Beta", 5.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& list = reopenOnBeta();
        c.action (*this, list);
        ASSERT_EQ (name(), juce::String (c.shown));

        click (panel().Copy_Button);
        frame();
        click (panel().B_Button);
        frame();

        EXPECT_EQ (name(), juce::String (c.shown));
        EXPECT_NEAR (value ("Ratio"), c.ratio, 1.0e-3f);
    }
}
} // namespace
