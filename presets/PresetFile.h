#pragma once

#include "presets/PresetText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

class QN_Plugin_Template;

/** Preset files of the processor: writing the current parameter values and
    applying a file to them. Message thread only. */
namespace PresetFile
{
/** A preset is about 1 KB. Larger files are refused, and so is text nested
    deeper or holding more values than any preset does (see GuardedFiles). */
constexpr juce::int64 maxBytes = 1 << 20;

/** The form this version writes: the product name and "Version " + version as
    the version member, numbers with at most 15 decimal places. */
PresetText::Form currentForm();

/** Every parameter that has an ID, in the processor's parameter order, with its
    normalised value (the float the parameter reports, widened). */
std::vector<PresetText::Setting> settingsOf (const juce::AudioProcessor& processor);

/** Writes the preset document of the processor's current values to file, "Info"
    naming the preset name. A file of the same name is replaced; missing parent
    folders are created. The write goes through a temporary file, so a failed
    write leaves an existing file as it was, and a link of the file's name is
    replaced, not followed. On failure the result carries a short message for
    the user. */
juce::Result write (const juce::File& file, const juce::String& name, const juce::AudioProcessor& processor);

/** The members of the file's "settings" object, or nothing when the file is
    missing, not a regular file (links followed), unreadable, beyond the
    reader's caps, not JSON, not an object or has no "settings" object. */
std::optional<juce::NamedValueSet> readSettings (const juce::File& file);

/** The value a stored setting gives a parameter, as the framework's var
    converts it (a number as it is, true 1, false 0, a string by its leading
    number, anything else 0), limited to 0..1; nothing when the conversion
    gives NaN or an infinity. */
std::optional<float> normalisedValue (const juce::var& stored);

/** Applies a preset file to the processor's parameters, in the processor's
    parameter order, with host notification. Parameters whose preset-load lock
    is on, "SC Listen", parameters the file does not name and values that are
    not numbers in any sense keep their values. Returns false, having changed
    nothing, when the file is refused (see readSettings). */
bool load (const juce::File& file, QN_Plugin_Template& processor);
} // namespace PresetFile
