// Writes the factory preset archive: every preset of FactoryPresetTable.h as a
// preset file in the form version 1.5.0 wrote (its own version member, numbers
// with up to 16 decimal places), packed into one zip under the factory folder.
// The output depends only on the table: entries in table order, one fixed
// entry time, fixed compression.
//
// Usage: vudu-factory-preset-generator <output.zip>

#include "presets/FactoryPresetTable.h"
#include "presets/FactoryPresetValues.h"

#include <cstdio>

namespace
{
// Names of the installed set; the tests check them against the program's constants.
const char* const folderName = "FactoryPreset_v1_5";
const char* const extension = "ReravidiRadora";
const PresetText::Form version15Form { "Veduvizu Vudu15", "Version 1.5.0", 16 };

int fail (const juce::String& message)
{
    std::fprintf (stderr, "factory presets: %s\n", message.toRawUTF8());
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
        return fail ("usage: vudu-factory-preset-generator <output.zip>");

    // Noon, so that no time-zone or daylight-saving shift moves the stored date;
    // an even second, since the zip format keeps seconds in steps of two.
    const juce::Time entryTime (2021, 0, 1, 12, 0, 0, 0, true);
    const auto prefix = juce::String (folderName) + "/";

    juce::ZipFile::Builder zip;
    zip.addEntry (new juce::MemoryInputStream (nullptr, 0, false), 0, prefix, entryTime);

    juce::StringArray names;
    for (auto& preset : Factory_Presets)
    {
        const auto name = juce::String::fromUTF8 (preset.name);
        if (names.contains (name, true))
            return fail ("two presets named " + name);
        names.add (name);

        std::vector<PresetText::Setting> settings;
        if (auto result = FactoryPresetValues::settingsFor (preset.settings, settings); result.failed())
            return fail (name + ": " + result.getErrorMessage());

        const auto text = PresetText::document (name, settings, version15Form);
        juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
        zip.addEntry (new juce::MemoryInputStream (bytes, true), 9, prefix + name + "." + extension, entryTime);
    }

    const juce::File target (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1])));
    juce::TemporaryFile temp (target);
    {
        juce::FileOutputStream out (temp.getFile());
        if (out.failedToOpen() || ! zip.writeToStream (out, nullptr))
            return fail ("cannot write " + temp.getFile().getFullPathName());
    }

    if (! temp.overwriteTargetFileWithTemporary())
        return fail ("cannot write " + target.getFullPathName());

    return 0;
}
