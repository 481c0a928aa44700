// The editor with every panel in place: what the options menu, the lock panel
// and the control panel's layout switch change reaches the other panels and
// the options file at the next repaint, and the re-layout notice says what
// changed.
#include "core/Constants.h"
#include "editor/DesktopTestSupport.h"
#include "editor/EditorGeometry.h"
#include "editor/EditorTestSupport.h"
#include "presets/LoadSave.h"

#include <gtest/gtest.h>

namespace
{
// The fixture adds a monitor of 2560 by 1415 to the shared editor setup, the same size the notice
// test passes to fitMonitor.
struct WholeEditor : EditorTest::EditorFixture
{
    WholeEditor() { monitor.area = { 0, 0, 2560, 1415 }; }

    // Reads the file afresh on each call, so a check sees what is on disk at that moment. A
    // missing key converts to 0 or false, which is why the tests below expect 2.0, 2 and true.
    juce::var writtenOptions() const { return juce::JSON::parse (optionsFile()); }
};

TEST_F (WholeEditor, MenuAndLockChangesReachThePanelsAndTheOptionsFile)
{
    using P = QN_Plugin_Template;
    EditorTest::writeOptions (EditorTest::optionsWith (1.0f));
    auto editor = open();
    startUp (*editor);
    drawn (*editor);
    auto& content = *editor->Main_Content;
    auto& menu = *content.Menu_Panel;
    auto& panel = *content.Knob_Panel;

    // The synchronous notification runs the slider's listeners before setValue returns, so the
    // draw that follows already finds the new weight.
    menu.Weight_Knob->Inner_Slider->setValue (2.0, juce::sendNotificationSync);
    drawn (*editor);
    EXPECT_EQ (panel.Threshold_Knob->Inner_Slider->getMouseDragSensitivity(), 640);
    EXPECT_EQ ((double) writtenOptions()["Option_Slider_Weight"], 2.0);

    // The click on this area is stored as 2, both in the static value and in the file.
    menu.buttonClicked (menu.Range_Area_10.get());
    drawn (*editor);
    EXPECT_EQ (P::Change_Range.load(), 2);
    EXPECT_EQ ((int) writtenOptions()["Option_Change_Range"], 2);

    // The option is static and may hold either value here, so the test remembers it and expects
    // the opposite.
    const auto animationsOff = P::Def_Anime_Off.load();
    menu.buttonClicked (menu.Anime_Button->Inner_Button.get());
    drawn (*editor);
    EXPECT_EQ (P::Def_Anime_Off.load(), ! animationsOff);
    // If animations were off before the click they are on now, and the faded parts rest at alpha
    // 0; otherwise they must be fully opaque.
    for (auto* part : content.Save_Panel->Faded_Children())
        EXPECT_EQ (part->getAlpha(), animationsOff ? 0.0f : 1.0f) << "the save panel follows the option";

    content.Lock_Panel->buttonClicked (content.Lock_Panel->Lock_Buttons[0]->Inner_Button.get());
    drawn (*editor);
    // Button 0 drives lock state 1: the two arrays are offset by one.
    EXPECT_TRUE (processor->Lock_State[1].load());
    EXPECT_TRUE ((bool) writtenOptions()["No_Th_Load"]);

    // A newer version found by the update check shows the bell on the control panel.
    P::Update_Notification = true;
    drawn (*editor);
    EXPECT_TRUE (panel.Update_Marker->isVisible());
    // The flag is static and outlives the editor, so it is put back for the tests that follow.
    P::Update_Notification = false;
}

TEST_F (WholeEditor, OnAFreshAccountTheBrowserInstallsAndListsTheFactorySet)
{
    ASSERT_FALSE (folders.documents.exists());
    auto editor = open();
    startUp (*editor);
    drawn (*editor);
    auto& content = *editor->Main_Content;
    // Starting up alone lists nothing, so the 70 rows below come from opening the browser.
    EXPECT_EQ (content.FactoryA->Patch_Model->getNumRows(), 0);

    content.buttonClicked (content.Name_Area.get());
    drawn (*editor);

    ASSERT_TRUE (content.FactoryA->isVisible());
    EXPECT_EQ (LoadSave::getFactoryDirectory().getNumberOfChildFiles (juce::File::findFiles), 70);
    EXPECT_EQ (content.FactoryA->Patch_Model->getNumRows(), 70);
    EXPECT_EQ (content.FactoryA->Patch_Model->fileAt (0).getFileNameWithoutExtension(), "-Default-");
    EXPECT_EQ (content.Save_Area->getParentComponent(), &content) << "the browser's click areas are there";

    // Closed and opened again: nothing is installed twice, the list stays.
    content.buttonClicked (content.Name_Area.get());
    // One file is removed while the list is closed. A second install on opening would bring the
    // count back to 70; 69 shows that the folder was only read again.
    ASSERT_TRUE (LoadSave::getFactoryDirectory().getChildFile ("Acoustic Fingerpicked." + PATCH_EXTENSION).deleteFile());
    content.buttonClicked (content.Name_Area.get());
    EXPECT_EQ (content.FactoryA->Patch_Model->getNumRows(), 69);
}

TEST_F (WholeEditor, TheMenuOpensTheGuideInTheUsersLanguage)
{
    auto editor = open();
    startUp (*editor);
    drawn (*editor);
    auto& content = *editor->Main_Content;
    OpenerRecorder recorder;

    for (const auto& [language, guide] : { std::pair { "ja_JP.UTF-8", MAC_PDF_Jpn }, std::pair { "de_DE.UTF-8", MAC_PDF_Eng } })
    {
        // The locale lasts for one pass of the loop. Japanese gets its own guide, German the one
        // in MAC_PDF_Eng.
        LocaleScope locale (std::map<std::string, std::string> { { "LANG", language } });
        content.buttonClicked (content.Knob_Panel->Menu_Button.get());
        ASSERT_TRUE (content.Menu_Panel->isVisible());
        EXPECT_TRUE (processor->Overlay_Open.load());
        content.Menu_Panel->buttonClicked (content.Menu_Panel->Guide_Button.get());
        EXPECT_EQ (recorder.opened.strings.getLast(), folders.documents.getChildFile (guide).getFullPathName());
        EXPECT_TRUE (folders.documents.getChildFile (guide).existsAsFile());
        // The same button closes the menu again. Left open, it would be closed by the next pass's
        // first click and the visibility check would fail.
        content.buttonClicked (content.Knob_Panel->Menu_Button.get());
    }
}

TEST_F (WholeEditor, TheNoticeNamesTheNewSizeOrTheModeChange)
{
    const auto fit = EditorGeometry::fitMonitor (2560, 1415).scale;
    EditorTest::writeOptions (EditorTest::optionsWith (fit));
    auto editor = open();
    startUp (*editor);
    drawn (*editor);
    auto& content = *editor->Main_Content;

    const auto bigger = EditorGeometry::windowArea (fit + 0.1f, false);
    editor->setSize (bigger.getWidth(), bigger.getHeight());
    drawn (*editor);
    EXPECT_TRUE (content.isTimerRunning());
    EXPECT_EQ (content.relayoutNotice(), "Resize : 110%");
    // Runs the callback by hand instead of waiting for the timer, so the resize notice is over
    // before the mode change is made.
    content.timerCallback();

    // The control panel's layout switch, clicked.
    auto& panel = *content.Knob_Panel;
    panel.buttonClicked (panel.Layout_Switch->Inner_Button.get());
    drawn (*editor);
    drawn (*editor);
    EXPECT_TRUE (processor->Alt_Layout.load());
    EXPECT_EQ (content.UI_Type, 3);
    EXPECT_TRUE (content.isTimerRunning());
    EXPECT_EQ (content.relayoutNotice(), "Mode Change");

    content.timerCallback();
    EXPECT_FALSE (processor->Layout_Switched.load());
}
} // namespace
