// The render tool's command line and its parameter setting by name.
#include <gtest/gtest.h>

#include "core/PluginProcessor.h"
#include "tools/render/ParameterSetter.h"
#include "tools/render/RenderOptions.h"

using namespace VuduRender;

namespace
{
// Expected paths are built from the working directory at run time, so the tests hold wherever they
// are started.
juce::File here (const juce::String& path) { return juce::File::getCurrentWorkingDirectory().getChildFile (path); }
} // namespace

// Each command line is parsed into its own options object, so no value can carry over and pass for
// a default.
TEST (RenderOptions, ReadsInputsOutputsBlockSizeAndSettingsWithTheirDefaults)
{
    RenderOptions demo;
    ASSERT_TRUE (parseArguments ({}, demo).wasOk());
    EXPECT_TRUE (demo.usesDemo());
    // Without an input the output name comes from the demo and lies in the working directory.
    EXPECT_EQ (demo.output, here ("demo-vudu.wav"));
    EXPECT_EQ (demo.blockSize, 512);
    EXPECT_FALSE (demo.floatOutput);
    EXPECT_TRUE (demo.settings.empty());

    RenderOptions song;
    ASSERT_TRUE (parseArguments ({ "mixes/song.wav" }, song).wasOk());
    EXPECT_EQ (song.input, here ("mixes/song.wav"));
    // The default output stays beside the input, with -vudu placed before the extension.
    EXPECT_EQ (song.output, here ("mixes/song-vudu.wav"));
    // An empty File stands for no side chain.
    EXPECT_EQ (song.sideChain, juce::File());

    RenderOptions full;
    // Options stand before and after the input, and --set appears twice, to show that order is
    // free and settings add up. Absolute paths must stay as given, while kick.wav is resolved
    // against the working directory.
    ASSERT_TRUE (parseArguments ({ "--set", " Vudu Mode = OPTO ", "/a/song.wav", "--block", "64", "--sidechain",
                                   "kick.wav", "--output", "/b/out.wav", "--float", "--set", "Threshold=-20" },
                                 full)
                     .wasOk());
    EXPECT_EQ (full.input, juce::File ("/a/song.wav"));
    EXPECT_EQ (full.sideChain, here ("kick.wav"));
    EXPECT_EQ (full.output, juce::File ("/b/out.wav"));
    EXPECT_EQ (full.blockSize, 64);
    EXPECT_TRUE (full.floatOutput);
    // Stops the test here if the count is wrong, because the next lines index the list.
    ASSERT_EQ (full.settings.size(), 2u);
    // Spaces around the name and the value are trimmed, but the one inside the name is kept.
    EXPECT_EQ (full.settings[0].name, "Vudu Mode");
    EXPECT_EQ (full.settings[0].value, "OPTO");
    EXPECT_EQ (full.settings[1].name, "Threshold");
    EXPECT_EQ (full.settings[1].value, "-20");

    RenderOptions help;
    // An unknown option is refused on its own, yet after --help the parse must succeed, so that
    // help can still be shown.
    ASSERT_TRUE (parseArguments ({ "song.wav", "--help", "--bogus" }, help).wasOk());
    EXPECT_TRUE (help.showHelp);
}

TEST (RenderOptions, RejectsBadArgumentsWithAMessageNamingTheProblem)
{
    // The block sizes cover zero, a negative number, plain text, a number with trailing text that
    // must not be read as 12, and one that is too large. An empty value counts as missing, just
    // like an absent one.
    const struct
    {
        juce::StringArray args;
        const char* message;
    } cases[] = {
        { { "--block", "0" }, "bad block size \"0\"" },
        { { "--block", "-5" }, "bad block size \"-5\"" },
        { { "--block", "abc" }, "bad block size \"abc\"" },
        { { "--block", "12x" }, "bad block size \"12x\"" },
        { { "--block", "65537" }, "bad block size \"65537\"" },
        { { "--block" }, "--block needs a value" },
        { { "--output", "" }, "--output needs a value" },
        { { "--set", "Threshold" }, "--set needs Name=Value, not \"Threshold\"" },
        { { "--set", "=4" }, "--set needs Name=Value, not \"=4\"" },
        { { "--gain", "3" }, "unknown option --gain" },
        { { "a.wav", "b.wav" }, "more than one input file given: b.wav" },
    };

    for (auto& c : cases)
    {
        RenderOptions options;
        const auto result = parseArguments (c.args, options);
        EXPECT_TRUE (result.failed()) << c.args.joinIntoString (" ");
        // Compares only the start, so a message may go on with further advice.
        EXPECT_TRUE (result.getErrorMessage().startsWith (c.message))
            << c.args.joinIntoString (" ") << " gave: " << result.getErrorMessage();
    }
}

TEST (RenderParameters, AcceptsNumbersInTheParametersOwnUnitAndEveryTextTheParameterReads)
{
    // The last column is the parameter's own display text after setting. Units are converted, so
    // 500us shows as 0.5ms and 0.2s as 200.0ms. Choices match in any letter case or by index from
    // zero, so 5 selects the sixth mode, TUBE. On and off also work for switches that display
    // other words, and British Green is found without the trailing space of its display name.
    const struct
    {
        const char* name;
        const char* text;
        const char* shownAfter;
    } cases[] = {
        { "Threshold", "-20", "-20.0dB" },
        { "Threshold", "-20dB", "-20.0dB" },
        { "Threshold", " -12.5 dB ", "-12.5dB" },
        { "threshold", "-60.0dB", "-60.0dB" },
        { "Ratio", "4", "1:4.0" },
        { "Ratio", "1:8.0", "1:8.0" },
        { "Attack", "25", "25.0ms" },
        { "Attack", "500us", "0.5ms" },
        { "Attack", "0.2s", "200.0ms" },
        { "Attack", "0.1", "0.1ms" },
        { "Release", "2s", "500.0ms" }, // read as 2000 ms, clamped as a host would
        { "Knee", "soft", "Soft" },
        { "Master Mix", "Dry", "Dry" },
        { "Preamp Mix", "12.5%", "12.5%" },
        { "SC Filter", "250Hz", "250Hz" },
        { "SC Filter", "200", "200Hz" },
        { "SC Filter", "off", "Off" },
        { "Vudu Mode", "OPTO", "OPTO" },
        { "Vudu Mode", "studio master", "Studio Master" },
        { "Vudu Mode", "5", "TUBE" },
        { "Analog Flavor", "British Green", "British Green " },
        { "AutoGain", "On", "Auto" },
        { "AutoGain", "Auto", "Auto" },
        { "Stereo Link", "off", "No Link" },
        { "Stereo Link", "No Link", "No Link" },
        { "FeedBack", "FeedBack", "FeedBack" },
        { "MS Mode", "ms", "MS" },
        { "Bypass", "on", "On" },
        { "Bypass", "1", "On" },
    };

    for (auto& c : cases)
    {
        // A new processor for each case, so a value left by the previous row cannot make this one
        // pass.
        QN_Plugin_Template processor;
        const auto result = setParameter (processor, c.name, c.text);
        ASSERT_TRUE (result.wasOk()) << c.name << " = " << c.text << ": " << result.getErrorMessage();
        // The lookup result is used without a null check; the assertion above has already shown
        // that the name is known.
        EXPECT_EQ (findParameter (processor, c.name)->getCurrentValueAsText(), c.shownAfter) << c.name << " = " << c.text;
    }
}

TEST (RenderParameters, RejectsUnknownNamesAndUnreadableValuesAndLeavesTheValue)
{
    // Range messages give the limits in the parameter's own unit, or as indices for choices. For
    // the two-way switch the message also lists the accepted words On and Off beside its own
    // texts.
    const struct
    {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        { "Treshold", "-20", "unknown parameter \"Treshold\"" },
        { "reduction", "0.5", "unknown parameter \"reduction\"" }, // a meter, not a setting
        { "Threshold", "loud", "Threshold: \"loud\" is not a number" },
        { "Threshold", "dB-20", "Threshold: \"dB-20\" is not a number" },
        { "Threshold", "", "Threshold: no value given" },
        { "Threshold", "-100", "Threshold: -100 is outside -60 to 2" },
        { "Ratio", "0.5", "Ratio: 0.5 is outside 1 to 20" },
        { "Knee", "firm", "Knee: \"firm\" is not a number or one of Hard, Soft" },
        { "Vudu Mode", "Vintage", "Vudu Mode: \"Vintage\" is not one of Modern, 60s FET, Luxe VCA, Studio Master, OPTO, TUBE" },
        { "Vudu Mode", "6", "Vudu Mode: 6 is outside 0 to 5" },
        { "AutoGain", "yes", "AutoGain: \"yes\" is not one of Manual, Auto, On, Off" },
        { "Bypass", "2", "Bypass: 2 is outside 0 to 1" },
    };

    for (auto& c : cases)
    {
        QN_Plugin_Template processor;
        // Keeps all parameters, not just the named one, so a write to the wrong parameter is
        // caught too.
        juce::Array<float> before;
        for (auto* p : processor.getParameters())
            before.add (p->getValue());

        const auto result = setParameter (processor, c.name, c.text);
        EXPECT_TRUE (result.failed()) << c.name << " = " << c.text;
        EXPECT_TRUE (result.getErrorMessage().startsWith (c.message))
            << c.name << " = " << c.text << " gave: " << result.getErrorMessage();

        // The values were stored in list order, which is what the parameter index refers to.
        for (auto* p : processor.getParameters())
            EXPECT_EQ (p->getValue(), before[p->getParameterIndex()]) << c.name << " = " << c.text;
    }
}

TEST (RenderParameters, SetsTheValueTheWayAHostDoesSoListenersHearIt)
{
    // Stores the index and value of each change, so the test can tell how many notifications
    // arrived as well as what they said.
    struct Recorder final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            changes.push_back ({ index, value });
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::vector<std::pair<int, float>> changes;
    };

    QN_Plugin_Template processor;
    Recorder recorder;
    processor.addListener (&recorder);

    ASSERT_TRUE (setParameter (processor, "Ratio", "4").wasOk());
    // The recorder is declared after the processor and is destroyed first; left registered, it
    // would be a dangling listener while the processor is torn down.
    processor.removeListener (&recorder);

    auto* ratio = findParameter (processor, "Ratio");
    // Exactly one notification: none would mean the value was set behind the host's back, and two
    // that it was set twice. Stopping here also protects the indexing below.
    ASSERT_EQ (recorder.changes.size(), 1u);
    EXPECT_EQ (recorder.changes[0].first, ratio->getParameterIndex());
    // Listeners receive the normalised value, so the ratio of 4 is converted before comparing.
    EXPECT_FLOAT_EQ (recorder.changes[0].second, ratio->convertTo0to1 (4.0f));
    // The parameter tree holds the same setting in its own unit, a plain 4.
    EXPECT_FLOAT_EQ (processor.Param_State.getRawParameterValue ("Ratio")->load(), 4.0f);
}
