#pragma once

#include <juce_core/juce_core.h>

/** The order of preset rows: the file names (extension included) compared
    naturally and without regard to case, so numbers sort by value and a name
    starting with a sign ("-Default-") comes before letters and digits. Equal
    names (the same preset in the old and the new user folder) keep a fixed
    order by full path. */
struct PresetFileSorter
{
    static int compareElements (const juce::File& a, const juce::File& b);
};

/** What the preset lists show, as functions without any window: which folders
    a list reads, which files it shows for a search text and in what order,
    and where stepping goes. */
namespace PresetListing
{
/** List kinds, as the lists store them. */
enum Kind
{
    factoryList = 0,
    userList = 1
};

/** The folders a list reads: the factory folder for the factory list; the old
    user folder, then the user folder for any other kind. */
juce::Array<juce::File> foldersFor (int listKind);

/** True when a file name's part without extension matches the search text.
    Matching ignores case on every platform. "*" and "?" act as wildcards, and
    ";" or "," separate several terms (each trimmed; any of them may match).
    An empty search, or one of separators only, matches every name. */
bool matchesSearch (const juce::String& nameWithoutExtension, const juce::String& search);

/** The preset files (extension compared without regard to case) directly
    inside the given folders that match the search, sorted. Only names that
    lead to a regular file (links followed) are listed, the only kind a row
    can load: a link that leads nowhere or to itself, a pipe, a device or a
    folder of a preset's name is not offered, neither for loading nor for
    deleting. Nor is a name that is not well-formed UTF-8, which the
    framework can neither show nor open (GuardedFiles::childrenOf). Folders
    that do not exist contribute nothing; hidden files are listed like any
    other. */
juce::Array<juce::File> scan (const juce::Array<juce::File>& folders, const juce::String& search);

/** The subfolders directly inside folder (names that are UTF-8), sorted. */
juce::Array<juce::File> subfolders (const juce::File& folder);

/** The row stepping moves to from the selected row (-1 when none) in a list
    of numRows rows: one row in the given direction (-1 or +1), wrapping at
    both ends; row 0 when nothing is selected; -1 for an empty list. */
int stepRow (int selectedRow, int direction, int numRows);

/** The row showing the file (compared by full path), or -1. */
int rowOf (const juce::Array<juce::File>& files, const juce::File& file);
} // namespace PresetListing
