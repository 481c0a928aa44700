#include "controls/Knob_QN_Labelled.h"

#include "controls/FadeEnd.h"
#include "controls/KnobDrag.h"
#include "controls/PointerSeam.h"
#include "controls/SliderBinding.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"

Knob_QN_Labelled::Knob_QN_Labelled (QN_Plugin_Template& processor, const juce::String& parameterID, int dragPixels,
                                    float labelFontSize, int hoverDelayMs, std::unique_ptr<juce::Slider> slider,
                                    bool returnsPointer, bool altDragIsFree, bool oneTimerAtATime)
    : One_Timer_At_A_Time (oneTimerAtATime),
      Processor (processor),
      Value_Label (labelFontSize),
      Owned_Slider (std::move (slider)),
      Drag_Pointer (processor, *Owned_Slider, returnsPointer, altDragIsFree),
      User_Gestures (processor, parameterID)
{
    Param_ID = parameterID;
    Hover_Delay = hoverDelayMs;

    Hover_Area.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (Hover_Area);

    Attachment = SliderBinding::bind (Processor, Param_ID, *Owned_Slider);
    Owned_Slider->addListener (this);
    addAndMakeVisible (*Owned_Slider);

    // Children only from their first show on.
    Value_Label.addListener (this);
    Value_Label.setLookAndFeel (&Label_Look);

    Drag_Pixels = dragPixels;
    Owned_Slider->setMouseDragSensitivity (KnobDrag::fullDragPixels (Processor, dragPixels));

    // The events of every part, the label's editor included, come here too.
    for (auto* part : { (juce::Component*) &Hover_Area, (juce::Component*) Owned_Slider.get(),
                        (juce::Component*) &Label_Background, (juce::Component*) &Value_Label })
        part->addMouseListener (this, true);
    setPaintingIsUnclipped (true);

    Owned_Slider->setBufferedToImage (! Transparent_Strip);
    Label_Background.setBufferedToImage (Transparent_Strip);
}

Knob_QN_Labelled::~Knob_QN_Labelled()
{
    // Closed in mid-drag: the attachment is still here to end the host's gesture.
    KnobDrag::endDragUnderWay (*Owned_Slider);
    Value_Label.setLookAndFeel (nullptr);
}

//==============================================================================
void Knob_QN_Labelled::setLabel (const juce::Image& labelImage, const int& imageX, const int& imageY,
                                 const int& labelX, const int& labelY, const int& labelWidth, const int& labelHeight,
                                 const float& imageScale, const float& uiScale, const float& offset)
{
    const auto s = uiScale;
    const auto place = [s, offset] (int v) { return (int) ((float) v * s + offset); };

    // A label still fading would go back to its old place when the fade ends.
    FadeEnd::endInPlace (Label_Animator, std::initializer_list<juce::Component*> { &Label_Background, &Value_Label });

    Label_Image = labelImage;
    Label_Background.setImage (labelImage, juce::RectanglePlacement::stretchToFit);
    Label_Background.setBounds (place (imageX), place (imageY),
                                (int) (imageScale * s * (float) labelImage.getWidth() + offset),
                                (int) (imageScale * s * (float) labelImage.getHeight() + offset));

    Value_Label.setFont (QN_Font::FUTU5.get().withPointHeight (s * Value_Label.Base_Font_Size));
    Value_Label.setBounds (place (labelX), place (labelY), place (labelWidth), place (labelHeight));

    Label_Placed = true;
}

void Knob_QN_Labelled::startCounting (Timer_Id id, int intervalMs)
{
    if (One_Timer_At_A_Time)
        for (auto other : { Hover_Timer, Drag_Timer, Hold_Timer })
            if (other != id)
                stopTimer (other);

    startTimer (id, intervalMs);
}

bool Knob_QN_Labelled::anyTimerRunning() const
{
    return isTimerRunning (Hover_Timer) || isTimerRunning (Drag_Timer) || isTimerRunning (Hold_Timer);
}

void Knob_QN_Labelled::Label_No_Visible()
{
    // A value being typed stays until Return or a click elsewhere commits it
    // or Escape drops it: hiding the label would drop it unasked.
    if (! Value_Label.isVisible() || Value_Label.isBeingEdited())
        return;

    M_Exit_Attachment (&Value_Label, &Label_Background);

    if (Hover_Delay != 0)
    {
        Label_Held = false;
        startCounting (Hover_Timer, Hover_Delay);
    }
}

void Knob_QN_Labelled::Poll_Label_State()
{
    auto& pointer = PointerSeam::get();

    if (Label_Hover_State == 2)
    {
        Label_No_Visible();
        Label_Hover_State = 3;
    }

    if (Rested_Since_Hold && ! pointer.isOver (*Owned_Slider))
        Rested_Since_Hold = false;

    if ((Hover_Shown || Wheel_Shown) && ! pointer.isOver (*Owned_Slider) && Label_Background.isVisible())
    {
        Hover_Shown = false;
        Wheel_Shown = false;
        Label_No_Visible();
        stopTimer (Hover_Timer);
    }

    if (isTimerRunning (Hover_Timer))
    {
        // Nothing left to wait for: the pointer is away with no label up, or
        // the label is already up under it.
        const auto over = pointer.isOver (*Owned_Slider);
        if (over == Label_Background.isVisible())
            stopTimer (Hover_Timer);
    }
}

//==============================================================================
void Knob_QN_Labelled::mouseEnter (const juce::MouseEvent&)
{
    auto& pointer = PointerSeam::get();

    if ((pointer.isOver (Hover_Area) || pointer.isOver (Value_Label) || pointer.isOver (Label_Background))
        && Label_Placed && Label_Hover_State == 1)
        Label_Hover_State = 2;

    // One timer at a time: while the knob counts anything else, the pointer's
    // arrival starts no wait.
    const auto counting = One_Timer_At_A_Time ? anyTimerRunning() : isTimerRunning (Hover_Timer);
    if (pointer.isOver (*Owned_Slider) && Hover_Delay != 0 && ! counting && ! Rested_Since_Hold)
        startCounting (Hover_Timer, Hover_Delay);
}

void Knob_QN_Labelled::mouseDrag (const juce::MouseEvent& e)
{
    // The distance the framework itself tells a drag from a click by.
    constexpr int dragDistance = 4;
    if (isOnSlider (e) && e.getDistanceFromDragStart() >= dragDistance)
        Reset_Armed = false;
}

void Knob_QN_Labelled::mouseUp (const juce::MouseEvent& e)
{
    if (! isOnSlider (e))
        return;

    if (KnobDrag::isResetClick (e.mods) && Reset_Armed)
    {
        const auto before = Owned_Slider->getValue();
        Def_Attachment (Owned_Slider.get(), &Value_Label, &Label_Background);
        User_Gestures.cover (*Owned_Slider, before);
    }

    Refresh_Drawing();
    Reset_Armed = true;
    Label_Hover_State = 1;
    Panel_Hide_State = 1;
}

void Knob_QN_Labelled::mouseDoubleClick (const juce::MouseEvent&)
{
    if (Label_Placed)
        M_DBL_Attachment (Owned_Slider.get(), &Value_Label, &Label_Background);
}

void Knob_QN_Labelled::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    // The value itself moves by the slider's own wheel handling, before this.
    if (! Label_Placed)
        return;

    M_Wheel_Attachment (Owned_Slider.get(), &Value_Label, &Label_Background);
    Wheel_Shown = true;
    stopTimer (Hold_Timer);
}

void Knob_QN_Labelled::paint (juce::Graphics&)
{
    Poll_Label_State();
}

void Knob_QN_Labelled::resized()
{
    Hover_Area.setBounds (getLocalBounds());
}

//==============================================================================
void Knob_QN_Labelled::sliderValueChanged (juce::Slider*)
{
    auto& pointer = PointerSeam::get();
    Refresh_Drawing();

    // A press that moves the value is a drag, not a reset click.
    const auto buttonDown = pointer.isButtonDown (*Owned_Slider);
    Reset_Armed = ! buttonDown;

    KnobDrag::hideCursorWhileMoving (Processor, *Owned_Slider);

    // A change made elsewhere (host, typed value, wheel): show it, and take it
    // away again after a while unless the pointer is on the control.
    if (! buttonDown && ! Processor.Programmatic_Change.load())
    {
        External_Shown = true;
        if (! pointer.isOver (*Owned_Slider))
            startCounting (Hold_Timer, Hold_Ms);
        Label_MIDI_Attachment (Owned_Slider.get(), &Value_Label, &Label_Background);
    }

    if (pointer.isOver (*Owned_Slider) && External_Shown && isTimerRunning (Hold_Timer))
    {
        stopTimer (Hold_Timer);
        External_Shown = false;
    }
}

void Knob_QN_Labelled::sliderDragStarted (juce::Slider*)
{
    Label_Attachment (Owned_Slider.get(), &Value_Label, &Label_Background);
    Hover_Shown = false;
    Wheel_Shown = false;
    stopTimer (Hover_Timer);

    // The label belongs to the drag now: a hold still running from an earlier
    // outside change would take it away in mid-drag.
    stopTimer (Hold_Timer);
    External_Shown = false;
    Rested_Since_Hold = false;

    startCounting (Drag_Timer, Drag_Refresh_Ms);
}

void Knob_QN_Labelled::sliderDragEnded (juce::Slider*)
{
    stopTimer (Drag_Timer);
}

void Knob_QN_Labelled::labelTextChanged (juce::Label* label)
{
    if (label != &Value_Label)
        return;

    Typed_Value_Arriving();

    // Infinite values go to the end of the range; not-a-number never comes out.
    const auto value = juce::jlimit (Owned_Slider->getMinimum(), Owned_Slider->getMaximum(),
                                     Typed_Value (Value_Label.getText()));
    const auto before = Owned_Slider->getValue();
    Owned_Slider->setValue (value, juce::sendNotificationAsync);
    User_Gestures.cover (*Owned_Slider, before);

    if (PointerSeam::get().isOver (*Owned_Slider))
        Label_OK_Attachment (Owned_Slider.get(), &Value_Label, &Label_Background);
}

void Knob_QN_Labelled::timerCallback (int timerID)
{
    switch (timerID)
    {
        case Hover_Timer:
            if (! Label_Held && Hover_Delay != 0)
            {
                Enter_Attachment (Owned_Slider.get(), &Value_Label, &Label_Background);
                Hover_Shown = true;
            }
            break;

        case Drag_Timer:
        {
            const auto value = Owned_Slider->getValue();
            if (value != Last_Label_Value)
            {
                Label_Attachment (Owned_Slider.get(), &Value_Label, &Label_Background);
                Last_Label_Value = value;
            }
            break;
        }

        case Hold_Timer:
            // Once: the outside change has been shown long enough.
            if (External_Shown)
            {
                Label_No_Visible();
                External_Shown = false;
                Rested_Since_Hold = PointerSeam::get().isOver (*Owned_Slider);

                // The hide began a hover wait; counting one thing at a time,
                // the hold's end ends it too.
                if (One_Timer_At_A_Time)
                    stopTimer (Hover_Timer);
            }
            stopTimer (Hold_Timer);
            break;

        default:
            break;
    }
}
