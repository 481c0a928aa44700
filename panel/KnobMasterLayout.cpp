// The control panel's layout for the UI scale, the layout variant and a mono or
// stereo main input (places from KnobPanelLayout), and the knob options: drag
// weight and the display range of "Input" and "Output".

#include "panel/KnobMaster.h"

#include "controls/KnobDrag.h"
#include "core/PluginProcessor.h"

namespace
{
using Part = KnobPanelLayout::Part;
using Labelled = KnobPanelLayout::Labelled;

/** Places the part's child; the grey knobs share their knob's place. */
constexpr Part monoStereoParts[] = {
    Part::AutoGain_Button, Part::FeedBack_Button, Part::OverSampling_Button,
    Part::Auto_Attack_Button, Part::Auto_Attack_Glow, Part::Auto_Release_Button, Part::Auto_Release_Glow,
    Part::AutoGain_Glow, Part::FeedBack_Glow, Part::OverSampling_Glow,
    Part::Threshold_Knob, Part::Ratio_Knob, Part::Attack_Knob, Part::Release_Knob, Part::Punch_Knob,
    Part::Groove_Knob, Part::Imager_Knob, Part::Output_Knob,
};

// Linear search of the list above. applyPlaces splits the parts with it, so a part whose place
// depends on mono or stereo must be listed there; otherwise Mono_Stereo_Bounds passes it over and
// it moves only in a full layout.
bool isMonoStereoPart (Part p)
{
    for (auto m : monoStereoParts)
        if (m == p)
            return true;
    return false;
}
} // namespace

// Looks at bus 0 only, so a side-chain bus has no say. The bus count is tested first, so the
// channel count is asked for only when a bus exists.
bool KnobMaster::isMonoInput() const
{
    // No input bus counts as stereo.
    return Processor.getBusCount (true) > 0 && Processor.getChannelCountOfBus (true, 0) == 1;
}

void KnobMaster::resized()
{
    // The background is sized here from the scale alone; applyPlaces leaves it out.
    Background_Label->setBounds (KnobPanelLayout::panelBounds (Processor.Current_UI_Scale.load()));
    All_setResize();
}

void KnobMaster::applyPlaces (const KnobPanelLayout::Places& places, bool monoStereoOnly)
{
    for (int i = 0; i < (int) Part::Count; ++i)
    {
        const auto part = (Part) i;
        // The comparison splits the parts into two sets: true takes the listed ones, false the
        // rest, so a full layout with its two calls places a part once. Threshold_Knob passes with
        // true and is skipped with false. The result of Child_For is used without a test, so the
        // children must exist before the first layout.
        if (monoStereoOnly == isMonoStereoPart (part) && part != Part::Background_Label)
            Child_For (part)->setBounds (places[part]);
    }

    if (monoStereoOnly)
    {
        // These two have no Part value, so the loop cannot reach them; they follow in the pass
        // that moves Attack and Release.
        Attack_Grey->setBounds (places[Part::Attack_Knob]);
        Release_Grey->setBounds (places[Part::Release_Knob]);
    }
}

void KnobMaster::All_setResize()
{
    const auto s = Processor.Current_UI_Scale.load();
    KnobPanelLayout::Input input;
    input.scale = s;
    input.shift = Layout_Shift;
    input.alternative = Processor.Alt_Layout.load();
    input.mono = isMonoInput();
    input.savedScale = Processor.Saved_UI_Scale.load();
    const auto places = KnobPanelLayout::compute (input);

    // Index 0 is not written here. The corrections come from the saved scale, not the current one.
    Label_Band_Offsets[1] = places.corrections.slider;
    Label_Band_Offsets[2] = places.corrections.big;
    Label_Band_Offsets[3] = places.corrections.small;

    applyPlaces (places, false);

    // The selectors cover the whole panel and place their parts from the shift.
    for (auto* selector : Selectors())
    {
        // The shift has to be set before setBounds, which calls resized at once when the size
        // changes.
        selector->Layout_Shift = Layout_Shift;
        const auto before = selector->getBounds();
        selector->setBounds (getLocalBounds());
        // With an unchanged size setBounds makes no resized call, so a change of shift alone would
        // leave the selector's parts where they were.
        if (selector->getBounds() == before)
            selector->resized();
    }

    for (int i = 0; i < (int) Labelled::Count; ++i)
    {
        // Label places are unscaled and relative to the control, so the scale goes to setLabel
        // with them.
        const auto& l = places.label ((Labelled) i);
        Labelled_Control ((Labelled) i)
            .setLabel (Knob_Images[l.background], l.backgroundX, l.backgroundY, l.labelX, l.labelY, l.width, l.height,
                       0.5f, s, Pos_Offset);
    }

    Input_Knob->Inner_Slider->Bleed = places.trimBleed;
    SC_Filter_Knob->Inner_Slider->Bleed = places.trimBleed;

    // Places the parts that the applyPlaces call above left out.
    Mono_Stereo_Bounds();

    for (auto* knob : { Input_Knob.get(), SC_Filter_Knob.get(), Preamp_Mix_Knob.get(), Glue_Mix_Knob.get(), Master_Mix_Knob.get() })
        knob->Resize (s);
    for (auto* slider : { LookAhead_Slider.get(), Knee_Slider.get(), Peak_RMS_Slider.get(), Range_Slider.get(), Noise_Slider.get() })
        slider->Resize (s);
    for (auto* knob : { Colour_Back_Knob.get(), Colour_GR_Knob.get(), Bri_Wave_Knob.get(), Bri_VuduC_Knob.get() })
        knob->Resize (s);

    // A new Bleed changes no bounds, so the repaint is asked for here.
    Input_Knob->Inner_Slider->repaint();
    SC_Filter_Knob->Inner_Slider->repaint();
    for (auto* b : { EXT1_Button.get(), EXT2_Button.get(), SC_Listen_Button.get(), Layout_Switch.get() })
        b->repaint();
}

// Works on its own as well as inside All_setResize: it computes the places afresh and moves only
// the parts that depend on mono or stereo.
void KnobMaster::Mono_Stereo_Bounds()
{
    const bool mono = isMonoInput();

    Imager_Knob->setVisible (! mono);
    MS_Mode_Button->setVisible (! mono);
    Stereo_Link_Button->setVisible (! mono);
    // Kept after the buttons' visibility is set, since glowMayShow is given the button to decide
    // from.
    MS_Mode_Glow->setVisible (glowMayShow (*MS_Mode_Button));
    Stereo_Link_Glow->setVisible (glowMayShow (*Stereo_Link_Button));

    KnobPanelLayout::Input input;
    input.scale = Processor.Current_UI_Scale.load();
    input.shift = Layout_Shift;
    input.alternative = Processor.Alt_Layout.load();
    input.mono = mono;
    input.savedScale = Processor.Saved_UI_Scale.load();
    applyPlaces (KnobPanelLayout::compute (input), true);

    for (auto* knob : { Threshold_Knob.get(), Ratio_Knob.get() })
        knob->Resize (input.scale);
    Attack_Knob->Resize (input.scale);
    Attack_Grey->Resize (input.scale);
    Release_Knob->Resize (input.scale);
    Release_Grey->Resize (input.scale);
    for (auto* knob : { Punch_Knob.get(), Groove_Knob.get(), Imager_Knob.get(), Output_Knob.get() })
        knob->Resize (input.scale);

    // Cleared last, once the new places and sizes are in.
    Processor.Layout_Refresh = false;
}

//==============================================================================
void KnobMaster::KnobWeight_Change()
{
    for (int i = 0; i < (int) Labelled::Count; ++i)
    {
        auto& control = Labelled_Control ((Labelled) i);
        // JUCE needs a drag distance above zero, so a result of 0 is held at 1 pixel.
        control.Owned_Slider->setMouseDragSensitivity (juce::jmax (1, KnobDrag::fullDragPixels (Processor, control.Drag_Pixels)));
    }

    // Has to follow the loop, which also covers Input and Output: their drag distance depends on
    // the display range and is set here last.
    Update_Change_Range (QN_Plugin_Template::Change_Range.load());
}

void KnobMaster::Update_Change_Range (const int& mode)
{
    const auto f = (float) ((double) Processor.Knob_Drag_Factor.load() * QN_Plugin_Template::Knob_Weight.load());

    // The parameters keep their whole range: only the picture's window and the
    // drag sensitivity change, so values beyond the window show the end frames.
    double low = -30.0, high = 30.0, windowScale = 1.0 / 60.0;
    // Used for a mode other than 2 or 3: the plain drag distance goes with the window of 60.
    int drag = (int) ((float) Drag_Big * f);
    if (mode == 3)
    {
        // Window_Scale is 1 / (high - low), here 1 / 10. The drag grows by the ratio of the
        // windows, 60 / 10 = 6: if Drag_Big * f is 200 pixels, the distance becomes 1200 and the
        // same mouse travel changes the value a sixth as much.
        low = -5.0, high = 5.0, windowScale = 0.1;
        drag = (int) (f * 6.0 * Drag_Big);
    }
    else if (mode == 2)
    {
        // A window of 20 gives 1 / 20 = 0.05 and 60 / 20 = 3 times the drag.
        low = -10.0, high = 10.0, windowScale = 0.05;
        drag = (int) (f * 3.0 * Drag_Big);
    }

    for (auto* knob : { Input_Knob.get(), Output_Knob.get() })
    {
        auto& inner = *knob->Inner_Slider;
        inner.Window_On = true;
        inner.Window_High = high;
        inner.Window_Low = low;
        inner.Window_Scale = windowScale;
    }

    for (auto* knob : { Input_Knob.get(), Output_Knob.get() })
    {
        auto& inner = *knob->Inner_Slider;
        inner.setMouseDragSensitivity (juce::jmax (1, drag));
        // Raised before Update runs, with the new window already stored by the loop above.
        inner.Repaint_Pending = true;
        inner.Update();
        inner.setBufferedToImage (true);
    }
}
