#pragma once

#include "controls/On_Off_Push_Image_Button.h"
#include "controls/QN_BrowserImage.h"
#include "controls/QN_Knob_Image.h"
#include "editor/BrowserStandIns.h"
#include "editor/DeveloperOverlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class QN_Plugin_Template;

/** The editor's main content: it owns the control panel, the options menu, the
    four preset lists (factory and user for slots A and B), the save, delete and
    lock panels, the preset name of the top bar and the preset browser's
    invisible click areas, and mirrors the browser state kept on the
    processor's parameter-state tree.

    The editor lays it over the whole window, always on top. After its first
    paint, every layout pass counts as a re-layout: it raises the processor's
    Hide_Displays (the editor hides its displays) and the main content covers
    the window with a short notice of the new size or mode for 700 ms. */
class BrowserComponent : public juce::Component,
                         public juce::Timer,
                         public juce::Button::Listener,
                         public juce::KeyListener,
                         public juce::ValueTree::Listener
{
public:
    explicit BrowserComponent (QN_Plugin_Template& processor);
    ~BrowserComponent() override;

    /** The layout variant: (1, 0) normal, (3, 145) alternative; re-skins the
        control panel's layout-dependent buttons and moves the menu and lists. */
    void Set_UI_Type (int type, int shift);

    /** The animation option changed. */
    void Set_Anime_OnOff();

    /** Lays out every child for the processor's current UI scale. */
    void All_setTransform();

    /** Reads the thirteen browser properties of the tree into the mirrors. */
    void Valuetree_Init();

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override {}
    void buttonClicked (juce::Button*) override;
    void timerCallback() override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    bool keyStateChanged (bool, juce::Component*) override { return false; }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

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

    // Look-and-feels first: every component that uses one is destroyed before it.
    Label_Colour_Stand_In Label_Colours;
    Search_Colour_Stand_In Search_Colours;
    List_Look_Stand_In List_Look;

    std::unique_ptr<Patch_List_Stand_In> FactoryA, UserA, FactoryB, UserB;
    std::unique_ptr<Lock_Panel_Stand_In> Lock_Panel;
    std::unique_ptr<Knob_Panel_Stand_In> Knob_Panel;
    std::unique_ptr<Menu_Stand_In> Menu_Panel;
    std::unique_ptr<Dialog_Stand_In> Save_Panel;
    std::unique_ptr<Dialog_Stand_In> Delete_Panel;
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

    /** How long the re-layout notice stays after the last layout pass. */
    static constexpr int Relayout_Notice_Ms = 700;

    /** The re-layout notice's text: the layout mode, or the size against the fitted one. */
    juce::String relayoutNotice() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserComponent)
};
