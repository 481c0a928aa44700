#include "presets/FileManager.h"
#include "presets/UserGuideFiles.h"

#include "core/Constants.h"
#include "editor/DesktopTestSupport.h"
#include "support/TempUserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace
{
bool isPdf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    return file.loadFileAsData (bytes) && bytes.getSize() > 1000 && std::memcmp (bytes.getData(), "%PDF-1.", 7) == 0;
}

/** Runs a program and returns what it printed, or nothing when it failed. */
std::optional<juce::String> run (const juce::StringArray& command)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return std::nullopt;

    const auto output = process.readAllProcessOutput();

    if (! process.waitForProcessToFinish (20000) || process.getExitCode() != 0)
        return std::nullopt;

    return juce::String::fromUTF8 (output.toRawUTF8());
}

juce::MemoryBlock zipOf (const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    // A date the zip format can hold (it counts years from 1980).
    const juce::Time entryTime (2024, 0, 1, 12, 0);

    for (const auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true),
                          6, name, entryTime);

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}
} // namespace

TEST (UserGuides, WrittenToDocumentsAndTheOneInTheUsersLanguageOpened)
{
    struct Row
    {
        const char* name;
        std::map<std::string, std::string> locale;
        bool japanese;
    };

    const Row rows[] = {
        { "LANG Japanese", { { "LANG", "ja_JP.UTF-8" } }, true },
        { "LC_ALL Japanese", { { "LC_ALL", "ja_JP.eucJP" }, { "LANG", "en_GB.UTF-8" } }, true },
        { "LC_MESSAGES before LANG", { { "LC_MESSAGES", "ja" }, { "LANG", "de_DE.UTF-8" } }, true },
        { "empty LC_ALL is passed over", { { "LC_ALL", "" }, { "LANG", "ja_JP@modifier" } }, true },
        { "LC_ALL before everything", { { "LC_ALL", "en_US.UTF-8" }, { "LC_MESSAGES", "ja_JP.UTF-8" } }, false },
        { "German", { { "LANG", "de_DE.UTF-8" } }, false },
        { "C locale", { { "LANG", "C" } }, false },
        { "a code that merely starts with ja", { { "LANG", "jam_JM" } }, false },
        { "nothing set", {}, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        TempUserFolders folders;
        LocaleScope locale (row.locale);
        OpenerRecorder recorder;

        FileManager::Open_User_Guide();

        const auto english = folders.documents.getChildFile (MAC_PDF_Eng);
        const auto japanese = folders.documents.getChildFile (MAC_PDF_Jpn);
        EXPECT_TRUE (isPdf (english));
        EXPECT_TRUE (isPdf (japanese));
        EXPECT_EQ (recorder.opened, juce::StringArray ((row.japanese ? japanese : english).getFullPathName()));
    }
}

TEST (UserGuides, EveryUseWritesTheGuidesAnew)
{
    TempUserFolders folders;
    LocaleScope locale (std::map<std::string, std::string> { { "LANG", "en_GB.UTF-8" } });
    OpenerRecorder recorder;

    const auto english = folders.documents.getChildFile (MAC_PDF_Eng);
    const auto japanese = folders.documents.getChildFile (MAC_PDF_Jpn);

    // A guide edited on disk is replaced by the carried one.
    FileManager::Open_User_Guide();
    ASSERT_TRUE (english.replaceWithText ("scribbled over"));
    FileManager::Open_User_Guide();
    EXPECT_TRUE (isPdf (english));

    // A removed documentation folder comes back with both guides.
    ASSERT_TRUE (english.getParentDirectory().deleteRecursively());
    FileManager::Open_User_Guide();
    EXPECT_TRUE (isPdf (english));
    EXPECT_TRUE (isPdf (japanese));
    EXPECT_EQ (recorder.opened.size(), 3);

    // An English guide that cannot be removed is not replaced, and as it is no
    // document here (a folder with something in it), nothing is opened.
    ASSERT_TRUE (english.deleteFile());
    ASSERT_TRUE (english.getChildFile ("keep").create().wasOk());
    FileManager::Open_User_Guide();
    EXPECT_EQ (recorder.opened.size(), 3);
    EXPECT_FALSE (japanese.exists());
}

TEST (UserGuides, ArchiveEntriesThatLeaveTheFolderAreRefused)
{
    TempUserFolders folders;
    const auto target = folders.documents.getChildFile ("target");
    const auto outside = folders.root.getChildFile ("outside.txt");

    // A link on disk to a folder outside, for the link entry.
    const auto link = folders.root.getChildFile ("link");
    ASSERT_TRUE (folders.root.createSymbolicLink (link, true));
    juce::ZipFile::Builder linkBuilder;
    linkBuilder.addFile (link, 0, "Documentation/link");
    juce::MemoryOutputStream linkZip;
    linkBuilder.writeToStream (linkZip, nullptr);

    struct Row
    {
        const char* name;
        juce::MemoryBlock archive;
        bool accepted;
    };

    const Row rows[] = {
        { "plain entries", zipOf ({ { "Documentation/", {} }, { "Documentation/a.pdf", "a" } }), true },
        { "a parent step", zipOf ({ { "Documentation/a.pdf", "a" }, { "Documentation/../../outside.txt", "x" }, { "b.pdf", "b" } }), false },
        { "an absolute path", zipOf ({ { outside.getFullPathName(), "x" } }), false },
        { "a home path", zipOf ({ { "~/outside.txt", "x" } }), false },
        { "a link", linkZip.getMemoryBlock(), false },
        { "not an archive", juce::MemoryBlock ("no zip here", 11), false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        target.deleteRecursively();

        EXPECT_EQ (UserGuideFiles::unpackArchive (row.archive.getData(), row.archive.getSize(), target), row.accepted);
        EXPECT_FALSE (outside.exists());
        EXPECT_FALSE (target.getChildFile ("Documentation/link").exists());
    }

    // Unpacking stops at the refused entry: what came before it is written, nothing after it.
    const auto partial = zipOf ({ { "Documentation/a.pdf", "a" }, { "../outside.txt", "x" }, { "b.pdf", "b" } });
    target.deleteRecursively();
    EXPECT_FALSE (UserGuideFiles::unpackArchive (partial.getData(), partial.getSize(), target));
    EXPECT_TRUE (target.getChildFile ("Documentation/a.pdf").existsAsFile());
    EXPECT_FALSE (target.getChildFile ("b.pdf").exists());
}

TEST (UserGuides, TheGuidesAreRealDocumentsInTheirLanguagesWithTheirFontsEmbedded)
{
    TempUserFolders folders;
    FileManager::PDF_Import();

    struct Row
    {
        juce::File file;
        bool japanese;
        juce::StringArray words;
    };

    const Row rows[] = {
        { folders.documents.getChildFile (MAC_PDF_Eng), false,
          { "Veduvizu Vudu User Guide", "Version 1.7.13", "Threshold", "Vudu Mode", "60s FET", "Studio Master",
            "OPTO", "Preamp Spice", "Glue Magic", "Analog Flavor", "A/B compare", "Undo", "Locks", "Options",
            "Knob weight", "Update check" } },
        { folders.documents.getChildFile (MAC_PDF_Jpn), true,
          juce::StringArray::fromTokens (juce::String::fromUTF8 ("Veduvizu Vudu ユーザーガイド|バージョン 1.7.13|スレッショルド|"
                                                                 "コンプレッサー・モデル|プリセット|A/B 比較|ロック|オプション|"
                                                                 "ノブの重さ|アップデートの確認|光学式"),
                                         "|", "") },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.file.getFileName());
        ASSERT_TRUE (isPdf (row.file));

        const auto text = run ({ "pdftotext", "-enc", "UTF-8", row.file.getFullPathName(), "-" });
        ASSERT_TRUE (text.has_value()) << "pdftotext (poppler-utils) could not read the guide";

        // Lines are wrapped: Japanese runs on without spaces, English at spaces.
        const auto joined = text->replace ("\r", "").replace ("\n", row.japanese ? "" : " ");

        for (const auto& word : row.words)
            EXPECT_TRUE (joined.contains (word)) << word;

        // Every font is embedded; the Japanese guide is set in IPAex Gothic.
        const auto fonts = run ({ "pdffonts", row.file.getFullPathName() });
        ASSERT_TRUE (fonts.has_value());
        auto lines = juce::StringArray::fromLines (fonts->trim());
        lines.removeRange (0, 2); // the table's heading and rule
        EXPECT_FALSE (lines.isEmpty());

        // Columns: name, type (one or two words), encoding, emb, sub, uni, object number, generation.
        for (const auto& line : lines)
        {
            auto columns = juce::StringArray::fromTokens (line, true);
            columns.removeEmptyStrings();
            ASSERT_GE (columns.size(), 8) << line;
            EXPECT_EQ (columns[columns.size() - 5], "yes") << line;
        }

        EXPECT_EQ (fonts->contains ("+IPAexGothic"), row.japanese);
        EXPECT_EQ (fonts->contains ("+DejaVuSans"), ! row.japanese);
    }
}
