#pragma once

// Placeholders for the panels the main content holds that are built elsewhere:
// the control panel, the options menu, the preset lists, the save, delete and
// lock panels, and the preset lists' look-and-feels. Each carries only the
// members and operations that the editor and the main content use, under the
// same names, and draws nothing; the main content creates and lays them out
// exactly where the real panels go. Replacing one means changing the type of
// its member in BrowserComponent and deleting it here.

#include "controls/Knob_QN_Simple_Single.h"
#include "controls/On_Off_Push_Image_Button.h"
#include "controls/QN_Knob_Image.h"
#include "core/PluginProcessor.h"

#include <array>
#include <memory>

/** Stands in for the control panel: the four buttons the layouts re-skin, the
    top-bar click areas and pictures the main content uses, the four
    graph-colour knobs with their change flags and the colour reset button the
    editor polls. */
class Knob_Panel_Stand_In : public juce::Component
{
public:
    explicit Knob_Panel_Stand_In (QN_Plugin_Template& processor) : Processor (processor)
    {
        setInterceptsMouseClicks (false, true);

        const struct
        {
            std::unique_ptr<Knob_QN_Simple_Single>& knob;
            double top, value;
        } colourKnobs[] = {
            { Colour_Back_Knob, 1.0, QN_Plugin_Template::Def_Color_Back.load() },
            { Colour_GR_Knob, 1.0, QN_Plugin_Template::Def_Color_Gr.load() },
            { Bri_Wave_Knob, 2.0, QN_Plugin_Template::Def_Bri_Wave.load() },
            { Bri_VuduC_Knob, 4.0, QN_Plugin_Template::Def_Bri_VuduC.load() },
        };

        for (auto& k : colourKnobs)
        {
            k.knob = std::make_unique<Knob_QN_Simple_Single> (processor, juce::String(), 250, 0);
            k.knob->Inner_Slider->setRange (0.0, k.top);
            k.knob->Inner_Slider->setValue (k.value, juce::dontSendNotification);
        }
    }

    /** Lays the panel's controls out for the UI scale (they come with the panel). */
    void All_setResize() {}

    /** Applies the mono or stereo arrangement; the bus change has then been handled. */
    void Mono_Stereo_Bounds() { Processor.Layout_Refresh = false; }

    /** Applies the knob weight and the layout's drag factor to the knobs. */
    void KnobWeight_Change() {}

    /** Applies the display range of the Input and Output knobs. */
    void Update_Change_Range (int) {}

    QN_Plugin_Template& Processor;

    std::unique_ptr<juce::ImageComponent> Undo_Redo_Image = std::make_unique<juce::ImageComponent>();
    std::unique_ptr<juce::TextButton> Undo_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::TextButton> Redo_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::TextButton> Prev_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::TextButton> Next_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::ImageComponent> AB_Image = std::make_unique<juce::ImageComponent>();
    std::unique_ptr<juce::TextButton> A_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::TextButton> B_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::TextButton> Copy_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::TextButton> Save_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::TextButton> Menu_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::TextButton> Menu_Title_Button = std::make_unique<juce::TextButton>();
    std::unique_ptr<juce::TextButton> Update_Button = std::make_unique<juce::TextButton>();
    bool Images_Cached = false;
    int UI_Type = 1;
    int Layout_Shift = 0;
    std::unique_ptr<On_Off_Push_Image_Button> Layout_Switch = std::make_unique<On_Off_Push_Image_Button> (1);
    std::unique_ptr<Knob_QN_Simple_Single> Colour_Back_Knob, Colour_GR_Knob, Bri_Wave_Knob, Bri_VuduC_Knob;
    std::unique_ptr<On_Off_Push_Image_Button> Colour_Reset_Button = std::make_unique<On_Off_Push_Image_Button> (1);
    std::array<bool, 4> Graph_Colour_Changed {};
    QN_Knob_Image Knob_Images;
    std::unique_ptr<On_Off_Push_Image_Button> EXT1_Button = std::make_unique<On_Off_Push_Image_Button> (1);
    std::unique_ptr<On_Off_Push_Image_Button> EXT2_Button = std::make_unique<On_Off_Push_Image_Button> (1);
    std::unique_ptr<On_Off_Push_Image_Button> SC_Listen_Button = std::make_unique<On_Off_Push_Image_Button> (1);

private:
    JUCE_DECLARE_NON_COPYABLE (Knob_Panel_Stand_In)
};

/** Stands in for the options menu: its place below the top bar, its open flag,
    the two option knobs and the change flags the editor polls. */
class Menu_Stand_In : public juce::Component
{
public:
    explicit Menu_Stand_In (QN_Plugin_Template& processor)
    {
        Weight_Knob = std::make_unique<Knob_QN_Simple_Single> (processor, juce::String(), 270, 0);
        Weight_Knob->Inner_Slider->setRange (0.8, 2.0);
        Weight_Knob->Inner_Slider->setValue (QN_Plugin_Template::Knob_Weight.load(), juce::dontSendNotification);
        Meter_Scale_Knob = std::make_unique<Knob_QN_Simple_Single> (processor, juce::String(), 270, 0);
        Meter_Scale_Knob->Inner_Slider->setRange (-60.0, -10.0, 10.0);
        Meter_Scale_Knob->Inner_Slider->setValue (QN_Plugin_Template::Meter_Scale_Change.load(), juce::dontSendNotification);
    }

    /** Lays the menu out for the UI scale. */
    void All_setTransform() {}

    int Y_Offset = 82;
    bool Is_Open = false;
    std::unique_ptr<Knob_QN_Simple_Single> Weight_Knob, Meter_Scale_Knob;
    bool Weight_Changed = false, Meter_Scale_Changed = false, Click_Mode_Changed = false, Anime_Changed = false,
         Range_Changed = false, Update_Check_Changed = false, Reset_Requested = false;

private:
    JUCE_DECLARE_NON_COPYABLE (Menu_Stand_In)
};

/** Stands in for one preset list: its layout values, its list and search box
    (which take the main content's look-and-feels) and its scan operations. */
class Patch_List_Stand_In : public juce::Component
{
public:
    Patch_List_Stand_In() = default;

    void All_setTransform() {}
    void scanBanks() {}
    void scanFolders() {}
    void scanPatches() {}

    int UI_Type = 1, Image_Shift = 0, List_Shift = 0;
    int List_Kind = 0;
    bool Load_On_Select = true;
    juce::TextEditor Search_Box;
    juce::ListBox Patch_List;

private:
    JUCE_DECLARE_NON_COPYABLE (Patch_List_Stand_In)
};

/** Stands in for the save or the delete panel. */
class Dialog_Stand_In : public juce::Component
{
public:
    Dialog_Stand_In() = default;

    /** Loads and places the panel's pictures for the UI scale. */
    void Image_Load() {}

    bool Is_Open = false;

private:
    JUCE_DECLARE_NON_COPYABLE (Dialog_Stand_In)
};

/** Stands in for the column of preset-load locks. */
class Lock_Panel_Stand_In : public juce::Component
{
public:
    Lock_Panel_Stand_In() = default;

    void All_setTransform() {}

    /** Raised when a lock button was clicked; the editor polls it. */
    bool Lock_Changed = false;

private:
    JUCE_DECLARE_NON_COPYABLE (Lock_Panel_Stand_In)
};

/** Stand in for the preset lists' look-and-feels. */
struct List_Look_Stand_In : juce::LookAndFeel_V3
{
    int Scrollbar_Width = 8;
};

struct Search_Colour_Stand_In : juce::LookAndFeel_V4
{
};

/** The preset name's label draws its text only: every background and outline transparent. */
struct Label_Colour_Stand_In : juce::LookAndFeel_V4
{
    Label_Colour_Stand_In()
    {
        for (auto id : { juce::Label::backgroundColourId, juce::Label::outlineColourId,
                         juce::Label::backgroundWhenEditingColourId, juce::Label::textWhenEditingColourId,
                         juce::Label::outlineWhenEditingColourId })
            setColour (id, juce::Colours::transparentBlack);
    }
};
