// The preset browser's panels drawn over the editor's preview into
// build/preset-panels/*.png at scales 1 and 1.5, to look at: the factory and
// user lists (with and without the lock column, in both layouts), the lock
// column, and the save and delete dialogs.

#include "../controls/ControlTestSupport.h"
#include "PresetPanelTestSupport.h"

#include "presets/Browser_Lock.h"
#include "presets/DeleteSection.h"
#include "presets/SaveSection.h"

namespace
{
/** The editor's area at a scale, showing the built preview of the editor. */
struct Editor : juce::Component
{
    explicit Editor (float s, bool alternative)
        : scale (s)
    {
        // The alternative layout has its own preview and is lower, 445 instead of 590 units.
        const auto preview = juce::File (VUDU_GENERATED_DIR).getChildFile (alternative ? "artwork/preview/editor-alternative.png"
                                                                                   : "artwork/preview/editor-stereo.png");
        backdrop = juce::ImageFileFormat::loadFrom (preview);
        // The casts cut fractions off: at scale 1.5 the alternative layout is 1305 by 667, from
        // 667.5.
        setBounds (0, 0, (int) (870.0f * s), (int) ((alternative ? 445.0f : 590.0f) * s));
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (QN_Color::background);
        // Without a readable preview the image is invalid and the panels are drawn over the plain
        // background, so the pictures can still be made.
        if (backdrop.isValid())
            g.drawImage (backdrop, getLocalBounds().toFloat());
    }

    float scale;
    juce::Image backdrop;
};

void write (juce::Component& c, const juce::String& name)
{
    const auto folder = juce::File (VUDU_BUILD_DIR).getChildFile ("preset-panels");
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // FileOutputStream opens an existing file at its end, so an old picture left in place would
    // have the new one appended to it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // This leaves only write, so the test carries on with its next picture.
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (drawn (c), out));
}

struct PanelPictures : ::testing::Test
{
    ScratchUserFolders folders;
    QN_Plugin_Template processor;

    void SetUp() override
    {
        // Runs after the scratch folders are built, as they are the first member. The two "Vocal
        // Ride" names let the pictures show natural order, 2 before 10.
        FileManager::Factory_Preset_Import();
        for (auto* name : { "My Drum Bus", "Vocal Ride 2", "Vocal Ride 10", "A very long preset name that needs an ellipsis here" })
            writeUserPreset (name, processor);
    }

    // GoogleTest also calls this after a failed ASSERT, so the scale goes back to 1 however the
    // test ended.
    void TearDown() override { processor.Current_UI_Scale = 1.0f; }
};
} // namespace

TEST_F (PanelPictures, ListsAndLockColumn)
{
    // Eight pictures: two scales, two layouts and two lists, each with a new editor and list but
    // all with the same processor.
    for (const auto scale : { 1.0f, 1.5f })
        for (const auto uiType : { 1, 3 })
            for (const auto user : { false, true })
            {
                processor.Current_UI_Scale = scale;
                Editor editor (scale, uiType != 1);
                ListUnderTest list (processor, user, uiType);
                // The list keeps its unscaled bounds and is enlarged by a transform, while the
                // lock column below gets bounds that are already multiplied.
                list->setTransform (juce::AffineTransform::scale (scale));
                editor.addAndMakeVisible (*list);

                // The lock column is drawn with the user list only, so the factory pictures show
                // the list without it.
                const bool lockOpen = user;
                list->Lock_Open (lockOpen);
                Browser_Lock locks (processor);
                // Two locks are closed so that the column shows both states. They are opened again
                // at the end of the pass because the next one uses the same processor.
                processor.Lock_State[1] = true;
                processor.Lock_State[4] = true;
                if (lockOpen)
                {
                    // In layout 1 at scale 1.5 this gives x 885, y 115 (from 115.5), width 225 and
                    // height 525.
                    locks.setBounds ((int) (590 * scale), (int) ((uiType == 1 ? 77 : 52) * scale), (int) (150 * scale),
                                     (int) (350 * scale));
                    locks.Add_Component();
                    locks.All_setTransform();
                    editor.addAndMakeVisible (locks);
                }

                list->Load_On_Select = false;
                list->Patch_List->selectRow (user ? 1 : 3);
                // The user list in layout 3 at scale 1.5, for example, is written as
                // "user-short-locks-x1.5".
                write (editor, juce::String (user ? "user" : "factory") + (uiType == 1 ? "" : "-short")
                                   + (lockOpen ? "-locks" : "") + "-x" + juce::String (scale));
                editor.removeAllChildren();
                processor.Lock_State[1] = false;
                processor.Lock_State[4] = false;
            }
}

TEST_F (PanelPictures, SearchingAndScrolled)
{
    Editor editor (1.0f, false);
    ListUnderTest list (processor, false);
    editor.addAndMakeVisible (*list);
    // The false sets the text without a change message, so the rescan is called by hand.
    list->Search_Box->setText ("bass", false);
    list->scanPatches();
    write (editor, "factory-search-x1");

    // The search is cleared before row 40 is selected, as the filtered list may be too short to
    // have that row.
    list->Search_Box->setText ({}, false);
    list->scanPatches();
    list->Patch_List->selectRow (40);
    write (editor, "factory-scrolled-x1");
}

TEST_F (PanelPictures, SaveAndDeleteDialogs)
{
    for (const auto scale : { 1.0f, 1.5f })
    {
        processor.Current_UI_Scale = scale;
        Editor editor (scale, false);

        SaveSection save (processor);
        save.setBounds (editor.getLocalBounds());
        editor.addChildComponent (save);
        save.Open ("*Vocal Ride 2");
        write (editor, "save-x" + juce::String (scale));

        // The message is passed in directly, so the failure picture needs no save that really
        // fails.
        save.Show_Message ("Could not create the folder \"UserPreset\"");
        write (editor, "save-failed-x" + juce::String (scale));
        save.Close();
        editor.removeAllChildren();

        DeleteSection del (processor);
        del.setBounds (editor.getLocalBounds());
        editor.addChildComponent (del);
        // This preset was written in SetUp, so the dialog is opened for a file that exists.
        del.Open_For (LoadSave::getUserDirectory().getChildFile ("My Drum Bus." + PATCH_EXTENSION));
        write (editor, "delete-x" + juce::String (scale));
        del.Close();
        editor.removeAllChildren();
    }
}
