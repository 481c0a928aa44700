/*
 * Checks how a name becomes a preset file: the name offered to the user, the file name made from a
 * typed one, the name stored inside, and what is reported when no file can be written. save and
 * exportTo return an Outcome whose kind, file and message the tests read. infoOf then reads the
 * written file back from disk, because the stored name and the file name may differ. The files
 * stay inside the scratch folders, which each test that writes creates before anything else.
 */
#include "PresetTestSupport.h"

#include "core/Constants.h"
#include "presets/LoadSave.h"
#include "presets/PresetFile.h"
#include "presets/PresetSave.h"

namespace
{
// juce::String takes a plain char pointer as ASCII, so names with other characters have to come in
// through fromUTF8.
juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

juce::String infoOf (const juce::File& file)
{
    // A file that does not parse, or has no "Info", gives an empty string, so the comparison fails
    // cleanly.
    return juce::JSON::parse (file).getProperty ("Info", {}).toString();
}
} // namespace

TEST (PresetSave, OfferedNameDropsTheDefaultsAndTheEditedMark)
{
    // A leading star marks an edited preset, and then every star goes: "*a*b" becomes "ab".
    // Without one the name stays whole, as "Mix*2" does. Only the exact name "Default" is emptied,
    // so "Defaults" is kept.
    const std::pair<const char*, const char*> cases[] = {
        { "Default", "" },      { "*Default", "" },       { "*Bass Amp", "Bass Amp" },
        { "**Mix", "Mix" },     { "*a*b", "ab" },         { "Mix*2", "Mix*2" },
        { "Defaults", "Defaults" },
    };

    for (auto& [shown, offered] : cases)
        EXPECT_EQ (PresetSave::offeredName (shown), offered) << shown;
}

TEST (PresetSave, TypedNamesGiveAFileDirectlyInsideTheUserFolder)
{
    ScratchUserFolders folders;
    QN_Plugin_Template processor;
    const auto userFolder = LoadSave::getUserDirectory();

    struct Case
    {
        const char* typed;
        const char* fileName; // without the extension
        const char* info;     // after "Preset Name"
    };

    // Characters are replaced first and the last dot is cut afterwards. "../../escape" becomes
    // "..-..-escape", which is stored as the name, and cutting at its last dot leaves "..-." for
    // the file. The literal before "100" is split because a hex escape would otherwise take in the
    // digits.
    const Case cases[] = {
        { "Bass Amp", "Bass Amp", "Bass Amp" },
        { "a/b:c", "a-b;c", "a-b;c" },
        { "<x>|y", "(x)-y", "(x)-y" },
        { "\"q\"*?", "'q'#!", "'q'#!" },
        { "\xc2\xa5" "100", "%100", "%100" },
        { "Rock\xe2\x80\x99n Roll", "Rock\xe2\x80\x99n Roll", "Rock\xe2\x80\x99n Roll" },
        { "v1.2 final", "v1", "v1.2 final" }, // the extension replaces what follows the last dot
        { "..", ".", ".." },
        { "...", "..", "..." },
        { "~", "~", "~" },
        { "~root", "~root", "~root" },
        { "../../escape", "..-.", "..-..-escape" },
        { "/etc/passwd", "-etc-passwd", "-etc-passwd" },
        { "   ", "   ", "   " },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        const auto outcome = PresetSave::save (utf8 (c.typed), processor);
        ASSERT_TRUE (outcome.saved()) << outcome.message;
        // With the slashes replaced, no typed name can climb out of the folder or reach a
        // subfolder.
        EXPECT_EQ (outcome.file.getParentDirectory(), userFolder);
        EXPECT_EQ (outcome.file.getFileName(), utf8 (c.fileName) + "." + PATCH_EXTENSION);
        EXPECT_TRUE (outcome.file.existsAsFile());
        EXPECT_EQ (infoOf (outcome.file), "Preset Name" + utf8 (c.info));
    }

    // Nothing was written anywhere else.
    EXPECT_EQ (folders.root.findChildFiles (juce::File::findFiles, true, "*").size(), (int) std::size (cases));
}

TEST (PresetSave, FailuresAreReportedAndWriteNothing)
{
    ScratchUserFolders folders;
    QN_Plugin_Template processor;
    const auto userFolder = LoadSave::getUserDirectory();

    // An empty name is no failure: nothing to save, nothing to say.
    const auto empty = PresetSave::save ({}, processor);
    EXPECT_EQ (empty.kind, PresetSave::Outcome::Kind::nothingToDo);

    // Names that leave no file name.
    for (auto* typed : { ".", ".hidden" })
    {
        // In both names the last dot is the first character, so cutting there leaves nothing to
        // name a file with.
        const auto outcome = PresetSave::save (typed, processor);
        EXPECT_EQ (outcome.kind, PresetSave::Outcome::Kind::failed) << typed;
        EXPECT_TRUE (outcome.message.isNotEmpty()) << typed;
    }

    // Common file systems allow 255 bytes or characters in one name, so 300 fails when the file is
    // written.
    const auto tooLong = PresetSave::save (juce::String::repeatedString ("x", 300), processor);
    EXPECT_EQ (tooLong.kind, PresetSave::Outcome::Kind::failed);
    EXPECT_TRUE (tooLong.message.isNotEmpty());

    // A folder in the way of the file.
    ASSERT_TRUE (userFolder.getChildFile ("Taken." + PATCH_EXTENSION).createDirectory().wasOk());
    EXPECT_EQ (PresetSave::save ("Taken", processor).kind, PresetSave::Outcome::Kind::failed);

    // The folder "Taken" is not counted, as only files are searched for. Zero therefore also means
    // that no temporary file was left behind.
    EXPECT_EQ (userFolder.findChildFiles (juce::File::findFiles, false, "*").size(), 0);

    // A file where the user folder should be: the folder cannot be made.
    userFolder.deleteRecursively();
    ASSERT_TRUE (userFolder.replaceWithText ("not a folder"));
    const auto blocked = PresetSave::save ("Blocked", processor);
    EXPECT_EQ (blocked.kind, PresetSave::Outcome::Kind::failed);
    EXPECT_TRUE (blocked.message.isNotEmpty());
    // The file in the way must survive the failed save untouched.
    EXPECT_EQ (userFolder.loadFileAsString(), "not a folder");
}

TEST (PresetSave, SavingAgainReplacesTheFileWithTheNewValues)
{
    ScratchUserFolders folders;
    QN_Plugin_Template processor;
    auto& noise = *processor.Param_State.getParameter ("Noise");

    noise.setValueNotifyingHost (0.25f);
    const auto first = PresetSave::save ("Same", processor);
    noise.setValueNotifyingHost (0.75f);
    const auto second = PresetSave::save ("Same", processor);

    ASSERT_TRUE (first.saved() && second.saved());
    EXPECT_EQ (first.file, second.file);
    EXPECT_EQ (LoadSave::getUserDirectory().findChildFiles (juce::File::findFiles, false, "*").size(), 1);

    // Noise is moved to 0 first, so the 0.75 below can only have come from the file.
    noise.setValueNotifyingHost (0.0f);
    ASSERT_TRUE (PresetFile::load (second.file, processor));
    EXPECT_EQ (noise.getValue(), 0.75f);
}

TEST (PresetSave, ExportWritesTheFileWithThePresetExtension)
{
    ScratchUserFolders folders;
    QN_Plugin_Template processor;
    // The test does not create this folder, so the first export has to.
    const auto folder = folders.documents.getChildFile ("Exports");

    // Only the last extension is replaced, so "Mix.v2.json" keeps ".v2". Three of the choices lead
    // to the same target, so later exports also cover writing over an existing file.
    const std::pair<const char*, const char*> cases[] = {
        { "Mix.txt", "Mix" },
        { "Mix", "Mix" },
        { "Mix.v2.json", "Mix.v2" },
        { "Mix.ReravidiRadora", "Mix" },
    };

    for (auto& [chosen, name] : cases)
    {
        SCOPED_TRACE (chosen);
        const auto target = PresetSave::exportTarget (folder.getChildFile (chosen));
        EXPECT_EQ (target, folder.getChildFile (juce::String (name) + "." + PATCH_EXTENSION));

        const auto outcome = PresetSave::exportTo (folder.getChildFile (chosen), processor);
        ASSERT_TRUE (outcome.saved()) << outcome.message;
        EXPECT_EQ (outcome.file, target);
        EXPECT_EQ (infoOf (target), "Preset Name" + juce::String (name));
    }

    // The name as chosen must not appear beside the corrected one.
    EXPECT_FALSE (folder.getChildFile ("Mix.txt").exists());
}
