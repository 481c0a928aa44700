#pragma once

// The main content with the real processor and panels, headless: the user's
// folders in a scratch folder with the factory set installed, a pointer and
// dialogs whose answers the test gives, and the repaints and clicks a user
// would cause, delivered directly.

#include "editor/BrowserComponent.h"
#include "editor/EditorTestSupport.h"
#include "presets/FileDialogs.h"
#include "presets/FileManager.h"
#include "presets/LoadSave.h"
#include "presets/PresetFile.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

/** Dialogs that answer with a file the test chooses (an empty one cancels). */
struct ChosenFile : FileDialogs::Replacement
{
    juce::File answer;
    std::vector<FileDialogs::FileRequest> requests;

    void chooseFile (const FileDialogs::FileRequest& request, FileDialogs::FileAnswer done) override
    {
        requests.push_back (request);
        done (answer);
    }

    void ask (const juce::String&, const juce::String&, const juce::String&, FileDialogs::YesNoAnswer done) override
    {
        done (true);
    }

    void tell (const juce::String&, const juce::String&) override {}
};

/** A user preset file with one value changed from the defaults. */
inline juce::File writeUserPreset (const juce::String& presetName, const char* id, float v)
{
    QN_Plugin_Template source;
    auto& p = *source.Param_State.getParameter (id);
    p.setValueNotifyingHost (p.convertTo0to1 (v));
    const auto file = LoadSave::getUserDirectory().getChildFile (presetName + "." + PATCH_EXTENSION);
    EXPECT_TRUE (PresetFile::write (file, presetName, source).wasOk());
    return file;
}

struct MainContentFixture : ::testing::Test
{
    TempUserFolders folders;
    EditorTest::ProcessOptionsGuard options;
    FakePointer pointer;
    PointerSeam::Scoped pointerScope { pointer };
    ChosenFile dialogs;
    FileDialogs::Scoped dialogScope { dialogs };
    std::unique_ptr<QN_Plugin_Template> processor = std::make_unique<QN_Plugin_Template>();
    std::unique_ptr<BrowserComponent> content;

    MainContentFixture()
    {
        // Fades need a display; without one the panels show and hide at once.
        QN_Plugin_Template::Def_Anime_Off = true;
        FileManager::Factory_Preset_Import();
    }

    void SetUp() override { content = build(); }

    void TearDown() override { content.reset(); }

    /** A main content laid out as the editor lays it out at scale 1. */
    std::unique_ptr<BrowserComponent> build()
    {
        auto c = std::make_unique<BrowserComponent> (*processor);
        c->Set_UI_Type (1, 0);
        c->setBounds (0, 0, 870, 590);
        c->All_setTransform();
        c->setVisible (true);
        return c;
    }

    /** One repaint of the window reaching the main content. */
    void frame() { drawn (*content); }

    void click (juce::Button& button) { content->buttonClicked (&button); }
    void click (const std::unique_ptr<juce::TextButton>& button) { click (*button); }

    KnobMaster& panel() { return *content->Knob_Panel; }

    float value (const char* id) const
    {
        auto& p = *processor->Param_State.getParameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    /** A change the user makes on a control: its own undo step (the control's
        gesture begins one), and the preset counts as edited. The parameter
        tree takes the value later, as it does on its own timer. */
    void edit (const char* id, float v)
    {
        processor->Undo_Manager.beginNewTransaction();
        auto& p = *processor->Param_State.getParameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (v));
        processor->Patch_Edited = true;
    }

    /** The value the stored snapshot of the inactive slot holds for a parameter. */
    float stored (const char* id) const
    {
        auto& p = *processor->Param_State.getParameter (id);
        const auto name = juce::String (id).replaceCharacter (' ', '_');
        return p.convertFrom0to1 ((float) processor->AB_Slot.getDoubleAttribute (name, -1.0));
    }

    /** Every parameter's normalised value, by ID. */
    std::map<juce::String, float> values() const { return EditorTest::parameterValues (*processor); }

    /** The user clicks a row of a list that is open. */
    void pick (PatchBrowser& list, int row)
    {
        list.Patch_List->selectRow (row);
        list.Patch_Model->Clicked = true;
    }

    /** The user list of slot A, opened as a click on the preset's name opens it. */
    PatchBrowser& openUserList()
    {
        frame();
        content->Factory_or_UserA = true;
        click (content->Name_Area);
        EXPECT_TRUE (content->UserA->isVisible());
        return *content->UserA;
    }

    int selectedRow (PatchBrowser& list) const
    {
        return list.Patch_List->getNumSelectedRows() > 0 ? list.Patch_List->getSelectedRow (0) : -1;
    }

    juce::String name() const { return content->Name_Label->getText(); }

    juce::File userPreset (const juce::String& presetName, const char* id, float v) { return writeUserPreset (presetName, id, v); }

    static bool near (const std::map<juce::String, float>& a, const std::map<juce::String, float>& b)
    {
        return EditorTest::sameValues (a, b);
    }
};
