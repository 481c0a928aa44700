#pragma once

#include "controls/On_Off_Push_Image_Button.h"
#include "controls/QN_BrowserImage.h"
#include "controls/QN_Knob_Image.h"
#include "editor/DeveloperOverlay.h"
#include "editor/Menu_Section.h"
#include "panel/KnobMaster.h"
#include "presets/Browser_Lock.h"
#include "presets/DeleteSection.h"
#include "presets/FileDialogs.h"
#include "presets/PatchBrowser.h"
#include "presets/QN_Browser_LookAndFeel.h"
#include "presets/SaveSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class QN_Plugin_Template;

/** The editor's main content: it owns the control panel, the options menu, the
    four preset lists (factory and user for slots A and B), the save, delete and
    lock panels, the preset name of the top bar and the preset browser's
    invisible click areas. It performs the top bar's actions (A/B, copy, undo,
    redo, previous, next, save, menu) and the browser's, and keeps the browser
    state (active slot, list kinds, rows, names, edited marks) as properties of
    the processor's parameter-state tree, so that it is saved with the host's
    project and undone with the parameter values.

    Every user action that changes values or the browser state is one undo
    step: it closes the step under way, begins its own, and before it ends puts
    into it everything it changed (the parameter values the tree has not copied
    yet, the stored A/B snapshot, the browser properties and the name).

    The editor lays it over the whole window, always on top. After its first
    paint, every layout pass counts as a re-layout: it raises the processor's
    Hide_Displays (the editor hides its displays) and the main content covers
    the window with a short notice of the new size or mode for 700 ms.
    Message thread only. */
class BrowserComponent : public juce::Component,
                         public juce::Timer,
                         public juce::Button::Listener,
                         public juce::KeyListener,
                         public SaveSection::Listener,
                         public DeleteSection::Listener,
                         public juce::ValueTree::Listener
{
public:
    explicit BrowserComponent (QN_Plugin_Template& processor);
    ~BrowserComponent() override;

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override {}
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}
    void timerCallback() override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    bool keyStateChanged (bool, juce::Component*) override { return false; }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void fileSaved (juce::File file) override;
    void fileDeleted (juce::File file) override;

    //==============================================================================
    /** The layout variant: (1, 0) normal, (3, 145) alternative; re-skins the
        control panel's layout-dependent buttons and moves the menu and lists. */
    void Set_UI_Type (int type, int shift);

    /** The animation option changed: the selectors and the save and delete
        panels follow it. */
    void Set_Anime_OnOff();

    /** Lays out every child for the processor's current UI scale. */
    void All_setTransform();

    /** The lock tab shows the lock column open or closed, and so do the lists. */
    void Set_Lock_Image();

    /** Reads the thirteen browser properties of the tree into the mirrors and
        selects the stored rows in the four lists (loading nothing). */
    void Valuetree_Init();

    /** The browser state of the lists goes into the mirrors and the mirrors
        into the tree; run by paint while no selector is open. */
    void Patch_Paint();

    /** The undo and redo buttons and their picture follow the undo manager. */
    void setUndoRedoButtons();

    /** Derives the active slot's preset name and shows it (with "*" when edited). */
    void Refresh_Name();

    //==============================================================================
    /** Where every child goes at UI scale s for a layout variant, inside a
        main content of the given size (pixels, not scaled again). The lists
        are given in base units: they are drawn through a scale transform. */
    struct Layout
    {
        juce::Rectangle<int> knobPanel, lists, lockTab, lockPanel, restoreArea, nameLabel, nameArea, popUps,
            factoryTab, userTab, saveArea, deleteArea, importArea, exportArea;
    };
    static Layout layoutFor (float s, int uiType, juce::Rectangle<int> area);

    /** The name label's font height at UI scale s, in points. */
    static double nameFontHeight (float s) noexcept { return 13.3 * (double) s; }

    /** What the developer overlay shows of the browser state. */
    DeveloperOverlay::BrowserFacts browserFacts() const;

    /** How long the re-layout notice stays after the last layout pass. */
    static constexpr int Relayout_Notice_Ms = 700;

    /** The re-layout notice's text: the layout mode, or the size against the fitted one. */
    juce::String relayoutNotice() const;

    /** The import dialog's title. */
    static constexpr const char* Import_Title = "Load parameters values from file";

    //==============================================================================
    // Look-and-feels first: every component that uses one is destroyed before it.
    QN_Browser_Label_Color Label_Colours;
    QN_Browser_Search_Color Search_Colours;
    QN_Browser_LookAndFeel List_Look;

    std::unique_ptr<PatchBrowser> FactoryA, UserA, FactoryB, UserB;
    std::unique_ptr<Browser_Lock> Lock_Panel;
    std::unique_ptr<KnobMaster> Knob_Panel;
    std::unique_ptr<Menu_Section> Menu_Panel;
    std::unique_ptr<SaveSection> Save_Panel;
    std::unique_ptr<DeleteSection> Delete_Panel;
    std::unique_ptr<On_Off_Push_Image_Button> Lock_Tab;
    /** Raised by every click on Lock_Tab; the editor's refresh loop reads and clears it. */
    bool Lock_Clicked = false;
    int UI_Type = 1;
    QN_Plugin_Template& Processor;
    juce::ValueTree State_Tree;
    juce::UndoManager* Undo_Manager_Ptr;
    QN_Knob_Image Knob_Images;
    QN_BrowserImage Browser_Images;
    bool Edit_A = false, Edit_B = false;
    std::unique_ptr<juce::TextButton> Factory_Tab_Area, User_Tab_Area;
    std::unique_ptr<juce::TextButton> Save_Area, Delete_Area, Import_Area, Export_Area;
    std::unique_ptr<juce::TextButton> Restore_Area;
    std::unique_ptr<juce::Label> Name_Label;
    juce::String Last_Name_Text;
    std::unique_ptr<juce::TextButton> Name_Area;
    bool Name_Refresh = true;
    bool Tab_User_A = false, Tab_User_B = false;
    int Change_AB = 0;
    bool Factory_or_UserA = false, Factory_or_UserB = false;
    int PatchSelect_Factory_A = -1, PatchSelect_User_A = -1, PatchSelect_Factory_B = -1, PatchSelect_User_B = -1;
    juce::String PatchName_Factory_A, PatchName_User_A, PatchName_Factory_B, PatchName_User_B;
    juce::ComponentAnimator Animator;
    int First_Paint_Done = 0;
    double List_Fade_Ms = 5.0;
    /** The import's file chooser (tests replace it); gone before anything it answers to. */
    FileDialogs Import_Dialogs { *this };

private:
    /** One A/B slot's members, so each action is written once for both slots. */
    struct Slot
    {
        PatchBrowser& factory;
        PatchBrowser& user;
        bool& userChoice;
        bool& tabUser;
        bool& edited;
        int& factoryRow;
        int& userRow;
        juce::String& factoryName;
        juce::String& userName;

        PatchBrowser& choiceList() const { return userChoice ? user : factory; }
        PatchBrowser& listOfKind (bool userKind) const { return userKind ? user : factory; }
        int& rowOf (bool userKind) const { return userKind ? userRow : factoryRow; }
        juce::String& nameOf (bool userKind) const { return userKind ? userName : factoryName; }
    };

    Slot slot (int index);
    Slot activeSlot() { return slot (Change_AB == 1 ? 1 : 0); }
    std::array<PatchBrowser*, 4> lists() const;
    bool anyListVisible() const;
    void hideAllLists();

    /** Runs a user action as one undo step of its own (see the class comment).
        Actions that run inside another one join its step. selectionMade: the
        list selection that asks for the action is already made, so of what is
        pending only the parameter values belong to the step before. */
    void runAsStep (const std::function<void()>& action, bool selectionMade = false);
    /** Puts what is still pending into the step under way: the parameter
        values, and unless valuesOnly the browser state and the name. */
    void settleStep (bool valuesOnly = false);
    /** Swaps the slots' values, the stored snapshot included in the undo step. */
    void switchSlots();
    /** Stores values as the inactive slot's snapshot, as part of the undo step. */
    void storeSnapshot (juce::XmlElement values);

    void switchTo (int target);
    void copySlot();
    void stepPreset (int direction);
    void undo();
    void redo();
    /** What the top bar and the name show after the history moved. */
    void showUndoneOrRedone();
    void openOrCloseLists();
    void switchTab (bool user);
    void importPreset();
    void openSavePanel();
    void openDeletePanel();
    void toggleMenu();
    void afterButton();

    void showABPicture();
    void showListNow (juce::Component& c);
    void attachBrowserChildren();
    void detachBrowserChildren();
    void selectRowQuietly (PatchBrowser& list, int row);
    void resetEdit (int slotIndex);
    void setEdit (int slotIndex);
    void writeProperties();

    /** Nested runAsStep calls; a step is begun and settled only at depth 0. */
    int Step_Depth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserComponent)
};
