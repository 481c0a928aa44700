/*
 * Works out the rows of the preset lists from the folders on disk. A list kind gives its folders,
 * scan filters their files by extension, search text and file type, and one shared sorter puts the
 * merged result in order. Stepping and row lookup then work on plain indices into such a result
 * and keep no state of their own.
 */
#include "presets/PresetListing.h"

#include "core/Constants.h"
#include "core/GuardedFiles.h"
#include "presets/LoadSave.h"

int PresetFileSorter::compareElements (const juce::File& a, const juce::File& b)
{
    // Natural comparison puts "Bass 2" before "Bass 10". Names that differ only in case compare
    // equal here and are settled by the full path below.
    if (const auto byName = a.getFileName().compareNatural (b.getFileName(), false); byName != 0)
        return byName;

    return a.getFullPathName().compare (b.getFullPathName());
}

namespace PresetListing
{
namespace
{
    void sort (juce::Array<juce::File>& files)
    {
        PresetFileSorter sorter;
        files.sort (sorter, true);
    }

    juce::Array<juce::File> children (const juce::File& folder, int whatToLookFor)
    {
        // An empty path, as a default File has, and a missing folder both yield an empty list.
        if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
            return {};
        return GuardedFiles::childrenOf (folder, whatToLookFor);
    }
} // namespace

juce::Array<juce::File> foldersFor (int listKind)
{
    if (listKind == factoryList)
        return { LoadSave::getFactoryDirectory() };

    return { LoadSave::getOldUserDirectory(), LoadSave::getUserDirectory() };
}

bool matchesSearch (const juce::String& nameWithoutExtension, const juce::String& search)
{
    // For example, "bass; ,lead" splits into "bass", a blank and "lead". The blank has to be
    // removed, because it would become the pattern "**" and match every name.
    auto terms = juce::StringArray::fromTokens (search, ";,", {});
    terms.trim();
    terms.removeEmptyStrings();

    if (terms.isEmpty())
        return true;

    for (auto& term : terms)
        if (nameWithoutExtension.matchesWildcard ("*" + term + "*", true))
            return true;

    return false;
}

juce::Array<juce::File> scan (const juce::Array<juce::File>& folders, const juce::String& search)
{
    juce::Array<juce::File> files;

    for (auto& folder : folders)
        for (auto& file : children (folder, juce::File::findFiles))
            if (file.getFileExtension().substring (1).equalsIgnoreCase (PATCH_EXTENSION)
                && matchesSearch (file.getFileNameWithoutExtension(), search)
                && GuardedFiles::isRegularFile (file))
                files.add (file);

    // Sorting happens after all folders are read, so files from both user folders are mixed by
    // name.
    sort (files);
    return files;
}

juce::Array<juce::File> subfolders (const juce::File& folder)
{
    auto found = children (folder, juce::File::findDirectories);
    sort (found);
    return found;
}

int stepRow (int selectedRow, int direction, int numRows)
{
    if (numRows <= 0)
        return -1;

    // A row past the end, such as one left from a longer list, counts as no selection.
    if (selectedRow < 0 || selectedRow >= numRows)
        return 0;

    // The second modulo is needed because % keeps the sign in C++: from row 0 of 5 going back, -1
    // % 5 is -1, then -1 + 5 gives 4, the last row.
    return ((selectedRow + direction) % numRows + numRows) % numRows;
}

int rowOf (const juce::Array<juce::File>& files, const juce::File& file)
{
    return files.indexOf (file);
}
} // namespace PresetListing
