/*
 * Turns a parameter name and a text from the command line into a value set on the processor.
 * setParameter looks the parameter up by ID, has readParameterValue work out a normalised value
 * from 0 to 1, and sets it on success. The text is tried in a fixed order: On/Off for switches,
 * the parameter's own words, a plain number in its unit, then a number with a unit after it.
 * Failures come back as messages that carry the text or the parameter's name, and nothing is set.
 */
#include "tools/render/ParameterSetter.h"

#include <cmath>
#include <cstdlib>

namespace VuduRender
{
namespace
{
bool isMeter (const juce::AudioProcessorParameter& param)
{
    // The framework numbers every meter category (2 << 16) | n.
    return (static_cast<int> (param.getCategory()) >> 16) == 2;
}

// The number has to use up the whole text: "-20" passes, while "-20dB" stops at the "d" and is
// refused. strtod also reads "inf" and "nan", which isfinite turns away. An empty text would pass
// as 0, so the caller must reject it first.
bool readPlainNumber (const juce::String& text, double& number)
{
    const auto utf8 = text.toStdString();
    char* end = nullptr;
    number = std::strtod (utf8.c_str(), &end);
    return end == utf8.c_str() + utf8.size() && std::isfinite (number);
}

// "-20dB", "+3", ".5s", "1:4": a sign and a decimal point may come before the first digit.
bool startsWithNumber (const juce::String& text)
{
    auto p = text.getCharPointer();
    if (*p == '+' || *p == '-')
        ++p;
    if (*p == '.')
        ++p;
    return juce::CharacterFunctions::isDigit (*p);
}

juce::String quoted (const juce::String& text) { return "\"" + text + "\""; }
} // namespace

juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (! isMeter (*ranged) && ranged->paramID.equalsIgnoreCase (name))
                return ranged;

    return nullptr;
}

juce::Result readParameterValue (const juce::RangedAudioParameter& param, const juce::String& text, float& normalised)
{
    const auto name = param.getName (256);
    const auto value = text.trim();
    const auto& range = param.getNormalisableRange();

    if (value.isEmpty())
        return juce::Result::fail (name + ": no value given");

    if (param.isBoolean() && (value.equalsIgnoreCase ("On") || value.equalsIgnoreCase ("Off")))
    {
        normalised = value.equalsIgnoreCase ("On") ? 1.0f : 0.0f;
        return juce::Result::ok();
    }

    // The parameter's own words: every value of a switch or choice, and the texts
    // at both ends of a continuous range ("Off", "Hard"/"Soft", "Dry"/"Wet").
    // The matching word, exactly as the parameter writes it, is read back by the
    // parameter itself.
    const auto numWords = param.isDiscrete() ? param.getNumSteps() : 2;
    juce::StringArray words;
    for (int i = 0; i < numWords; ++i)
    {
        // Steps are spread evenly over 0 to 1: three steps are asked at 0, 0.5 and 1, a continuous
        // range at its two ends. The jmax avoids dividing by zero when there is a single step.
        const auto word = param.getText ((float) i / (float) juce::jmax (1, numWords - 1), 256);
        if (word.trim().equalsIgnoreCase (value))
        {
            normalised = param.getValueForText (word);
            return juce::Result::ok();
        }
        // An end text with digits is a number, not a word, so it stays out of the list shown in
        // the error message.
        if (param.isDiscrete() || ! word.containsAnyOf ("0123456789"))
            words.add (word.trim());
    }

    double number = 0.0;
    // Words were tried first, so a choice with an entry named "2" gives that entry and not index
    // 2.
    if (readPlainNumber (value, number))
    {
        if ((float) number < range.start || (float) number > range.end)
            return juce::Result::fail (name + ": " + value + " is outside " + juce::String (range.start) + " to "
                                       + juce::String (range.end));
        normalised = range.convertTo0to1 ((float) number);
        return juce::Result::ok();
    }

    // A discrete parameter stops short of this: a text that matched no word and is no plain number
    // is an error for it.
    if (! param.isDiscrete() && startsWithNumber (value))
    {
        normalised = param.getValueForText (value);
        return juce::Result::ok();
    }

    if (param.isBoolean())
        for (auto* word : { "On", "Off" })
            words.addIfNotAlreadyThere (word);

    if (param.isDiscrete())
        return juce::Result::fail (name + ": " + quoted (value) + " is not one of " + words.joinIntoString (", "));

    return juce::Result::fail (name + ": " + quoted (value) + " is not a number"
                               + (words.isEmpty() ? juce::String() : " or one of " + words.joinIntoString (", ")));
}

juce::Result setParameter (juce::AudioProcessor& processor, const juce::String& name, const juce::String& text)
{
    auto* param = findParameter (processor, name);
    if (param == nullptr)
        return juce::Result::fail ("unknown parameter " + quoted (name) + " (see --help)");

    float normalised = 0.0f;
    const auto result = readParameterValue (*param, text, normalised);
    if (result.wasOk())
        param->setValueNotifyingHost (normalised);

    return result;
}
} // namespace VuduRender
