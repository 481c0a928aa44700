#pragma once

#include "controls/Knob_Grey.h"
#include "controls/Knob_QN_Mod.h"
#include "controls/Knob_QN_Simple_Single.h"
#include "controls/Knob_QN_Slider.h"
#include "controls/On_Off_Push_Image_Button.h"
#include "controls/QN_BrowserImage.h"
#include "controls/QN_Knob_Image.h"
#include "controls/SliderBinding.h"
#include "panel/KnobPanelLayout.h"
#include "panel/Model_Selector.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class QN_Plugin_Template;

/** The control panel of the editor: every control bound to a parameter (knobs,
    sliders, toggles, the side-chain source pair, the four model selectors and
    their open buttons), the graph-colour panel, the layout switch, and the
    pictures and click areas of the top bar.

    The main content builds one per editor and sizes it over its whole area; the
    processor outlives it. Parameter values reach the controls through the
    framework's attachments; the panel additionally pushes "LookAhead Time",
    "OverSampling", "SC Listen", "Bypass" and "EXT SideChain" into the processor
    through its thread-safe operations when their controls change, whatever
    changed them. Its paint draws nothing and polls the flags the selectors and
    controls raise (Poll_Panel_State). Message thread only. */
class KnobMaster : public juce::Component,
                   public juce::Slider::Listener,
                   public juce::Button::Listener,
                   public juce::Label::Listener,
                   public juce::KeyListener,
                   public juce::ComboBox::Listener
{
public:
    explicit KnobMaster (QN_Plugin_Template& processor);
    ~KnobMaster() override;

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override;
    void labelTextChanged (juce::Label*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    //==============================================================================
    /** Switches side-chain listening off, as a change the host hears of; called
        before parameter values are replaced (A/B, presets, undo, redo). */
    void Set_Listen();
    /** Marks the value labels that a release left up for hiding at the next paint. */
    void For_Label_hide_Check();

    /** Places every child for the processor's UI scale, Layout_Shift and Alt_Layout. */
    void All_setResize();
    /** The row of big knobs and the toggle column for a mono or stereo main input;
        clears the processor's Layout_Refresh. */
    void Mono_Stereo_Bounds();
    /** Re-applies every labelled control's drag extent for the knob weight, then Update_Change_Range. */
    void KnobWeight_Change();

    /** Shows the side-chain source buttons as internal (EXT_1) or external (EXT_2). */
    void EXT_1();
    void EXT_2();
    /** Puts the selected model's badge on each selector's open button. */
    void combo_Vudu_Image_Change();
    void combo_Drive_Image_Change();
    void combo_Analog_Image_Change();
    void combo_Glue_Image_Change();
    /** Display window and drag extent of "Input" and "Output" for display range
        mode 1 (-30..+30 dB), 2 (-10..+10) or 3 (-5..+5). */
    void Update_Change_Range (const int& mode);

    /** The panel's part of the main content's layout switch: UI_Type and
        Layout_Shift, and the pictures of the side-chain pair, the listen button
        and the layout switch for the layout (1 normal, else alternative). */
    void Set_UI_Type (int type, int shift);
    /** The editor's start-up step: filmstrip knobs, glows and top-bar pictures
        drawn through cached images from now on (once; sets Images_Cached). */
    void Cache_Images();
    /** What paint runs: the polling of the curve flags, the selectors, glows,
        update marker and released value labels. */
    void Poll_Panel_State();

    /** The eighteen labelled controls, in KnobPanelLayout::Labelled order. */
    Knob_QN_Labelled& Labelled_Control (KnobPanelLayout::Labelled which) const;
    /** The four selectors and their open buttons, in the order Vudu, Drive, Analog, Glue. */
    std::array<Model_Selector*, 4> Selectors() const;
    std::array<On_Off_Push_Image_Button*, 4> Open_Buttons() const;
    /** The child a layout place belongs to (the selectors are not among them). */
    juce::Component* Child_For (KnobPanelLayout::Part part) const;

    //==============================================================================
    // Top bar: pictures and the transparent click areas over them.
    std::unique_ptr<juce::ImageComponent> Undo_Redo_Image;
    std::unique_ptr<juce::TextButton> Undo_Button, Redo_Button;
    std::unique_ptr<juce::ImageComponent> Prev_Next_Image;
    std::unique_ptr<juce::TextButton> Prev_Button, Next_Button;
    std::unique_ptr<juce::ImageComponent> AB_Image;
    std::unique_ptr<juce::TextButton> A_Button, B_Button;
    std::unique_ptr<juce::ImageComponent> Copy_Save_Image;
    std::unique_ptr<juce::TextButton> Copy_Button, Save_Button;
    std::unique_ptr<juce::ImageComponent> Menu_Image;
    std::unique_ptr<juce::TextButton> Menu_Button, Menu_Title_Button, Update_Button;
    std::unique_ptr<juce::ImageComponent> Update_Marker;
    /** The bell and its click area still have to appear once a newer version is reported. */
    bool Update_Marker_Pending = true;
    /** The editor's start-up step has switched the panel's pictures to cached rendering. */
    bool Images_Cached = false;
    /** Layout variant: 1 normal, 3 alternative (written by Set_UI_Type). */
    int UI_Type = 1;
    /** Base units the lower rows move up: 0, or 145 in the alternative layout. */
    int Layout_Shift = 0;

    std::unique_ptr<On_Off_Push_Image_Button> Colour_Open_Button;
    std::unique_ptr<On_Off_Push_Image_Button> Layout_Switch;
    std::unique_ptr<juce::TextButton> Layout_Switch_Area;

    std::unique_ptr<Combo_Vudu> Vudu_Selector;
    std::unique_ptr<On_Off_Push_Image_Button> Vudu_Open_Button;
    std::unique_ptr<Combo_Drive> Drive_Selector;
    std::unique_ptr<On_Off_Push_Image_Button> Drive_Open_Button;
    std::unique_ptr<Combo_Analog> Analog_Selector;
    std::unique_ptr<On_Off_Push_Image_Button> Analog_Open_Button;
    std::unique_ptr<Combo_Glue> Glue_Selector;
    std::unique_ptr<On_Off_Push_Image_Button> Glue_Open_Button;

    std::unique_ptr<Knob_QN_Slider> LookAhead_Slider;
    std::unique_ptr<Knob_QN_Mod> Preamp_Mix_Knob, Glue_Mix_Knob;

    // The graph-colour panel: hue of the level waveform (0..1), hue of the
    // reduction trace (0..1), graph contrast (0..2), curve contrast (0..4).
    std::unique_ptr<Knob_QN_Simple_Single> Colour_Back_Knob, Colour_GR_Knob, Bri_Wave_Knob, Bri_VuduC_Knob;
    std::unique_ptr<On_Off_Push_Image_Button> Colour_Reset_Button;
    std::unique_ptr<juce::ImageComponent> Colour_Backdrop;
    std::unique_ptr<juce::Label> Colour_Hover_Label;
    /** One per colour knob: its value changed; the editor applies and clears it. */
    std::array<bool, 4> Graph_Colour_Changed {};

    QN_Plugin_Template& Processor;
    juce::UndoManager* Undo_Manager_Ptr;
    QN_Knob_Image Knob_Images;
    QN_BrowserImage Browser_Images;
    /** Transparent, under every other child: the pointer entering it has left every control. */
    std::unique_ptr<juce::Label> Background_Label;

    // Configuration.
    static constexpr int Drag_Big = 320;
    static constexpr int Drag_Output = 290;
    static constexpr int Drag_Small = 350;
    static constexpr int Drag_Slider = 220;
    static constexpr float Font_Big = 12.0f;
    static constexpr float Font_Small = 11.0f;
    static constexpr float Font_Slider = 11.5f;
    static constexpr int Hover_Delay = 1200;
    static constexpr float Pos_Offset = 0.5f;
    static constexpr double Colour_Knob_Start = 135.0;
    static constexpr double Colour_Knob_Span = 270.0;
    /** Value-label corrections of the layout: entry 1 sliders, 2 big knobs, 3 mix knobs. */
    std::array<int, 11> Label_Band_Offsets {};

    // The parameter controls; each attachment after its control, so it goes first.
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    std::unique_ptr<Knob_QN_Mod> Input_Knob, SC_Filter_Knob, Threshold_Knob, Ratio_Knob, Attack_Knob;
    std::unique_ptr<Knob_Grey> Attack_Grey;
    std::unique_ptr<Knob_QN_Mod> Release_Knob;
    std::unique_ptr<Knob_Grey> Release_Grey;
    std::unique_ptr<Knob_QN_Mod> Punch_Knob, Groove_Knob, Imager_Knob, Output_Knob, Master_Mix_Knob;
    std::unique_ptr<Knob_QN_Slider> Knee_Slider, Peak_RMS_Slider, Range_Slider, Noise_Slider;
    std::unique_ptr<On_Off_Push_Image_Button> Auto_Attack_Button;
    std::unique_ptr<ButtonAttachment> Auto_Attack_Attachment;
    std::unique_ptr<juce::ImageComponent> Auto_Attack_Glow;
    std::unique_ptr<On_Off_Push_Image_Button> Auto_Release_Button;
    std::unique_ptr<ButtonAttachment> Auto_Release_Attachment;
    std::unique_ptr<juce::ImageComponent> Auto_Release_Glow;
    std::unique_ptr<On_Off_Push_Image_Button> AutoGain_Button;
    std::unique_ptr<ButtonAttachment> AutoGain_Attachment;
    std::unique_ptr<juce::ImageComponent> AutoGain_Glow;
    std::unique_ptr<On_Off_Push_Image_Button> FeedBack_Button;
    std::unique_ptr<ButtonAttachment> FeedBack_Attachment;
    std::unique_ptr<juce::ImageComponent> FeedBack_Glow;
    std::unique_ptr<On_Off_Push_Image_Button> MS_Mode_Button;
    std::unique_ptr<ButtonAttachment> MS_Mode_Attachment;
    std::unique_ptr<juce::ImageComponent> MS_Mode_Glow;
    std::unique_ptr<On_Off_Push_Image_Button> Stereo_Link_Button;
    std::unique_ptr<ButtonAttachment> Stereo_Link_Attachment;
    std::unique_ptr<juce::ImageComponent> Stereo_Link_Glow;
    std::unique_ptr<On_Off_Push_Image_Button> OverSampling_Button;
    std::unique_ptr<ButtonAttachment> OverSampling_Attachment;
    std::unique_ptr<juce::ImageComponent> OverSampling_Glow;
    std::unique_ptr<On_Off_Push_Image_Button> Bypass_Button;
    std::unique_ptr<ButtonAttachment> Bypass_Attachment;
    /** Transparent guards over the bypass picture's edges: only its middle takes clicks. */
    std::unique_ptr<juce::Label> Bypass_Guard_Left, Bypass_Guard_Right;
    /** Side-chain source: internal (EXT1) or external (EXT2); no attachment of their own. */
    std::unique_ptr<On_Off_Push_Image_Button> EXT1_Button, EXT2_Button;
    /** Never shown: carries "EXT SideChain" to and from the pair. */
    std::unique_ptr<juce::Slider> EXT_Slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> EXT_Attachment;
    /** The host's gestures around the pair's changes. */
    std::unique_ptr<SliderBinding::User_Gestures> EXT_Gestures;
    std::unique_ptr<On_Off_Push_Image_Button> SC_Listen_Button;
    std::unique_ptr<ButtonAttachment> SC_Listen_Attachment;

private:
    struct Glowing
    {
        On_Off_Push_Image_Button* button;
        juce::ImageComponent* glow;
    };

    /** The seven toggles that have a glow, in column order. */
    std::array<Glowing, 7> glowingToggles() const;
    /** The eleven toggles whose click by the user edits the preset. */
    std::array<On_Off_Push_Image_Button*, 11> editingToggles() const;

    void buildTopBar();
    void buildSlider (int row);
    void buildKnob (int row);
    void buildGrey (std::unique_ptr<Knob_Grey>& grey, int picture, int x, int y);
    void buildToggle (int row);
    void buildColourPanel();
    void buildSelectors();

    void applyAttackReleaseLabels (int vuduModeId);
    void showAutoKnob (bool automatic, Knob_QN_Mod& knob, Knob_Grey& grey, juce::ImageComponent& glow);
    /** A toggle's glow lights only while the toggle is on and shown: with a mono
        input "MS Mode" and "Stereo Link" are hidden, and their glows would light
        over the buttons that take their places. */
    static bool glowMayShow (const On_Off_Push_Image_Button& toggle);
    void toggleLayout();
    void setColourPanelVisible (bool visible);
    void hideColourControls();
    void pushLookAhead();
    void chooseSideChain (int source);
    void showOnButton (On_Off_Push_Image_Button& button, int knobPicture);
    void showPicture (juce::ImageComponent& image, int knobPicture);
    void hideNeighbourLabels();
    void applyPlaces (const KnobPanelLayout::Places& places, bool monoStereoOnly);
    bool isMonoInput() const;
    bool isParameterSlider (const juce::Slider* slider) const;
    static void showWhole (On_Off_Push_Image_Button& button, const juce::Image& image);
    static void showBadge (On_Off_Push_Image_Button& button, const Model_Selector& selector, const QN_BrowserImage& bank);

    /** The component a press went down on, while the button is held (a click by the user). */
    juce::Component* Pressed_Part = nullptr;
    /** The slider of the drag under way and its value when the drag began. */
    juce::Slider* Dragged_Slider = nullptr;
    double Drag_Start_Value = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobMaster)
};
