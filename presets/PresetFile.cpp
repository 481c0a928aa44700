/*
 * Converts between the processor's parameters and preset files. Writing collects the normalised
 * values, turns them into a document and replaces the file in one guarded step. Loading reads the
 * whole settings object first and then walks the processor's parameters, not the file's members,
 * so names the processor does not know are ignored. Both directions match parameters by ID and
 * pass over those without one.
 */
#include "presets/PresetFile.h"

#include "core/Constants.h"
#include "core/GuardedFiles.h"
#include "core/PluginProcessor.h"

#include <cerrno>
#include <cmath>

namespace PresetFile
{
namespace
{
    // Left out when loading only: settingsOf still writes this parameter to the file like the
    // others.
    const juce::String scListenID { "SC Listen" };

    // Gives null for a parameter without an ID or with an empty one; callers skip those, as they
    // could not be found again in a file.
    const juce::AudioProcessorParameterWithID* withID (const juce::AudioProcessorParameter* parameter)
    {
        auto* p = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);
        return p != nullptr && p->paramID.isNotEmpty() ? p : nullptr;
    }

    // Locks are numbered from 1 to Num_Locks, so slot 0 of both arrays is never consulted.
    bool isLocked (const QN_Plugin_Template& processor, const juce::String& id)
    {
        for (int k = 1; k <= Num_Locks; ++k)
            if (processor.Lock_State[(size_t) k] && id == Locks[(size_t) k].parameter)
                return true;
        return false;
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
    // The byte count leaves out the terminating null, so the file ends with the document's last
    // character.
    const auto error = GuardedFiles::replaceWithData (file, text.toRawUTF8(), text.getNumBytesAsUTF8());

    // Tested before the general failure so that the user learns the name is the cause.
    if (error == ENAMETOOLONG)
        return juce::Result::fail ("The name is too long");

    if (error != 0)
        return juce::Result::fail ("Could not write " + file.getFileName()
                                   + (folder.hasWriteAccess() ? juce::String() : juce::String (" (no permission)")));

    return juce::Result::ok();
}

std::optional<juce::NamedValueSet> readSettings (const juce::File& file)
{
    const auto root = GuardedFiles::readJson (file, maxBytes);
    if (! root.has_value() || ! root->isObject())
        return {};

    const auto settings = root->getProperty ("settings", {});
    // Returns a copy of the members, since the parsed tree goes away with root at the end of this
    // function.
    if (auto* object = settings.getDynamicObject())
        return object->getProperties();

    return {};
}

std::optional<float> normalisedValue (const juce::var& stored)
{
    // The finite check has to come before the limiting: NaN would pass through jlimit unchanged
    // and an infinity would turn into 0 or 1. Finite values are clamped, so 1.7 gives 1 and -3
    // gives 0.
    const auto value = (double) stored;
    if (! std::isfinite (value))
        return {};

    return (float) juce::jlimit (0.0, 1.0, value);
}

bool load (const juce::File& file, QN_Plugin_Template& processor)
{
    // The file is read completely before the first parameter changes, so a refused file leaves the
    // processor untouched.
    const auto settings = readSettings (file);
    if (! settings.has_value())
        return false;

    for (auto* parameter : processor.getParameters())
    {
        auto* p = withID (parameter);
        if (p == nullptr || isLocked (processor, p->paramID) || p->paramID == scListenID)
            continue;

        // A missing member gives a null pointer and an unusable value an empty optional; in both
        // cases the parameter keeps its value and the loop goes on.
        if (auto* stored = settings->getVarPointer (p->paramID))
            if (const auto value = normalisedValue (*stored))
                parameter->setValueNotifyingHost (*value);
    }

    return true;
}
} // namespace PresetFile
