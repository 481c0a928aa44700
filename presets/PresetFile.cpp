#include "presets/PresetFile.h"

#include "core/Constants.h"
#include "core/PluginProcessor.h"

#include <cmath>

namespace PresetFile
{
namespace
{
    const juce::String scListenID { "SC Listen" };

    const juce::AudioProcessorParameterWithID* withID (const juce::AudioProcessorParameter* parameter)
    {
        auto* p = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);
        return p != nullptr && p->paramID.isNotEmpty() ? p : nullptr;
    }

    bool isLocked (const QN_Plugin_Template& processor, const juce::String& id)
    {
        for (int k = 1; k <= Num_Locks; ++k)
            if (processor.Lock_State[(size_t) k] && id == Locks[(size_t) k].parameter)
                return true;
        return false;
    }

    std::optional<juce::String> readText (const juce::File& file)
    {
        if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
            return {};

        juce::FileInputStream in (file);
        if (! in.openedOk())
            return {};

        // Bounded, so a file that is larger than it says (or never ends) is still refused.
        juce::MemoryBlock data;
        in.readIntoMemoryBlock (data, (ssize_t) maxBytes + 1);
        if ((juce::int64) data.getSize() > maxBytes || in.getStatus().failed())
            return {};

        // Skips a byte-order mark; text that is not UTF-8 reads as Windows-1252.
        return juce::String::createStringFromData (data.getData(), (int) data.getSize());
    }
} // namespace

PresetText::Form currentForm()
{
    return { Plugin_Name, "Version " + Plugin_Version, 15 };
}

std::vector<PresetText::Setting> settingsOf (const juce::AudioProcessor& processor)
{
    std::vector<PresetText::Setting> settings;
    for (auto* parameter : processor.getParameters())
        if (auto* p = withID (parameter))
            settings.push_back ({ p->paramID, (double) p->getValue() });
    return settings;
}

juce::Result write (const juce::File& file, const juce::String& name, const juce::AudioProcessor& processor)
{
    const auto folder = file.getParentDirectory();
    if (! folder.isDirectory() && folder.createDirectory().failed())
        return juce::Result::fail ("Could not create the folder \"" + folder.getFileName() + "\"");

    if (file.isDirectory())
        return juce::Result::fail ("A folder of that name is in the way");

    const auto text = PresetText::document (name, settingsOf (processor), currentForm());
    if (! file.replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8()))
        return juce::Result::fail ("Could not write " + file.getFileName()
                                   + (folder.hasWriteAccess() ? juce::String() : juce::String (" (no permission)")));

    return juce::Result::ok();
}

int nestingDepth (const juce::String& json, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;

    for (auto p = json.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }

        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
        {
            deepest = juce::jmax (deepest, ++depth);
            if (deepest > limit)
                break;
        }
        else if (c == '}' || c == ']')
            --depth;
    }

    return deepest;
}

std::optional<juce::NamedValueSet> readSettings (const juce::File& file)
{
    const auto text = readText (file);
    if (! text.has_value() || nestingDepth (*text, maxNesting) > maxNesting)
        return {};

    juce::var root;
    if (juce::JSON::parse (*text, root).failed() || ! root.isObject())
        return {};

    const auto settings = root.getProperty ("settings", {});
    if (auto* object = settings.getDynamicObject())
        return object->getProperties();

    return {};
}

std::optional<float> normalisedValue (const juce::var& stored)
{
    const auto value = (double) stored;
    if (! std::isfinite (value))
        return {};

    return (float) juce::jlimit (0.0, 1.0, value);
}

bool load (const juce::File& file, QN_Plugin_Template& processor)
{
    const auto settings = readSettings (file);
    if (! settings.has_value())
        return false;

    for (auto* parameter : processor.getParameters())
    {
        auto* p = withID (parameter);
        if (p == nullptr || isLocked (processor, p->paramID) || p->paramID == scListenID)
            continue;

        if (auto* stored = settings->getVarPointer (p->paramID))
            if (const auto value = normalisedValue (*stored))
                parameter->setValueNotifyingHost (*value);
    }

    return true;
}
} // namespace PresetFile
