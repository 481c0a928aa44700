#pragma once

#include "core/ParameterSpecs.h"
#include "presets/PresetText.h"

#include <vector>

/** Turns a factory preset's settings text (FactoryPresetTable.h) into the
    normalised values its file stores, as the parameters would report them
    after being set to those values: every parameter in host order, then the
    host meter parameter "reduction" at 0. Header-only and juce_core-only, for
    the build-time generator and the tests. */
namespace FactoryPresetValues
{
namespace detail
{
    inline juce::NormalisableRange<float> rangeOf (const ParameterSpecs::FloatSpec& spec)
    {
        return { spec.start, spec.end, spec.interval, spec.skew };
    }

    /** What the parameter reports once set to value: the framework stores the
        value snapped to the parameter's step. */
    inline float normalisedFloat (const ParameterSpecs::FloatSpec& spec, float value)
    {
        const auto range = rangeOf (spec);
        return range.convertTo0to1 (range.snapToLegalValue (range.convertFrom0to1 (range.convertTo0to1 (value))));
    }

    inline float normalisedChoice (int index, int numChoices)
    {
        return (float) index / (float) (numChoices - 1);
    }

    /** The normalised value of one parameter given as text, or an error. */
    inline juce::Result normalise (const juce::String& id, const juce::String& text, float& out)
    {
        using namespace ParameterSpecs;

        if (auto* f = find (floatSpecs, id))
        {
            const auto value = text.getFloatValue();
            if (text.isEmpty() || ! text.containsOnly ("-+.0123456789") || value < f->start || value > f->end)
                return juce::Result::fail (id + " out of range: " + text);
            out = normalisedFloat (*f, value);
            return juce::Result::ok();
        }

        if (find (boolSpecs, id) != nullptr)
        {
            if (text != "On" && text != "Off")
                return juce::Result::fail (id + " is On or Off, not " + text);
            out = text == "On" ? 1.0f : 0.0f;
            return juce::Result::ok();
        }

        if (auto* c = find (choiceSpecs, id))
        {
            for (int i = 0; i < c->choices.size(); ++i)
                if (c->choices[i].trim() == text)
                {
                    out = normalisedChoice (i, c->choices.size());
                    return juce::Result::ok();
                }
            return juce::Result::fail (id + " has no choice " + text);
        }

        return juce::Result::fail ("No parameter " + id);
    }

    inline float defaultNormalised (const juce::String& id)
    {
        using namespace ParameterSpecs;

        if (auto* f = find (floatSpecs, id))
            return rangeOf (*f).convertTo0to1 (f->defaultValue);
        if (auto* b = find (boolSpecs, id))
            return b->defaultValue ? 1.0f : 0.0f;
        return 0.0f; // choices start at their first entry
    }
} // namespace detail

/** The 33 settings of a preset, or a failure naming the first bad entry.
    "SC Listen" and "Bypass" are refused: no preset switches them. */
inline juce::Result settingsFor (const char* settingsText, std::vector<PresetText::Setting>& settings)
{
    settings.clear();
    for (auto* id : ParamID::All)
        settings.push_back ({ id, (double) detail::defaultNormalised (id) });
    settings.push_back ({ ParamID::Reduction, 0.0 });

    juce::StringArray named;
    for (auto entry : juce::StringArray::fromTokens (settingsText, ";", {}))
    {
        const auto id = entry.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto text = entry.fromFirstOccurrenceOf ("=", false, false).trim();

        if (id.isEmpty() && text.isEmpty())
            continue;
        if (! entry.containsChar ('=') || named.contains (id) || id == "SC Listen" || id == "Bypass")
            return juce::Result::fail ("Bad or repeated entry: " + entry);
        named.add (id);

        float value = 0.0f;
        if (auto result = detail::normalise (id, text, value); result.failed())
            return result;

        for (auto& s : settings)
            if (s.id == id)
                s.value = (double) value;
    }

    return juce::Result::ok();
}
} // namespace FactoryPresetValues
