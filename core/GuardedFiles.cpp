#include "core/GuardedFiles.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace GuardedFiles
{
namespace
{
    /** Closes a file descriptor when it goes. */
    struct Descriptor
    {
        explicit Descriptor (int d) : fd (d) {}
        ~Descriptor()
        {
            if (fd >= 0)
                ::close (fd);
        }

        int release() { return std::exchange (fd, -1); }

        int fd;
        JUCE_DECLARE_NON_COPYABLE (Descriptor)
    };

    const char* pathOf (const juce::File& file) { return file.getFullPathName().toRawUTF8(); }

    /** The first character at or after p that is not white space, as the
        framework's parser skips it. */
    juce::juce_wchar nextAfterSpace (juce::String::CharPointerType p)
    {
        return *p.findEndOfWhitespace();
    }

    /** Whether the framework's parser can be given this text: it stays within
        the limits, and it meets neither of the two things that make the
        parser assert (an empty member name, a minus sign without digits after
        it; both are errors of the text anyway). The scan reads the text as
        that parser does, strings in double or single quotes with backslash
        escapes and member names in double quotes right after "{" or ",", so no
        bracket can hide from it in what it takes for a string. Where the
        parser would stop at an error first, the scan may refuse more than
        needed, never less. */
    bool safeToParse (const juce::String& text, JsonLimits limits)
    {
        std::vector<char> open; // the unclosed objects and arrays, innermost last
        juce::juce_wchar quote = 0, previous = 0;
        bool escaped = false, memberName = false, emptyString = false;
        int values = 0;

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();

            if (quote != 0)
            {
                if (escaped)
                    escaped = false;
                else if (c == quote)
                {
                    if (memberName && emptyString)
                        return false;
                    quote = 0;
                }
                else if (c == '\\')
                    escaped = true;

                emptyString = false;
                continue;
            }

            if (juce::CharacterFunctions::isWhitespace (c))
                continue;

            switch (c)
            {
                case '"':
                case '\'':
                    memberName = c == '"' && ! open.empty() && open.back() == '{' && (previous == '{' || previous == ',');
                    quote = c;
                    emptyString = true;
                    break;

                case '-':
                    if (! juce::CharacterFunctions::isDigit (nextAfterSpace (p)))
                        return false;
                    break;

                case '{':
                case '[':
                    open.push_back ((char) c);
                    if ((int) open.size() > limits.maxNesting || ++values > limits.maxValues)
                        return false;
                    break;

                case '}':
                case ']':
                    if (! open.empty())
                        open.pop_back();
                    break;

                case ',':
                    if (++values > limits.maxValues)
                        return false;
                    break;

                default:
                    break;
            }

            previous = c;
        }

        return true;
    }

    /** A name for a temporary file beside the target: hidden, of a fixed short
        length whatever the target's name, and with an extension no reader of
        the product lists. */
    juce::File temporaryBeside (const juce::File& target)
    {
        static std::atomic<juce::uint32> counter { 0 };
        juce::Random random (juce::Time::getHighResolutionTicks() ^ ((juce::int64) ::getpid() << 32) ^ (juce::int64) ++counter);
        const auto number = juce::String::toHexString (random.nextInt64()).paddedLeft ('0', 16);
        return target.getParentDirectory().getChildFile ("." + number + ".vudu-part");
    }
} // namespace

juce::Array<juce::File> childrenOf (const juce::File& folder, int whatToLookFor)
{
    juce::Array<juce::File> found;

    if (folder.getFullPathName().isEmpty())
        return found;

    auto* dir = ::opendir (pathOf (folder));

    if (dir == nullptr)
        return found;

    const auto prefix = juce::File::addTrailingSeparator (folder.getFullPathName());

    while (const auto* entry = ::readdir (dir))
    {
        const auto* name = entry->d_name;

        if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0 || ! isWellFormedUtf8 (name))
            continue;

        // The full path, not getChildFile, which would read a name such as
        // "~" as the home folder.
        const juce::File child (prefix + juce::String::fromUTF8 (name));
        struct stat info;
        const auto isFolder = ::stat (pathOf (child), &info) == 0 && S_ISDIR (info.st_mode);

        if ((whatToLookFor & (isFolder ? juce::File::findDirectories : juce::File::findFiles)) != 0)
            found.add (child);
    }

    ::closedir (dir);
    return found;
}

bool isRegularFile (const juce::File& file)
{
    struct stat info;
    return file.getFullPathName().isNotEmpty() && ::stat (pathOf (file), &info) == 0 && S_ISREG (info.st_mode);
}

std::optional<juce::MemoryBlock> readBytes (const juce::File& file, juce::int64 maxBytes)
{
    // Asked first so that no pipe or device is opened at all; asked again of
    // the opened file in case something else took the name in between (a
    // pipe opened without blocking then shows as what it is).
    if (! isRegularFile (file))
        return {};

    Descriptor in (::open (pathOf (file), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info;

    if (in.fd < 0 || ::fstat (in.fd, &info) != 0 || ! S_ISREG (info.st_mode) || info.st_size > maxBytes)
        return {};

    // To the end of the opened file, and no further than the cap, whatever
    // size it claimed.
    juce::MemoryOutputStream bytes ((size_t) info.st_size + 1);
    char chunk[16384];

    for (;;)
    {
        const auto n = ::read (in.fd, chunk, sizeof (chunk));

        if (n < 0 && errno == EINTR)
            continue;

        if (n < 0 || (juce::int64) bytes.getDataSize() + n > maxBytes)
            return {};

        if (n == 0)
            return bytes.getMemoryBlock();

        bytes.write (chunk, (size_t) n);
    }
}

std::optional<juce::String> readText (const juce::File& file, juce::int64 maxBytes)
{
    const auto bytes = readBytes (file, maxBytes);

    if (! bytes.has_value())
        return {};

    return juce::String::createStringFromData (bytes->getData(), (int) bytes->getSize());
}

std::optional<juce::var> parseJson (const juce::String& text, JsonLimits limits)
{
    juce::var value;

    if (! safeToParse (text, limits) || juce::JSON::parse (text, value).failed())
        return {};

    return value;
}

std::optional<juce::var> readJson (const juce::File& file, juce::int64 maxBytes, JsonLimits limits)
{
    const auto text = readText (file, maxBytes);
    return text.has_value() ? parseJson (*text, limits) : std::nullopt;
}

int replaceWithData (const juce::File& file, const void* data, size_t size)
{
    if (file.getFullPathName().isEmpty())
        return ENOENT;

    juce::File temp;
    Descriptor out (-1);

    // A name already taken is tried again under another; O_EXCL and
    // O_NOFOLLOW make sure it is a new file of this write, not a link.
    for (int attempt = 0; attempt < 8 && out.fd < 0; ++attempt)
    {
        temp = temporaryBeside (file);
        out.fd = ::open (pathOf (temp), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);

        if (out.fd < 0 && errno != EEXIST)
            return errno;
    }

    if (out.fd < 0)
        return EEXIST;

    auto error = 0;

    for (auto* next = static_cast<const char*> (data); size > 0 && error == 0;)
    {
        const auto n = ::write (out.fd, next, size);

        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
        {
            next += n;
            size -= (size_t) n;
        }
    }

    if (::close (out.release()) != 0 && error == 0)
        error = errno;

    // The rename replaces whatever has the target's name (a file or a link)
    // in one step.
    if (error == 0 && ::rename (pathOf (temp), pathOf (file)) != 0)
        error = errno;

    if (error != 0)
        ::unlink (pathOf (temp));

    return error;
}

juce::Result unpack (juce::ZipFile& archive, const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return juce::Result::fail ("No folder to unpack into");

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto& entry = *archive.getEntry (i);
        const auto path = entry.filename.replaceCharacter ('\\', '/');

        if (path.isEmpty())
            continue;

        // The framework's getChildFile reads "..", "~" and a leading "/":
        // whatever it makes of the path must stay inside the folder.
        const auto target = folder.getChildFile (path);

        if (entry.isSymbolicLink || ! target.isAChildOf (folder))
            return juce::Result::fail ("Entry " + path + " is refused");

        if (path.endsWithChar ('/'))
        {
            if (const auto made = target.createDirectory(); made.failed())
                return made;
            continue;
        }

        if (const auto made = target.getParentDirectory().createDirectory(); made.failed())
            return made;

        std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (i));
        juce::MemoryBlock bytes;

        if (in == nullptr || in->readIntoMemoryBlock (bytes) != (size_t) entry.uncompressedSize)
            return juce::Result::fail ("Entry " + path + " cannot be read");

        if (const auto error = replaceWithData (target, bytes.getData(), bytes.getSize()); error != 0)
            return juce::Result::fail ("Could not write " + target.getFullPathName() + ": " + juce::String (std::strerror (error)));

        target.setLastModificationTime (entry.fileTime);
        target.setLastAccessTime (entry.fileTime);
    }

    return juce::Result::ok();
}
} // namespace GuardedFiles
