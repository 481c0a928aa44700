/*
 * Checks how the options file is found, read, written and saved again after a failure. The tests
 * put text or values into a file under temporary user folders, call OptionsFile::read() on the
 * suite's processor and compare the options now in force with the expected ones. Those options are
 * process-wide, so the fixture stores them before a test and applies them again afterwards. The
 * reader table and the round trip first apply different values, because options left over from an
 * earlier step could otherwise pass for ones read from the file.
 */
#include "editor/OptionsFile.h"

#include "core/PluginProcessor.h"
#include "editor/EditorTestSupport.h"
#include "support/TempUserFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

// GoogleTest calls this to show the values of a failed comparison. It is found by
// argument-dependent lookup, which would not see it inside the unnamed namespace below. Turning
// each CR LF into a space keeps a mismatch on one line.
static void PrintTo (const OptionValues& v, std::ostream* os)
{
    *os << OptionsFile::toText (v).replace ("\r\n", " ");
}

namespace
{
// The scale expected when a file gives none or an unusable one. SetUp() stores the same number in
// the processor's Fit_UI_Scale; if the two differed, the rows that expect the default scale would
// fail.
constexpr float fitScale = 1.2f;

using EditorTest::sentinel;

// Builds an expected result from the defaults and changes only what the row's file sets, so a row
// shows just its departures from the defaults.
OptionValues defaultsWith (const std::function<void (OptionValues&)>& change)
{
    auto v = OptionsFile::defaults (fitScale);
    change (v);
    return v;
}


/** One processor for the suite; the process-wide options are put back after
    every test. */
class OptionsFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { processor = new QN_Plugin_Template(); }
    static void TearDownTestSuite() { delete processor; processor = nullptr; }

    void SetUp() override
    {
        // The options are stored before the test touches them. The temporary folders are already
        // in place here, since members are constructed before SetUp() runs.
        saved = OptionsFile::current (*processor);
        savedLoaded = processor->Options_Loaded.load();
        processor->Fit_UI_Scale = fitScale;
    }

    void TearDown() override
    {
        // Options_Loaded is put back separately because apply() restores only what an OptionValues
        // holds.
        OptionsFile::apply (saved, *processor);
        processor->Options_Loaded = savedLoaded;
    }

    juce::File documentsFile() const { return OptionsFile::writeLocation(); }

    // Created once for the suite and shared by its tests, so a test must not rely on the options
    // the previous one left behind.
    static inline QN_Plugin_Template* processor = nullptr;
    // Lives as long as the test object, so whatever a test writes goes to a temporary folder that
    // is deleted with it.
    TempUserFolders folders;
    OptionValues saved;
    bool savedLoaded = false;
};

/** A complete file as an earlier version writes it. */
const char* const completeFile = R"({
  "Graph_Color_Back": "0.5",
  "Graph_Color_GR": "0.25",
  "Graph_Bri_Wave": "1.5",
  "Graph_Bri_VuduC": "3",
  "Option_Resize_Scale": 1.3,
  "Option_Slider_Weight": "1.25",
  "Option_Meter_Scale": "-40",
  "Option_Veduvizu_Click": true,
  "Option_Anime_OnOff": true,
  "Option_Update_Check_OnOff": false,
  "Option_Change_Meter": true,
  "Option_Change_Range": 2,
  "No_Th_Load": true,
  "No_In_Load": false,
  "No_Ou_Load": true,
  "No_Mi_Load": false,
  "No_AF_Load": true,
  "No_SC_Load": false,
  "No_OV_Load": true,
  "Lock_Check": true
})";

// The same settings as completeFile, as typed values: the text "0.5" becomes the number 0.5. The
// lock states alternate, so two neighbouring locks read in the wrong order would show up.
OptionValues completeFileValues()
{
    OptionValues v;
    v.Def_Color_Back = 0.5;
    v.Def_Color_Gr = 0.25;
    v.Def_Bri_Wave = 1.5;
    v.Def_Bri_VuduC = 3.0;
    v.Saved_UI_Scale = 1.3f;
    v.Knob_Weight = 1.25;
    v.Meter_Scale_Change = -40.0f;
    v.Diruvedo_VuvoraZozar = true;
    v.Def_Anime_Off = true;
    v.Update_Check = false;
    v.Alt_Layout = true;
    v.Change_Range = 2;
    v.Lock_State = { true, false, true, false, true, false, true };
    v.Lock_Check = true;
    return v;
}
} // namespace

// Each row starts from empty folders and sentinel options, places at most one file, reads it, and
// checks the result code, the whole set of options and the loaded flag.
TEST_F (OptionsFileTest, ReaderTable)
{
    enum class Where { nowhere, documents, applicationData };

    struct Row
    {
        const char* name;
        Where where;
        juce::String text;
        OptionsFile::ReadResult result;
        // All options after the read, not only those named in the file. Rows where nothing may
        // change expect sentinel().
        OptionValues expected;
    };

    using R = OptionsFile::ReadResult;
    const auto defaults = OptionsFile::defaults (fitScale);

    // Values are judged in two stages. Outside the file's range the default is taken: a weight of
    // "2.5" reads as 1. Inside that range but beyond the knob's the value moves to the knob's end:
    // "2.1" reads as 2.0. Text that is not wholly a finite number, such as "2 dB", also gives the
    // default. Only a text that is no JSON object, or is too large, leaves every option untouched.
    const Row rows[] = {
        { "no file: nothing changes", Where::nowhere, {}, R::noFile, sentinel() },
        { "complete file", Where::documents, completeFile, R::read, completeFileValues() },
        { "application-data fallback", Where::applicationData, completeFile, R::read, completeFileValues() },
        { "numbers as numbers, strings as strings",
          Where::documents,
          R"({"Graph_Color_Back": 0.5, "Graph_Bri_Wave": 2, "Option_Resize_Scale": "0.75",
              "Option_Slider_Weight": 0.8, "Option_Meter_Scale": -60, "Option_Change_Range": "3"})",
          R::read,
          defaultsWith ([] (auto& v) { v.Def_Color_Back = 0.5; v.Def_Bri_Wave = 2.0; v.Saved_UI_Scale = 0.75f;
                                       v.Knob_Weight = 0.8; v.Meter_Scale_Change = -60.0f; v.Change_Range = 3; }) },
        { "empty object: every key missing takes its default", Where::documents, "{}", R::read, defaults },
        { "partial file keeps the graph visible and its colours",
          Where::documents, R"({"Graph_Bri_VuduC": "1"})", R::read,
          defaultsWith ([] (auto& v) { v.Def_Bri_VuduC = 1.0; }) },
        { "out of the file's ranges",
          Where::documents,
          R"({"Graph_Bri_Wave": "2.5", "Graph_Bri_VuduC": -1, "Option_Resize_Scale": 7,
              "Option_Slider_Weight": "2.5", "Option_Meter_Scale": "-5", "Option_Change_Range": 4})",
          R::read, defaults },
        { "the largest scale an 8K monitor's limits allow",
          Where::documents, R"({"Option_Resize_Scale": 6.17931})", R::read,
          defaultsWith ([] (auto& v) { v.Saved_UI_Scale = 6.17931f; }) },
        { "a scale beyond any monitor's limits", Where::documents, R"({"Option_Resize_Scale": 6.6})", R::read, defaults },
        { "inside the file's ranges but off the knobs",
          Where::documents,
          R"({"Graph_Color_Back": "1.5", "Graph_Color_GR": "-0.25", "Option_Slider_Weight": "2.1",
              "Option_Meter_Scale": "-35"})",
          R::read,
          defaultsWith ([] (auto& v) { v.Def_Color_Back = 1.0; v.Def_Color_Gr = 0.0; v.Knob_Weight = 2.0;
                                       // The meter floor moves in steps of ten: -44 goes to the
                                       // nearer -40 in the next row, while -35 lies halfway and
                                       // goes up to -30.
                                       v.Meter_Scale_Change = -30.0f; }) },
        { "weight below the knob, floor between steps",
          Where::documents, R"({"Option_Slider_Weight": "0.5", "Option_Meter_Scale": "-44"})", R::read,
          defaultsWith ([] (auto& v) { v.Knob_Weight = 0.8; v.Meter_Scale_Change = -40.0f; }) },
        { "not finite or not a number",
          Where::documents,
          R"({"Graph_Color_Back": "nan", "Graph_Color_GR": "inf", "Graph_Bri_Wave": "-inf",
              "Graph_Bri_VuduC": "2 dB", "Option_Resize_Scale": "nan", "Option_Slider_Weight": "",
              "Option_Meter_Scale": "abc", "Option_Change_Range": "nan"})",
          R::read, defaults },
        { "wrong kinds",
          Where::documents,
          R"({"Graph_Bri_Wave": true, "Option_Resize_Scale": [1], "Option_Change_Range": 2.5,
              "Option_Update_Check_OnOff": null, "Option_Anime_OnOff": 1, "Option_Veduvizu_Click": "yes",
              "Lock_Check": 0})",
          R::read,
          defaultsWith ([] (auto& v) { v.Def_Anime_Off = true; v.Diruvedo_VuvoraZozar = true; }) },
        { "array: nothing changes", Where::documents, "[1, 2]", R::unreadable, sentinel() },
        { "bare number: nothing changes", Where::documents, "5", R::unreadable, sentinel() },
        { "empty file: nothing changes", Where::documents, "", R::unreadable, sentinel() },
        { "cut-off file: nothing changes", Where::documents, R"({"Graph_Color_Back": "0.5", "Graph_)", R::unreadable, sentinel() },
        { "byte-order mark", Where::documents, juce::String::fromUTF8 ("\xef\xbb\xbf{\"Graph_Color_GR\": \"0.5\"}"), R::read,
          defaultsWith ([] (auto& v) { v.Def_Color_Gr = 0.5; }) },
        { "oversized file: nothing changes", Where::documents,
          "{\"Graph_Color_Back\": \"0.5\"" + juce::String::repeatedString (" ", 70000) + "}", R::unreadable, sentinel() },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Both folders have to go, because a Documents folder left by the previous row would keep
        // read() from looking in the application-data folder.
        folders.documents.deleteRecursively();
        folders.applicationData.deleteRecursively();

        if (row.where != Where::nowhere)
        {
            const auto base = row.where == Where::documents ? folders.documents : folders.applicationData;
            const auto file = base.getChildFile (MAC_Load_Def_FILE_PATH).getChildFile (OptionsFile::fileName);
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            // Written as UTF-8 without adding a byte-order mark, so the row about that mark gets
            // it from its own text.
            ASSERT_TRUE (file.replaceWithText (row.text, false, false, "\r\n"));
        }

        // With sentinel values in force, a key that read() skipped shows up as a sentinel instead
        // of passing for a default.
        OptionsFile::apply (sentinel(), *processor);
        processor->Options_Loaded = false;

        EXPECT_EQ (OptionsFile::read (*processor), row.result);
        EXPECT_EQ (OptionsFile::current (*processor), row.expected);
        // The flag was cleared just above, so only a successful read can have set it.
        EXPECT_EQ (processor->Options_Loaded.load(), row.result == R::read);
    }
}

TEST_F (OptionsFileTest, DocumentsFolderWinsOverApplicationData)
{
    const auto put = [] (const juce::File& base, const char* text)
    {
        const auto file = base.getChildFile (MAC_Load_Def_FILE_PATH).getChildFile (OptionsFile::fileName);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    };

    put (folders.applicationData, R"({"Option_Change_Range": 3})");
    // Creates the folder but no file in it. The folder's existence alone decides which location is
    // used, so the 3 in the older file must not be picked up.
    folders.documents.getChildFile (MAC_Load_Def_FILE_PATH).createDirectory();

    // The Documents folder exists without a file: the older folder is not consulted.
    EXPECT_EQ (OptionsFile::read (*processor), OptionsFile::ReadResult::noFile);

    put (folders.documents, R"({"Option_Change_Range": 2})");
    EXPECT_EQ (OptionsFile::read (*processor), OptionsFile::ReadResult::read);
    EXPECT_EQ (QN_Plugin_Template::Change_Range.load(), 2);
}

TEST_F (OptionsFileTest, WritesTheMembersInOrderAndFormWithCrLf)
{
    // A float scale has to appear as 1.1 in the file, without the extra digits that converting it
    // to double brings.
    auto values = OptionsFile::defaults (1.1f);
    // Index 1 is the second lock in the file, No_In_Load.
    values.Lock_State[1] = true;
    values.Lock_Check = true;

    ASSERT_TRUE (OptionsFile::write (values));

    // Loaded as raw bytes, since reading it as text could hide differences in line endings or a
    // leading mark.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (documentsFile().loadFileAsData (bytes));

    const juce::String expected =
        "{\r\n"
        "  \"Graph_Color_Back\": \"1\",\r\n"
        "  \"Graph_Color_GR\": \"0.88\",\r\n"
        "  \"Graph_Bri_Wave\": \"1\",\r\n"
        "  \"Graph_Bri_VuduC\": \"2\",\r\n"
        "  \"Option_Resize_Scale\": 1.1,\r\n"
        "  \"Option_Slider_Weight\": \"1\",\r\n"
        "  \"Option_Meter_Scale\": \"-30\",\r\n"
        "  \"Option_Veduvizu_Click\": false,\r\n"
        "  \"Option_Anime_OnOff\": false,\r\n"
        "  \"Option_Update_Check_OnOff\": true,\r\n"
        "  \"Option_Change_Meter\": false,\r\n"
        "  \"Option_Change_Range\": 1,\r\n"
        "  \"No_Th_Load\": false,\r\n"
        "  \"No_In_Load\": true,\r\n"
        "  \"No_Ou_Load\": false,\r\n"
        "  \"No_Mi_Load\": false,\r\n"
        "  \"No_AF_Load\": false,\r\n"
        "  \"No_SC_Load\": false,\r\n"
        "  \"No_OV_Load\": false,\r\n"
        "  \"Lock_Check\": true\r\n"
        "}";

    // Byte for byte: no byte-order mark, CR LF, the members in the file's order.
    EXPECT_EQ (bytes.toString(), expected);
    EXPECT_EQ (bytes.getSize(), expected.getNumBytesAsUTF8());

    // Only the file itself is left in the folder, no temporary file.
    EXPECT_EQ (documentsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    // Counted again with hidden entries included, which would reveal a leftover whose name starts
    // with a dot.
    EXPECT_EQ (documentsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (OptionsFileTest, RoundTrip)
{
    // The 2.75 differs from fitScale, so the third set matches only if the scale really comes from
    // the file.
    for (const auto& values : { completeFileValues(), sentinel(), OptionsFile::defaults (2.75f) })
    {
        ASSERT_TRUE (OptionsFile::write (values));
        // Replaces the options between writing and reading; without it, a read() that did nothing
        // could still pass.
        OptionsFile::apply (OptionsFile::defaults (fitScale), *processor);

        EXPECT_EQ (OptionsFile::read (*processor), OptionsFile::ReadResult::read);
        EXPECT_EQ (OptionsFile::current (*processor), values);
    }

    // A value with more digits than the file keeps comes back to six significant digits.
    auto fine = completeFileValues();
    fine.Def_Color_Back = 0.123456789;
    ASSERT_TRUE (OptionsFile::write (fine));
    OptionsFile::read (*processor);
    EXPECT_EQ (QN_Plugin_Template::Def_Color_Back.load(), 0.123457);
}

TEST_F (OptionsFileTest, AFailedWriteIsTriedAgainAtTheNextChange)
{
    // A plain file where the Documents folder should be: nothing can be written.
    folders.documents.replaceWithText ("in the way");

    // Tracks two states: a change waiting to be saved, and a change not yet on disk. A failed save
    // clears the first and keeps the second.
    OptionsFile options;
    EXPECT_TRUE (options.saveIfChanged (completeFileValues())); // nothing changed: nothing written
    EXPECT_FALSE (options.hasUnsavedChanges());

    options.markChanged();
    EXPECT_FALSE (options.saveIfChanged (completeFileValues()));
    EXPECT_FALSE (options.isChangePending()); // not retried at every repaint
    EXPECT_TRUE (options.hasUnsavedChanges());

    folders.documents.deleteFile();
    // The failed attempt cleared the pending state, so the file is written only after another
    // markChanged().
    options.markChanged();
    EXPECT_TRUE (options.saveIfChanged (completeFileValues()));
    EXPECT_FALSE (options.hasUnsavedChanges());

    EXPECT_EQ (OptionsFile::read (*processor), OptionsFile::ReadResult::read);
    EXPECT_EQ (OptionsFile::current (*processor), completeFileValues());
}

TEST_F (OptionsFileTest, AReaderNeverSeesAPartlyWrittenFile)
{
    // Two editors write in turn while another process reads.
    ASSERT_TRUE (OptionsFile::write (completeFileValues()));

    // Captured by reference in the writer, so it has to outlive the thread; the join() below sees
    // to that.
    std::atomic<bool> done { false };
    std::thread writer ([&done]
    {
        // The two sets alternate, so a read that mixed old and new content would equal neither of
        // them.
        for (int i = 0; i < 150; ++i)
            OptionsFile::write (i % 2 == 0 ? sentinel() : completeFileValues());
        done = true;
    });

    int reads = 0, torn = 0;
    // The second condition forces at least one read even if the writer finishes before the loop
    // begins.
    while (! done || reads == 0)
    {
        const auto result = OptionsFile::read (*processor);
        const auto values = OptionsFile::current (*processor);
        // Counts any outcome but a full read of one of the two sets, so a moment in which the file
        // is missing counts as torn too.
        torn += result == OptionsFile::ReadResult::read && (values == sentinel() || values == completeFileValues()) ? 0 : 1;
        ++reads;
    }

    // Must come before the thread object is destroyed, as destroying a joinable std::thread ends
    // the program.
    writer.join();
    EXPECT_EQ (torn, 0) << "of " << reads << " reads";
}
