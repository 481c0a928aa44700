// What the control panel does after construction: its listener callbacks, the
// polling in its paint, the hover rules that keep one value label on screen,
// the pressed pictures of the top bar, Escape, and the values it pushes into
// the processor on top of the attachments.

#include "panel/KnobMaster.h"

#include "controls/PointerSeam.h"
#include "core/PluginProcessor.h"

namespace
{
using Labelled = KnobPanelLayout::Labelled;

/** Controls whose value labels would overlap: the pointer on one hides the others' labels. */
constexpr std::pair<Labelled, Labelled> neighbours[] = {
    { Labelled::Input, Labelled::SC_Filter },        { Labelled::SC_Filter, Labelled::LookAhead },
    { Labelled::SC_Filter, Labelled::Knee },          { Labelled::LookAhead, Labelled::Knee },
    { Labelled::LookAhead, Labelled::Threshold },     { Labelled::LookAhead, Labelled::Ratio },
    { Labelled::Knee, Labelled::Peak_RMS },           { Labelled::Knee, Labelled::Ratio },
    { Labelled::Knee, Labelled::Attack },             { Labelled::Knee, Labelled::Release },
    { Labelled::Peak_RMS, Labelled::Range },          { Labelled::Peak_RMS, Labelled::Release },
    { Labelled::Peak_RMS, Labelled::Punch },          { Labelled::Range, Labelled::Noise },
    { Labelled::Range, Labelled::Groove },            { Labelled::Range, Labelled::Imager },
    { Labelled::Noise, Labelled::Imager },            { Labelled::Noise, Labelled::Output },
    { Labelled::Threshold, Labelled::Ratio },         { Labelled::Ratio, Labelled::Attack },
    { Labelled::Attack, Labelled::Release },          { Labelled::Release, Labelled::Punch },
    { Labelled::Punch, Labelled::Groove },            { Labelled::Groove, Labelled::Imager },
    { Labelled::Imager, Labelled::Output },           { Labelled::Output, Labelled::Master_Mix },
    { Labelled::Master_Mix, Labelled::Glue_Mix },     { Labelled::Glue_Mix, Labelled::Preamp_Mix },
};

// The loops below cast 0 to allLabelled - 1 back to Labelled, so Count has to stay the last
// enumerator and the values before it have to run without gaps.
constexpr int allLabelled = (int) Labelled::Count;

// The hover rules count the pointer as on a control when it is over the slider or the Hover_Area.
// The label sweep in Poll_Panel_State asks about the whole control instead.
bool isPointerOn (const Knob_QN_Labelled& control)
{
    auto& pointer = PointerSeam::get();
    return pointer.isOver (*control.Owned_Slider) || pointer.isOver (control.Hover_Area);
}

// The visibility test keeps Label_No_Visible for labels that are on screen, so callers may ask for
// the same label several times in one pass, as the neighbour table does.
void hideLabel (Knob_QN_Labelled& control)
{
    if (control.Value_Label.isVisible())
        control.Label_No_Visible();
}

/** The remap of the "60s FET" times: the knob's travel shown over the model's own range. */
struct Time_Label
{
    // Used only while the FET model is selected; the other models show one decimal.
    int decimals;
    // Applied for every model, not only the FET one.
    float reset;
    // valueLow and valueHigh are slider values, shownLow and shownHigh the times displayed for
    // them.
    float valueLow, valueHigh, shownLow, shownHigh;
};

// Compared with the id selected in the Vudu selector's model box, so it has to follow the
// numbering of that list.
constexpr int fetModel = 2;
// The ends of the attack travel: a slider value of 0.1 stands for 0.02 ms on the label and 250 for
// 0.8 ms. The parameter keeps its own range; only what is shown and typed is remapped.
constexpr Time_Label fetAttack { 2, 10.0f, 0.1f, 250.0f, 0.02f, 0.8f };
constexpr Time_Label fetRelease { 1, 30.0f, 1.0f, 500.0f, 50.0f, 1000.0f };
} // namespace

//==============================================================================
// Pictures.

void KnobMaster::showWhole (On_Off_Push_Image_Button& button, const juce::Image& image)
{
    // Drawn whole and stretched to the button, whatever the toggle state.
    auto& inner = *button.Inner_Button;
    // The picture is replaced even by an invalid image, but the cell geometry below is touched
    // only for a valid one, so the button never gets a cell of zero width or height.
    inner.Current_Image = image;
    if (image.isValid())
    {
        // A single cell as large as the image: with more cells the button would cut the picture up
        // as a filmstrip.
        inner.Cell_Count = 1;
        inner.Horizontal_Strip = false;
        inner.Fit_To_Button = true;
        inner.Button_Cell_Width = image.getWidth();
        inner.Button_Cell_Height = image.getHeight();
    }
    inner.repaint();
}

void KnobMaster::showOnButton (On_Off_Push_Image_Button& button, int knobPicture)
{
    showWhole (button, Knob_Images[knobPicture]);
}

void KnobMaster::showBadge (On_Off_Push_Image_Button& button, const Model_Selector& selector, const QN_BrowserImage& bank)
{
    // An id outside the list leaves the picture as it is.
    const auto id = selector.Selected_Id;
    // Ids count from 1 while the badge array counts from 0: id 1 takes badges[0], id 3 takes
    // badges[2]. A ComboBox with nothing selected reports 0, which fails the first test instead of
    // indexing before the array.
    if (id >= 1 && id <= selector.Count())
        showWhole (button, bank[selector.Table.art.badges[(size_t) id - 1]]);
    button.repaint();
}

void KnobMaster::showPicture (juce::ImageComponent& image, int knobPicture)
{
    const auto& picture = Knob_Images[knobPicture];
    // Comparing two juce::Image objects compares the shared pixel data they refer to, not the
    // pixels, so this is cheap. It also spares a repaint when the picture is already up, and
    // mouseExit relies on the same comparison to tell which picture is showing.
    if (image.getImage() == picture)
        return;

    image.setImage (picture, juce::RectanglePlacement::stretchToFit);
    image.repaint();
}

// The pictures are picked by UI_Type, so the pair has to be shown again after a layout change. The
// toggle states are set without notification: a click message from here would reach buttonClicked
// and start chooseSideChain again.
void KnobMaster::EXT_1()
{
    showOnButton (*EXT1_Button, UI_Type == 1 ? Knob_Pic::SC_Internal_On : Knob_Pic::Alt_SC_Internal_On);
    showOnButton (*EXT2_Button, UI_Type == 1 ? Knob_Pic::SC_External_Off : Knob_Pic::Alt_SC_External_Off);
    EXT1_Button->Inner_Button->setToggleState (true, juce::dontSendNotification);
    EXT2_Button->Inner_Button->setToggleState (false, juce::dontSendNotification);
}

// The counterpart for source 1. Both buttons are written each time, so exactly one of the pair is
// on whatever their states were before the click.
void KnobMaster::EXT_2()
{
    showOnButton (*EXT1_Button, UI_Type == 1 ? Knob_Pic::SC_Internal_Off : Knob_Pic::Alt_SC_Internal_Off);
    showOnButton (*EXT2_Button, UI_Type == 1 ? Knob_Pic::SC_External_On : Knob_Pic::Alt_SC_External_On);
    EXT1_Button->Inner_Button->setToggleState (false, juce::dontSendNotification);
    EXT2_Button->Inner_Button->setToggleState (true, juce::dontSendNotification);
}

// Each of these reads the selector's Selected_Id, not its combo box, so Selected_Id has to be
// brought up to date first, as Poll_Panel_State does.
void KnobMaster::combo_Vudu_Image_Change() { showBadge (*Vudu_Open_Button, *Vudu_Selector, Browser_Images); }
void KnobMaster::combo_Drive_Image_Change() { showBadge (*Drive_Open_Button, *Drive_Selector, Browser_Images); }
void KnobMaster::combo_Analog_Image_Change() { showBadge (*Analog_Open_Button, *Analog_Selector, Browser_Images); }
void KnobMaster::combo_Glue_Image_Change() { showBadge (*Glue_Open_Button, *Glue_Selector, Browser_Images); }

//==============================================================================
// Direct pushes into the processor. Each only stores values and posts work
// for the audio thread (see the processor's push operations).

void KnobMaster::pushLookAhead()
{
    // The same time again must not restart the look-ahead line from silence.
    const auto seconds = LookAhead_Slider->Inner_Slider->getValue() * 0.001;
    // The slider counts in milliseconds and the processor in seconds: 5 on the slider becomes
    // 0.005 here.
    if (seconds != Processor.LookAhead_Seconds.load())
    {
        // The time is stored before the flag is raised, so whoever acts on the flag finds the new
        // value.
        Processor.LookAhead_Seconds = seconds;
        Processor.LookAhead_Changed = true;
    }
    Processor.Latency_Set1_Simple();
}

// Source 0 is internal and 1 external. The processor and the pictures are updated at once; the
// parameter follows through the hidden slider's notification, and sliderValueChanged then repeats
// the same store and pictures with the same value.
void KnobMaster::chooseSideChain (int source)
{
    // A new transaction makes the change of source an undo step of its own instead of joining it
    // to the previous edit.
    Undo_Manager_Ptr->beginNewTransaction ("AAA");
    Processor.Ext_SideChain_On = source;
    Processor.updateParams_Vudu();
    // The attachment writes the parameter when the notification arrives, into
    // the transaction just begun.
    const auto before = EXT_Slider->getValue();
    // The slider holds the new value as soon as this returns, only its listeners hear later. That
    // is why the old value is read beforehand for the gesture.
    EXT_Slider->setValue ((double) source, juce::sendNotificationAsync);
    EXT_Gestures->cover (*EXT_Slider, before);
    if (source == 1)
        EXT_2();
    else
        EXT_1();
}

void KnobMaster::Set_Listen()
{
    // With listening already off, no gesture reaches the host and no parameter is written, so
    // callers can run this before every replacement of values.
    if (! Processor.SC_Listen_On.load())
        return;

    // A change the host and the parameter's listeners hear of, so a saved
    // state does not keep listening on.
    if (auto* listen = Processor.Param_State.getParameter ("SC Listen"))
    {
        // The begin and end calls bracket the write, so a host recording automation sees one
        // complete gesture. 0.0f is the normalised value for off.
        listen->beginChangeGesture();
        listen->setValueNotifyingHost (0.0f);
        listen->endChangeGesture();

        // The tree's copy follows now and outside the undo history: the tree
        // would otherwise record it later as an edit of its own, and an edit
        // after an undo throws the redo steps away.
        auto& tree = Processor.Param_State.state;
        if (auto child = tree.getChildWithProperty ("id", "SC Listen"); child.isValid())
            child.setProperty ("value", 0.0f, nullptr);
    }

    // From here on the steps run even if the parameter was not found, so the button, its picture
    // and the processor's flag end up off together. The toggle is set silently because the store
    // and the push that a click would cause follow below.
    SC_Listen_Button->Inner_Button->setToggleState (false, juce::dontSendNotification);
    showOnButton (*SC_Listen_Button, UI_Type == 1 ? Knob_Pic::SC_Listen_Off : Knob_Pic::Alt_SC_Listen_Off);
    SC_Listen_Button->repaint();
    Processor.SC_Listen_On = false;
    Processor.updateParams_Vudu();
}

//==============================================================================
// Visibility helpers.

void KnobMaster::showAutoKnob (bool automatic, Knob_QN_Mod& knob, Knob_Grey& grey, juce::ImageComponent& glow)
{
    // The knob and its grey counterpart take turns: exactly one of them is visible after this
    // call, and the glow goes with the grey one.
    glow.setVisible (automatic);
    knob.setVisible (! automatic);
    grey.setVisible (automatic);
}

bool KnobMaster::glowMayShow (const On_Off_Push_Image_Button& toggle)
{
    return toggle.isVisible() && toggle.Inner_Button->getToggleState();
}

void KnobMaster::setColourPanelVisible (bool visible)
{
    // The casts give the list one element type, which the loop over a braced list needs. The
    // colour button and the layout switch are left out because they come and go on their own.
    for (auto* c : { (juce::Component*) Colour_Back_Knob.get(), (juce::Component*) Colour_GR_Knob.get(),
                     (juce::Component*) Bri_Wave_Knob.get(), (juce::Component*) Bri_VuduC_Knob.get(),
                     (juce::Component*) Colour_Reset_Button.get(), (juce::Component*) Colour_Backdrop.get() })
        c->setVisible (visible);
}

void KnobMaster::hideColourControls()
{
    // In the alternative layout the layout switch stays; the colour button never shows there.
    if (! Colour_Open_Button->isVisible())
        return;

    if (! Processor.Alt_Layout.load())
    {
        Colour_Open_Button->setVisible (false);
        Layout_Switch->setVisible (false);
    }

    // The backdrop stands for the whole panel here, since setColourPanelVisible shows and hides
    // all its parts together.
    if (Colour_Backdrop->isVisible())
        setColourPanelVisible (false);
}

// Flips the processor's flags and hides what the new layout does not show. UI_Type is left alone,
// so until Set_UI_Type has run, EXT_1, EXT_2 and Set_Listen still pick pictures for the previous
// layout.
void KnobMaster::toggleLayout()
{
    Processor.Alt_Layout_Changed = true;
    Colour_Open_Button->setVisible (false);

    if (Processor.Alt_Layout.load())
    {
        Processor.Alt_Layout = false;
        // In the normal layout the switch appears only while the pointer is near it, so it goes
        // when returning there. On the way to the alternative layout it is left as it is.
        Layout_Switch->setVisible (false);
    }
    else
    {
        Processor.Alt_Layout = true;
        setColourPanelVisible (false);
    }
}

void KnobMaster::applyAttackReleaseLabels (int vuduModeId)
{
    const bool fet = vuduModeId == fetModel;

    // Both knobs take the same steps with their own numbers, so after a change of model neither
    // keeps a mode or suffix from the one before.
    for (auto [knob, remap] : { std::pair { Attack_Knob.get(), &fetAttack }, std::pair { Release_Knob.get(), &fetRelease } })
    {
        knob->Label_Mode = fet ? 2 : 1;
        knob->Label_Decimals = fet ? remap->decimals : 1;
        knob->Label_Multiplier = 1.0f;
        knob->Label_Suffix = "ms";
        knob->Reset_Value = remap->reset;
        knob->Reset_Armed = true;
        knob->Remap_Typed = fet;
        // For the other models the remap bounds keep their last values; Label_Mode and
        // Remap_Typed, written on every call, carry the switch between the two displays.
        if (fet)
        {
            knob->Remap_Value_Low = remap->valueLow;
            knob->Remap_Value_High = remap->valueHigh;
            knob->Remap_Shown_Low = remap->shownLow;
            knob->Remap_Shown_High = remap->shownHigh;
        }
    }
}

//==============================================================================
// Polling.

void KnobMaster::paint (juce::Graphics&)
{
    Poll_Panel_State();
}

// Runs inside paint, and several steps show, hide or repaint children, which can bring on another
// paint. Each step therefore clears the flag it acted on or brings its copy up to date; one left
// standing would repeat its work at every paint.
void KnobMaster::Poll_Panel_State()
{
    auto& pointer = PointerSeam::get();

    // 1. A pending curve change that no gesture on its control explains came from outside.
    const juce::Slider* curveSliders[] = { Threshold_Knob->Inner_Slider, Ratio_Knob->Inner_Slider, Knee_Slider->Inner_Slider };
    // The index ties the sliders to the processor's flags: 0 threshold, 1 ratio, 2 knee. Both
    // lists have to keep this order.
    for (size_t i = 0; i < 3; ++i)
    {
        if (Processor.Curve_Param_Pending[i].load() && ! pointer.isOver (*curveSliders[i])
            && ! pointer.isButtonDown (*curveSliders[i]))
        {
            // One outside change, such as a preset, can raise all three flags. Clearing them
            // together reports it once: with ratio and knee both pending, ratio is found first and
            // knee does not raise Curve_Param_External again.
            for (auto& pending : Processor.Curve_Param_Pending)
                pending = false;
            Processor.Curve_Param_External = true;
            break;
        }
    }

    // 2-3. Selectors: the badges follow the parameters.
    using Badge_Change = void (KnobMaster::*)();
    // In the order of Selectors(): Vudu, Drive, Analog, Glue. The loop pairs them by index, so
    // another order would put a badge on the wrong button.
    const Badge_Change badgeChanges[] = { &KnobMaster::combo_Vudu_Image_Change, &KnobMaster::combo_Drive_Image_Change,
                                          &KnobMaster::combo_Analog_Image_Change, &KnobMaster::combo_Glue_Image_Change };
    const auto selectors = Selectors();
    for (size_t i = 0; i < 4; ++i)
    {
        auto& selector = *selectors[i];
        // Called through a copy: GCC's bounds check misreads a call straight
        // through an array element of member-function pointers.
        const auto badgeChange = badgeChanges[i];
        const auto boxId = selector.Model_Box->getSelectedId();
        if (selector.Selected_Id != boxId)
        {
            // Updated before the badge call, because showBadge reads Selected_Id and would
            // otherwise draw the previous model.
            selector.Selected_Id = boxId;
            (this->*badgeChange) ();
            selector.Image_Change1();
        }

        if (selector.Model_Changed)
        {
            (this->*badgeChange) ();
            // Only the Vudu model decides how attack and release times are displayed; the other
            // three selectors need nothing beyond their badge.
            if (&selector == Vudu_Selector.get())
                applyAttackReleaseLabels (selector.Model_Box->getSelectedId());
            selector.Model_Changed = false;
        }
    }

    // 4. A model picked by the user edits the preset.
    bool picked = false;
    for (auto* selector : selectors)
    {
        // The loop does not stop at the first hit: the flag of every selector has to be cleared,
        // or a second pick would mark the preset as edited again at a later paint.
        picked = picked || selector->Model_Picked;
        selector->Model_Picked = false;
    }
    if (picked)
        Processor.Patch_Edited = true;

    // 5. Glows come back once the pointer has left a toggle that is on.
    for (auto& g : glowingToggles())
    {
        // Mouse_Left stays raised for a toggle that is off or hidden and is used up only when its
        // glow is shown.
        if (g.button->Mouse_Left && glowMayShow (*g.button))
        {
            g.glow->setVisible (true);
            g.button->Mouse_Left = false;
        }
    }

    // 6. The update bell, once a newer version is reported.
    if (Update_Marker_Pending && QN_Plugin_Template::Update_Notification.load())
    {
        // The notification is a static member of the processor class, while Update_Marker_Pending
        // belongs to this panel. A report that came before this editor was opened is therefore
        // still shown, and the button is added only once.
        Update_Marker->setVisible (true);
        addAndMakeVisible (*Update_Button);
        Update_Marker_Pending = false;
    }

    // 7. Value labels a release left up go when the pointer has moved on.
    bool anyMarked = false;
    // Panel_Hide_State 1 becomes 2 in For_Label_hide_Check, and 2 becomes 3 here once it has been
    // handled. Neither function acts on 3.
    for (int i = 0; i < allLabelled; ++i)
        anyMarked = anyMarked || Labelled_Control ((Labelled) i).Panel_Hide_State == 2;

    if (anyMarked)
    {
        // One marked control sweeps all of them. With Ratio at 2 and the pointer on Attack, each
        // visible label except Attack's is hidden, and then every control goes to 3, whatever
        // state it had.
        for (int i = 0; i < allLabelled; ++i)
        {
            auto& control = Labelled_Control ((Labelled) i);
            if (! pointer.isOver (control))
                hideLabel (control);
        }
        for (int i = 0; i < allLabelled; ++i)
            Labelled_Control ((Labelled) i).Panel_Hide_State = 3;
    }
}

void KnobMaster::For_Label_hide_Check()
{
    for (int i = 0; i < allLabelled; ++i)
    {
        auto& control = Labelled_Control ((Labelled) i);
        // Only state 1 moves on, so repeated calls between two paints change nothing further.
        if (control.Panel_Hide_State == 1)
            control.Panel_Hide_State = 2;
    }
}

//==============================================================================
// Pointer.

void KnobMaster::hideNeighbourLabels()
{
    // Each pair is tested in both directions, so it needs a single entry in the table. With the
    // pointer on SC_Filter, the labels of Input, LookAhead and Knee go.
    for (auto [a, b] : neighbours)
    {
        auto& first = Labelled_Control (a);
        auto& second = Labelled_Control (b);
        if (isPointerOn (second))
            hideLabel (first);
        if (isPointerOn (first))
            hideLabel (second);
    }

    auto& pointer = PointerSeam::get();
    // The two auto toggles are not labelled controls and cannot stand in the table, so the label
    // of the knob each one replaces is handled here.
    if (pointer.isOver (*Auto_Attack_Button))
        hideLabel (*Attack_Knob);
    if (pointer.isOver (*Auto_Release_Button))
        hideLabel (*Release_Knob);
}

// The event itself is not used. Every rule asks where the pointer is now, so the result does not
// depend on which component sent the event.
void KnobMaster::mouseEnter (const juce::MouseEvent&)
{
    auto& pointer = PointerSeam::get();

    if (pointer.isOver (*Background_Label))
    {
        For_Label_hide_Check();
        hideColourControls();
    }

    // The pointer can pass from the colour button straight onto one of these controls without
    // entering the background, so the colour controls are put away here as well.
    const juce::Component* nearColourButton[] = { Input_Knob->Inner_Slider, SC_Filter_Knob->Inner_Slider,
                                                  LookAhead_Slider->Inner_Slider, Knee_Slider->Inner_Slider,
                                                  EXT1_Button->Inner_Button.get(), EXT2_Button->Inner_Button.get(),
                                                  SC_Listen_Button->Inner_Button.get() };
    for (auto* c : nearColourButton)
    {
        if (pointer.isOver (*c))
        {
            hideColourControls();
            break;
        }
    }

    for (auto* open : Open_Buttons())
    {
        if (pointer.isOver (*open->Inner_Button))
        {
            hideLabel (*Preamp_Mix_Knob);
            hideLabel (*Glue_Mix_Knob);
        }
    }

    if (pointer.isOver (*Colour_Hover_Label) && ! Processor.Alt_Layout.load())
    {
        Colour_Open_Button->setVisible (true);
        Layout_Switch->setVisible (true);
    }

    hideNeighbourLabels();
}

void KnobMaster::mouseDown (const juce::MouseEvent& e)
{
    auto& pointer = PointerSeam::get();
    // Remembered so that buttonClicked can tell a click by the user from a change made by an
    // attachment. A JUCE button sends its click before its mouse listeners hear of the release, so
    // this still stands when the click arrives.
    Pressed_Part = e.eventComponent;

    // The pressed picture shows without the glow; it comes back once the pointer leaves.
    for (auto& g : glowingToggles())
        if (pointer.isOver (*g.button->Inner_Button))
            g.glow->setVisible (false);

    if (pointer.isOver (*Prev_Button))
        showPicture (*Prev_Next_Image, Knob_Pic::Prev_Pressed);
    if (pointer.isOver (*Next_Button))
        showPicture (*Prev_Next_Image, Knob_Pic::Next_Pressed);
    if (pointer.isOver (*Copy_Button))
        showPicture (*Copy_Save_Image, Knob_Pic::Copy_Pressed);
    if (pointer.isOver (*Save_Button))
        showPicture (*Copy_Save_Image, Knob_Pic::Save_Pressed);
    if (pointer.isOver (*Menu_Button))
        showPicture (*Menu_Image, Knob_Pic::Menu_Pressed);
}

void KnobMaster::mouseExit (const juce::MouseEvent&)
{
    auto& pointer = PointerSeam::get();
    const auto& prevNext = Prev_Next_Image->getImage();
    const auto& copySave = Copy_Save_Image->getImage();

    // The picture is put back only if this button's own pressed version is showing, so exits from
    // unrelated components change nothing. It covers a press dragged off the button, where no
    // click follows to restore the picture.
    if (! pointer.isOver (*Prev_Button) && prevNext == Knob_Images[Knob_Pic::Prev_Pressed])
        showPicture (*Prev_Next_Image, Knob_Pic::Prev_Next);
    if (! pointer.isOver (*Next_Button) && prevNext == Knob_Images[Knob_Pic::Next_Pressed])
        showPicture (*Prev_Next_Image, Knob_Pic::Prev_Next);
    if (! pointer.isOver (*Copy_Button) && copySave == Knob_Images[Knob_Pic::Copy_Pressed])
        showPicture (*Copy_Save_Image, Knob_Pic::Copy_Save);
    if (! pointer.isOver (*Save_Button) && copySave == Knob_Images[Knob_Pic::Save_Pressed])
        showPicture (*Copy_Save_Image, Knob_Pic::Copy_Save);
    // A click on the menu button leaves the pressed picture up, so this exit is what brings the
    // normal one back.
    if (! pointer.isOver (*Menu_Button) && Menu_Image->getImage() == Knob_Images[Knob_Pic::Menu_Pressed])
        showPicture (*Menu_Image, Knob_Pic::Menu);
}

void KnobMaster::mouseUp (const juce::MouseEvent& e)
{
    // A modifier click that did not move a control reset it on this release:
    // the control has set its value before this listener hears of it.
    if (Dragged_Slider != nullptr && e.eventComponent == Dragged_Slider && Dragged_Slider->getValue() != Drag_Start_Value)
        Processor.Patch_Edited = true;

    // Cleared last, after the comparison above and after any click of this release, so the next
    // press starts with nothing remembered.
    Dragged_Slider = nullptr;
    Pressed_Part = nullptr;
}

void KnobMaster::labelTextChanged (juce::Label* label)
{
    // A value typed into a control's label. The control puts it on its slider
    // after this listener has run; once it has, a different value is a change
    // the user made.
    for (int i = 0; i < allLabelled; ++i)
    {
        auto& control = Labelled_Control ((Labelled) i);
        if (label != &control.Value_Label)
            continue;

        const juce::Component::SafePointer<KnobMaster> self (this);
        const auto* slider = control.Owned_Slider.get();
        const auto before = slider->getValue();
        juce::MessageManager::callAsync ([self, slider, before]
        {
            // The test of self has to come first: the slider belongs to the panel and is gone if
            // the editor closed before this ran. Typing the value already set leaves both numbers
            // equal and marks nothing.
            if (self != nullptr && slider->getValue() != before)
                self->Processor.Patch_Edited = true;
        });
        return;
    }
}

// Returns true only when a selector was there to close, so otherwise Escape passes on to other
// handlers. One press closes one selector, the first visible in the order of Selectors().
bool KnobMaster::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey || ! isVisible())
        return false;

    for (auto* selector : Selectors())
    {
        if (selector->isVisible())
        {
            // The target state is set before the animation starts, as in buttonClicked for
            // opening. The selector is not hidden here.
            selector->Is_Open = false;
            selector->triggerAnimation();
            return true;
        }
    }
    return false;
}

//==============================================================================
// Sliders.

bool KnobMaster::isParameterSlider (const juce::Slider* slider) const
{
    // The colour knobs and the hidden side-chain slider are not labelled controls, so they come
    // out as false and dragging them does not edit the preset.
    for (int i = 0; i < allLabelled; ++i)
        if (Labelled_Control ((Labelled) i).Owned_Slider.get() == slider)
            return true;
    return false;
}

void KnobMaster::sliderValueChanged (juce::Slider* slider)
{
    if (slider == Threshold_Knob->Inner_Slider || slider == Ratio_Knob->Inner_Slider || slider == Knee_Slider->Inner_Slider)
    {
        Processor.Curve_Param_Changed = true;
        return;
    }

    if (slider == LookAhead_Slider->Inner_Slider)
    {
        // While it is dragged the latency stays; it follows when the drag ends.
        if (! PointerSeam::get().isButtonDown (*slider))
            pushLookAhead();
        return;
    }

    // In the index order of Graph_Colour_Changed: waveform hue, reduction hue, graph contrast,
    // curve contrast.
    const juce::Slider* colourKnobs[] = { Colour_Back_Knob->Inner_Slider.get(), Colour_GR_Knob->Inner_Slider.get(),
                                          Bri_Wave_Knob->Inner_Slider.get(), Bri_VuduC_Knob->Inner_Slider.get() };
    for (size_t i = 0; i < 4; ++i)
    {
        if (slider == colourKnobs[i])
        {
            Graph_Colour_Changed[i] = true;
            return;
        }
    }

    if (slider == EXT_Slider.get())
    {
        // Reached when the host, a preset or undo moves the parameter, and also as the late
        // notification of chooseSideChain. The buttons are set silently, so this does not lead
        // back into a click.
        const auto source = (int) EXT_Slider->getValue();
        Processor.Ext_SideChain_On = source;
        Processor.updateParams_Vudu();
        if (source == 1)
            EXT_2();
        else if (source == 0)
            EXT_1();
    }
}

void KnobMaster::sliderDragStarted (juce::Slider* slider)
{
    if (slider == Threshold_Knob->Inner_Slider || slider == Ratio_Knob->Inner_Slider || slider == Knee_Slider->Inner_Slider)
        Processor.Curve_Param_Changed = true;

    // The value is noted before the drag moves anything. A knob dragged from 4 to 6 and back to 4
    // compares equal at the end and does not mark the preset as edited.
    Dragged_Slider = slider;
    Drag_Start_Value = slider->getValue();
}

void KnobMaster::sliderDragEnded (juce::Slider* slider)
{
    // Only a preset parameter that really moved edits the preset.
    if (isParameterSlider (slider) && slider == Dragged_Slider && slider->getValue() != Drag_Start_Value)
        Processor.Patch_Edited = true;

    // sliderValueChanged held the time back while the button was down, so this is where a dragged
    // look-ahead time reaches the processor.
    if (slider == LookAhead_Slider->Inner_Slider)
        pushLookAhead();

    // A parameter slider stays remembered because its value may still be reset during this same
    // release; mouseUp compares it once more and then clears it. Other sliders are dropped here,
    // as mouseUp does not ask whether the slider belongs to the preset.
    if (! isParameterSlider (slider))
        Dragged_Slider = nullptr;
}

//==============================================================================
// Buttons.

void KnobMaster::buttonClicked (juce::Button* b)
{
    // 1. A click by the user (a press on this very button) that changes a preset
    //    parameter edits the preset; a change an attachment makes for the host
    //    or a preset arrives here too, without a press.
    for (auto* toggle : editingToggles())
    {
        if (b != toggle->Inner_Button.get() || Pressed_Part != b)
            continue;

        // Read before step 3, where chooseSideChain moves the slider. Afterwards every choice
        // would look unchanged. With the slider at 0, a click on EXT2 is an edit; a second click
        // finds 1 and is not.
        const auto source = (int) EXT_Slider->getValue();
        const bool unchanged = (toggle == EXT1_Button.get() && source == 0) || (toggle == EXT2_Button.get() && source == 1);
        if (! unchanged)
            Processor.Patch_Edited = true;
    }

    // 2. The open buttons show their selector.
    const auto selectors = Selectors();
    const auto opens = Open_Buttons();
    for (size_t i = 0; i < 4; ++i)
    {
        if (b != opens[i]->Inner_Button.get())
            continue;

        // Is_Open is raised only for a selector that was hidden; the animation is triggered in
        // either case.
        if (! selectors[i]->isVisible())
        {
            selectors[i]->setVisible (true);
            selectors[i]->Is_Open = true;
        }
        selectors[i]->triggerAnimation();
    }

    // 3. The button's own effect.
    const auto state = [b] { return b->getToggleState(); };

    if (b == Auto_Attack_Button->Inner_Button.get())
        showAutoKnob (state(), *Attack_Knob, *Attack_Grey, *Auto_Attack_Glow);
    else if (b == Auto_Release_Button->Inner_Button.get())
        showAutoKnob (state(), *Release_Knob, *Release_Grey, *Auto_Release_Glow);
    else if (b == AutoGain_Button->Inner_Button.get())
        AutoGain_Glow->setVisible (glowMayShow (*AutoGain_Button));
    else if (b == FeedBack_Button->Inner_Button.get())
        FeedBack_Glow->setVisible (glowMayShow (*FeedBack_Button));
    else if (b == MS_Mode_Button->Inner_Button.get())
        MS_Mode_Glow->setVisible (glowMayShow (*MS_Mode_Button));
    else if (b == Stereo_Link_Button->Inner_Button.get())
        Stereo_Link_Glow->setVisible (glowMayShow (*Stereo_Link_Button));
    else if (b == OverSampling_Button->Inner_Button.get())
    {
        // Handed over through the processor's own call instead of a stored flag and
        // updateParams_Vudu, as listen and bypass are below.
        Processor.Set_But_OverSampling (state());
        OverSampling_Glow->setVisible (state());
    }
    else if (b == SC_Listen_Button->Inner_Button.get())
    {
        Processor.SC_Listen_On = state();
        Processor.updateParams_Vudu();
    }
    else if (b == Bypass_Button->Inner_Button.get())
    {
        Processor.Bypass_On = state();
        Processor.updateParams_Vudu();
    }
    else if (b == Colour_Open_Button->Inner_Button.get())
    {
        // The panel closes only when all four knobs are showing; if one is hidden, the click
        // brings up the whole panel.
        const bool allShown = Colour_Back_Knob->isVisible() && Colour_GR_Knob->isVisible() && Bri_Wave_Knob->isVisible()
                              && Bri_VuduC_Knob->isVisible();
        setColourPanelVisible (! allShown);
    }
    else if (b == Layout_Switch->Inner_Button.get())
    {
        Processor.Layout_Switched = true;
        toggleLayout();
    }
    else if (b == Layout_Switch_Area.get())
    {
        Processor.Layout_Switched = true;
        // The area can be clicked while the switch itself is hidden. Going to the alternative
        // layout, toggleLayout does not show the switch, so it is shown first; going back,
        // toggleLayout hides it again.
        Layout_Switch->setVisible (true);
        toggleLayout();
    }
    else if (b == EXT1_Button->Inner_Button.get())
        chooseSideChain (0);
    else if (b == EXT2_Button->Inner_Button.get())
        chooseSideChain (1);
    else if (b == Prev_Button.get() || b == Next_Button.get())
        showPicture (*Prev_Next_Image, Knob_Pic::Prev_Next);
    else if (b == Copy_Button.get() || b == Save_Button.get())
        showPicture (*Copy_Save_Image, Knob_Pic::Copy_Save);
    else if (b == Menu_Button.get())
        showPicture (*Menu_Image, Knob_Pic::Menu_Pressed);
}

void KnobMaster::buttonStateChanged (juce::Button*)
{
    // A button also changes state when the pointer enters it, so moving from a knob straight onto
    // one of these toggles marks the released labels, although the background label was never
    // entered.
    auto& pointer = PointerSeam::get();
    for (auto* toggle : editingToggles())
    {
        if (pointer.isOver (*toggle->Inner_Button))
        {
            For_Label_hide_Check();
            return;
        }
    }
}

void KnobMaster::comboBoxChanged (juce::ComboBox* box)
{
    // Only asks for a repaint. The badge itself changes in Poll_Panel_State, which compares the
    // box's id with Selected_Id.
    const auto selectors = Selectors();
    const auto opens = Open_Buttons();
    for (size_t i = 0; i < 4; ++i)
        if (box == selectors[i]->Model_Box.get())
            opens[i]->repaint();
}
