// What a user's machine may hold where the product keeps its files, met by the
// product's own reading, listing, install, save and delete code: named pipes,
// links that lead out of the folders, nowhere or to themselves, folders that
// are links, texts built to overflow or to slow a parser, damaged options and
// names just short of and past the file system's limit. Each case gives its
// sound result without blocking (a watchdog ends the program otherwise), and
// nothing outside the product's folders is created, changed or deleted.
#include "editor/MainContentFixture.h"

#include "core/GuardedFiles.h"
#include "presets/FactoryPresets.h"
#include "presets/PresetListing.h"
#include "presets/PresetSave.h"
#include "support/HostileFiles.h"
#include "support/Watchdog.h"

#include <deque>
#include <functional>

namespace
{
using HostileFiles::makeLink;
using HostileFiles::makePipe;

/** Places something at a name; false when it could not. */
using Placement = std::function<bool (const juce::File&)>;

bool writeBytes (const juce::File& file, const std::string& bytes)
{
    // The framework's replaceWithData deletes the file for no bytes.
    return file.getParentDirectory().createDirectory().wasOk() && file.create().wasOk()
           && (bytes.empty() || file.replaceWithData (bytes.data(), bytes.size()));
}

Placement bytes (std::string text)
{
    return [text] (const juce::File& f) { return writeBytes (f, text); };
}

Placement pipe() { return makePipe; }
Placement linkTo (const juce::String& target)
{
    return [target] (const juce::File& f) { return makeLink (f, target); };
}
Placement loop()
{
    return [] (const juce::File& f) { return makeLink (f, f.getFileName()); };
}

/** A folder beside the user's folders that the product must never touch,
    holding a file that links in the product's folders point at. */
struct Outside
{
    explicit Outside (const TempUserFolders& folders) : folder (folders.root.getChildFile ("outside"))
    {
        folder.createDirectory();
        victim.replaceWithText ("the user's own file");
        before = HostileFiles::record (folder);
    }

    /** Nothing here was created, changed or deleted, and the Documents folder
        holds nothing but the product's folder. */
    void expectUntouched (const TempUserFolders& folders) const
    {
        EXPECT_EQ (HostileFiles::record (folder), before);
        EXPECT_FALSE (planted.exists());

        for (const auto& child : folders.documents.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            EXPECT_EQ (child.getFileName(), Company_Name);
    }

    juce::File folder;
    juce::File victim = folder.getChildFile ("victim.txt");
    juce::File planted = folder.getChildFile ("planted.txt");
    juce::StringArray before;
};

juce::File preset (const juce::File& folder, const juce::String& name)
{
    return folder.getChildFile (name + "." + PATCH_EXTENSION);
}

juce::StringArray namesOf (const juce::Array<juce::File>& files)
{
    juce::StringArray names;
    for (const auto& f : files)
        names.add (f.getFileNameWithoutExtension());
    return names;
}

//==============================================================================
struct HostileOptions : EditorTest::EditorFixture
{
    /** All but the window's own scale, which is fitted anew when the file
        cannot be read. */
    static OptionValues allButTheScale (OptionValues v)
    {
        v.Saved_UI_Scale = 0.0f;
        return v;
    }
};

TEST_F (HostileOptions, AnOptionsFileThatCannotBeReadChangesNoOptionAndIsWrittenAnew)
{
    Outside outside (folders);

    struct Row
    {
        const char* name;
        Placement place;
    };

    const Row rows[] = {
        { "50,000 nested brackets", bytes (HostileFiles::nested (50000)) },
        { "50,000 brackets behind a quote", bytes (HostileFiles::nestedBehindAQuote (50000)) },
        { "a named pipe", pipe() },
        { "a link to an endless device", linkTo ("/dev/zero") },
        { "members filling the size cap", bytes (HostileFiles::manyMembers (OptionsFile::maxFileBytes - 64)) },
        { "over the size cap", bytes ("{\"Graph_Color_Back\": \"0.5\"" + std::string (70000, ' ') + "}") },
        { "an empty file", bytes ("") },
        { "a truncated file", bytes ("{\r\n  \"Graph_Color_Back\": \"0.5\",\r\n  \"Graph_") },
        { "an array", bytes ("[1, 2]") },
        { "a bare number", bytes ("5") },
        { "a folder", [] (const juce::File& f) { return f.createDirectory().wasOk(); } },
        { "a link to a folder", linkTo (outside.folder.getFullPathName()) },
        { "a link to itself", loop() },
        { "a dangling link out of the folder", linkTo (outside.planted.getFullPathName()) },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto file = optionsFile();
        file.getParentDirectory().deleteRecursively();
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (row.place (file));

        // Another instance's options, already in memory.
        OptionsFile::apply (EditorTest::sentinel(), *processor);
        processor->Options_Loaded = false;

        {
            const Watchdog watchdog (row.name);
            auto editor = open();
            EXPECT_EQ (allButTheScale (OptionsFile::current (*processor)), allButTheScale (EditorTest::sentinel()));
            EXPECT_FALSE (processor->Options_Loaded.load()) << "the window is fitted to the monitor";

            // The first repaint writes the options in memory in place of what
            // was there (a folder in the way stays, and nothing is written).
            startUp (*editor);
            drawn (*editor);
        }

        EXPECT_EQ (allButTheScale (OptionsFile::current (*processor)), allButTheScale (EditorTest::sentinel()));

        if (! file.isDirectory())
        {
            ASSERT_TRUE (GuardedFiles::isRegularFile (file) && ! file.isSymbolicLink());
            EXPECT_EQ (OptionsFile::read (*processor), OptionsFile::ReadResult::read);
            EXPECT_EQ (allButTheScale (OptionsFile::current (*processor)), allButTheScale (EditorTest::sentinel()));
        }

        outside.expectUntouched (folders);
    }
}

//==============================================================================
using HostilePresets = MainContentFixture;

TEST_F (HostilePresets, ListsOnlyRowsThatLeadToFilesAndRefusesWhatCannotBeReadWithoutBlocking)
{
    Outside outside (folders);
    const auto user = LoadSave::getUserDirectory();
    ASSERT_TRUE (user.createDirectory().wasOk());

    QN_Plugin_Template source;
    source.Param_State.getParameter ("Ratio")->setValueNotifyingHost (0.75f);
    const auto outsidePreset = outside.folder.getChildFile ("Elsewhere." + PATCH_EXTENSION);
    ASSERT_TRUE (PresetFile::write (outsidePreset, "Elsewhere", source).wasOk());
    outside.before = HostileFiles::record (outside.folder);

    struct Row
    {
        const char* name;
        Placement place;
        bool listed;
    };

    const Row rows[] = {
        { "Pipe", pipe(), false },
        { "Dangling", linkTo (outside.planted.getFullPathName()), false },
        { "Loop", loop(), false },
        { "Folder Link", linkTo (outside.folder.getFullPathName()), false },
        { "Zero", linkTo ("/dev/zero"), false },
        { "Deep", bytes (HostileFiles::nested (50000)), true },
        { "Hidden Deep", bytes (HostileFiles::nestedBehindAQuote (50000)), true },
        { "Crowded", bytes (HostileFiles::manyMembers (1 << 20)), true },
        { "Too Large", bytes ("{\"settings\": {}}" + std::string ((1 << 20) + 1, ' ')), true },
    };

    for (const auto& row : rows)
        ASSERT_TRUE (row.place (preset (user, row.name))) << row.name;

    const auto good = userPreset ("Good", "Ratio", 3.0f);
    const auto linked = preset (user, "Linked");
    ASSERT_TRUE (makeLink (linked, outsidePreset.getFullPathName()));

    auto& list = openUserList();
    ASSERT_TRUE (list.isVisible());

    EXPECT_EQ (namesOf (list.Patch_Model->Files).joinIntoString ("|"), "Crowded|Deep|Good|Hidden Deep|Linked|Too Large");
    EXPECT_EQ (namesOf (PresetListing::scan (PresetListing::foldersFor (PresetListing::userList), {})),
               namesOf (list.Patch_Model->Files));

    // Picking or stepping onto a row of a file that cannot be read changes
    // nothing; the others load.
    {
        const Watchdog watchdog ("picking and stepping");
        for (const auto& row : rows)
        {
            if (! row.listed)
                continue;

            pick (list, list.Patch_Model->Files.indexOf (good));
            frame();
            pick (list, list.Patch_Model->Files.indexOf (preset (user, row.name)));
            frame();
            EXPECT_NEAR (value ("Ratio"), 3.0f, 1.0e-3f) << row.name;
        }

        for (int step = 0; step < 2 * list.Patch_Model->getNumRows(); ++step)
        {
            click (panel().Next_Button);
            frame();
        }
    }

    // An import of each, as the file chooser hands it over.
    pick (list, list.Patch_Model->Files.indexOf (good));
    frame();
    const auto loaded = values();

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const Watchdog watchdog (juce::String ("importing ") + row.name);
        dialogs.answer = preset (user, row.name);
        click (content->Import_Area);
        frame();
        EXPECT_TRUE (near (values(), loaded));
    }

    // A link to a preset elsewhere works like the file: it loads, and
    // deleting its row deletes the link, not the file it leads to.
    pick (list, list.Patch_Model->Files.indexOf (linked));
    frame();
    EXPECT_NEAR (value ("Ratio"), source.Param_State.getParameter ("Ratio")->convertFrom0to1 (0.75f), 1.0e-3f);
    click (content->Delete_Area);
    ASSERT_TRUE (content->Delete_Panel->isVisible());
    content->Delete_Panel->buttonClicked (&content->Delete_Panel->Delete_Button);
    EXPECT_FALSE (linked.isSymbolicLink());
    EXPECT_TRUE (outsidePreset.existsAsFile());

    outside.expectUntouched (folders);
}

TEST_F (HostilePresets, NamesThatAreNotUtf8AreLeftOutAndTheListWorksAroundThem)
{
    const Watchdog watchdog ("presets named in no UTF-8");
    const auto user = LoadSave::getUserDirectory();
    const auto good = userPreset ("Good", "Ratio", 3.0f);
    const auto other = userPreset ("Other", "Ratio", 5.0f);

    // Each holds a preset that would load: only its name is at fault.
    const auto read = GuardedFiles::readBytes (good, 1 << 20);
    ASSERT_TRUE (read.has_value());
    const std::string presetBytes (static_cast<const char*> (read->getData()), read->getSize());
    std::deque<HostileFiles::RawNamedEntry> entries;
    for (const auto& name : HostileFiles::namesNotUtf8())
        ASSERT_TRUE (entries.emplace_back (user, name + "." + PATCH_EXTENSION.toStdString(), false, presetBytes).made);

    auto& list = openUserList();
    ASSERT_TRUE (list.isVisible());
    EXPECT_EQ (namesOf (list.Patch_Model->Files).joinIntoString ("|"), "Good|Other");

    // Picking and stepping go between the neighbours.
    pick (list, list.Patch_Model->Files.indexOf (other));
    frame();
    EXPECT_NEAR (value ("Ratio"), 5.0f, 1.0e-3f);
    click (panel().Next_Button);
    frame();
    EXPECT_NEAR (value ("Ratio"), 3.0f, 1.0e-3f);

    // A preset saved beside them is listed, and they stay as they were.
    click (content->Save_Area);
    ASSERT_TRUE (content->Save_Panel->isVisible());
    content->Save_Panel->Name_Editor->setText ("Saved", false);
    content->Save_Panel->save();
    frame();
    EXPECT_TRUE (preset (user, "Saved").existsAsFile());
    EXPECT_EQ (namesOf (PresetListing::scan (PresetListing::foldersFor (PresetListing::userList), {})).joinIntoString ("|"),
               "Good|Other|Saved");

    for (const auto& entry : entries)
        EXPECT_TRUE (entry.unchanged()) << entry.path;
}

TEST_F (HostilePresets, SaveNamesUpToTheFileSystemsLimitAreSavedAndLongerOnesAreToldSo)
{
    Outside outside (folders);
    const auto user = LoadSave::getUserDirectory();
    ASSERT_TRUE (user.createDirectory().wasOk());
    frame();

    // The file name is the name plus "." and the 14 letters of the extension:
    // 240 bytes of name make the longest file name the file system takes.
    struct Row
    {
        juce::String name;
        bool saved;
    };

    std::vector<Row> rows;
    for (int length = 226; length <= 241; ++length)
        rows.push_back ({ juce::String::repeatedString ("x", length), length <= 240 });
    rows.push_back ({ juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 120), true });
    rows.push_back ({ juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 120) + "x", false });

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name.getNumBytesAsUTF8());
        click (content->Save_Area);
        ASSERT_TRUE (content->Save_Panel->isVisible());
        content->Save_Panel->Name_Editor->setText (row.name, false);
        content->Save_Panel->save();
        frame();

        const auto file = user.getChildFile (row.name + "." + PATCH_EXTENSION);
        EXPECT_EQ (file.existsAsFile(), row.saved);
        EXPECT_EQ (content->Save_Panel->isVisible(), ! row.saved);
        EXPECT_EQ (content->Save_Panel->Message_Label->getText(), row.saved ? "" : "The name is too long");

        if (content->Save_Panel->isVisible())
            content->Save_Panel->Close();
    }

    // Only the saved files are in the folder: no temporary file is left.
    EXPECT_EQ (user.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 16);
    outside.expectUntouched (folders);
}

//==============================================================================
/** The factory install on folders as a user's machine may have them. */
struct HostileFactory : ::testing::Test
{
    TempUserFolders folders;
    Outside outside { folders };
    /** Where a user moved a folder, leaving a link in its place. */
    juce::File moved = folders.root.getChildFile ("moved");

    static juce::StringArray installed()
    {
        return namesOf (PresetListing::scan (PresetListing::foldersFor (PresetListing::factoryList), {}));
    }

    static void expectWholeSet()
    {
        const auto names = installed();
        EXPECT_EQ (names.size(), 70);
        EXPECT_EQ (names[0], "-Default-");
        EXPECT_TRUE (LoadSave::getFactoryMarker().existsAsFile());
    }

    /** The folder replaced by a link to a folder elsewhere holding what it held. */
    void moveAway (const juce::File& folder)
    {
        ASSERT_TRUE (folder.getParentDirectory().createDirectory().wasOk());
        if (folder.isDirectory())
            ASSERT_TRUE (folder.moveFileTo (moved));
        else
            ASSERT_TRUE (moved.createDirectory().wasOk());
        ASSERT_TRUE (makeLink (folder, moved.getFullPathName()));
    }
};

TEST_F (HostileFactory, AFolderThatIsALinkWorksLikeAFolder)
{
    for (const auto& folder : { LoadSave::getFactoryDirectory(), LoadSave::getUserDirectory(), LoadSave::getPresetDirectory(),
                                UserFolders::documents().getChildFile (Company_Name) })
    {
        SCOPED_TRACE (folder.getFullPathName());
        folders.documents.deleteRecursively();
        moved.deleteRecursively();
        moveAway (folder);

        {
            const Watchdog watchdog ("installing");
            FileManager::For_1_5_Factory_Preset_Import();
        }
        expectWholeSet();

        // "-Default-" and the marker gone: the next install brings back all 70.
        ASSERT_TRUE (LoadSave::getFactoryDirectory().getChildFile ("-Default-." + PATCH_EXTENSION).deleteFile());
        ASSERT_TRUE (LoadSave::getFactoryMarker().deleteFile());
        EXPECT_TRUE (FactoryPresets::installInto (LoadSave::getPresetDirectory()).wasOk());
        expectWholeSet();

        // Saving and deleting in a user folder that is a link.
        QN_Plugin_Template processor;
        const auto saved = PresetSave::save ("Mine", processor);
        ASSERT_TRUE (saved.saved()) << saved.message;
        EXPECT_EQ (namesOf (PresetListing::scan (PresetListing::foldersFor (PresetListing::userList), {})),
                   juce::StringArray ("Mine"));
        EXPECT_TRUE (saved.file.deleteFile());
        EXPECT_TRUE (folder.isSymbolicLink());
    }

    outside.expectUntouched (folders);
}

TEST_F (HostileFactory, NamesOfFactoryPresetsAreReplacedNeverWrittenThrough)
{
    const auto factory = LoadSave::getFactoryDirectory();

    struct Row
    {
        const char* name;
        const char* preset;
        Placement place;
    };

    const Row rows[] = {
        { "the marker, a dangling link out of the folder", "Bass Amp", linkTo (outside.planted.getFullPathName()) },
        { "the marker, a link to itself", "Bass Amp", loop() },
        { "a preset, a link to a file outside", "Bass DI Solid", linkTo (outside.victim.getFullPathName()) },
        { "a preset, a dangling link out of the folder", "-Default-", linkTo (outside.planted.getFullPathName()) },
        { "a preset, a named pipe", "Vocal Lead Pop", pipe() },
        { "a preset, a link to an endless device", "Master Gentle Glue", linkTo ("/dev/zero") },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        folders.documents.deleteRecursively();
        ASSERT_TRUE (factory.createDirectory().wasOk());
        const auto file = preset (factory, row.preset);
        ASSERT_TRUE (row.place (file));

        {
            const Watchdog watchdog (row.name);
            // The marker's own link installs at the first opening; any other
            // name on a restore.
            if (juce::String (row.preset) == "Bass Amp")
                FileManager::For_1_5_Factory_Preset_Import();
            else
                FileManager::Factory_Preset_Import();
        }

        expectWholeSet();
        EXPECT_TRUE (GuardedFiles::isRegularFile (file) && ! file.isSymbolicLink());
        EXPECT_TRUE (PresetFile::readSettings (file).has_value());
        EXPECT_EQ (factory.findChildFiles (juce::File::findFilesAndDirectories, false, ".*").size(), 0) << "no temporary file left";
        outside.expectUntouched (folders);
    }
}
} // namespace
