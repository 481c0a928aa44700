#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The text of a preset file, byte for byte.

    A preset file is one JSON object with three members in fixed order: "Info"
    (the text "Preset Name" followed by the preset's name), a version member and
    "settings" (one normalised value per parameter, in the processor's parameter
    order). Lines end in CR LF, with no line break after the final brace, and
    text beyond ASCII is written as raw UTF-8.

    The framework's JSON writer cannot produce these bytes (it escapes non-ASCII
    characters and ignores its decimal-places argument), so the document is
    written here; reading stays with the framework's parser. Needs only juce_core,
    so the build-time factory preset generator writes through the same code. */
namespace PresetText
{
/** The version member and number precision of one generation of preset files. */
struct Form
{
    juce::String versionKey;  // e.g. the product name
    juce::String versionText; // e.g. "Version 1.7.13"
    int maxDecimals;          // at most this many decimal places per number
};

struct Setting
{
    juce::String id;
    double value;
};

/** A number as the files write it: at most maxDecimals decimal places, trailing
    zeros removed but at least one decimal (0 gives "0.0", 0.25 gives "0.25");
    magnitudes of 0.00001 and below (zero excepted) in the framework's exponent
    form; a value that is not finite as null, as the framework's JSON does. */
juce::String number (double value, int maxDecimals);

/** The text as a JSON string literal: quoted, with quotation mark, backslash and
    control characters escaped and everything above 127 left as UTF-8. */
juce::String quoted (const juce::String& text);

/** The whole document for a preset named name. */
juce::String document (const juce::String& name, const std::vector<Setting>& settings, const Form& form);
} // namespace PresetText
