#pragma once

#include <juce_core/juce_core.h>

/** The factory preset archive carried inside the plug-in: one folder entry
    for the factory folder, then one preset file per factory preset. */
namespace FactoryPresets
{
/** The embedded archive, read from memory. */
std::unique_ptr<juce::ZipFile> openArchive();

/** Unpacks every entry of the archive into folder (the entries carry the
    factory folder's name), replacing files of the same names and leaving other
    files alone. Each file is written whole before it replaces the old one,
    and a link of its name is replaced, never written through; the factory
    folder may itself be a link to a folder. Entries that would leave folder
    are refused; unpacking stops at the first entry that fails, and the result
    says which. */
juce::Result installInto (const juce::File& folder);
} // namespace FactoryPresets
