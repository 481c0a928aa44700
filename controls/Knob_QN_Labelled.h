#pragma once

#include "controls/CustomLabel.h"
#include "controls/KnobDrag.h"
#include "controls/Knob_QN_Basic.h"
#include "controls/LabelLookAndFeel.h"
#include "controls/SliderBinding.h"
#include "controls/TransparentLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class QN_Plugin_Template;

/** What the filmstrip knob and the image slider share: a slider bound to a
    parameter, the value label over a background picture, a transparent hover
    area under everything, and when the label shows and hides.

    The label shows
    - after the pointer has rested on the slider for Hover_Delay ms (hover timer),
    - while a drag runs, refreshed every 30 ms (drag timer),
    - on a wheel turn, after a reset by modifier click and after a typed value,
    - after a change from outside the editor (host, preset, undo), hidden again
      800 ms later unless the pointer is on the slider (hold timer);
      no label while the processor's Programmatic_Change is set.
    It hides when the pointer leaves after a hover or wheel show, and when the
    pointer moves onto the label area after a release (at the next paint); never
    while a value is being typed into it.

    The image slider runs its three timers side by side. The filmstrip knob
    counts one thing at a time, as one timer with phases would: starting one of
    its timers stops the others, and the end of the hold leaves none running, so
    a label the hold took away stays away until the pointer enters the knob again.

    A modifier click (Shift, Control, Alt or Command) that does not move the
    value resets it to Reset_Value; a press that moves the pointer is a drag,
    not such a click, even where an end of the range keeps the value still.
    A double-click opens the label for typing.

    The derived control supplies the slider and how it is drawn. */
class Knob_QN_Labelled : public Knob_QN_Basic,
                         public juce::Slider::Listener,
                         public juce::Label::Listener,
                         public juce::MultiTimer
{
public:
    /** The three timers (see One_Timer_At_A_Time). */
    enum Timer_Id
    {
        Hover_Timer = 1,
        Drag_Timer = 2,
        Hold_Timer = 3
    };
    static constexpr int Drag_Refresh_Ms = 30;
    static constexpr int Hold_Ms = 800;

    ~Knob_QN_Labelled() override;

    /** Base position of the drawn slider inside the control (UI scale 1.0). */
    int Strip_X = 1, Strip_Y = 1;
    /** Factor from image pixels to base pixels (0.5: the art is drawn at twice the base size). */
    float Image_Scale = 1.0f;
    /** 1 after a release on the slider, 2 when the pointer then enters the rest
        of the control, 3 once the label has been hidden for it. */
    int Label_Hover_State = 0;
    /** Set to 1 by every release on the slider; the control panel moves it on
        to 2 (hide requested) and 3 (handled). */
    int Panel_Hide_State = 0;
    bool Hover_Shown = false;
    /** The hold took the label away from under the pointer, which has not
        left the slider since: an enter it brings (the framework's, for the
        pointer now over the slider again) is no arrival and starts no wait. */
    bool Rested_Since_Hold = false;
    bool Wheel_Shown = false;
    bool External_Shown = false;
    /** The value the last drag refresh wrote into the label. */
    double Last_Label_Value = 0.00001;
    /** Starting a timer stops the other two (the filmstrip knob). */
    const bool One_Timer_At_A_Time;

    QN_Plugin_Template& Processor;
    /** Declared before the label that uses it, so it outlives it. */
    LabelLookAndFeel Label_Look;
    /** Empty, transparent, under everything: tells the pointer's arrival on
        the control. Draws nothing: the controls at the graph's foot are
        repainted with it at the frame rate. */
    TransparentLabel Hover_Area;
    juce::ImageComponent Label_Background;
    CustomLabel Value_Label;
    /** The slider the user drags: the derived control's Inner_Slider. */
    std::unique_ptr<juce::Slider> Owned_Slider;
    /** The slider's pointer rules. */
    KnobDrag::Pointer_Rules Drag_Pointer;
    /** Binds the slider to Param_ID; empty when the ID names no parameter.
        After the slider, so that it goes first. */
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> Attachment;
    /** The host's gestures around typed values and reset clicks. */
    SliderBinding::User_Gestures User_Gestures;

    /** Places the label's background picture and the label, in base pixels at
        the UI scale, each number truncated after adding offset; the label font
        follows the UI scale. */
    void setLabel (const juce::Image& labelImage, const int& imageX, const int& imageY, const int& labelX,
                   const int& labelY, const int& labelWidth, const int& labelHeight, const float& imageScale,
                   const float& uiScale, const float& offset);

    /** Hides the label if it shows and no value is being typed into it; with a
        hover delay the hover timer starts over and the label is no longer held.
        The control panel calls it to keep one label visible at a time. */
    void Label_No_Visible();

    /** The label checks each repaint runs (the editor repaints continuously):
        the hide after a release, the hide when the pointer left after a hover
        or wheel show, and the end of a hover wait that has nothing to do. */
    void Poll_Label_State();

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void labelTextChanged (juce::Label*) override;
    void timerCallback (int timerID) override;

protected:
    /** Builds the control around its slider: hover area, then the slider bound
        to the parameter (when the ID names one) in front of it; label and
        background become children when first shown. returnsPointer and
        altDragIsFree: the slider's pointer rules (see KnobDrag::Pointer_Rules);
        oneTimerAtATime: see One_Timer_At_A_Time. */
    Knob_QN_Labelled (QN_Plugin_Template& processor, const juce::String& parameterID, int dragPixels,
                      float labelFontSize, int hoverDelayMs, std::unique_ptr<juce::Slider> slider,
                      bool returnsPointer, bool altDragIsFree, bool oneTimerAtATime);

    /** Recomputes the drawing from the value (frame, or thumb and track). */
    virtual void Refresh_Drawing() = 0;
    /** A typed value is about to be set. */
    virtual void Typed_Value_Arriving() {}

private:
    bool isOnSlider (const juce::MouseEvent& e) const noexcept { return e.eventComponent == Owned_Slider.get(); }
    /** Starts a timer, stopping the other two when they may not run beside it. */
    void startCounting (Timer_Id id, int intervalMs);
    bool anyTimerRunning() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob_QN_Labelled)
};
