// The control panel's construction: the control tables and the order in which
// the children are built and stacked (later children lie on top).

#include "panel/KnobMaster.h"

#include "controls/TransparentLabel.h"

#include "core/PluginProcessor.h"

namespace
{
namespace G = KnobPanelGeometry;
using Part = KnobPanelLayout::Part;
using Labelled = KnobPanelLayout::Labelled;

/** How a value label reads (see Knob_QN_Basic). Mode 0: set later, for the
    compressor model in force. */
struct Label_Setup
{
    // Mode 1 rows show a number with its suffix; mode 3 rows also pass texts for the range ends,
    // and setUpLabel reads lowText and highText in that mode alone. With mode 0 the other fields
    // of the row are ignored.
    int mode, decimals;
    const char* suffix;
    // Handed to the control as its reset value, in the parameter's own units: 4.0 for Ratio means
    // 4:1, -60 for Range means -60 dB.
    float reset;
    const char* lowText = nullptr;    // at the range start
    const char* highText = nullptr;   // at the range end; none: the limit lies beyond the range
};

// Call this once the control and its slider exist and the slider has its range, because the mode 3
// branch copies the range ends. buildKnob and buildSlider both call it right after construction.
void setUpLabel (Knob_QN_Labelled& control, const Label_Setup& l)
{
    // Set ahead of the early return, so that the mode 0 controls, Attack and Release, get it as
    // well.
    control.Anime = true;
    if (l.mode == 0)
        return;

    control.Label_Mode = l.mode;
    control.Label_Decimals = l.decimals;
    control.Label_Multiplier = 1.0f;
    control.Label_Suffix = l.suffix;
    control.Reset_Value = l.reset;
    // Armed together with the value above; a mode 0 control returns before this point, so nothing
    // is armed for it here.
    control.Reset_Armed = true;

    if (l.mode == 3)
    {
        // The limits are copied, not linked: if the slider's range changes later, Low_Limit and
        // High_Limit keep the old ends until they are set again.
        const auto& slider = *control.Owned_Slider;
        control.Low_Text = l.lowText;
        control.Low_Limit = slider.getMinimum();
        control.High_Text = l.highText != nullptr ? l.highText : "";
        // Without an end text the limit is put 10 above the maximum, where the value can't reach
        // it. A slider from 0 to 100 with percentOff gets "Off" at 0 and a high limit of 110, so
        // 100 still reads as a number. Master Mix passes "Wet" and gets the limit 100 itself.
        control.High_Limit = l.highText != nullptr ? slider.getMaximum() : slider.getMaximum() + 10.0;
    }
}

// What buildKnob needs to make one rotary knob. Rows are picked by position, so their order in
// knobRows has to match Knob_Index; a row put in the middle of one list alone would build the
// wrong knob under each later name.
struct Knob_Row
{
    const char* id;
    // A pointer to member rather than to an object, so one constant table serves whichever panel
    // instance is being built.
    std::unique_ptr<Knob_QN_Mod> KnobMaster::*member;
    const G::Knob_Place& place;
    int dragPixels;
    float fontSize;
    int bleed;
    // Because 0 stands for "none", a middle value of exactly 0 can't be asked for through this
    // table. Ratio passes 6.0, so its middle frame stands for 6:1.
    double midPoint;   // 0: none
    Label_Setup label;
};

// Shared by the amount knobs and the Noise slider. No high text is given, so full scale shows its
// percentage instead of a word.
constexpr Label_Setup percentOff { 3, 1, "%", 0.0f, "Off" };

// clang-format off
const Knob_Row knobRows[] = {
    { "Threshold", &KnobMaster::Threshold_Knob, G::Big_Knobs[0], KnobMaster::Drag_Big, KnobMaster::Font_Big, 1, 0.0, { 1, 1, "dB", 0.0f } },
    { "Ratio", &KnobMaster::Ratio_Knob, G::Big_Knobs[1], KnobMaster::Drag_Big, KnobMaster::Font_Big, 1, 6.0, { 1, 1, ":1", 4.0f } },
    { "Attack", &KnobMaster::Attack_Knob, G::Big_Knobs[2], KnobMaster::Drag_Big, KnobMaster::Font_Big, 1, 50.0, { 0, 0, "", 0.0f } },
    { "Release", &KnobMaster::Release_Knob, G::Big_Knobs[3], KnobMaster::Drag_Big, KnobMaster::Font_Big, 1, 80.0, { 0, 0, "", 0.0f } },
    { "Punch", &KnobMaster::Punch_Knob, G::Big_Knobs[4], KnobMaster::Drag_Big, KnobMaster::Font_Big, 1, 0.0, percentOff },
    { "Groove", &KnobMaster::Groove_Knob, G::Big_Knobs[5], KnobMaster::Drag_Big, KnobMaster::Font_Big, 1, 0.0, percentOff },
    { "Imager", &KnobMaster::Imager_Knob, G::Big_Knobs[6], KnobMaster::Drag_Big, KnobMaster::Font_Big, 1, 0.0, percentOff },
    { "Output", &KnobMaster::Output_Knob, G::Big_Knobs[7], KnobMaster::Drag_Output, KnobMaster::Font_Big, 1, 0.0, { 1, 1, "dB", 0.0f } },
    { "Preamp Mix", &KnobMaster::Preamp_Mix_Knob, G::Preamp_Mix_Knob, KnobMaster::Drag_Small, KnobMaster::Font_Small, 1, 0.0, percentOff },
    { "Glue MIX", &KnobMaster::Glue_Mix_Knob, G::Glue_Mix_Knob, KnobMaster::Drag_Small, KnobMaster::Font_Small, 1, 0.0, percentOff },
    { "Master Mix", &KnobMaster::Master_Mix_Knob, G::Master_Mix_Knob, KnobMaster::Drag_Small, KnobMaster::Font_Small, 0, 0.0, { 3, 1, "%", 100.0f, "Dry", "Wet" } },
    { "Input", &KnobMaster::Input_Knob, G::Input_Knob, KnobMaster::Drag_Big, KnobMaster::Font_Slider, -2, 0.0, { 1, 1, "dB", 0.0f } },
    { "SC Filter", &KnobMaster::SC_Filter_Knob, G::SC_Filter_Knob, KnobMaster::Drag_Big, KnobMaster::Font_Slider, -2, 0.0, { 3, 0, "Hz", 19.0f, "Off", "800Hz" } },
};

// The slider counterpart of Knob_Row, picked by position in the same way: the order in sliderRows
// has to match Slider_Index.
struct Slider_Row
{
    const char* id;
    std::unique_ptr<Knob_QN_Slider> KnobMaster::*member;
    const G::Slider_Place& place;
    bool secondFlag;
    // Goes into the slider's Thumb_Offset_X. It is kept per row because Range uses -1.5 where the
    // others use -1; the offset across the track is the same for all and lives in Thumb_Across.
    float thumbAlong;
    Label_Setup label;
};

// Range is the one row in mode 1, so its lowest setting reads as a number, not as a word.
const Slider_Row sliderRows[] = {
    { "LookAhead Time", &KnobMaster::LookAhead_Slider, G::Sliders[0], true, -1.0f, { 3, 0, "ms", 0.0f, "Off", "20ms" } },
    { "Knee", &KnobMaster::Knee_Slider, G::Sliders[1], true, -1.0f, { 3, 1, "%", 25.0f, "Hard", "Soft" } },
    { "Peak RMS", &KnobMaster::Peak_RMS_Slider, G::Sliders[2], false, -1.0f, { 3, 1, "%", 0.0f, "Peak", "RMS" } },
    { "Range", &KnobMaster::Range_Slider, G::Sliders[3], true, -1.5f, { 1, 1, "dB", -60.0f } },
    { "Noise", &KnobMaster::Noise_Slider, G::Sliders[4], true, -1.0f, percentOff },
};
// clang-format on

enum Knob_Index { Threshold, Ratio, Attack, Release, Punch, Groove, Imager, Output, Preamp_Mix, Glue_Mix, Master_Mix, Input, SC_Filter };
// Both enumerations also serve as loop bounds in the constructor, LookAhead to Noise here and
// Release to Glue_Mix for the knobs. Moving an entry therefore changes what those loops build, and
// in which stacking order.
enum Slider_Index { LookAhead, Knee, Peak_RMS, Range, Noise };

// Common to every slider; buildSlider copies them into the inner slider's thumb and track offsets.
constexpr float Thumb_Across = 3.5f, Fill_Start = 9.0f, Fill_End = 2.5f;

// A knob of the colour panel. It has no parameter behind it: its range, reset value and starting
// value come from this row instead of from the parameter state.
struct Colour_Row
{
    std::unique_ptr<Knob_QN_Simple_Single> KnobMaster::*member;
    double maximum;
    float reset;
    // A reference to the shared atomic, so buildColourPanel reads the value current when the panel
    // is built, not the one present when this table was initialised.
    const std::atomic<double>& initial;
};

const Colour_Row colourRows[] = {
    { &KnobMaster::Colour_Back_Knob, 1.0, 1.0f, QN_Plugin_Template::Def_Color_Back },
    { &KnobMaster::Colour_GR_Knob, 1.0, 0.88f, QN_Plugin_Template::Def_Color_Gr },
    { &KnobMaster::Bri_Wave_Knob, 2.0, 1.0f, QN_Plugin_Template::Def_Bri_Wave },
    { &KnobMaster::Bri_VuduC_Knob, 4.0, 2.0f, QN_Plugin_Template::Def_Bri_VuduC },
};

// An invisible button that still takes clicks: zero alpha hides the drawing but leaves the
// component visible to the mouse, which setVisible (false) would not. The picture the user sees is
// a separate component underneath.
std::unique_ptr<juce::TextButton> clickArea()
{
    auto b = std::make_unique<juce::TextButton>();
    b->setAlpha (0.0f);
    return b;
}

// The image is stretched to whatever bounds the component is given, without keeping its
// proportions, so the bounds have to match the artwork's shape. An empty image is allowed and
// draws nothing.
std::unique_ptr<juce::ImageComponent> picture (const juce::Image& image)
{
    auto c = std::make_unique<juce::ImageComponent>();
    c->setImage (image, juce::RectanglePlacement::stretchToFit);
    return c;
}

std::unique_ptr<juce::Label> transparentLabel()
{
    return std::make_unique<TransparentLabel>();
}

/** A parameter toggle: its button and attachment, and its on, off and pressed pictures. */
struct Toggle_Row
{
    // The parameter's ID in the value tree, to which buildToggle ties the button; it has to match
    // the registered ID letter for letter.
    const char* id;
    std::unique_ptr<On_Off_Push_Image_Button> KnobMaster::*button;
    std::unique_ptr<KnobMaster::ButtonAttachment> KnobMaster::*attachment;
    // Indices into Knob_Images, not pictures, so the table can exist before any image is loaded.
    int on, off, hover;
};

using K = KnobMaster;

// clang-format off
const Toggle_Row toggleRows[] = {
    { "Auto Attack", &K::Auto_Attack_Button, &K::Auto_Attack_Attachment, Knob_Pic::Auto_Attack_On, Knob_Pic::Auto_Attack_Off, Knob_Pic::Auto_Attack_Pressed },
    { "Auto Release", &K::Auto_Release_Button, &K::Auto_Release_Attachment, Knob_Pic::Auto_Release_On, Knob_Pic::Auto_Release_Off, Knob_Pic::Auto_Release_Pressed },
    { "AutoGain", &K::AutoGain_Button, &K::AutoGain_Attachment, Knob_Pic::AutoGain_On, Knob_Pic::AutoGain_Off, Knob_Pic::AutoGain_Pressed },
    { "FeedBack", &K::FeedBack_Button, &K::FeedBack_Attachment, Knob_Pic::FeedBack_On, Knob_Pic::FeedBack_Off, Knob_Pic::FeedBack_Pressed },
    { "MS Mode", &K::MS_Mode_Button, &K::MS_Mode_Attachment, Knob_Pic::MS_Mode_On, Knob_Pic::MS_Mode_Off, Knob_Pic::MS_Mode_Pressed },
    { "Stereo Link", &K::Stereo_Link_Button, &K::Stereo_Link_Attachment, Knob_Pic::Stereo_Link_On, Knob_Pic::Stereo_Link_Off, Knob_Pic::Stereo_Link_Pressed },
    { "OverSampling", &K::OverSampling_Button, &K::OverSampling_Attachment, Knob_Pic::OverSampling_On, Knob_Pic::OverSampling_Off, Knob_Pic::OverSampling_Pressed },
    { "Bypass", &K::Bypass_Button, &K::Bypass_Attachment, Knob_Pic::Bypass_On, Knob_Pic::Bypass_Off, Knob_Pic::Bypass_Pressed },
};
// clang-format on
} // namespace

//==============================================================================
KnobMaster::KnobMaster (QN_Plugin_Template& processor)
    : Processor (processor),
      Undo_Manager_Ptr (&processor.Undo_Manager)
{
    // Added first, so it lies beneath every other child and gets only the clicks that nothing
    // above it takes.
    Background_Label = transparentLabel();
    Background_Label->addListener (this);
    addAndMakeVisible (*Background_Label);

    buildTopBar();

    // The glows lie under their toggles; visibility follows the toggles below.
    Auto_Attack_Glow = picture (Knob_Images[Knob_Pic::Auto_Attack_Glow]);
    Auto_Release_Glow = picture (Knob_Images[Knob_Pic::Auto_Release_Glow]);
    for (auto* glow : { &AutoGain_Glow, &FeedBack_Glow, &MS_Mode_Glow, &Stereo_Link_Glow, &OverSampling_Glow })
        *glow = picture (Knob_Images[Knob_Pic::Toggle_Glow]);
    // The toggles themselves are not built yet, so the button pointers in these pairs are still
    // null and only the glow may be touched in this loop. All glows are made visible for now.
    for (auto& g : glowingToggles())
        addAndMakeVisible (g.glow);

    for (int i = LookAhead; i <= Noise; ++i)
        buildSlider (i);

    // Each grey picture is added just before its knob, so the live knob covers it when both are
    // shown. That is why Attack and Release are not simply part of one loop over the rows.
    buildKnob (Threshold);
    buildKnob (Ratio);
    buildGrey (Attack_Grey, Knob_Pic::Attack_Grey, 9, 3);
    buildKnob (Attack);
    buildGrey (Release_Grey, Knob_Pic::Release_Grey, 12, 3);
    // Covers Release, Punch, Groove, Imager, Output, Preamp Mix and Glue MIX, rows 3 to 9.
    for (int i = Release; i <= Glue_Mix; ++i)
        buildKnob (i);
    buildKnob (Master_Mix);   // added later, above the bypass button
    // buildKnob adds what it builds, so the knob is taken out again here. This only detaches it
    // from the panel; the unique_ptr still owns it, and its listeners stay registered.
    removeChildComponent (Master_Mix_Knob.get());

    buildToggle (0);
    // Has to follow buildToggle, whose attachment has by then put the parameter's state into the
    // button. The panel was not yet listening at that moment, so the knob, its grey picture and
    // the glow are matched to the state by hand.
    showAutoKnob (Auto_Attack_Button->Inner_Button->getToggleState(), *Attack_Knob, *Attack_Grey, *Auto_Attack_Glow);
    buildToggle (1);
    showAutoKnob (Auto_Release_Button->Inner_Button->getToggleState(), *Release_Knob, *Release_Grey, *Auto_Release_Glow);

    // The side-chain source pair: no attachment; the hidden slider carries the parameter.
    EXT1_Button = std::make_unique<On_Off_Push_Image_Button> (1);
    EXT2_Button = std::make_unique<On_Off_Push_Image_Button> (1);
    for (auto* b : { EXT1_Button.get(), EXT2_Button.get() })
        b->Inner_Button->addListener (this);
    // These two buttons get no pictures here, nor do SC_Listen_Button and Layout_Switch below:
    // theirs depend on the layout, and Set_UI_Type supplies them.
    addAndMakeVisible (*EXT2_Button);
    addAndMakeVisible (*EXT1_Button);
    EXT1_Button->Inner_Button->setRadioGroupId (10);
    EXT2_Button->Inner_Button->setRadioGroupId (10);

    // Never added as a child, so it is neither drawn nor clicked. It is there to give the
    // attachment a slider to work on.
    EXT_Slider = std::make_unique<juce::Slider>();
    EXT_Attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        Processor.Param_State, "EXT SideChain", *EXT_Slider);
    EXT_Gestures = std::make_unique<SliderBinding::User_Gestures> (Processor, "EXT SideChain");
    // Registered after the attachment has loaded the parameter, so that first value does not
    // arrive as a callback. The lines below copy it to the processor and set the button pair
    // directly: a slider value of 1 leads to EXT_2, any other to EXT_1.
    EXT_Slider->addListener (this);
    Processor.Ext_SideChain_On = (int) EXT_Slider->getValue();
    if (Processor.Ext_SideChain_On.load() == 1)
        EXT_2();
    else
        EXT_1();

    SC_Listen_Button = std::make_unique<On_Off_Push_Image_Button> (1);
    SC_Listen_Attachment = std::make_unique<ButtonAttachment> (Processor.Param_State, "SC Listen", *SC_Listen_Button->Inner_Button);
    SC_Listen_Button->Inner_Button->addListener (this);
    addAndMakeVisible (*SC_Listen_Button);

    buildKnob (Input);
    buildKnob (SC_Filter);
    Update_Change_Range (QN_Plugin_Template::Change_Range.load());

    // Rows 2 to 6, AutoGain to OverSampling. Rows 0 and 1 were built with their knobs, and row 7,
    // Bypass, waits so that it lies above these.
    for (int i = 2; i < 7; ++i)
        buildToggle (i);
    // All seven buttons exist by now, so each glow can take its visibility from its toggle. Any
    // earlier, this would follow null pointers.
    for (auto& g : glowingToggles())
        g.glow->setVisible (g.button->Inner_Button->getToggleState());

    buildToggle (7);
    // The knob taken out above returns here, over the bypass button; the two guards come next and
    // so lie over both.
    addAndMakeVisible (*Master_Mix_Knob);
    Bypass_Guard_Left = transparentLabel();
    Bypass_Guard_Right = transparentLabel();
    addAndMakeVisible (*Bypass_Guard_Left);
    addAndMakeVisible (*Bypass_Guard_Right);

    buildColourPanel();

    Colour_Open_Button = std::make_unique<On_Off_Push_Image_Button> (1);
    Colour_Open_Button->Inner_Button->setImage (Knob_Images[Knob_Pic::Colour_Open], Knob_Images[Knob_Pic::Colour_Open],
                                                Knob_Images[Knob_Pic::Colour_Open_Hover], true);
    // On and off share one picture, so the toggle state does not show; only hovering or pressing
    // changes the look.
    Colour_Open_Button->On_Image = Colour_Open_Button->Off_Image = Knob_Images[Knob_Pic::Colour_Open];
    Colour_Open_Button->Pressed_Image = Knob_Images[Knob_Pic::Colour_Open_Hover];
    Colour_Open_Button->Inner_Button->addListener (this);
    addAndMakeVisible (*Colour_Open_Button);

    Layout_Switch_Area = clickArea();
    Layout_Switch_Area->addListener (this);
    Layout_Switch_Area->setWantsKeyboardFocus (false);
    // Added before Layout_Switch, so the switch lies over the click area wherever the two overlap
    // and takes the mouse there while it is visible.
    addAndMakeVisible (*Layout_Switch_Area);

    Layout_Switch = std::make_unique<On_Off_Push_Image_Button> (1);
    Layout_Switch->Inner_Button->addListener (this);
    addAndMakeVisible (*Layout_Switch);
    // addAndMakeVisible above has shown both buttons, so their real starting visibility has to be
    // set after it: this one hidden, the layout switch according to the processor's flag.
    Colour_Open_Button->setVisible (false);
    Layout_Switch->setVisible (Processor.Alt_Layout.load());

    // Built last so that an opened selector covers the controls below it. New children added after
    // this call would lie over an open selector.
    buildSelectors();

    // The true asks for the mouse events of all nested children too, not just those on the panel's
    // own surface.
    addMouseListener (this, true);
    addKeyListener (this);
}

KnobMaster::~KnobMaster()
{
    // A drag whose release will never come ends while the panel, which hears
    // of it too, is still whole.
    for (int i = 0; i < (int) Labelled::Count; ++i)
        KnobDrag::endDragUnderWay (*Labelled_Control ((Labelled) i).Owned_Slider);

    // The destructor's body runs before the members are destroyed, so the panel stops listening
    // while its children still exist.
    removeKeyListener (this);
    removeMouseListener (this);
}

//==============================================================================
void KnobMaster::buildTopBar()
{
    // Starts without a picture, as does AB_Image below, while the other pictures of the bar get
    // theirs at once.
    Undo_Redo_Image = picture ({});
    Undo_Button = clickArea();
    Redo_Button = clickArea();
    Prev_Next_Image = picture (Knob_Images[Knob_Pic::Prev_Next]);
    Prev_Button = clickArea();
    Next_Button = clickArea();
    AB_Image = picture ({});
    A_Button = clickArea();
    B_Button = clickArea();
    Copy_Save_Image = picture (Knob_Images[Knob_Pic::Copy_Save]);
    Copy_Button = clickArea();
    Save_Button = clickArea();
    Menu_Image = picture (Knob_Images[Knob_Pic::Menu]);
    Menu_Button = clickArea();
    Menu_Title_Button = clickArea();
    Update_Button = clickArea();
    Update_Marker = picture (Knob_Images[Knob_Pic::Update_Bell]);

    // The panel swaps the pressed pictures; the main content performs the actions.
    for (auto* b : { Undo_Button.get(), Redo_Button.get(), Prev_Button.get(), Next_Button.get(), Copy_Button.get(),
                     Save_Button.get(), Menu_Button.get() })
        b->addListener (this);
    // Clicking these two leaves the keyboard focus where it was. The panel does not listen to
    // them, nor to A_Button and B_Button, since it has no pressed picture to swap for them here.
    for (auto* b : { Menu_Title_Button.get(), Update_Button.get() })
        b->setWantsKeyboardFocus (false);

    // The pictures come first and the click areas after them, because a later child gets the mouse
    // first. The casts give the list one element type; without them its mix of image and button
    // pointers would not compile.
    for (juce::Component* c : { (juce::Component*) Undo_Redo_Image.get(), (juce::Component*) Prev_Next_Image.get(),
                                (juce::Component*) AB_Image.get(), (juce::Component*) Copy_Save_Image.get(),
                                (juce::Component*) Menu_Image.get(), (juce::Component*) Redo_Button.get(),
                                (juce::Component*) Undo_Button.get(), (juce::Component*) Prev_Button.get(),
                                (juce::Component*) Next_Button.get(), (juce::Component*) Copy_Button.get(),
                                (juce::Component*) Save_Button.get(), (juce::Component*) A_Button.get(),
                                (juce::Component*) B_Button.get(), (juce::Component*) Menu_Title_Button.get(),
                                (juce::Component*) Menu_Button.get() })
        addAndMakeVisible (c);

    // Hidden unless an update is already known. In that case the click area is added after the
    // marker and lies over it; otherwise Update_Button exists but has no parent yet.
    addChildComponent (*Update_Marker);
    if (QN_Plugin_Template::Update_Notification.load())
    {
        Update_Marker->setVisible (true);
        addAndMakeVisible (*Update_Button);
        Update_Marker_Pending = false;
    }
}

// Builds the slider of one sliderRows entry and stores it in the panel member that the row names.
// The row has to be a valid Slider_Index, as nothing checks it.
void KnobMaster::buildSlider (int row)
{
    const auto& r = sliderRows[row];
    auto& slider = this->*r.member;
    slider = std::make_unique<Knob_QN_Slider> (Processor, r.id, Drag_Slider, Font_Slider, Hover_Delay, 0, 0, false);

    // The thumb and track in the placement are indices into Knob_Images. The casts cut off any
    // fraction, so placement values should be whole numbers.
    slider->setKnob (Knob_Images[r.place.thumb], Knob_Images[r.place.track], 0, (int) G::Slider_Inner_Y, 0.5f,
                     (int) r.place.trackLength, false, true, r.secondFlag);
    setUpLabel (*slider, r.label);

    auto& inner = *slider->Inner_Slider;
    inner.Thumb_Offset_X = r.thumbAlong;
    inner.Thumb_Offset_Y = Thumb_Across;
    inner.Track_Offset_X = Fill_Start;
    inner.Track_Offset_Y = Fill_End;
    inner.addListener (this);

    // Turning the wheel over this slider does not change its value; it has to be dragged or set
    // another way.
    if (row == LookAhead)
        inner.setScrollWheelEnabled (false);

    // The value label is a component of its own, so the panel has to register with it separately
    // from the slider.
    slider->Value_Label.addListener (this);

    addAndMakeVisible (*slider);
}

// Makes one knobRows entry: the control is constructed with its parameter ID, then given its
// picture strip, its label and its middle value. The panel registers as a listener after that, so
// changes made during this setup are not reported to it through these registrations.
void KnobMaster::buildKnob (int row)
{
    const auto& r = knobRows[row];
    auto& knob = this->*r.member;
    knob = std::make_unique<Knob_QN_Mod> (Processor, r.id, r.dragPixels, r.fontSize, Hover_Delay, r.bleed, false);

    // Only the frame count is taken from this record; the picture itself comes from Knob_Images.
    // If no record is found the count is 1, so the whole image is used as a single frame and
    // division by zero frames can't arise.
    const auto* strip = Artwork::findMember (Artwork::Bank::Knob, r.place.strip);
    knob->Knob_Image = Knob_Images[r.place.strip];
    knob->Strip_X = (int) r.place.image.x;
    knob->Strip_Y = (int) r.place.image.y;
    knob->Image_Scale = 0.5f;
    knob->Frames = strip != nullptr ? strip->frames : 1;
    knob->Horizontal = false;
    knob->Inner_Slider->setImage (knob->Knob_Image, knob->Frames, false);
    setUpLabel (*knob, r.label);

    // The value shown at the middle frame; dragging follows the parameter's own skew.
    if (r.midPoint != 0.0)
        knob->Inner_Slider->Set_Mid_Point (r.midPoint);

    knob->Inner_Slider->addListener (this);
    knob->Value_Label.addListener (this);
    addAndMakeVisible (*knob);
}

// Makes the still picture that stands in for Attack or Release while the automatic setting is on.
// It has no parameter and no listener, and its single frame never turns; x and y place the picture
// inside the component.
void KnobMaster::buildGrey (std::unique_ptr<Knob_Grey>& grey, int pictureMember, int x, int y)
{
    grey = std::make_unique<Knob_Grey> (Processor, 0);
    grey->Knob_Image = Knob_Images[pictureMember];
    grey->Strip_X = x;
    grey->Strip_Y = y;
    grey->Image_Scale = 0.5f;
    grey->Inner_Slider->setImage (grey->Knob_Image, 1, true);
    addAndMakeVisible (*grey);
}

// Takes a position in toggleRows, and the constructor calls it with plain numbers: reordering that
// table means changing those calls too.
void KnobMaster::buildToggle (int index)
{
    const auto& row = toggleRows[index];
    auto& button = this->*row.button;
    button = std::make_unique<On_Off_Push_Image_Button> (0);
    // The attachment keeps a reference to the inner button, so the button is made first and has to
    // outlive it.
    this->*row.attachment = std::make_unique<ButtonAttachment> (Processor.Param_State, row.id, *button->Inner_Button);

    const auto& on = Knob_Images[row.on];
    const auto& off = Knob_Images[row.off];
    const auto& hover = Knob_Images[row.hover];
    button->Inner_Button->setImage (on, off, hover, true);
    // The wrapper keeps its own copies beside those just given to the inner button. Both sets have
    // to change together, as Set_UI_Type also does.
    button->On_Image = on;
    button->Off_Image = off;
    button->Pressed_Image = hover;

    // Comes after the attachment, so loading the parameter's state does not reach the panel as if
    // the user had clicked.
    button->Inner_Button->addListener (this);
    addAndMakeVisible (*button);
}

void KnobMaster::buildColourPanel()
{
    // The one part shown from the start; the backdrop, knobs and reset button below are added
    // hidden.
    Colour_Hover_Label = transparentLabel();
    addAndMakeVisible (*Colour_Hover_Label);

    Colour_Backdrop = picture (Knob_Images[Knob_Pic::Colour_Backdrop]);
    addChildComponent (*Colour_Backdrop);

    for (const auto& row : colourRows)
    {
        auto& knob = this->*row.member;
        // The empty ID means no parameter is named, which is why the range and value are set by
        // hand below.
        knob = std::make_unique<Knob_QN_Simple_Single> (Processor, juce::String(), Drag_Big, 0);
        knob->Knob_Image = Browser_Images[Browser_Pic::Ring_Knob];
        knob->Inner_Slider->Rotor_Image = knob->Knob_Image;
        knob->Strip_X = 0;
        knob->Strip_Y = 0;
        knob->Image_Scale = 0.5f;
        knob->Reset_Value = row.reset;
        knob->Reset_Armed = true;

        auto& inner = *knob->Inner_Slider;
        // The range goes in before the value, because a slider constrains a new value to the range
        // it has at that moment. The interval 0 makes the knob continuous.
        inner.setRange (0.0, row.maximum, 0.0);
        // The asynchronous notice is delivered from the message loop, after this function has
        // registered the panel as a listener. So the panel still hears of the starting value if it
        // differs from what the slider held.
        inner.setValue (row.initial.load(), juce::sendNotificationAsync);
        inner.Start_Degrees = -Colour_Knob_Start;
        inner.update_Knob_Rad (Colour_Knob_Span);
        inner.addListener (this);
        addChildComponent (*knob);
    }

    Colour_Reset_Button = std::make_unique<On_Off_Push_Image_Button> (1);
    Colour_Reset_Button->Inner_Button->setImage (Knob_Images[Knob_Pic::Colour_Reset], 1, false, true);
    Colour_Reset_Button->Inner_Button->addListener (this);
    // Keeps the button above ordinary siblings, including the selectors that are added to the
    // panel later.
    Colour_Reset_Button->setAlwaysOnTop (true);
    addChildComponent (*Colour_Reset_Button);
}

void KnobMaster::buildSelectors()
{
    // Each selector is created inside the list while the loop's data is being formed, and travels
    // with the address of the empty pointer for its open button. The first pair spells out its
    // type so that the plain braces after it can take the same one.
    for (auto [selector, open] : { std::pair<Model_Selector*, std::unique_ptr<On_Off_Push_Image_Button>*> {
                                       (Vudu_Selector = std::make_unique<Combo_Vudu> (Processor)).get(), &Vudu_Open_Button },
                                   { (Drive_Selector = std::make_unique<Combo_Drive> (Processor)).get(), &Drive_Open_Button },
                                   { (Analog_Selector = std::make_unique<Combo_Analog> (Processor)).get(), &Analog_Open_Button },
                                   { (Glue_Selector = std::make_unique<Combo_Glue> (Processor)).get(), &Glue_Open_Button } })
    {
        selector->setVisible (false);
        selector->Is_Open = false;
        selector->Model_Box->addListener (this);

        *open = std::make_unique<On_Off_Push_Image_Button> (2);
        (*open)->Inner_Button->addListener (this);
        // Comes after both exist, since the badge on the open button is drawn from the selector it
        // belongs to.
        showBadge (**open, *selector, Browser_Images);
    }

    // Two passes rather than one: all open buttons go in before any selector, so an opened
    // selector covers the neighbouring open buttons as well as its own.
    for (auto* open : Open_Buttons())
        addAndMakeVisible (open);
    for (auto* selector : Selectors())
        addChildComponent (selector);
}

//==============================================================================
std::array<KnobMaster::Glowing, 7> KnobMaster::glowingToggles() const
{
    // The pairs are collected anew on each call and own nothing. A pointer is null until its
    // component has been built, so callers during construction have to know which half they may
    // use.
    return { { { Auto_Attack_Button.get(), Auto_Attack_Glow.get() },
               { Auto_Release_Button.get(), Auto_Release_Glow.get() },
               { AutoGain_Button.get(), AutoGain_Glow.get() },
               { FeedBack_Button.get(), FeedBack_Glow.get() },
               { MS_Mode_Button.get(), MS_Mode_Glow.get() },
               { Stereo_Link_Button.get(), Stereo_Link_Glow.get() },
               { OverSampling_Button.get(), OverSampling_Glow.get() } } };
}

std::array<On_Off_Push_Image_Button*, 11> KnobMaster::editingToggles() const
{
    // The source pair, SC Listen and the eight parameter toggles, which makes 11. If an entry is
    // removed without lowering the array size, the last place silently becomes null.
    return { EXT1_Button.get(), EXT2_Button.get(), SC_Listen_Button.get(), Auto_Attack_Button.get(),
             Auto_Release_Button.get(), AutoGain_Button.get(), FeedBack_Button.get(), MS_Mode_Button.get(),
             Stereo_Link_Button.get(), OverSampling_Button.get(), Bypass_Button.get() };
}

std::array<Model_Selector*, 4> KnobMaster::Selectors() const
{
    // Same order as Open_Buttons, so an index in one list finds its partner in the other.
    return { Vudu_Selector.get(), Drive_Selector.get(), Analog_Selector.get(), Glue_Selector.get() };
}

std::array<On_Off_Push_Image_Button*, 4> KnobMaster::Open_Buttons() const
{
    return { Vudu_Open_Button.get(), Drive_Open_Button.get(), Analog_Open_Button.get(), Glue_Open_Button.get() };
}

Knob_QN_Labelled& KnobMaster::Labelled_Control (Labelled which) const
{
    // The order has to match the Labelled enumeration, which is not the order of Knob_Index: Input
    // is entry 0 here but row 11 in knobRows. An index of one kind must not be used for the other.
    const std::array<Knob_QN_Labelled*, (size_t) Labelled::Count> all {
        Input_Knob.get(), SC_Filter_Knob.get(), Threshold_Knob.get(), Ratio_Knob.get(), Attack_Knob.get(),
        Release_Knob.get(), Punch_Knob.get(), Groove_Knob.get(), Imager_Knob.get(), Output_Knob.get(),
        Preamp_Mix_Knob.get(), Glue_Mix_Knob.get(), Master_Mix_Knob.get(), LookAhead_Slider.get(),
        Knee_Slider.get(), Peak_RMS_Slider.get(), Range_Slider.get(), Noise_Slider.get()
    };
    // Dereferenced without a check, so this works only once the constructor has built the control,
    // and Labelled::Count itself is not a valid argument.
    return *all[(size_t) which];
}

juce::Component* KnobMaster::Child_For (Part part) const
{
    // One entry for each Part, in the enumeration's order. The compiler rejects a list that is too
    // long, but a short one ends in null pointers, and two swapped entries would give each the
    // other's place in the layout.
    const std::array<juce::Component*, (size_t) Part::Count> children {
        Background_Label.get(),
        Undo_Redo_Image.get(), Undo_Button.get(), Redo_Button.get(),
        Prev_Next_Image.get(), Prev_Button.get(), Next_Button.get(),
        AB_Image.get(), A_Button.get(), B_Button.get(),
        Copy_Save_Image.get(), Copy_Button.get(), Save_Button.get(),
        Update_Marker.get(), Menu_Image.get(), Menu_Button.get(), Menu_Title_Button.get(), Update_Button.get(),
        Vudu_Open_Button.get(), Drive_Open_Button.get(), Analog_Open_Button.get(), Glue_Open_Button.get(),
        Preamp_Mix_Knob.get(), Glue_Mix_Knob.get(), Master_Mix_Knob.get(),
        LookAhead_Slider.get(), Knee_Slider.get(), Peak_RMS_Slider.get(), Range_Slider.get(), Noise_Slider.get(),
        Input_Knob.get(), SC_Filter_Knob.get(), EXT1_Button.get(), EXT2_Button.get(), SC_Listen_Button.get(),
        Colour_Open_Button.get(), Layout_Switch_Area.get(), Layout_Switch.get(), Colour_Hover_Label.get(),
        Colour_Backdrop.get(), Colour_Back_Knob.get(), Colour_GR_Knob.get(), Bri_Wave_Knob.get(), Bri_VuduC_Knob.get(),
        Colour_Reset_Button.get(),
        MS_Mode_Button.get(), Stereo_Link_Button.get(), MS_Mode_Glow.get(), Stereo_Link_Glow.get(),
        Bypass_Button.get(), Bypass_Guard_Left.get(), Bypass_Guard_Right.get(),
        AutoGain_Button.get(), FeedBack_Button.get(), OverSampling_Button.get(),
        Auto_Attack_Button.get(), Auto_Attack_Glow.get(), Auto_Release_Button.get(), Auto_Release_Glow.get(),
        AutoGain_Glow.get(), FeedBack_Glow.get(), OverSampling_Glow.get(),
        Threshold_Knob.get(), Ratio_Knob.get(), Attack_Knob.get(), Release_Knob.get(), Punch_Knob.get(),
        Groove_Knob.get(), Imager_Knob.get(), Output_Knob.get()
    };
    return children[(size_t) part];
}

//==============================================================================
void KnobMaster::Set_UI_Type (int type, int shift)
{
    // Type 1 selects the normal pictures and every other value the alternative ones. The shift is
    // only stored here; nothing in this function moves a component.
    UI_Type = type;
    Layout_Shift = shift;

    struct Skin
    {
        On_Off_Push_Image_Button* button;
        std::array<int, 3> normal, alternative;   // on, off, hover
    };

    // Only these four buttons look different between the layouts, and this is where they first get
    // pictures. For Layout_Switch the on and off pictures are the same, so its look tells the
    // layout, not the toggle state.
    const Skin skins[] = {
        { EXT1_Button.get(), { Knob_Pic::SC_Internal_On, Knob_Pic::SC_Internal_Off, Knob_Pic::SC_Internal_Pressed },
          { Knob_Pic::Alt_SC_Internal_On, Knob_Pic::Alt_SC_Internal_Off, Knob_Pic::Alt_SC_Internal_Pressed } },
        { EXT2_Button.get(), { Knob_Pic::SC_External_On, Knob_Pic::SC_External_Off, Knob_Pic::SC_External_Pressed },
          { Knob_Pic::Alt_SC_External_On, Knob_Pic::Alt_SC_External_Off, Knob_Pic::Alt_SC_External_Pressed } },
        { SC_Listen_Button.get(), { Knob_Pic::SC_Listen_On, Knob_Pic::SC_Listen_Off, Knob_Pic::SC_Listen_Pressed },
          { Knob_Pic::Alt_SC_Listen_On, Knob_Pic::Alt_SC_Listen_Off, Knob_Pic::Alt_SC_Listen_Pressed } },
        { Layout_Switch.get(), { Knob_Pic::Layout_Wave, Knob_Pic::Layout_Wave, Knob_Pic::Layout_Wave_Pressed },
          { Knob_Pic::Expand, Knob_Pic::Expand, Knob_Pic::Expand_Pressed } },
    };

    for (const auto& skin : skins)
    {
        const auto& members = type == 1 ? skin.normal : skin.alternative;
        auto& b = *skin.button;
        b.Inner_Button->setImage (Knob_Images[members[0]], Knob_Images[members[1]], Knob_Images[members[2]], true);
        b.On_Image = Knob_Images[members[0]];
        b.Off_Image = Knob_Images[members[1]];
        b.Pressed_Image = Knob_Images[members[2]];
        b.Inner_Button->repaint();
    }
}

void KnobMaster::Cache_Images()
{
    // Makes repeated calls harmless: buffering is switched on once and stays on for the panel's
    // life.
    if (Images_Cached)
        return;

    // A buffered component is drawn into an image that is reused until it is repainted or resized,
    // which costs memory but spares redrawing. Only the inner slider is buffered, not the whole
    // knob around it.
    for (auto* knob : { Input_Knob.get(), SC_Filter_Knob.get(), Threshold_Knob.get(), Ratio_Knob.get(),
                        Attack_Knob.get(), Release_Knob.get(), Punch_Knob.get(), Groove_Knob.get(), Imager_Knob.get(),
                        Output_Knob.get(), Preamp_Mix_Knob.get(), Glue_Mix_Knob.get(), Master_Mix_Knob.get() })
        knob->Inner_Slider->setBufferedToImage (true);

    for (auto& g : glowingToggles())
        g.glow->setBufferedToImage (true);

    for (auto* c : { Undo_Redo_Image.get(), Prev_Next_Image.get(), AB_Image.get(), Copy_Save_Image.get(),
                     Menu_Image.get(), Update_Marker.get() })
        c->setBufferedToImage (true);

    // Set at the end, after all three groups are done.
    Images_Cached = true;
}
