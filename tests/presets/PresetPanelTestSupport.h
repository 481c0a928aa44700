#pragma once

// Shared pieces of the preset panel tests: the panels set up the way the main
// content sets them up, and dialogs whose answers the test gives.

#include "PresetTestSupport.h"

#include "core/Constants.h"
#include "presets/FileDialogs.h"
#include "presets/FileManager.h"
#include "presets/LoadSave.h"
#include "presets/PresetFile.h"
#include "presets/PatchBrowser.h"
#include "presets/PresetPanelGeometry.h"
#include "presets/QN_Browser_LookAndFeel.h"

#include <memory>
#include <vector>

/** A preset list as the main content builds it: its look-and-feels, its
    kind, scanned, initialised and laid out for a layout. The look-and-feels
    are declared first, so they outlive the list. */
struct ListUnderTest
{
    ListUnderTest (QN_Plugin_Template& processor, bool user, int uiType = 1)
    {
        look.Scrollbar_Width = 5;
        list = std::make_unique<PatchBrowser> (processor, user);
        list->List_Kind = user ? 1 : 0;
        list->Search_Box->setLookAndFeel (&searchColours);
        list->Patch_List->setLookAndFeel (&look);
        list->UI_Type = uiType;
        list->Image_Shift = uiType == 1 ? 0 : -56;
        list->List_Shift = uiType == 1 ? 0 : -71;
        list->setBounds (0, 28, 870, 590);
        list->scanBanks();
        list->scanFolders();
        list->scanPatches();
        list->init();
        list->All_setTransform();
        list->Lock_Open (false);
    }

    ~ListUnderTest()
    {
        list->Search_Box->setLookAndFeel (nullptr);
        list->Patch_List->setLookAndFeel (nullptr);
    }

    PatchBrowser& operator*() { return *list; }
    PatchBrowser* operator->() { return list.get(); }

    QN_Browser_LookAndFeel look;
    QN_Browser_Search_Color searchColours;
    std::unique_ptr<PatchBrowser> list;
};

/** The names of the listed rows joined by "|". */
inline juce::String rowNames (const PatchBrowser& list)
{
    juce::StringArray names;
    for (auto& f : list.Patch_Model->Files)
        names.add (f.getFileNameWithoutExtension());
    return names.joinIntoString ("|");
}

inline juce::String selectedName (const PatchBrowser& list)
{
    return list.getSelectedPatch().getFileNameWithoutExtension();
}

/** Writes a user preset holding the processor's current values. */
inline juce::File writeUserPreset (const juce::String& name, const juce::AudioProcessor& processor,
                                   juce::File folder = LoadSave::getUserDirectory())
{
    const auto file = folder.getChildFile (name + "." + PATCH_EXTENSION);
    EXPECT_TRUE (PresetFile::write (file, name, processor).wasOk()) << name;
    return file;
}

/** Dialogs that record what was asked and answer when the test says so. */
struct FakeDialogs : FileDialogs::Replacement
{
    std::vector<FileDialogs::FileRequest> requests;
    FileDialogs::FileAnswer pendingFile;
    std::vector<juce::String> questions;
    FileDialogs::YesNoAnswer pendingAnswer;
    std::vector<juce::String> messages;

    void chooseFile (const FileDialogs::FileRequest& request, FileDialogs::FileAnswer answer) override
    {
        requests.push_back (request);
        pendingFile = std::move (answer);
    }

    void ask (const juce::String&, const juce::String& question, const juce::String&, FileDialogs::YesNoAnswer answer) override
    {
        questions.push_back (question);
        pendingAnswer = std::move (answer);
    }

    void tell (const juce::String&, const juce::String& message) override { messages.push_back (message); }

    void choose (const juce::File& file) { std::exchange (pendingFile, nullptr) (file); }
    void answer (bool yes) { std::exchange (pendingAnswer, nullptr) (yes); }

    FileDialogs::Scoped scope { *this };
};
