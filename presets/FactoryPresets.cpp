/*
 * Serves the preset archive compiled into the plug-in as a zip read from memory, and unpacks it
 * into a folder that is created when missing.
 */
#include "presets/FactoryPresets.h"

#include "core/GuardedFiles.h"

#include <FactoryPresetData.h>

namespace FactoryPresets
{
std::unique_ptr<juce::ZipFile> openArchive()
{
    // The stream reads the embedded bytes in place (false: no copy), and the ZipFile deletes it
    // (true).
    return std::make_unique<juce::ZipFile> (
        new juce::MemoryInputStream (FactoryPresetData::FactoryPresets_zip,
                                     (size_t) FactoryPresetData::FactoryPresets_zipSize, false),
        true);
}

juce::Result installInto (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return juce::Result::fail ("No folder for the factory presets");

    if (! folder.isDirectory())
        if (auto created = folder.createDirectory(); created.failed())
            return created;

    return GuardedFiles::unpack (*openArchive(), folder);
}
} // namespace FactoryPresets
