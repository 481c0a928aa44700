#pragma once

// What a user's folders may hold where the product expects its files: named
// pipes, links that lead elsewhere, nowhere or to themselves, and texts built
// to overflow a recursive parser or to make it slow, names that are not UTF-8.
// Plus a record of a folder tree, to show that nothing outside the product's
// folders was touched.

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

/** A file holding the given bytes, or an empty folder, whose name is the
    bytes given, UTF-8 or not, made and read with the system's own calls. The
    framework's folder reading copies some such names past the end of its
    buffer, so the entry removes itself the same way when it goes, before a
    scratch folder holding it is deleted through the framework. */
class RawNamedEntry
{
public:
    RawNamedEntry (const juce::File& parent, const std::string& name, bool isFolder, std::string bytes = {})
        : path (parent.getFullPathName().toStdString() + "/" + name), directory (isFolder), content (std::move (bytes))
    {
        if (directory)
        {
            made = ::mkdir (path.c_str(), 0755) == 0;
            return;
        }

        const auto fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        made = fd >= 0 && ::write (fd, content.data(), content.size()) == (ssize_t) content.size();
        made = fd >= 0 && ::close (fd) == 0 && made;
    }

    ~RawNamedEntry()
    {
        if (directory)
            ::rmdir (path.c_str());
        else
            ::unlink (path.c_str());
    }

    /** Still there, of its kind, a file with its bytes as they were made. */
    bool unchanged() const
    {
        struct stat info;

        if (::lstat (path.c_str(), &info) != 0)
            return false;

        if (directory)
            return S_ISDIR (info.st_mode);

        std::string now ((size_t) info.st_size, '\0');
        const auto fd = ::open (path.c_str(), O_RDONLY | O_CLOEXEC);
        const auto read = fd >= 0 ? ::read (fd, now.data(), now.size()) : -1;

        if (fd >= 0)
            ::close (fd);

        return S_ISREG (info.st_mode) && read == (ssize_t) content.size() && now == content;
    }

    const std::string path;
    bool made = false;

private:
    const bool directory;
    const std::string content;

    JUCE_DECLARE_NON_COPYABLE (RawNamedEntry)
};

/** Names a file system takes and UTF-8 does not, one of each kind of fault:
    a Latin-1 letter, a lone continuation byte (with a long tail), an
    overlong NUL, a UTF-16 surrogate, a value beyond U+10FFFF and a sequence
    cut off. */
inline std::vector<std::string> namesNotUtf8()
{
    return { "Caf\xe9", "\x80" + std::string (200, 'x'), "Nul \xc0\x80 Hidden", "Surrogate \xed\xa0\x80",
             "Beyond \xf4\x90\x80\x80", "Cut \xe2\x82" };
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
