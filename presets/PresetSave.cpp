/*
 * Turns a typed name or a chosen file into a preset on disk and reports the result as an Outcome.
 * save hands the user folder to saveInto, which maps the name, builds the file and checks its
 * length before writing. exportTo keeps the chosen folder and base name and changes only the
 * extension. Both paths end in writeOutcome, and no state is kept between calls.
 */
#include "presets/PresetSave.h"

#include "core/Constants.h"
#include "presets/LoadSave.h"
#include "presets/PresetFile.h"

namespace PresetSave
{
namespace
{
    // Longest file name the common file systems take, in bytes.
    constexpr int maxFileNameBytes = 255;

    Outcome failure (const juce::File& file, const juce::String& message)
    {
        return { Outcome::Kind::failed, file, message };
    }

    Outcome writeOutcome (const juce::File& file, const juce::String& name, const juce::AudioProcessor& processor)
    {
        const auto result = PresetFile::write (file, name, processor);
        return result.wasOk() ? Outcome { Outcome::Kind::saved, file, {} } : failure (file, result.getErrorMessage());
    }
} // namespace

juce::String offeredName (const juce::String& shownName)
{
    if (shownName == "Default" || shownName == "*Default")
        return {};

    // With a leading star every star goes, so "*My*Pad" is offered as "MyPad", while "My*Pad"
    // stays as it is.
    return shownName.startsWithChar ('*') ? shownName.removeCharacters ("*") : shownName;
}

juce::String mapName (const juce::String& typed)
{
    static const std::pair<const char*, const char*> replacements[] = {
        { "\xc2\xa5", "%" }, // yen sign
        { "/", "-" },
        { ":", ";" },
        { "*", "#" },
        { "?", "!" },
        { "\"", "'" },
        { "<", "(" },
        { ">", ")" },
        { "|", "-" },
    };

    // The pairs run one after another over the whole text. No replacement is itself a character to
    // be replaced, so their order does not matter: "a/b:c?" becomes "a-b;c!". A new pair must keep
    // this true.
    auto name = typed;
    for (auto& [from, to] : replacements)
        name = name.replace (juce::String::fromUTF8 (from), to);
    return name;
}

juce::File fileFor (const juce::String& mappedName, const juce::File& folder)
{
    // "Pad 1.2" gives the stem "Pad 1", and "." gives an empty stem, which is refused below.
    const auto stem = mappedName.containsChar ('.') ? mappedName.upToLastOccurrenceOf (".", false, false)
                                                    : mappedName;
    const auto fileName = stem + "." + PATCH_EXTENSION;

    // mapName has already replaced "/", but it leaves a backslash alone, which is the separator on
    // Windows.
    if (stem.isEmpty() || folder.getFullPathName().isEmpty()
        || fileName.containsChar ('/') || fileName.containsChar (juce::File::getSeparatorChar()))
        return {};

    // Joined as text: the framework's getChildFile would read "~" as the home
    // folder and ".." as the parent.
    const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + fileName);
    // Reads the path back to confirm that it still means this name directly in this folder.
    if (file.getParentDirectory() != folder || file.getFileName() != fileName)
        return {};

    return file;
}

Outcome save (const juce::String& typedName, const juce::AudioProcessor& processor)
{
    return saveInto (LoadSave::getUserDirectory(), typedName, processor);
}

Outcome saveInto (const juce::File& folder, const juce::String& typedName, const juce::AudioProcessor& processor)
{
    if (typedName.isEmpty())
        return {};

    const auto name = mapName (typedName);
    const auto file = fileFor (name, folder);

    if (file == juce::File())
        return failure ({}, "The name needs a character before its last dot");

    // Counted in bytes with the extension included: 90 Japanese characters of three bytes each are
    // already 270.
    if (file.getFileName().getNumBytesAsUTF8() > (size_t) maxFileNameBytes)
        return failure (file, "The name is too long");

    return writeOutcome (file, name, processor);
}

juce::File exportTarget (const juce::File& chosen)
{
    return chosen.withFileExtension (PATCH_EXTENSION);
}

Outcome exportTo (const juce::File& chosen, const juce::AudioProcessor& processor)
{
    if (chosen == juce::File())
        return {};

    // The name is not mapped here. "Lead.txt" is written with the preset extension, and "Lead"
    // goes into the file as the preset's name.
    const auto file = exportTarget (chosen);
    return writeOutcome (file, file.getFileNameWithoutExtension(), processor);
}
} // namespace PresetSave
