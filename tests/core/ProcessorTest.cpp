/*
 * Pins what the processor reports before any audio runs, together with the constants the rest of
 * the program relies on. The processor tests build a fresh instance and query it directly, without
 * preparing it. The CPU test feeds made-up query results to the pure decision function, then calls
 * the real check once. The constant tests compare names, paths, lock entries, colours and fonts
 * with literal values, so an accidental change to one of them shows up here.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/CpuKind.h"
#include "core/PluginProcessor.h"

using Set = juce::AudioChannelSet;

TEST (Processor, BusLayouts)
{
    QN_Plugin_Template proc;
    struct Case { const char* name; juce::Array<Set> ins, outs; bool accepted; };
    // Main input and output must match and be mono or stereo, while the side chain may differ from
    // them or be disabled. The last two cases pass an empty bus list, which has to be refused
    // although there is no main bus to look at.
    const Case cases[] = {
        { "mono to mono", { Set::mono() }, { Set::mono() }, true },
        { "stereo, side chain disabled", { Set::stereo(), Set::disabled() }, { Set::stereo() }, true },
        { "stereo, stereo side chain", { Set::stereo(), Set::stereo() }, { Set::stereo() }, true },
        { "stereo, mono side chain", { Set::stereo(), Set::mono() }, { Set::stereo() }, true },
        { "mono with stereo side chain", { Set::mono(), Set::stereo() }, { Set::mono() }, true },
        { "mono in, stereo out", { Set::mono() }, { Set::stereo() }, false },
        { "stereo in, mono out", { Set::stereo() }, { Set::mono() }, false },
        { "5.1 out", { Set::create5point1() }, { Set::create5point1() }, false },
        { "no main input", {}, { Set::stereo() }, false },
        { "no output", { Set::stereo() }, {}, false },
    };
    for (auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.ins;
        layout.outputBuses = c.outs;
        // The layout is only asked about, not applied, so one processor serves all cases and their
        // order does not matter.
        EXPECT_EQ (proc.isBusesLayoutSupported (layout), c.accepted) << c.name;
    }
}

TEST (Processor, FixedAnswersToTheHost)
{
    QN_Plugin_Template proc;
    EXPECT_EQ (proc.getName(), "Veduvizu Vudu");
    EXPECT_EQ (proc.getNumPrograms(), 1);
    EXPECT_EQ (proc.getCurrentProgram(), 0);
    EXPECT_EQ (proc.getProgramName (0), "");
    EXPECT_EQ (proc.getProgramName (5), "");
    EXPECT_EQ (proc.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (proc.acceptsMidi() || proc.producesMidi() || proc.isMidiEffect());
    EXPECT_TRUE (proc.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (proc.hasEditor());

    // The side chain counts as a bus even while disabled. Its default layout is what it starts
    // from once a host enables it.
    EXPECT_EQ (proc.getBusCount (true), 2);
    EXPECT_EQ (proc.getBus (true, 0)->getName(), "Main In");
    EXPECT_EQ (proc.getBus (false, 0)->getName(), "Main Out");
    EXPECT_EQ (proc.getBus (true, 1)->getName(), "EXT-SC");
    EXPECT_FALSE (proc.getBus (true, 1)->isEnabled());
    EXPECT_EQ (proc.getBus (true, 1)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ (proc.getMainBusNumInputChannels(), 2);

    EXPECT_EQ (proc.Plugin_Type.load(), 0); // not the Audio Unit wrapper
    // Both flags are expected to be raised on a new instance, before any parameter or layout has
    // been touched.
    EXPECT_TRUE (proc.Params_Dirty.load());
    EXPECT_TRUE (proc.Layout_Refresh.load());
    for (auto& lock : proc.Lock_State)
        EXPECT_FALSE (lock.load());
}

TEST (Processor, CpuKindFromTheTwoQueries)
{
    struct Case { std::optional<int> translated; std::optional<std::string> brand; int kind; };
    // A translated process gives 1 whatever the brand, even with none. Otherwise a brand
    // containing Apple in either case gives 2, and anything else gives 0. The last brand starts
    // with a byte above 0x7f, negative where char is signed, and must simply fail to match.
    const Case cases[] = {
        { 1, "Apple M2", 1 },
        { 1, std::nullopt, 1 },
        { 0, "Apple M1 Pro", 2 },
        { std::nullopt, "APPLE m3", 2 },
        { 0, "Intel(R) Core(TM) i7", 0 },
        { std::nullopt, std::nullopt, 0 },
        { 0, std::string ("\xe9pple"), 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ (cpuKindFrom ({ c.translated, c.brand }), c.kind);
    EXPECT_EQ (Intel_or_AppleSilicon_Rosetta_or_Native_Check(), 0); // no such queries on this system
}

TEST (Constants, NamesPathsAndLocks)
{
    EXPECT_EQ (Plugin_Name, "Veduvizu Vudu");
    EXPECT_EQ (Company_Name, "Ridurer");
    EXPECT_EQ (Plugin_Version, "1.7.13");
    EXPECT_EQ (Update_ProductName, "zadovadi-dava1");
    EXPECT_EQ (PATCH_EXTENSION, "ReravidiRadora");
    EXPECT_EQ (EXPORTED_BANK_EXTENSION, "kvb");

    // Pointers keep the table tied to the global strings themselves, and each is dereferenced only
    // for the comparison below.
    const std::pair<const juce::String*, const char*> paths[] = {
        { &MAC_PRESET_FILE_PATH, "Ridurer/Veduvizu Vudu/Asset" },
        { &MAC_User_PRESET_FILE_PATH, "Ridurer/Veduvizu Vudu/Asset/Preset/UserPreset" },
        { &MAC_User_PRESET_FILE_PATH_OLD, "Audio/Presets/Ridurer/Veduvizu Vudu/Preset/UserPreset" },
        { &MAC_Factory_PRESET_FILE_PATH, "Ridurer/Veduvizu Vudu/Asset/Preset/FactoryPreset_v1_5" },
        { &MAC_Load_Def_FILE_PATH, "Ridurer/Veduvizu Vudu/Preference" },
        { &MAC_PDF_Eng, "Ridurer/Veduvizu Vudu/Documentation/ZuridodeVive_User_Guide_v1_7.pdf" },
        { &MAC_PDF_Jpn, "Ridurer/Veduvizu Vudu/Documentation/ZuridodeVive_User_Guide_Japanese_v1_7.pdf" },
    };
    for (auto& [path, expected] : paths)
        EXPECT_EQ (*path, expected);

    EXPECT_STREQ (Locks[1].key, "No_Th_Load");
    EXPECT_STREQ (Locks[1].parameter, "Threshold");
    EXPECT_STREQ (Locks[4].parameter, "Master Mix");
    EXPECT_STREQ (Locks[5].parameter, "Analog Flavor");
    EXPECT_STREQ (Locks[7].key, "No_OV_Load");
    EXPECT_STREQ (Locks[13].parameter, "13");
    // The colour is written as ARGB, so the leading cc is the alpha.
    EXPECT_EQ (QN_Color::Browser_Text_On.getARGB(), 0xcc0adfffu);
    EXPECT_EQ (PatchName_Color.getAlpha(), 0xb8);
    EXPECT_EQ (ID::Undo_PatchName_User_B.toString(), "Undo_PatchName_User_B");
}

TEST (Constants, FontsAreMadeOnFirstUse)
{
    for (auto font : { QN_Font::QN_MonoSpace, QN_Font::Balo, QN_Font::Balo_Semi, QN_Font::FUTU4, QN_Font::FUTU5 })
    {
        auto f = font.withHeight (20.0f);
        // A typeface must exist, and eight letters at height 20 must measure wider than 10, which
        // rules out a font without usable widths.
        EXPECT_NE (font.getTypeface(), nullptr);
        EXPECT_GT (f.getStringWidthFloat ("Veduvizu"), 10.0f);
    }
    // These compare typeface pointers: asking twice must return the same object, while the two
    // Balo fonts must not share one.
    EXPECT_EQ (QN_Font::Balo.getTypeface(), QN_Font::Balo.getTypeface());
    EXPECT_NE (QN_Font::Balo.getTypeface(), QN_Font::Balo_Semi.getTypeface());
}
