/*
 * Holds the parameter list to what hosts and saved sessions rely on: order, IDs, classes, ranges,
 * skews, defaults and choice names. A table with one row for each parameter is compared index by
 * index with the processor's own list, and the gain reduction meter must follow as the last entry.
 * Further tests check the curve of the skewed ranges and the exact spelling of the choices.
 * Adding, moving or renaming a parameter has to be matched in the table and in the counts.
 */
#include <gtest/gtest.h>

#include "core/Parameters.h"
#include "core/PluginProcessor.h"

namespace
{
enum class Kind { Choice, Float, Bool };

// One expected parameter. Values are in the parameter's own unit, not normalised, and the skew is
// compared for floats alone.
struct Row
{
    const char* id;
    Kind kind;
    float start, end, interval, skew, defaultValue; // choice: default index; bool: 0/1
};

// The host's view of every parameter, in host order.
const Row table[] = {
    { "Vudu Mode",      Kind::Choice, 0, 5, 1, 1, 0 },
    { "Preamp Spice",   Kind::Choice, 0, 5, 1, 1, 0 },
    { "Preamp Mix",     Kind::Float, 0, 100, 0.1f, 1, 0 },
    { "Analog Flavor",  Kind::Choice, 0, 8, 1, 1, 0 },
    { "Glue Magic",     Kind::Choice, 0, 3, 1, 1, 0 },
    { "Glue MIX",       Kind::Float, 0, 100, 0.1f, 1, 0 },
    { "Input",          Kind::Float, -30, 30, 0.1f, 1, 0 },
    { "Threshold",      Kind::Float, -60, 2, 0.01f, 1, 0 },
    { "Ratio",          Kind::Float, 1, 20, 0.01f, 0.52f, 4 },
    { "Attack",         Kind::Float, 0.1f, 250, 0.01f, 0.43f, 10 },
    { "Auto Attack",    Kind::Bool, 0, 1, 1, 1, 0 },
    { "Release",        Kind::Float, 1, 500, 0.01f, 0.38f, 30 },
    { "Auto Release",   Kind::Bool, 0, 1, 1, 1, 0 },
    { "Punch",          Kind::Float, 0, 100, 0.1f, 1, 0 },
    { "Groove",         Kind::Float, 0, 100, 0.1f, 1, 0 },
    { "Imager",         Kind::Float, 0, 100, 0.1f, 1, 0 },
    { "Output",         Kind::Float, -30, 30, 0.1f, 1, 0 },
    { "LookAhead Time", Kind::Float, 0, 20, 1, 1, 0 },
    { "Knee",           Kind::Float, 0, 100, 0.1f, 1, 25 },
    { "Peak RMS",       Kind::Float, 0, 100, 0.1f, 1, 0 },
    { "Range",          Kind::Float, -60, -1, 0.1f, 1, -60 },
    { "Noise",          Kind::Float, 0, 100, 0.01f, 1, 0 },
    { "EXT SideChain",  Kind::Bool, 0, 1, 1, 1, 0 },
    { "SC Filter",      Kind::Float, 19, 800, 1, 1, 19 },
    { "SC Listen",      Kind::Bool, 0, 1, 1, 1, 0 },
    { "AutoGain",       Kind::Bool, 0, 1, 1, 1, 0 },
    { "FeedBack",       Kind::Bool, 0, 1, 1, 1, 0 },
    { "MS Mode",        Kind::Bool, 0, 1, 1, 1, 0 },
    { "Stereo Link",    Kind::Bool, 0, 1, 1, 1, 1 },
    { "OverSampling",   Kind::Bool, 0, 1, 1, 1, 0 },
    { "Master Mix",     Kind::Float, 0, 100, 0.1f, 1, 100 },
    { "Bypass",         Kind::Bool, 0, 1, 1, 1, 0 },
};
} // namespace

TEST (Parameters, HostListsTheTableInOrderThenReduction)
{
    QN_Plugin_Template proc;
    const auto& params = proc.getParameters();
    // The 32 table rows plus the meter, which sits at index 32.
    ASSERT_EQ (params.size(), 33);

    for (int i = 0; i < 32; ++i)
    {
        const auto& row = table[i];
        SCOPED_TRACE (row.id);
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->paramID, row.id);
        EXPECT_EQ (p->getName (100), row.id);
        // The label stays empty because the value text already carries its unit, as in "-12.0dB";
        // a host that appends the label would show the unit twice.
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_EQ (p->getVersionHint(), 0);

        const auto& range = p->getNormalisableRange();
        // All three kinds share the RangedAudioParameter base, so the cast to the concrete class
        // is what tells a switch from a float that runs from 0 to 1.
        switch (row.kind)
        {
            case Kind::Choice: EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (p), nullptr); break;
            case Kind::Bool:   EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (p), nullptr); break;
            case Kind::Float:  EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (p), nullptr); break;
        }
        EXPECT_FLOAT_EQ (range.start, row.start);
        EXPECT_FLOAT_EQ (range.end, row.end);
        EXPECT_FLOAT_EQ (range.interval, row.interval);
        if (row.kind == Kind::Float)
        {
            EXPECT_FLOAT_EQ (range.skew, row.skew);
            EXPECT_FALSE (range.symmetricSkew);
        }
        // getDefaultValue and getValue are normalised, so both are converted before they meet the
        // table. The second check shows that a new processor starts at its defaults.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), row.defaultValue);
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getValue()), row.defaultValue);
    }

    auto* reduction = dynamic_cast<juce::AudioParameterFloat*> (params[32]);
    ASSERT_NE (reduction, nullptr);
    // The processor's own pointer and the host's last entry must be the same object, or the meter
    // values written through one would not appear in the other.
    EXPECT_EQ (reduction, proc.Gain_Reduction_Param);
    // AudioParameterFloat makes getValue and getDefaultValue private, so they are called through
    // the base class, where they are public.
    juce::AudioProcessorParameter& host = *reduction;
    EXPECT_EQ (reduction->paramID, "reduction");
    EXPECT_EQ (reduction->getName (100), "Gain Reduction");
    EXPECT_EQ (reduction->getCategory(), juce::AudioProcessorParameter::compressorLimiterGainReductionMeter);
    EXPECT_EQ (host.getValue(), 0.0f);
    EXPECT_EQ (host.getDefaultValue(), 0.0f);
    EXPECT_EQ (proc.Param_State.getParameter ("reduction"), nullptr); // not part of the saved tree
}

TEST (Parameters, SkewedRangesHitTheirMidpointsAndDefaults)
{
    QN_Plugin_Template proc;
    struct Case { const char* id; float atHalf, defaultNormalised; };
    // A skewed range maps a position p to start + (end - start) * p^(1 / skew). For "Ratio" at 0.5
    // that is 1 + 19 * 0.5^(1 / 0.52), about 6.01. The other way, the default of 4 sits at (3 /
    // 19)^0.52, about 0.383.
    for (auto c : { Case { "Ratio", 6.01f, 0.383f }, Case { "Attack", 49.95f, 0.2495f }, Case { "Release", 81.52f, 0.3392f } })
    {
        SCOPED_TRACE (c.id);
        auto* p = proc.Param_State.getParameter (c.id);
        EXPECT_NEAR (p->convertFrom0to1 (0.5f), c.atHalf, 0.01f);
        EXPECT_NEAR (p->getDefaultValue(), c.defaultNormalised, 0.0005f);
    }
    // These defaults lie exactly on a range end, so their normalised values must be exactly 0 or
    // 1.
    EXPECT_EQ (proc.Param_State.getParameter ("Range")->getDefaultValue(), 0.0f);
    EXPECT_EQ (proc.Param_State.getParameter ("SC Filter")->getDefaultValue(), 0.0f);
    EXPECT_EQ (proc.Param_State.getParameter ("Master Mix")->getDefaultValue(), 1.0f);
}

TEST (Parameters, ChoiceNamesAndTheTrailingBlank)
{
    QN_Plugin_Template proc;
    auto* flavour = proc.Param_State.getParameter ("Analog Flavor");
    ASSERT_NE (flavour, nullptr);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (flavour)->choices, juce::StringArray ({ "Bypass", "Rich Buffer", "N-Type", "S-Type", "USA M Console",
                                                      "British Green ", "Cheep Console", "60s Surf", "Analog+" }));
    // The lookup compares whole names, so the trailing blank matters: with it the name is found at
    // index 5, without it nothing matches and the value falls to index 0. Trimming the name would
    // change what existing text selects.
    EXPECT_EQ (flavour->convertFrom0to1 (flavour->getValueForText ("British Green ")), 5.0f);
    EXPECT_EQ (flavour->convertFrom0to1 (flavour->getValueForText ("British Green")), 0.0f);

    auto* mode = proc.Param_State.getParameter ("Vudu Mode");
    // The text of a choice comes from its index, here the fifth name.
    EXPECT_EQ (mode->getText (mode->convertTo0to1 (4.0f), 100), "OPTO");
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (proc.Param_State.getParameter ("Preamp Spice"))->choices,
               juce::StringArray ({ "Harmonic", "Analog", "Smoggy", "Retro Tape", "Class A Hot", "Class A Cool" }));
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (proc.Param_State.getParameter ("Glue Magic"))->choices,
               juce::StringArray ({ "Studio Console", "Pumping", "Pop Tune", "Deep Bass" }));
}
