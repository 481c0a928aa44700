#pragma once

#include <juce_core/juce_core.h>

/** Where the user guides go, which one suits the user, and how an archive the
    plug-in carries is unpacked safely. FileManager's guide operations are
    built from these. */
namespace UserGuideFiles
{
/** Documents/Ridurer/Veduvizu Vudu: the archive's entries land inside it. */
juce::File productFolder();

juce::File englishGuide();
juce::File japaneseGuide();

/** The language of the user's messages as POSIX sets it: the first of
    LC_ALL, LC_MESSAGES and LANG that is set, up to its territory, codeset or
    modifier ("ja_JP.UTF-8" gives "ja"). Empty when none is set. */
juce::String languageCode();

/** The Japanese guide for the language code "ja", the English one otherwise. */
juce::File guideFor (const juce::String& languageCode);

/** Unpacks a zip archive held in memory into a folder, in archive order,
    replacing files of the same paths (see GuardedFiles::unpack: a link of a
    file's name is replaced, a folder that is a link is used as the folder).
    An entry that would leave the folder (a parent step, an absolute or home
    path) or that is a link itself is refused, and unpacking stops at the
    first entry that fails. True when every entry was written. */
bool unpackArchive (const void* data, size_t size, const juce::File& folder);
} // namespace UserGuideFiles
