#pragma once

#include "controls/QN_BrowserImage.h"
#include "presets/FileListBoxModel.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class QN_Plugin_Template;

/** One preset list: the factory or the user list of one A/B slot.

    It shows its background (with or without the lock column), the FACTORY or
    USER tab, a search box that filters the list as the user types, the preset
    names in natural order and the action bar. Selecting a row loads that
    preset (while Load_On_Select is set); the list steps to the previous or
    next preset, remembers a row across searches, and closes itself when the
    pointer leaves its areas. The main content owns four of them, places each
    at (0, 28, 870, 590) and draws it through a scale transform, so every
    rectangle here is in base units. Message thread only. */
class PatchBrowser : public juce::Component,
                     public FileListBoxModel::Listener,
                     public juce::TextEditor::Listener,
                     public juce::Button::Listener
{
public:
    /** user: a user list (USER tab, Delete enabled once a row is selected). */
    PatchBrowser (QN_Plugin_Template& processor, bool user);
    ~PatchBrowser() override;

    /** Prepares the panel for showing (children, search box, pictures); the
        main content calls it for all four lists each time the browser opens. */
    void init();

    /** Lists the folders of List_Kind anew, filtered by the search text, and
        selects again the file that was selected when it is still listed
        (without loading it again), or no row when it is gone. */
    void scanPatches();

    /** Makes sure the preset base folder exists. */
    void scanBanks();

    /** Changes nothing the panel shows: the hidden bank and folder lists stay
        empty (see Bank_List). */
    void scanFolders();

    /** Applies a preset file to the processor (keeping locked parameters and
        "SC Listen"); on success records its name and folder in Patch_Info and
        fromFile in Loaded_From_File. A file that cannot be loaded changes
        nothing. */
    void loadFromFile (const juce::File& file, bool fromFile);

    /** The file of the selected row, or an empty File when none is selected. */
    juce::File getSelectedPatch() const;

    /** Selects the previous (-1) or next (+1) row, wrapping at both ends; row
        0 when none is selected; nothing on an empty list. The row loads while
        Load_On_Select is set. */
    void jump_Patch (int direction);

    /** Selects the remembered row again (after a tab switch or a close),
        without loading it. */
    void SearchBox_PatchMemo();

    /** Shows the background with or without the lock column. */
    void Lock_Open (bool open);

    /** Lays the children out for UI_Type. */
    void All_setTransform();

    /** While a row is selected and the search text is empty, the search box
        gives way to the magnifier and its click area. True when the magnifier
        is to be drawn. Run by paintOverChildren. */
    bool Show_Search_Trigger();

    void mouseEnter (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void selectedFilesChanged (FileListBoxModel* model) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void buttonClicked (juce::Button*) override;

    /** The main content has made Background_Image cache its rendering. */
    bool Background_Cached = false;
    QN_Plugin_Template& processor;
    /** "patch_name" and "folder_name" of the last preset loaded. */
    std::map<std::string, juce::String> Patch_Info;
    std::unique_ptr<juce::ImageComponent> Background_Image;
    std::unique_ptr<juce::ImageComponent> Tab_Image;
    // The model outlives the list that draws it.
    std::unique_ptr<FileListBoxModel> Patch_Model;
    std::unique_ptr<juce::ListBox> Patch_List;
    std::unique_ptr<juce::TextEditor> Search_Box;
    /** Click area over the search box while the magnifier stands in for it. */
    std::unique_ptr<juce::TextButton> Search_Trigger;
    int Memo_Row = -1;
    bool Load_On_Select = true;
    bool Loaded_From_File = false;
    /** Raised whenever the panel becomes hidden; the main content clears it. */
    bool Panel_Closed = false;
    std::unique_ptr<juce::Label> Lock_Hover_Label;
    /** 0 the factory list, 1 the user list: the folders scanned. */
    int List_Kind = 0;
    /** The next close by the pointer leaves the selection alone (after a deletion). */
    bool Keep_Memo_Once = false;
    bool User_Patch_Selected = false;
    std::unique_ptr<juce::ImageComponent> Action_Bar_Image;
    /** 1 the tall layout, any other value the short one; written with the two shifts. */
    int UI_Type = 1;
    int Image_Shift = 0;
    int List_Shift = 0;
    QN_BrowserImage Browser_Images;
    const bool User_List;
    std::unique_ptr<juce::Label> List_Hover_Label;
    std::unique_ptr<juce::Label> Top_Hover_Label;
    /** When set, every load that a selection makes runs through it (the main
        content makes each load the user asks for one undo step). */
    std::function<void (const std::function<void()>& load)> Load_Step;

    /** The hidden bank and folder lists ("banks", "folders"): never shown or
        filled, kept only so the main content's selection calls and its
        Delete_Listener settings have their targets. Which folders a list
        shows and where presets are saved never depends on them. */
    std::unique_ptr<FileListBoxModel> Bank_Model, Folder_Model;
    std::unique_ptr<juce::ListBox> Bank_List, Folder_List;

private:
    void clearSearch();

    /** Set while a rescan selects the same file again: that reselection loads nothing. */
    bool Reselecting = false;
    /** The rows last listed were the whole list, unfiltered by a search. */
    bool Listed_Whole = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchBrowser)
};
