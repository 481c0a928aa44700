#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class QN_Plugin_Template;

/** Binding of a control's slider to its parameter. */
namespace SliderBinding
{
/** Binds the slider to the parameter parameterID of the processor's state, or
    to nothing when the ID names no parameter (the slider then stays free and
    its owner sets and reads its value). Either way the slider's own
    double-click and Alt-click jump to a value stay off: the controls use those
    clicks themselves. */
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    bind (QN_Plugin_Template& processor, const juce::String& parameterID, juce::Slider& slider);

/** The host's gestures around the values the user sets on a bound slider other
    than by dragging (a typed value, a reset click, a button that moves a hidden
    slider). Such a value is set with an asynchronous notification, and the
    attachment, which hears of it from the message loop, begins and ends no
    gesture outside a drag: the host would hear a value that belongs to no
    gesture. Here the gesture begins when the slider takes the value and ends
    once the notification has gone out; one still open when this goes ends then.
    Message thread only. */
class User_Gestures
{
public:
    /** For the parameter parameterID of the processor; with no such parameter it does nothing. */
    User_Gestures (QN_Plugin_Template& processor, const juce::String& parameterID);
    ~User_Gestures();

    /** Call right after setting the slider with an asynchronous notification,
        with its value from before: when the value moved, that is one gesture. */
    void cover (const juce::Slider& slider, double before);

private:
    void endOne();

    juce::RangedAudioParameter* const parameter;
    int open = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (User_Gestures)
    JUCE_DECLARE_NON_COPYABLE (User_Gestures)
};
} // namespace SliderBinding
