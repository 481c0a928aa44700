/*
 * Builds the plug-in's parameter layout from three spec tables, walking the ID list in order and
 * turning each ID into a float, switch or choice parameter according to the table that holds it.
 */
#include "core/Parameters.h"

#include "core/ParamText.h"

namespace
{
using Category = juce::AudioProcessorParameter::Category;
using namespace ParameterSpecs;

// The ID doubles as the displayed name, so changing one changes the other.
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const char* id)
{
    const juce::ParameterID pid { id, 0 };

    if (auto* f = find (floatSpecs, id))
    {
        juce::NormalisableRange<float> range { f->start, f->end, f->interval, f->skew };
        // With the label left empty, a unit can reach the host only through the spec's text
        // function.
        return std::make_unique<juce::AudioParameterFloat> (
            pid, id, range, f->defaultValue,
            juce::AudioParameterFloatAttributes()
                .withLabel ({})
                .withCategory (Category::genericParameter)
                .withStringFromValueFunction (f->text->stringFromValue)
                .withValueFromStringFunction (f->text->valueFromString));
    }

    if (auto* b = find (boolSpecs, id))
        return std::make_unique<juce::AudioParameterBool> (
            pid, id, b->defaultValue,
            juce::AudioParameterBoolAttributes()
                .withLabel ({})
                .withCategory (Category::genericParameter)
                .withStringFromValueFunction (b->text->stringFromValue)
                .withValueFromStringFunction (b->text->valueFromString));

    // An ID absent from the float and bool tables must be here, because the pointer is
    // dereferenced below and jassert checks only debug builds.
    auto* c = find (choiceSpecs, id);
    jassert (c != nullptr);
    // Index 0 makes the first entry of the choice list the default.
    return std::make_unique<juce::AudioParameterChoice> (pid, id, c->choices, 0);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout getParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (auto* id : ParamID::All)
        layout.add (makeParameter (id));
    return layout;
}
