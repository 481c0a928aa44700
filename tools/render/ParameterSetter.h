#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace VuduRender
{
/** The settable parameter whose ID matches the name (ignoring case), or nullptr.
    Meters such as the gain-reduction parameter are not settable. */
juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name);

/** Reads a text as a value of the parameter and gives its normalised value.

    Accepted are a plain number in the parameter's own unit (dB, x of 1:x,
    milliseconds, percent, Hz; a choice's index; 0 or 1 for a switch), one of
    the parameter's own words, ignoring case ("OPTO", "Auto", "Soft", "Off"),
    "On" and "Off" for every switch, and any text starting with a number, which
    the parameter reads with its own text-to-value function exactly as a host
    would ("-20dB", "1:4", "500us"). Anything else, and plain numbers outside the
    parameter's range, fail with a message that names the parameter. */
juce::Result readParameterValue (const juce::RangedAudioParameter& param, const juce::String& text, float& normalised);

/** Finds the parameter, reads the text and sets the value the way a host does. */
juce::Result setParameter (juce::AudioProcessor& processor, const juce::String& name, const juce::String& text);
} // namespace VuduRender
