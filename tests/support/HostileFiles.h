#pragma once

// What a user's folders may hold where the product expects its files: named
// pipes, links that lead elsewhere, nowhere or to themselves, and texts built
// to overflow a recursive parser or to make it slow. Plus a record of a folder
// tree, to show that nothing outside the product's folders was touched.

#include <juce_core/juce_core.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace HostileFiles
{
inline bool makePipe (const juce::File& file)
{
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0644) == 0;
}

/** A symbolic link at link whose target is the text given, as it is. */
inline bool makeLink (const juce::File& link, const juce::String& target)
{
    return ::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
}

/** depth opening brackets and as many closing ones. */
inline std::string nested (size_t depth, char open = '[', char close = ']')
{
    return std::string (depth, open) + std::string (depth, close);
}

/** Deep nesting behind a single-quoted string holding a double quote: a scan
    that knows only double-quoted strings takes everything after it for a
    string, the framework's parser does not. */
inline std::string nestedBehindAQuote (size_t depth)
{
    return "{\"settings\": {\"Noise\": ['\"', " + nested (depth) + "]}}";
}

/** A preset whose "settings" hold short members up to about the given size. */
inline std::string manyMembers (size_t bytes)
{
    std::string text = "{\"settings\": {\"m0\": 0";
    for (int i = 1; text.size() + 16 < bytes; ++i)
        text += ", \"m" + std::to_string (i) + "\": 0";
    return text + "}}";
}

/** Every entry under folder, links not followed: its path, its kind, and for a
    link its target, for a file its size and the hash of its content. Equal
    records show that nothing under folder was created, changed or deleted. */
inline juce::StringArray record (const juce::File& folder)
{
    juce::StringArray entries;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories,
                                                             juce::File::FollowSymlinks::no))
    {
        const auto file = entry.getFile();
        const auto path = file.getRelativePathFrom (folder);
        struct stat info;

        if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
            entries.add (path + " (gone)");
        else if (S_ISLNK (info.st_mode))
            entries.add (path + " -> " + file.getNativeLinkedTarget());
        else if (S_ISDIR (info.st_mode))
            entries.add (path + "/");
        else if (S_ISREG (info.st_mode))
            entries.add (path + " " + juce::String ((juce::int64) info.st_size) + " "
                         + juce::String::toHexString (file.loadFileAsString().hashCode64()));
        else
            entries.add (path + " (special)");
    }

    entries.sort (false);
    return entries;
}
} // namespace HostileFiles
