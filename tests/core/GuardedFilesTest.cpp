/*
 * Checks the functions that read, parse and replace files whose content and kind cannot be relied
 * on, and the rule for well-formed file names. Most tests walk a table: a row builds its file,
 * link, pipe or text, the call runs under a watchdog so that a hang ends as a failure, and the
 * outcome is compared with the row. File rows share one name in a temporary folder, so each is
 * cleared away before the next is made. The write test also records a folder outside the target's,
 * to show that nothing was written through a link. The last test turns to the framework's own
 * listings.
 */
#include "core/GuardedFiles.h"

#include "support/HostileFiles.h"
#include "support/TempUserFolders.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <functional>

namespace
{
// Creates the parent folders as needed and leaves a file with exactly these bytes. Failures are
// not reported here, so callers check existsAsFile on the result.
juce::File makeFile (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    file.create(); // the framework's replaceWithData deletes the file for no bytes
    if (! bytes.empty())
        file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

/** Temporary files of a write left in the folder. */
int leftovers (const juce::File& folder)
{
    // The pattern matches names that begin with a dot and the search stays in this one folder. The
    // count therefore relies on temporary files having such names, and the targets of the tests
    // must not.
    return folder.findChildFiles (juce::File::findFilesAndDirectories, false, ".*").size();
}
} // namespace

TEST (GuardedFiles, ReadersTakeRegularFilesOnlyAndNeverBlock)
{
    TempUserFolders folders;
    const auto dir = folders.documents;
    ASSERT_TRUE (dir.createDirectory().wasOk());
    // This file stays through all rows as the target of a link, and is read back at the end. Its 8
    // bytes are well under the cap.
    const auto regular = makeFile (dir.getChildFile ("regular"), "{\"a\": 1}");
    constexpr juce::int64 cap = 64;

    struct Row
    {
        const char* name;
        std::function<bool (const juce::File&)> make;
        // Kept apart from readable because a file over the cap is still a regular file, though
        // reading it is refused.
        bool regularFile;
        bool readable;
    };

    // Links are judged by what they lead to, so a link to a regular file is taken and one to a
    // pipe, folder or device is not. A pipe matters because opening it for reading normally waits
    // for a writer, and the endless device because it has no end to read to. The cap is inclusive:
    // 64 bytes pass and 65 do not. Empty and blank files count as readable JSON too.
    const Row rows[] = {
        { "a regular file", [] (auto& f) { return makeFile (f, "{}").existsAsFile(); }, true, true },
        { "an empty file", [] (auto& f) { return makeFile (f, "").existsAsFile(); }, true, true },
        { "a file at the cap", [] (auto& f) { return makeFile (f, std::string (cap, ' ')).existsAsFile(); }, true, true },
        { "a file over the cap", [] (auto& f) { return makeFile (f, std::string (cap + 1, ' ')).existsAsFile(); }, true, false },
        { "a link to a regular file", [&] (auto& f) { return HostileFiles::makeLink (f, regular.getFullPathName()); }, true, true },
        { "a named pipe", [] (auto& f) { return HostileFiles::makePipe (f); }, false, false },
        { "a link to a named pipe",
          [&] (auto& f) { return HostileFiles::makePipe (dir.getChildFile ("pipe")) && HostileFiles::makeLink (f, "pipe"); },
          false, false },
        { "a dangling link", [] (auto& f) { return HostileFiles::makeLink (f, "nowhere"); }, false, false },
        { "a link to itself", [] (auto& f) { return HostileFiles::makeLink (f, f.getFileName()); }, false, false },
        { "a folder", [] (auto& f) { return f.createDirectory().wasOk(); }, false, false },
        { "a link to a folder", [&] (auto& f) { return HostileFiles::makeLink (f, dir.getFullPathName()); }, false, false },
        { "a link to an endless device", [] (auto& f) { return HostileFiles::makeLink (f, "/dev/zero"); }, false, false },
        { "a link to the empty device", [] (auto& f) { return HostileFiles::makeLink (f, "/dev/null"); }, false, false },
        { "nothing", [] (auto&) { return true; }, false, false },
        { "no name", [] (auto&) { return true; }, false, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // The last row uses a juce::File without a path, so the functions must also cope with
        // having no name to open.
        const auto file = juce::String (row.name) == "no name" ? juce::File() : dir.getChildFile ("case");
        ASSERT_TRUE (row.make (file));

        {
            // The inner scope ends the watchdog before the clean-up, so its time covers the three
            // calls alone.
            const Watchdog watchdog (row.name);
            EXPECT_EQ (GuardedFiles::isRegularFile (file), row.regularFile);
            EXPECT_EQ (GuardedFiles::readBytes (file, cap).has_value(), row.readable);
            EXPECT_EQ (GuardedFiles::readJson (file, cap).has_value(), row.readable);
        }

        // By default this removes a link itself and does not follow it. That matters for the row
        // whose link leads to this very folder, where following it would delete the regular file
        // as well.
        file.deleteRecursively();
        dir.getChildFile ("pipe").deleteFile();
    }

    // What is read is the file's content, up to its end.
    const auto bytes = GuardedFiles::readBytes (regular, cap);
    ASSERT_TRUE (bytes.has_value());
    EXPECT_EQ (bytes->toString(), "{\"a\": 1}");
}

TEST (GuardedFiles, JsonCapsBoundTheParseAndPassEveryPresetShape)
{
    // The length is passed along with the bytes, so the conversion does not have to search a
    // megabyte of text for its end.
    const auto text = [] (const std::string& s) { return juce::String::fromUTF8 (s.data(), (int) s.size()); };
    const GuardedFiles::JsonLimits limits;

    struct Row
    {
        const char* name;
        std::string json;
        bool accepted;
    };

    // Depth is accepted up to 64, and brackets count only outside strings. Both kinds of quote
    // open a string and an escaped quote does not close it. Missing the escape would go wrong both
    // ways: 500 harmless brackets in a string would be counted, or the 50,000 real ones after it
    // would be taken for text. An empty string is fine as a value but not as a member name, and a
    // minus sign needs a number after it, though spaces may stand between.
    const Row rows[] = {
        { "a preset's shape", "{\"Info\": \"x\", \"Veduvizu Vudu\": \"Version 1\", \"settings\": {\"Noise\": 0.5, \"Ratio\": 1}}", true },
        { "an array of objects", "[{\"a\": [1, 2, {\"b\": []}]}, 3]", true },
        { "empty text", "", true },
        { "64 deep", HostileFiles::nested (64), true },
        { "65 deep", HostileFiles::nested (65), false },
        { "50,000 deep", HostileFiles::nested (50000), false },
        { "50,000 objects deep", std::string (50000, '{'), false },
        { "brackets inside strings do not count", "{\"a\": \"" + std::string (500, '[') + "\", \"b\": '" + std::string (500, '{') + "'}", true },
        { "an escaped quote keeps the string open", "{\"a\": \"\\\"" + std::string (500, '[') + "\"}", true },
        { "deep nesting behind a single-quoted string", HostileFiles::nestedBehindAQuote (50000), false },
        { "deep nesting behind an escaped quote", "[\"\\\"\", " + HostileFiles::nested (50000) + "]", false },
        { "4,000 members", HostileFiles::manyMembers (4000 * 11), true },
        { "112,000 members in a megabyte", HostileFiles::manyMembers (1 << 20), false },
        { "not JSON", "Noise = 1", false },
        { "negative numbers and exponents", "[-0.5, - 5, 1e-05, -2E+3]", true },
        { "a minus sign without a number", "{\"settings\": {\"Noise\": -x}}", false },
        { "a minus sign at the end", "[1, -", false },
        { "an empty member name", "{\"settings\": {\"\" : 1}}", false },
        { "an empty member name before the next", "{\"\"\"Info\": 1}", false },
        { "an empty string value", "{\"Info\": \"\", \"a\": [\"\", '']}", true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // A refused text must also be refused quickly, so the time is bounded for each row and not
        // just the answer.
        const Watchdog watchdog (row.name);
        EXPECT_EQ (GuardedFiles::parseJson (text (row.json), limits).has_value(), row.accepted);
    }

    // What passes is the framework's own reading.
    const auto parsed = GuardedFiles::parseJson ("{\"a\": [1, 2.5, \"x\"], \"a\": true}");
    ASSERT_TRUE (parsed.has_value());
    // The two results are compared as text, because a juce::var holding an object equals another
    // only if both hold the same object, and two parses make two.
    EXPECT_EQ (juce::JSON::toString (*parsed, true), juce::JSON::toString (juce::JSON::parse ("{\"a\": [1, 2.5, \"x\"], \"a\": true}"), true));
}

TEST (GuardedFiles, WritesReplaceTheNameNeverWhatALinkLeadsTo)
{
    TempUserFolders folders;
    const auto dir = folders.documents;
    const auto outside = folders.root.getChildFile ("outside");
    ASSERT_TRUE (dir.createDirectory().wasOk());
    const auto victim = makeFile (outside.getChildFile ("victim.txt"), "keep me");
    // This path is named but not created. If a write followed the dangling link, the file would
    // appear here and change the record of the folder.
    const auto planted = outside.getChildFile ("planted.txt");
    const juce::String content = "new content";

    struct Row
    {
        const char* name;
        std::function<bool (const juce::File&)> make;
        // 0 stands for success, anything else is an errno value.
        int error;
    };

    // Whatever has the target's name is replaced, be it a link or a pipe, except a folder, which
    // is refused with EISDIR. The folder holds a file, so it could not be swapped for an empty one
    // unnoticed either.
    const Row rows[] = {
        { "a new file", [] (auto&) { return true; }, 0 },
        { "an existing file", [] (auto& f) { return makeFile (f, "old").existsAsFile(); }, 0 },
        { "a link to a file outside", [&] (auto& f) { return HostileFiles::makeLink (f, victim.getFullPathName()); }, 0 },
        { "a dangling link to outside", [&] (auto& f) { return HostileFiles::makeLink (f, planted.getFullPathName()); }, 0 },
        { "a link to itself", [] (auto& f) { return HostileFiles::makeLink (f, f.getFileName()); }, 0 },
        { "a named pipe", [] (auto& f) { return HostileFiles::makePipe (f); }, 0 },
        { "a folder in the way", [] (auto& f) { return makeFile (f.getChildFile ("inside"), "x").existsAsFile(); }, EISDIR },
    };

    // Taken once before the rows and compared after each, so a change to the victim or a new file
    // beside it is pinned to the row that caused it.
    const auto before = HostileFiles::record (outside);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto file = dir.getChildFile ("target");
        ASSERT_TRUE (row.make (file));

        {
            // Opening the pipe row's target for writing would normally wait for a reader, so a
            // write that opens the name in place would be caught here.
            const Watchdog watchdog (row.name);
            EXPECT_EQ (GuardedFiles::replaceWithData (file, content.toRawUTF8(), content.getNumBytesAsUTF8()), row.error);
        }

        if (row.error == 0)
        {
            // isRegularFile follows links, as the reader test shows, so the second condition is
            // needed to prove that the link itself has gone.
            EXPECT_TRUE (GuardedFiles::isRegularFile (file) && ! file.isSymbolicLink());
            EXPECT_EQ (file.loadFileAsString(), content);
        }

        // Checked for the refused row as well: a failed write has to remove its temporary file
        // just as a successful one does.
        EXPECT_EQ (leftovers (dir), 0);
        EXPECT_EQ (HostileFiles::record (outside), before);
        file.deleteRecursively();
    }

    // The temporary name is short whatever the target's: a name the file
    // system takes is written, a longer one is refused as too long.
    const auto longest = dir.getChildFile (juce::String::repeatedString ("n", 255));
    // A name of 255 bytes is the longest that common file systems take. A temporary name made by
    // adding to the target's would already be too long here.
    EXPECT_EQ (GuardedFiles::replaceWithData (longest, content.toRawUTF8(), content.getNumBytesAsUTF8()), 0);
    EXPECT_EQ (longest.loadFileAsString(), content);
    EXPECT_EQ (GuardedFiles::replaceWithData (dir.getChildFile (juce::String::repeatedString ("n", 256)), content.toRawUTF8(), content.getNumBytesAsUTF8()),
               ENAMETOOLONG);
    // A missing parent folder is an error and is not created along the way.
    EXPECT_EQ (GuardedFiles::replaceWithData (dir.getChildFile ("missing/file"), content.toRawUTF8(), content.getNumBytesAsUTF8()), ENOENT);
    EXPECT_EQ (leftovers (dir), 0);
}

TEST (GuardedFiles, WellFormedUtf8IsToldFromEveryKindOfMalformedName)
{
    const struct
    {
        const char* name;
        // A hex escape in a literal runs on through any hex digits after it, so the letters that
        // directly follow one in this table are x and z. A letter from a to f would become part of
        // the byte.
        const char* bytes;
        bool wellFormed;
    } cases[] = {
        { "empty", "", true },
        { "ASCII", "Bass Amp", true },
        { "the smallest of each length", "\xc2\x80 \xe0\xa0\x80 \xf0\x90\x80\x80", true },
        { "the largest of each length", "\xdf\xbf \xef\xbf\xbf \xf4\x8f\xbf\xbf", true },
        { "just around the surrogates", "\xed\x9f\xbf \xee\x80\x80", true },
        { "Latin-1", "Caf\xe9", false },
        { "a lone continuation byte", "\x80x", false },
        { "an overlong NUL", "a\xc0\x80z", false },
        { "overlong in three bytes", "\xe0\x9f\xbf", false },
        { "overlong in four bytes", "\xf0\x8f\xbf\xbf", false },
        { "a surrogate", "\xed\xa0\x80", false },
        { "beyond U+10FFFF", "\xf4\x90\x80\x80", false },
        { "a lead byte of five", "\xf8\x88\x80\x80\x80", false },
        { "cut off at the end", "Cut \xe2\x82", false },
        { "cut off before ASCII", "\xe2\x82z", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (GuardedFiles::isWellFormedUtf8 (c.bytes), c.wellFormed) << c.name;
}

TEST (GuardedFiles, TheFrameworksOwnListingsLeaveOutNamesThatAreNotUtf8)
{
    // The framework sizes a name by decoding it and then copies its bytes, so
    // a malformed name written past its buffer in every listing of its own:
    // the file browser of import and export among them.
    TempUserFolders folders;
    const auto dir = folders.documents.getChildFile ("Listed");
    ASSERT_TRUE (dir.getChildFile ("Inner").createDirectory().wasOk());
    for (auto* name : { "Alpha.txt", "Caf\xc3\xa9.txt", "Inner/Deep.txt" })
        makeFile (dir.getChildFile (juce::String::fromUTF8 (name)), "x");

    // A deque does not move its elements when it grows at the end, so the entries stay where they
    // were built and need be neither copied nor moved.
    std::deque<HostileFiles::RawNamedEntry> entries;
    for (const auto& name : HostileFiles::namesNotUtf8())
    {
        // Each malformed name goes in at the top and again inside the subfolder, so that flat,
        // recursive and counting searches all meet one.
        ASSERT_TRUE (entries.emplace_back (dir, name + ".txt", false, "x").made);
        ASSERT_TRUE (entries.emplace_back (dir.getChildFile ("Inner"), name, true).made);
    }

    // Listings come in no fixed order, so the names are made relative to the folder, sorted and
    // joined into one string that compares whole.
    const auto namesOf = [&dir] (juce::Array<juce::File> files)
    {
        juce::StringArray names;
        for (const auto& file : files)
            names.add (file.getRelativePathFrom (dir));
        names.sort (false);
        return names.joinIntoString ("|");
    };

    // The accented name is well-formed and must stay, which shows that names are left out for
    // being malformed and not for being beyond ASCII.
    const auto expectedTop = juce::String::fromUTF8 ("Alpha.txt|Caf\xc3\xa9.txt|Inner");
    EXPECT_EQ (namesOf (dir.findChildFiles (juce::File::findFilesAndDirectories, false)), expectedTop);
    EXPECT_EQ (namesOf (dir.findChildFiles (juce::File::findFiles, true)),
               juce::String::fromUTF8 ("Alpha.txt|Caf\xc3\xa9.txt|Inner/Deep.txt"));
    // The subfolder holds Deep.txt beside the malformed entries, so a count of 1 means the count
    // skips the same names as the searches do.
    EXPECT_EQ (dir.getChildFile ("Inner").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // What the framework's file browser lists, on its own thread.
    juce::TimeSliceThread thread ("listing");
    thread.startThread();
    juce::WildcardFileFilter filter ("*", "*", "all");
    juce::DirectoryContentsList list (&filter, thread);
    list.setDirectory (dir, true, true);
    {
        // The loop waits for another thread and has no limit of its own, so the watchdog is what
        // ends a listing that gets stuck.
        Watchdog watchdog ("the file browser's listing");
        while (list.isStillLoading())
            juce::Thread::sleep (5);
    }
    juce::Array<juce::File> shown;
    for (int i = 0; i < list.getNumFiles(); ++i)
        shown.add (list.getFile (i));
    EXPECT_EQ (namesOf (shown), expectedTop);
    thread.stopThread (5000);

    // Leaving a name out of a listing must not touch the entry on disk, so all of them are checked
    // once the searches are over.
    for (const auto& entry : entries)
        EXPECT_TRUE (entry.unchanged()) << entry.path;
}
