/*
 * Checks the factory presets from the archive to the user's disk and into a processor. The archive
 * tests look at entry names, grouping, JSON form and the values each preset sets, and run the
 * generator again to compare its bytes. The install tests use two entry points:
 * For_1_5_Factory_Preset_Import() writes the set when the marker is absent, while
 * Factory_Preset_Import() writes it even when the marker is there. Tests that install or load
 * presets create a ScratchUserFolders first and take their paths from LoadSave.
 */
#include "PresetTestSupport.h"

#include "core/Constants.h"
#include "presets/FactoryPresetTable.h"
#include "presets/FactoryPresetValues.h"
#include "presets/FactoryPresets.h"
#include "presets/FileManager.h"
#include "presets/LoadSave.h"
#include "presets/PresetFile.h"
#include "presets/PresetListing.h"

namespace
{
// Zip archives name a folder entry with a trailing slash, so this serves both as the name of the
// folder's own entry and as the prefix of the presets inside it.
juce::String folderEntry() { return FactoryPreset_FolderName + "/"; }

// Starts at 1 to pass over the folder entry, then cuts away the folder and the extension, so the
// entry for Bass Amp comes out as plain "Bass Amp".
juce::StringArray archiveNames()
{
    juce::StringArray names;
    auto zip = FactoryPresets::openArchive();
    for (int i = 1; i < zip->getNumEntries(); ++i)
        names.add (zip->getEntry (i)->filename.fromFirstOccurrenceOf ("/", false, false)
                       .upToLastOccurrenceOf ("." + PATCH_EXTENSION, false, false));
    return names;
}

// Goes through the same PresetListing calls as the search checks below, with an empty search text
// so that nothing is filtered out.
juce::Array<juce::File> installedFactoryFiles()
{
    return PresetListing::scan (PresetListing::foldersFor (PresetListing::factoryList), {});
}
} // namespace

// The 71 entries are the folder itself plus 70 presets. Other tests rely on the folder being entry
// 0, as archiveNames() skips it unseen.
TEST (FactoryArchive, HoldsTheFactoryFolderAndSeventyPresets)
{
    auto zip = FactoryPresets::openArchive();
    ASSERT_EQ (zip->getNumEntries(), 71);

    // The folder entry first, stored; then one preset per entry, inside that folder.
    EXPECT_EQ (zip->getEntry (0)->filename, folderEntry());
    EXPECT_EQ (zip->getEntry (0)->uncompressedSize, 0);
    for (int i = 1; i < zip->getNumEntries(); ++i)
    {
        const auto& name = zip->getEntry (i)->filename;
        EXPECT_TRUE (name.startsWith (folderEntry()) && name.endsWith ("." + PATCH_EXTENSION)) << name;
        // With the folder prefix removed, no separator of either kind may remain, so the presets
        // lie flat in one folder and none can unpack into a deeper one.
        EXPECT_FALSE (name.fromFirstOccurrenceOf (folderEntry(), false, false).containsAnyOf ("/\\")) << name;
        EXPECT_GE (zip->getEntry (i)->uncompressedSize, 900) << name;
        EXPECT_LE (zip->getEntry (i)->uncompressedSize, 1048) << name;
    }
}

TEST (FactoryArchive, NamesFormTheDocumentedGroups)
{
    const auto names = archiveNames();
    ASSERT_EQ (names.size(), 70);

    struct Group
    {
        const char* word;
        int count;
    };

    // The counts add up to 70, the number of presets. A preset added to or taken from the set
    // needs its count changed here, along with the totals in the other tests.
    const Group groups[] = {
        { "-Default-", 1 }, { "Acoustic", 3 }, { "Bass", 4 }, { "Drums1 Kick", 3 }, { "Drums2 Snare", 3 },
        { "Drums3 HH", 2 }, { "Drums4 Tom", 2 }, { "Drums5 Room", 2 }, { "Drums6 OH", 3 }, { "Drums7 Bus", 3 },
        { "Guitar", 5 }, { "Master", 7 }, { "MixBus", 5 }, { "Piano", 3 }, { "Strings", 3 }, { "Synth", 6 },
        { "Type1", 1 }, { "Type2", 1 }, { "Type3", 1 }, { "Type4", 1 }, { "Type5", 1 }, { "Type6", 1 },
        { "Vocal", 6 }, { "Voice", 3 },
    };

    int grouped = 0;
    for (auto& g : groups)
    {
        int count = 0;
        // A name belongs to a group when it is the word itself, like "-Default-", or the word
        // followed by a space, like "Bass Amp". The space stops a group from claiming longer words
        // that merely begin the same way.
        for (auto& name : names)
            count += (name == g.word || name.startsWith (juce::String (g.word) + " ")) ? 1 : 0;
        EXPECT_EQ (count, g.count) << g.word;
        grouped += count;
    }
    // No group's word followed by a space begins another group's word, so a name is counted once
    // at most, and a sum of 70 means that no preset is left without a group.
    EXPECT_EQ (grouped, 70);

    EXPECT_TRUE (names.contains ("Bass Amp"));
    EXPECT_TRUE (names.contains ("Type5 OPTO"));
    EXPECT_TRUE (names.contains ("Type6 Tube"));

    juce::StringArray withBass, withApostrophe;
    for (auto& name : names)
    {
        if (name.containsIgnoreCase ("bass"))
            withBass.add (name);
        // Some names hold the typographic apostrophe, a character outside ASCII, so finding it
        // shows that the names come through the archive with their encoding intact.
        if (name.containsChar (0x2019))
            withApostrophe.add (name);
    }
    // Four names from the Bass group and two that start with "Synth Bass" make six. The search
    // test further down expects the same number.
    EXPECT_EQ (withBass.size(), 6) << withBass.joinIntoString (", ");
    for (auto& name : withBass)
        EXPECT_TRUE (name.startsWith ("Bass ") || name.startsWith ("Synth Bass")) << name;
    EXPECT_EQ (withApostrophe.size(), 2);

    auto unique = names;
    // The comparison ignores case, because two names differing only in case would land in the same
    // file on a file system that does not tell them apart.
    unique.removeDuplicates (true);
    EXPECT_EQ (unique.size(), 70);
}

TEST (FactoryArchive, EveryPresetIsInTheOlderFormAndSetsItsTablesValues)
{
    ScratchUserFolders folders;
    ASSERT_TRUE (FactoryPresets::installInto (LoadSave::getPresetDirectory()).wasOk());

    QN_Plugin_Template fresh;
    // The setting ids come from a live processor, so a parameter added, removed or moved there
    // makes the presets fail here until they are generated again.
    const auto ids = PresetFile::settingsOf (fresh);

    for (auto& preset : Factory_Presets)
    {
        const auto name = juce::String::fromUTF8 (preset.name);
        SCOPED_TRACE (name);
        const auto file = LoadSave::getFactoryDirectory().getChildFile (name + "." + PATCH_EXTENSION);

        const auto root = juce::JSON::parse (file);
        // This is null when the file is missing or is not a JSON object, and the assertion then
        // ends the test before the pointer is used.
        auto* members = root.getDynamicObject();
        ASSERT_NE (members, nullptr);
        const auto& props = members->getProperties();
        ASSERT_EQ (props.size(), 3);
        EXPECT_EQ (props.getName (0).toString(), "Info");
        // The name follows the label without a space, so Bass Amp is stored as "Preset NameBass
        // Amp".
        EXPECT_EQ (props.getValueAt (0).toString(), "Preset Name" + name);
        EXPECT_EQ (props.getName (1).toString(), "Veduvizu Vudu15");
        EXPECT_EQ (props.getValueAt (1).toString(), "Version 1.5.0");
        EXPECT_EQ (props.getName (2).toString(), "settings");

        auto* settings = props.getValueAt (2).getDynamicObject();
        ASSERT_NE (settings, nullptr);
        ASSERT_EQ (settings->getProperties().size(), (int) ids.size());
        // Position is compared as well as presence, since the properties keep the order in which
        // they were written.
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ (settings->getProperties().getName ((int) i).toString(), ids[i].id);

        // Loaded into a processor, the preset gives each parameter the value
        // its table entry names, as the live parameter maps it.
        std::vector<PresetText::Setting> expected;
        ASSERT_TRUE (FactoryPresetValues::settingsFor (preset.settings, expected).wasOk());
        // A new processor for each preset, so that a value left by the one before cannot hide a
        // setting that failed to load.
        QN_Plugin_Template processor;
        ASSERT_TRUE (PresetFile::load (file, processor));
        const auto loaded = normalisedValues (processor);
        for (auto& s : expected)
            EXPECT_NEAR (loaded.at (s.id), s.value, 1.0e-6) << s.id;
    }
}

TEST (FactoryArchive, DefaultPresetHoldsTheParameterDefaultsAndModelsAreNamedRight)
{
    ScratchUserFolders folders;
    ASSERT_TRUE (FactoryPresets::installInto (LoadSave::getPresetDirectory()).wasOk());
    const auto factory = LoadSave::getFactoryDirectory();

    QN_Plugin_Template fresh, loaded;
    // Everything is moved to the middle first, so a parameter that the preset does not set stays
    // at 0.5 and shows up as a difference from the defaults.
    setAllNormalised (loaded, 0.5f);
    ASSERT_TRUE (PresetFile::load (factory.getChildFile ("-Default-." + PATCH_EXTENSION), loaded));
    auto expected = normalisedValues (fresh);
    expected["SC Listen"] = 0.5f; // never loaded
    EXPECT_EQ (normalisedValues (loaded), expected);

    const std::pair<const char*, const char*> models[] = {
        { "Type1 Modern", "Modern" }, { "Type2 60s FET", "60s FET" }, { "Type3 Luxe VCA", "Luxe VCA" },
        { "Type4 Studio Master", "Studio Master" }, { "Type5 OPTO", "OPTO" }, { "Type6 Tube", "TUBE" },
    };
    // The same processor is used throughout. Since each preset names a different model from the
    // one before, a load that left the mode alone would show.
    for (auto& [preset, model] : models)
    {
        ASSERT_TRUE (PresetFile::load (factory.getChildFile (juce::String (preset) + "." + PATCH_EXTENSION), loaded));
        auto* mode = loaded.Param_State.getParameter ("Vudu Mode");
        EXPECT_EQ (mode->getCurrentValueAsText(), model) << preset;
    }
}

// Zip entries carry local date and time, so a generator that took them from the clock or the time
// zone would give different bytes on each machine. The archive from the build is compared with one
// made now under an unusual zone.
TEST (FactoryArchive, GeneratorWritesTheSameBytesInAnyTimeZone)
{
    const auto built = juce::File (VUDU_GENERATED_DIR).getChildFile ("factory_presets/FactoryPresets.zip");
    const auto again = juce::File::createTempFile (".zip");

    juce::ChildProcess generator;
    // Running the generator through env changes the time zone for that child process alone and
    // leaves the test's own environment as it was.
    ASSERT_TRUE (generator.start (juce::StringArray {
        "env", "TZ=Pacific/Chatham",
        juce::File (VUDU_GENERATED_DIR).getChildFile ("vudu-factory-preset-generator").getFullPathName(),
        again.getFullPathName() }));
    generator.waitForProcessToFinish (20000);
    EXPECT_EQ (generator.getExitCode(), 0u);

    juce::MemoryBlock first, second;
    ASSERT_TRUE (built.loadFileAsData (first));
    ASSERT_TRUE (again.loadFileAsData (second));
    again.deleteFile();
    EXPECT_TRUE (first == second);
}

TEST (FactoryInstall, FirstOpeningOnAnEmptyFolderInstallsAllSeventy)
{
    ScratchUserFolders folders;
    FileManager::For_1_5_Factory_Preset_Import();

    const auto files = installedFactoryFiles();
    ASSERT_EQ (files.size(), 70);
    // "-Default-" has to sort ahead of the names that start with a letter.
    EXPECT_EQ (files[0].getFileNameWithoutExtension(), "-Default-");
    EXPECT_TRUE (LoadSave::getFactoryMarker().existsAsFile());
    for (auto& f : files)
    {
        EXPECT_GE (f.getSize(), 900) << f.getFileName();
        EXPECT_LE (f.getSize(), 1048) << f.getFileName();
    }

    // Six presets mention bass, in either case of the search.
    EXPECT_EQ (PresetListing::scan (PresetListing::foldersFor (PresetListing::factoryList), "bass").size(), 6);
    EXPECT_EQ (PresetListing::scan (PresetListing::foldersFor (PresetListing::factoryList), "BASS").size(), 6);
}

// The marker alone decides whether the set is installed. With it in place, two deleted presets
// stay deleted, 70 - 2 = 68; once it is gone, the next opening writes the whole set again.
TEST (FactoryInstall, OnlyAMissingMarkerInstallsAgain)
{
    ScratchUserFolders folders;
    FileManager::For_1_5_Factory_Preset_Import();
    const auto factory = LoadSave::getFactoryDirectory();
    const auto kick = factory.getChildFile ("Drums1 Kick Punch." + PATCH_EXTENSION);
    const auto defaults = factory.getChildFile ("-Default-." + PATCH_EXTENSION);

    ASSERT_TRUE (kick.deleteFile() && defaults.deleteFile());
    FileManager::For_1_5_Factory_Preset_Import();
    EXPECT_FALSE (kick.exists());
    EXPECT_EQ (installedFactoryFiles().size(), 68);

    ASSERT_TRUE (LoadSave::getFactoryMarker().deleteFile());
    FileManager::For_1_5_Factory_Preset_Import();
    EXPECT_TRUE (kick.existsAsFile() && defaults.existsAsFile());
    EXPECT_EQ (installedFactoryFiles().size(), 70);

    // A folder named like the marker counts as an installed set.
    ASSERT_TRUE (LoadSave::getFactoryMarker().deleteFile() && kick.deleteFile());
    // Here the marker's path exists but is not a file. The deleted kick preset staying away shows
    // that nothing was installed.
    ASSERT_TRUE (LoadSave::getFactoryMarker().createDirectory().wasOk());
    FileManager::For_1_5_Factory_Preset_Import();
    EXPECT_FALSE (kick.exists());
}

TEST (FactoryInstall, RestoreBringsBackTheArchivedContentAndLeavesOtherFilesAlone)
{
    ScratchUserFolders folders;
    FileManager::Factory_Preset_Import();
    const auto factory = LoadSave::getFactoryDirectory();
    const auto amp = LoadSave::getFactoryMarker();
    // The marker is used as the edited file, and its bytes are kept to compare after the restore.
    // Its presence does not hold this import back, unlike the one made at first opening.
    const auto original = bytesOf (amp);

    ASSERT_TRUE (amp.replaceWithText ("edited"));
    const auto extra = factory.getChildFile ("My Own." + PATCH_EXTENSION);
    ASSERT_TRUE (extra.replaceWithText ("mine"));

    FileManager::Factory_Preset_Import();
    EXPECT_EQ (bytesOf (amp), original);
    EXPECT_EQ (extra.loadFileAsString(), "mine");
    // The 70 factory presets plus the user's own file, which the listing includes because it lies
    // in the same folder.
    EXPECT_EQ (installedFactoryFiles().size(), 71);
}

TEST (FactoryInstall, AFileInPlaceOfTheFolderLeavesTheSetUninstalled)
{
    ScratchUserFolders folders;
    const auto presetFolder = LoadSave::getPresetDirectory();
    // The parent folder must exist before a plain file can be written at the path where the preset
    // folder belongs.
    ASSERT_TRUE (presetFolder.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (presetFolder.replaceWithText ("in the way"));

    EXPECT_TRUE (FactoryPresets::installInto (presetFolder).failed());
    FileManager::For_1_5_Factory_Preset_Import(); // no crash, nothing reported
    // As no marker was left behind, a later opening would try the installation again.
    EXPECT_FALSE (LoadSave::getFactoryMarker().exists());
}
