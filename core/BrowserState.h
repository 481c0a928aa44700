#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The preset browser's properties on the root of the parameter-state tree, and
    the reading of a saved state block. */
namespace BrowserState
{
/** Writes the thirteen properties with their start values, without undo. */
void setDefaults (juce::ValueTree& root);

/** Gives each of the thirteen properties that is missing its start value. */
void fillMissing (juce::ValueTree& root);

enum class RestoredUser { None, A, B };

/** After a restore: slot A becomes active with the list and choice of the slot
    that was active when the state was saved; slot B is emptied; neither slot is
    edited. Returns which slot's user-list choice was restored, if any. */
RestoredUser reconcile (juce::ValueTree& root);

/** Reads the framework's binary XML wrapping ("VC2!", length, UTF-8 text). Returns
    nullptr for anything malformed: too short, wrong magic, a length of 0 or less,
    text that is not valid UTF-8 or not XML. Never reads past sizeInBytes. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

/** Replaces every non-finite PARAM value of a saved tree by the parameter's
    default, so that a damaged state cannot put NaN into the audio path. */
void sanitiseParameterValues (juce::XmlElement& tree, const juce::AudioProcessor& processor);
} // namespace BrowserState
