/*
 * Checks what loading a preset does to the processor's parameters: which ones it sets, which it
 * holds back, how stored values convert, and that a refused file changes nothing. The usual path
 * is to put the parameters at known values, write a text with fileWith, call PresetFile::load and
 * compare normalisedValues with a snapshot or a constant. The processor keeps its values from one
 * load to the next within a test, so a loop that expects changes sets its parameters again before
 * each load.
 */
#include "PresetTestSupport.h"

#include "core/Constants.h"
#include "presets/PresetFile.h"
#include "presets/PresetSave.h"

namespace
{
class PresetLoad : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the scratch folders are in
    // place for the processor's whole life. GoogleTest makes a new fixture for each test, which
    // gives every test its own pair.
    ScratchUserFolders folders;
    QN_Plugin_Template processor;

    // The file name is always the same, so a second call replaces what the first one wrote. A File
    // kept from an earlier call then reads the new text.
    juce::File fileWith (const std::string& bytes)
    {
        const auto file = folders.documents.getChildFile ("load." + PATCH_EXTENSION);
        // The documents folder may not exist yet in a new scratch set, and writing the file does
        // not create it.
        folders.documents.createDirectory();
        EXPECT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        return file;
    }

    /** A document storing value for every parameter. */
    std::string everyParameterAt (double value, const PresetText::Form& form = PresetFile::currentForm())
    {
        // The entries come from the processor, so the texts built here follow its parameter list
        // without a second copy of the ids.
        auto settings = PresetFile::settingsOf (processor);
        for (auto& s : settings)
            s.value = value;
        return PresetText::document ("All", settings, form).toStdString();
    }

    /** Loads, then expects every parameter at `applied` except those in kept,
        which must hold their values from before. */
    void expectLoad (const juce::File& file, float applied, const juce::StringArray& kept)
    {
        // The snapshot is taken here, so callers must first move the parameters away from
        // `applied`. Otherwise a parameter that was kept looks the same as one that was set.
        const auto before = normalisedValues (processor);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE (PresetFile::load (file, processor));

        for (auto& [id, value] : normalisedValues (processor))
            EXPECT_EQ (value, kept.contains (id) ? before.at (id) : applied) << id;
    }
};
} // namespace

TEST_F (PresetLoad, AppliesEveryStoredParameterButScListen)
{
    // Everything starts at 0 and the file stores 1, so a parameter still at 0 was held back by the
    // loader.
    setAllNormalised (processor, 0.0f);
    expectLoad (fileWith (everyParameterAt (1.0)), 1.0f, { "SC Listen" });
}

TEST_F (PresetLoad, EachLockKeepsItsOwnParameter)
{
    const auto file = fileWith (everyParameterAt (1.0));

    // Used locks are numbered from 1 up to and including Num_Used_Locks.
    for (int k = 1; k <= Num_Used_Locks; ++k)
    {
        SCOPED_TRACE (Locks[(size_t) k].parameter);
        // The round before left nearly every parameter at 1, so without this reset a lock that
        // failed to hold would go unnoticed.
        setAllNormalised (processor, 0.0f);
        processor.Lock_State[(size_t) k] = true;
        expectLoad (file, 1.0f, { "SC Listen", Locks[(size_t) k].parameter });
        processor.Lock_State[(size_t) k] = false;
    }

    // All seven at once; the spare entries 8 to 13 name no parameter and keep nothing.
    for (auto& lock : processor.Lock_State)
        lock = true;
    setAllNormalised (processor, 0.0f);
    // The ids are written out and not read from Locks, so a change to that table makes this check
    // fail.
    expectLoad (file, 1.0f, { "SC Listen", "Threshold", "Input", "Output", "Master Mix", "Analog Flavor", "SC Filter", "OverSampling" });
}

TEST_F (PresetLoad, StoredValuesConvertLikeTheFrameworksVarAndStayInRange)
{
    // One float, one switch and one choice parameter take each stored value.
    struct Case
    {
        const char* stored;
        float expected; // < 0: the parameters keep their values
    };

    // Numbers outside 0 to 1 are clamped: 1.7 and 1e3 give 1, and -1 gives 0. Text counts by its
    // leading number, so "0.75 dB" is 0.75 and "abc" is 0, as are null, arrays and objects. The
    // last four do not give a finite number (1e999 is beyond a double), and they leave the
    // parameter alone.
    const Case cases[] = {
        { "0.25", 0.25f },   { "1.7", 1.0f },    { "-1", 0.0f },         { "1e3", 1.0f },
        { "true", 1.0f },    { "false", 0.0f },  { "\"0.75\"", 0.75f },  { "\"0.75 dB\"", 0.75f },
        { "\"abc\"", 0.0f }, { "null", 0.0f },   { "[0.5]", 0.0f },      { "{\"v\": 0.5}", 0.0f },
        { "\"nan\"", -1 },   { "\"inf\"", -1 },  { "\"-inf\"", -1 },     { "1e999", -1 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        // 0.6 differs from every expected value in the table, so a kept parameter cannot pass for
        // a converted one.
        for (auto* id : { "Noise", "Bypass", "Vudu Mode" })
            processor.Param_State.getParameter (id)->setValueNotifyingHost (0.6f);
        // Read back and not assumed to be 0.6, since a choice parameter may settle on its nearest
        // step.
        const auto before = normalisedValues (processor);

        // The stored text goes in without added quotes, so a case that means a JSON string brings
        // its own.
        const auto file = fileWith (std::string ("{\"settings\": {\"Noise\": ") + c.stored + ", \"Bypass\": " + c.stored
                                    + ", \"Vudu Mode\": " + c.stored + "}}");
        ASSERT_TRUE (PresetFile::load (file, processor));

        for (auto* id : { "Noise", "Bypass", "Vudu Mode" })
        {
            const auto value = processor.Param_State.getParameter (id)->getValue();
            if (c.expected < 0)
                EXPECT_EQ (value, before.at (id)) << id;
            else if (juce::String (id) == "Vudu Mode")
                EXPECT_NEAR (value, c.expected, 0.1f) << id; // snapped to the nearest model
            else
                EXPECT_EQ (value, c.expected) << id;
        }
    }
}

TEST_F (PresetLoad, AbsentMembersKeepTheirValuesAndExtraMembersAreIgnored)
{
    setAllNormalised (processor, 0.0f);
    // Ids must match exactly. If case were ignored, "noise" would follow "Noise" and turn 0.5 into
    // 1.
    const auto file = fileWith ("{\"settings\": {\"Noise\": 0.5, \"No Such\": 1, \"noise\": 1, \"Info\": 1}}");
    const auto before = normalisedValues (processor);

    ASSERT_TRUE (PresetFile::load (file, processor));
    for (auto& [id, value] : normalisedValues (processor))
        EXPECT_EQ (value, id == "Noise" ? 0.5f : before.at (id)) << id;

    // An empty "settings" object is a valid preset that changes nothing.
    EXPECT_TRUE (PresetFile::load (fileWith ("{\"settings\": {}}"), processor));
    EXPECT_EQ (normalisedValues (processor).at ("Noise"), 0.5f);
}

TEST_F (PresetLoad, RefusedFilesChangeNothing)
{
    const std::string deep (40000, '[');
    const std::string closing (40000, ']');
    const auto valid = everyParameterAt (1.0);

    // Several cases are close to valid, so that one rule alone has to refuse them. The megabyte of
    // blanks sits before the closing brace, which leaves the JSON well formed and only its size
    // wrong. In "deep inside settings", Noise comes before the nesting, so a loader that applied
    // values while still reading would be caught.
    const std::pair<const char*, std::string> cases[] = {
        { "empty", "" },
        { "null", "null" },
        { "array", "[{\"settings\": {\"Noise\": 1}}]" },
        { "number", "5" },
        { "no settings", "{\"Info\": \"Preset Name x\"}" },
        { "settings not an object", "{\"settings\": [1, 2]}" },
        { "settings a string", "{\"settings\": \"Noise\"}" },
        { "not JSON", "Noise = 1" },
        { "cut short", valid.substr (0, valid.size() / 2) },
        { "40000 brackets deep", deep + closing },
        { "deep inside settings", "{\"settings\": {\"Noise\": 1, \"x\": " + deep + closing + "}}" },
        { "over a megabyte", valid.substr (0, valid.size() - 1) + std::string (1 << 20, ' ') + "}" },
    };

    setAllNormalised (processor, 0.0f);
    // One snapshot serves all the cases, as none of them may move a value.
    const auto before = normalisedValues (processor);

    for (auto& [what, bytes] : cases)
    {
        EXPECT_FALSE (PresetFile::load (fileWith (bytes), processor)) << what;
        EXPECT_EQ (normalisedValues (processor), before) << what;
    }

    const auto nowhere = folders.documents.getChildFile ("missing." + PATCH_EXTENSION);
    // The documents folder exists by now because fileWith made it, so the third entry tests a
    // folder and not another missing path.
    for (auto& file : { juce::File(), nowhere, folders.documents })
        EXPECT_FALSE (PresetFile::load (file, processor)) << file.getFullPathName();
    EXPECT_EQ (normalisedValues (processor), before);
}

TEST_F (PresetLoad, LayoutOfTheTextDoesNotChangeTheResult)
{
    // A float that 15 and 16 decimal places write differently.
    const auto value = (double) 0.516129016876220703125f;
    const auto canonical = everyParameterAt (value);

    auto lf = canonical;
    // Each pass turns one CR LF pair into LF, and the loop ends when find meets no more.
    for (size_t at; (at = lf.find ("\r\n")) != std::string::npos;)
        lf.replace (at, 2, "\n");

    // Members reordered and spread out, with extras; brackets and quotes inside
    // strings are text, not nesting.
    const auto settingsStart = canonical.find ("\"settings\"");
    // The last character, the closing brace, is left off so that more members can follow. "Info"
    // now comes after "settings", so the result may not depend on their order.
    const auto reordered = "{ " + canonical.substr (settingsStart, canonical.size() - 1 - settingsStart)
                         + ",\n\t\"Info\"  :  \"Preset Name " + std::string (100, '[') + " \\\" {{\",  \"extra\": [1, {\"a\": null}] }";

    setAllNormalised (processor, 0.0f);
    ASSERT_TRUE (PresetFile::load (fileWith (canonical), processor));
    // The reference is what the canonical text loads as, not the number itself, since some
    // parameters snap to steps.
    const auto expected = normalisedValues (processor);

    const std::pair<const char*, std::string> variants[] = {
        { "LF line ends", lf },
        { "byte-order mark", "\xef\xbb\xbf" + canonical },
        { "reordered", reordered },
        { "form of version 1.5.0", everyParameterAt (value, { "Veduvizu Vudu15", "Version 1.5.0", 16 }) },
    };

    for (auto& [what, bytes] : variants)
    {
        // Back to 0 each time, or a variant that loaded nothing would still show the values of the
        // one before.
        setAllNormalised (processor, 0.0f);
        ASSERT_TRUE (PresetFile::load (fileWith (bytes), processor)) << what;
        EXPECT_EQ (normalisedValues (processor), expected) << what;
    }
}

TEST_F (PresetLoad, SavingThenLoadingReproducesEveryValue)
{
    // A spread of values over every parameter, as each parameter stores them.
    const auto& parameters = processor.getParameters();
    // Gives 0, 0.37, 0.74, 0.10 and so on. 37 and 101 share no factor, so the first 101 parameters
    // get different values and a mix-up between two of them shows.
    for (int i = 0; i < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost ((float) ((i * 37) % 101) / 100.0f);
    const auto saved = normalisedValues (processor);

    const auto outcome = PresetSave::save ("Round Trip", processor);
    ASSERT_TRUE (outcome.saved()) << outcome.message;

    // This second processor never saw the spread, so the values can reach it only through the
    // file.
    QN_Plugin_Template other;
    const auto otherBefore = normalisedValues (other);
    ASSERT_TRUE (PresetFile::load (outcome.file, other));

    // The tolerance allows for rounding on the way through decimal text. SC Listen is not loaded,
    // so it is compared with the second processor's own earlier value.
    for (auto& [id, value] : normalisedValues (other))
        EXPECT_NEAR (value, id == "SC Listen" ? otherBefore.at (id) : saved.at (id), 1.0e-6f) << id;
}
