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
    text that is not valid UTF-8 or not XML, or that holds a processing
    instruction besides the leading XML declaration. Never reads past sizeInBytes. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

/** Builds the tree to restore from a saved state element, made safe for the
    parameter-state tree, so that a damaged state cannot put NaN or an
    out-of-range value into the audio path, nor make the framework throw. XML
    text and "base64:" attributes (binary data, which the state never holds) are
    dropped from xml first. Every child of the root that the parameter-state tree
    will connect to a parameter (any child whose "id" names one, whatever its tag)
    gets a value that parameter accepts: a non-finite value becomes the
    parameter's default, any other is limited to the parameter's range. Values
    are read as the parameter-state tree reads them (the first of repeated
    attributes counts). */
juce::ValueTree restorableTree (juce::XmlElement& xml, const juce::AudioProcessor& processor);
} // namespace BrowserState
