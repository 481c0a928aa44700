/*
 * Checks where presets are looked for and how they are ordered, searched and stepped through. The
 * tests that read the disk share one path: touch makes empty files, scan collects them from a list
 * of folders, and namesOf flattens the result to one string, so a single comparison covers
 * content, order and duplicates. ScratchUserFolders comes first in those tests, because the
 * folders that LoadSave returns lie under it. The stepping test works on row numbers alone.
 */
#include "PresetTestSupport.h"

#include "core/Constants.h"
#include "presets/LoadSave.h"
#include "presets/PresetListing.h"
#include "support/HostileFiles.h"

#include <deque>

namespace
{
// The file stays empty, so the tests built on it expect scan to go by name and not by content.
// create also succeeds when the file is already there, so a name repeated by mistake shows up only
// as a missing row.
void touch (const juce::File& folder, const juce::String& fileName)
{
    EXPECT_TRUE (folder.getChildFile (fileName).create().wasOk()) << fileName;
}

/** The rows' names joined by "|", for readable comparisons. */
juce::String namesOf (const juce::Array<juce::File>& files)
{
    juce::StringArray names;
    // Only the part after the last dot is cut, so a preset called ".dotted" keeps its leading dot.
    // The folder is lost too: files of one name in two folders read as "Shared|Shared". An empty
    // list gives an empty string.
    for (auto& f : files)
        names.add (f.getFileNameWithoutExtension());
    return names.joinIntoString ("|");
}
} // namespace

TEST (PresetListing, FoldersLieUnderTheReplaceableBases)
{
    ScratchUserFolders folders;

    EXPECT_TRUE (LoadSave::getFactoryDirectory().isAChildOf (folders.documents));
    EXPECT_TRUE (LoadSave::getUserDirectory().isAChildOf (folders.documents));
    EXPECT_TRUE (LoadSave::getOldUserDirectory().isAChildOf (folders.applicationData));
    EXPECT_EQ (LoadSave::getFactoryMarker().getParentDirectory(), LoadSave::getFactoryDirectory());

    // The order matters here. Asking for the paths above must not have created anything, and that
    // has to be checked before getBankDirectory is called, since its folder must exist once it
    // returns.
    EXPECT_FALSE (folders.documents.exists());
    EXPECT_TRUE (LoadSave::getBankDirectory().isDirectory());
    EXPECT_TRUE (LoadSave::getFactoryDirectory().isAChildOf (LoadSave::getBankDirectory()));

    EXPECT_EQ (PresetListing::foldersFor (PresetListing::factoryList), juce::Array<juce::File> { LoadSave::getFactoryDirectory() });
    // Array comparison depends on order, so this also fixes that the old user folder comes before
    // the current one. The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ (PresetListing::foldersFor (PresetListing::userList),
               (juce::Array<juce::File> { LoadSave::getOldUserDirectory(), LoadSave::getUserDirectory() }));
}

TEST (PresetListing, UserListMergesBothFoldersInNaturalOrder)
{
    ScratchUserFolders folders;
    const auto user = LoadSave::getUserDirectory();
    const auto old = LoadSave::getOldUserDirectory();
    ASSERT_TRUE (user.createDirectory().wasOk() && old.createDirectory().wasOk());

    // "Mix 10" and "mix 2" tell natural order from plain character order, which would put "Mix 10"
    // first because of its capital and its digit 1.
    for (auto* name : { "Mix 10", "mix 2", "-Default-", "Zed", "Shared", ".dotted" })
        touch (user, juce::String (name) + "." + PATCH_EXTENSION);
    for (auto* name : { "Mix 1", "Shared", "Accent" })
        touch (old, juce::String (name) + "." + PATCH_EXTENSION);

    // Not presets: other extensions, no extension, a folder named like a preset.
    touch (user, "notes.txt");
    touch (user, "Mix 3");
    touch (user, "Upper.RERAVIDIRADORA"); // the extension ignores case, as on macOS
    ASSERT_TRUE (user.getChildFile ("Folder." + PATCH_EXTENSION).createDirectory().wasOk());

    const auto files = PresetListing::scan (PresetListing::foldersFor (PresetListing::userList), {});
    // Ten rows: six from the first loop, three from the old folder, and Upper. Numbers compare by
    // value and case is ignored, so 1, 2 and 10 follow each other although "mix 2" is in lower
    // case.
    EXPECT_EQ (namesOf (files), "-Default-|.dotted|Accent|Mix 1|mix 2|Mix 10|Shared|Shared|Upper|Zed");
    EXPECT_EQ (files[1].getFileName(), ".dotted." + PATCH_EXTENSION);

    // The same name in both folders gives two rows, in a fixed order: by full path.
    EXPECT_NE (files[6], files[7]);
    const auto oldShared = old.getChildFile ("Shared." + PATCH_EXTENSION);
    const auto userShared = user.getChildFile ("Shared." + PATCH_EXTENSION);
    // Which "Shared" comes first depends on where the scratch folders lie, so the expected rows, 6
    // and 7, are worked out from the paths.
    const auto oldFirst = oldShared.getFullPathName() < userShared.getFullPathName();
    EXPECT_EQ (PresetListing::rowOf (files, oldShared), oldFirst ? 6 : 7);
    EXPECT_EQ (PresetListing::rowOf (files, userShared), oldFirst ? 7 : 6);
    // A file that is not in the list has row -1.
    EXPECT_EQ (PresetListing::rowOf (files, user.getChildFile ("Nope." + PATCH_EXTENSION)), -1);

    // Missing folders contribute nothing.
    EXPECT_TRUE (PresetListing::scan ({ juce::File(), folders.root.getChildFile ("none") }, {}).isEmpty());
}

TEST (PresetListing, NamesThatAreNotUtf8AreLeftOutAndEverythingElseListed)
{
    ScratchUserFolders folders;
    const auto user = LoadSave::getUserDirectory();
    ASSERT_TRUE (user.createDirectory().wasOk());

    // Neighbours, some beyond ASCII.
    for (auto* name : { "Alpha", "Caf\xc3\xa9", "Zeta", "\xce\x94 Delta", "\xf0\x9f\x8e\xb8 Guitar" })
        touch (user, juce::String::fromUTF8 (name) + "." + PATCH_EXTENSION);
    ASSERT_TRUE (user.getChildFile ("Bank A").createDirectory().wasOk());

    // Presets and folders whose names the framework can neither hold nor open.
    std::deque<HostileFiles::RawNamedEntry> entries;
    for (const auto& name : HostileFiles::namesNotUtf8())
    {
        // The bytes are not valid UTF-8, so the trace shows them in hex.
        SCOPED_TRACE (juce::String::toHexString (name.data(), (int) name.size()));
        // A deque builds each entry in place and never moves it, so the entry type need not be
        // movable. The entries live until the end of the test, where unchanged() is asked of each
        // one.
        ASSERT_TRUE (entries.emplace_back (user, name + "." + PATCH_EXTENSION.toStdString(), false, "{}").made);
        ASSERT_TRUE (entries.emplace_back (user, "Bank " + name, true).made);
    }

    const auto files = PresetListing::scan (PresetListing::foldersFor (PresetListing::userList), {});
    // (The natural order puts letters beyond ASCII before the others, as it does signs.)
    EXPECT_EQ (namesOf (files), juce::String::fromUTF8 ("\xce\x94 Delta|\xf0\x9f\x8e\xb8 Guitar|Alpha|Caf\xc3\xa9|Zeta"));
    EXPECT_EQ (namesOf (PresetListing::scan ({ user }, "delta")), juce::String::fromUTF8 ("\xce\x94 Delta"));
    // A listed name must also lead back to its file, which a name damaged in conversion would not.
    for (const auto& file : files)
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
    // Each raw name was also given to a folder starting with "Bank ", so a single row here shows
    // that subfolders leaves those out as well.
    EXPECT_EQ (namesOf (PresetListing::subfolders (user)), "Bank A");

    // Listing leaves them where and as they are.
    for (const auto& entry : entries)
        EXPECT_TRUE (entry.unchanged()) << entry.path;
}

TEST (PresetListing, SearchIgnoresCaseAndTakesWildcardsAndSeveralTerms)
{
    ScratchUserFolders folders;
    const auto factory = LoadSave::getFactoryDirectory();
    ASSERT_TRUE (factory.createDirectory().wasOk());
    for (auto* name : { "Bass Amp", "Synth Bass Tight", "bassline", "Drums1 Kick", "Drums10 Kick", "Drums2 Snare",
                        "Vocal Lead", "Voice Over" })
        touch (factory, juce::String (name) + "." + PATCH_EXTENSION);

    struct Case
    {
        const char* search;
        const char* expected;
    };

    const auto all = "Bass Amp|bassline|Drums1 Kick|Drums2 Snare|Drums10 Kick|Synth Bass Tight|Vocal Lead|Voice Over";
    // A term may match anywhere in the name, so "bass" finds "Synth Bass Tight". The same rule
    // lets "Drums?" find "Drums10 Kick": the mark takes the 1 and the rest is free. Semicolons and
    // commas separate alternatives, and a row needs to match just one of them. Separators with
    // nothing between them count as no search at all.
    const Case cases[] = {
        { "", all },
        { "bass", "Bass Amp|bassline|Synth Bass Tight" },
        { "BASS", "Bass Amp|bassline|Synth Bass Tight" },
        { "kICK", "Drums1 Kick|Drums10 Kick" },
        { "dr*sn", "Drums2 Snare" },
        { "Drums?", "Drums1 Kick|Drums2 Snare|Drums10 Kick" },
        { "vo?", "Vocal Lead|Voice Over" },
        { "amp; snare", "Bass Amp|Drums2 Snare" },
        { "lead ,over", "Vocal Lead|Voice Over" },
        { " ;, ", all },
        { "Amp.", "" }, // the extension is not part of the searched name
        { "zzz", "" },
    };

    for (auto& c : cases)
        EXPECT_EQ (namesOf (PresetListing::scan ({ factory }, c.search)), c.expected) << "\"" << c.search << "\"";
}

TEST (PresetListing, SteppingWrapsBothWays)
{
    struct Case
    {
        int selected, direction, rows, expected;
    };

    // Plain modulo arithmetic would not pass these. Row 7 of 5 stepped forward would give 8 % 5 =
    // 3, and -1 stepped back would give (-2 + 5) % 5 = 3, yet both must give row 0. With no rows
    // the answer is -1, even if a row was selected before.
    const Case cases[] = {
        { 2, +1, 5, 3 }, { 2, -1, 5, 1 },   // a step
        { 4, +1, 5, 0 }, { 0, -1, 5, 4 },   // wrapping at either end
        { 0, +1, 1, 0 }, { 0, -1, 1, 0 },   // a single row stays
        { -1, +1, 5, 0 }, { -1, -1, 5, 0 }, // nothing selected: the first row
        { 7, +1, 5, 0 },                    // a stale row beyond the list
        { -1, +1, 0, -1 }, { 0, -1, 0, -1 } // an empty list selects nothing
    };

    for (auto& c : cases)
        EXPECT_EQ (PresetListing::stepRow (c.selected, c.direction, c.rows), c.expected)
            << c.selected << " " << c.direction << " of " << c.rows;
}

TEST (PresetListing, SubfoldersAreListedInNaturalOrder)
{
    ScratchUserFolders folders;
    const auto bank = LoadSave::getBankDirectory();
    for (auto* name : { "Preset", "Bank 10", "bank 2" })
        ASSERT_TRUE (bank.getChildFile (name).createDirectory().wasOk());
    touch (bank, "file.txt");

    // Natural order puts 2 before 10 whatever the case, and the plain file is left out. namesOf
    // cuts folder names at the last dot too, so the names used here have none.
    EXPECT_EQ (namesOf (PresetListing::subfolders (bank)), "bank 2|Bank 10|Preset");
}
