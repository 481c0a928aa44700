#include "presets/FileManager.h"
#include "presets/UserGuideFiles.h"

#include "core/Constants.h"
#include "core/ParameterSpecs.h"
#include "editor/DesktopTestSupport.h"
#include "editor/MenuFixture.h"
#include "panel/KnobPanelGeometry.h"
#include "support/TempUserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

/** A guide's text as written in the sources, before typesetting. */
juce::String guideSource (const juce::String& language)
{
    return juce::File (VUDU_SOURCE_DIR).getChildFile ("resources/guides/guide-" + language + ".md").loadFileAsString();
}

/** The numbers in a text, signs included ("−" or "-" before a digit makes it
    negative); "1:20" gives 1 and 20. */
std::vector<double> numbersIn (const juce::String& text)
{
    std::vector<double> numbers;

    for (int i = 0; i < text.length();)
    {
        if (! juce::CharacterFunctions::isDigit (text[i]))
        {
            ++i;
            continue;
        }

        const auto negative = i > 0 && (text[i - 1] == 0x2212 || text[i - 1] == '-');
        auto end = i;

        while (end < text.length() && (juce::CharacterFunctions::isDigit (text[end])
                                       || (text[end] == '.' && juce::CharacterFunctions::isDigit (text[end + 1]))))
            ++end;

        const auto value = text.substring (i, end).getDoubleValue();
        numbers.push_back (negative ? -value : value);
        i = end;
    }

    return numbers;
}

bool holds (const std::vector<double>& numbers, double value)
{
    return std::any_of (numbers.begin(), numbers.end(), [value] (double n) { return std::abs (n - value) < 1e-4; });
}

/** What the guide says in brackets, "(...)" or full-width, right after each
    mention of **name**. */
juce::StringArray bracketsAfter (const juce::String& guide, const juce::String& name)
{
    juce::StringArray found;
    const auto mention = "**" + name + "**";

    for (auto at = guide.indexOf (mention); at >= 0; at = guide.indexOf (at + 1, mention))
    {
        const auto after = guide.substring (at + mention.length()).trimStart();

        if (after.startsWithChar ('(') || after.startsWithChar (0xff08))
            found.add (after.substring (1, after.indexOfAnyOf (juce::String::fromUTF8 (")\xef\xbc\x89"))));
    }

    return found;
}

/** The text under a heading, up to the next heading. */
juce::String sectionOf (const juce::String& guide, const juce::String& heading)
{
    const auto start = guide.indexOf (heading + "\n");

    if (start < 0)
        return {};

    const auto rest = guide.substring (start + heading.length() + 1);
    const auto end = rest.indexOf ("\n#");
    return end < 0 ? rest : rest.substring (0, end);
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
            "Knob Weight", "Update check" } },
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

namespace
{
struct UserGuideTexts : MenuFixture
{
};
} // namespace

// The guides are written by hand; this keeps their names and figures those of
// the product: the parameters' names, ranges and defaults, the models, the
// panel's captions, the locks and the options menu's knobs.
TEST_F (UserGuideTexts, NameAndMeasureWhatTheProductHas)
{
    using namespace ParameterSpecs;
    namespace G = KnobPanelGeometry;

    struct Language
    {
        const char* code;
        const char* defaultWord;
        const char* normalWord;
        const char* locksHeading;
    };

    const Language languages[] = {
        { "en", "default", "normal", "### Locks" },
        { "ja", "\u521d\u671f\u5024", "\u6a19\u6e96", "### \u30ed\u30c3\u30af" },
    };

    auto& menu = build();
    const auto& weight = *menu.Weight_Knob;
    const auto& floor = *menu.Meter_Scale_Knob;

    for (const auto& language : languages)
    {
        SCOPED_TRACE (language.code);
        const auto guide = guideSource (language.code);
        ASSERT_TRUE (guide.isNotEmpty());

        const auto numberAfter = [] (const juce::String& text, const char* word)
        {
            const auto numbers = numbersIn (text.fromFirstOccurrenceOf (juce::String::fromUTF8 (word), false, false));
            return numbers.empty() ? std::nan ("") : numbers.front();
        };

        for (const auto* id : ParamID::All)
            EXPECT_TRUE (guide.contains ("**" + juce::String (id) + "**")) << id;

        for (const auto& choice : choiceSpecs)
            for (const auto& name : choice.choices)
                EXPECT_TRUE (guide.contains ("**" + name.trim() + "**")) << choice.id << ": " << name;

        // A range in figures gives both ends (where the lowest value has a name
        // of its own, such as "Off", the first value above it may stand for it)
        // and the default where it names one; a range without figures names both ends.
        for (const auto& f : floatSpecs)
        {
            const auto brackets = bracketsAfter (guide, f.id);
            EXPECT_FALSE (brackets.isEmpty()) << f.id << " has no range";

            const auto startText = f.text->stringFromValue (f.start, 0);
            const auto startIsAWord = ! startText.containsAnyOf ("0123456789");

            for (const auto& bracket : brackets)
            {
                const auto numbers = numbersIn (bracket);

                if (numbers.empty())
                {
                    EXPECT_TRUE (bracket.contains (startText) && bracket.contains (f.text->stringFromValue (f.end, 0)))
                        << f.id << ": " << bracket;
                    continue;
                }

                EXPECT_TRUE (holds (numbers, f.end)) << f.id << ": " << bracket;
                EXPECT_TRUE (holds (numbers, f.start) || (startIsAWord && holds (numbers, f.start + f.interval)))
                    << f.id << ": " << bracket;

                if (bracket.contains (juce::String::fromUTF8 (language.defaultWord)))
                {
                    EXPECT_NEAR (numberAfter (bracket, language.defaultWord), f.defaultValue, 1e-4) << f.id << ": " << bracket;
                }
            }
        }

        // Every caption on the panel is a parameter's name in capitals or is named in the guide.
        juce::StringArray captions { G::Input_Knob.caption, G::SC_Filter_Knob.caption, G::Preamp_Mix_Knob.caption,
                                     G::Glue_Mix_Knob.caption, G::Master_Mix_Knob.caption };
        for (const auto& k : G::Big_Knobs)
            captions.add (k.caption);
        for (const auto& slider : G::Sliders)
            captions.add (slider.caption);

        for (const auto& caption : captions)
        {
            const auto isAParameter = std::any_of (std::begin (ParamID::All), std::end (ParamID::All),
                                                   [&] (const char* id) { return juce::String (id).toUpperCase() == caption; });
            EXPECT_TRUE (isAParameter || guide.contains ("**" + caption + "**")) << caption;
        }

        // The locks: the names on their buttons and the parameters they keep.
        const auto locks = sectionOf (guide, juce::String::fromUTF8 (language.locksHeading));
        ASSERT_TRUE (locks.isNotEmpty());

        for (int k = 1; k <= Num_Used_Locks; ++k)
        {
            EXPECT_TRUE (locks.contains ("**" + juce::String (Artwork::LockPictures[(size_t) k - 1].name) + "**")) << k;
            EXPECT_TRUE (locks.contains (Locks[(size_t) k].parameter)) << k;
        }

        // The options menu's two knobs.
        const auto weightText = bracketsAfter (guide, "Knob Weight").joinIntoString (" ");
        EXPECT_TRUE (holds (numbersIn (weightText), weight.Inner_Slider->getMinimum())) << weightText;
        EXPECT_TRUE (holds (numbersIn (weightText), weight.Inner_Slider->getMaximum())) << weightText;
        EXPECT_NEAR (numberAfter (weightText, language.normalWord), weight.Reset_Value, 1e-4) << weightText;

        const auto floorText = bracketsAfter (guide, "Meter Floor").joinIntoString (" ");
        for (const auto figure : { floor.Inner_Slider->getMinimum(), floor.Inner_Slider->getMaximum(), floor.Inner_Slider->getInterval() })
            EXPECT_TRUE (holds (numbersIn (floorText), figure)) << floorText;
    }
}
