// Value-label texts and typed values.

#include "controls/Knob_QN_Basic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The fields of a value label that a control sets, as an aggregate: a setup lists the leading
// members and the rest keep defaults that leave the number as it is.
struct LabelSetup
{
    int mode;
    int decimals;
    const char* suffix;
    float multiplier = 1.0f;
    const char* lowText = "";
    double lowLimit = 0.0;
    const char* highText = "";
    double highLimit = 1.0;
    // The order is value low, value high, shown low, shown high. The default maps 0 to 1 onto
    // itself.
    float remap[4] = { 0.0f, 1.0f, 0.0f, 1.0f };
    bool remapTyped = false;

    // Every field is written, defaults included, so the result depends on the setup alone and not
    // on what the control held before.
    void applyTo (Knob_QN_Basic& c) const
    {
        c.Label_Mode = mode;
        c.Label_Decimals = decimals;
        c.Label_Suffix = suffix;
        c.Label_Multiplier = multiplier;
        c.Low_Text = lowText;
        c.Low_Limit = lowLimit;
        c.High_Text = highText;
        c.High_Limit = highLimit;
        c.Remap_Value_Low = remap[0];
        c.Remap_Value_High = remap[1];
        c.Remap_Shown_Low = remap[2];
        c.Remap_Shown_High = remap[3];
        c.Remap_Typed = remapTyped;
    }
};

const LabelSetup decibels { 1, 1, "dB" };
const LabelSetup ratio { 1, 1, ":1" };
const LabelSetup lookAhead { 3, 0, "ms", 1.0f, "Off", 0.0, "20ms", 20.0 };
const LabelSetup percentOff { 3, 1, "%", 1.0f, "Off", 0.0, "", 110.0 };
const LabelSetup knee { 3, 1, "%", 1.0f, "Hard", 0.0, "Soft", 100.0 };
// The low limit is 19, so that value itself reads "Off" and the numbers begin above it.
const LabelSetup scFilter { 3, 0, "Hz", 1.0f, "Off", 19.0, "800Hz", 800.0 };
const LabelSetup fetAttack { 2, 2, "ms", 1.0f, "", 0.0, "", 1.0, { 0.1f, 250.0f, 0.02f, 0.8f }, true };
// Here 30 lies 29 / 499 of the way up, so it shows 50 + 0.0581 * 950 = 105.2.
const LabelSetup fetRelease { 2, 1, "ms", 1.0f, "", 0.0, "", 1.0, { 1.0f, 500.0f, 50.0f, 1000.0f }, true };
const LabelSetup doubled { 1, 1, "", 2.0f };
const LabelSetup wholeNumbers { 1, 0, "dB" };
const LabelSetup threePlaces { 1, 3, "" };
} // namespace

TEST (ValueLabel, TextOfEveryModeDecimalsSuffixAndRemap)
{
    struct Row
    {
        const LabelSetup* setup;
        double value;
        const char* text;
    };

    // The sign goes when the value is nearer to zero than half a unit of the last decimal shown.
    // With one decimal that bound is 0.05, so -0.04 reads "0.0dB" while -0.05 rounds away from
    // zero to "-0.1dB".
    const Row rows[] = {
        { &decibels, 12.0, "12.0dB" },
        { &decibels, -3.25, "-3.3dB" },     // halves away from zero
        { &decibels, 3.25, "3.3dB" },
        { &decibels, -0.04, "0.0dB" },      // no minus zero
        { &decibels, -0.05, "-0.1dB" },
        { &decibels, -0.0, "0.0dB" },       // a negative zero itself
        { &decibels, -60.0, "-60.0dB" },
        { &ratio, 4.0, "4.0:1" },
        { &lookAhead, 0.0, "Off" },
        { &lookAhead, 7.0, "7ms" },
        { &lookAhead, 20.0, "20ms" },
        { &percentOff, 0.0, "Off" },
        { &percentOff, 0.1, "0.1%" },
        { &percentOff, 100.0, "100.0%" },    // no high text: the number
        { &knee, 25.0, "25.0%" },
        { &knee, 100.0, "Soft" },
        { &scFilter, 19.0, "Off" },
        { &scFilter, 440.0, "440Hz" },
        { &scFilter, 800.0, "800Hz" },
        { &fetAttack, 10.0, "0.05ms" },
        { &fetAttack, 250.0, "0.80ms" },
        { &fetAttack, 0.1, "0.02ms" },
        { &fetRelease, 30.0, "105.2ms" },
        { &doubled, 1.25, "2.5" },          // the multiplier applies to the number
        { &wholeNumbers, -0.3, "0dB" },
        { &wholeNumbers, -0.5, "-0.5dB" },  // at the bound: left alone
        { &wholeNumbers, -0.0, "0dB" },
        { &threePlaces, -0.0004, "0.000" },
    };

    for (const auto& row : rows)
    {
        Knob_QN_Basic control;
        row.setup->applyTo (control);
        EXPECT_EQ (control.Label_Text (row.value), juce::String (row.text))
            << "mode " << row.setup->mode << ", value " << row.value;
    }
}

TEST (ValueLabel, TypedTextGivesItsLeadingNumberAndNeverNotANumber)
{
    constexpr auto inf = std::numeric_limits<double>::infinity();

    struct Row
    {
        const char* text;
        double value;
    };

    // Reading stops at the first character that cannot continue the number, so "4:1" gives 4 and
    // "1e" gives 1. Words for infinity count as numbers in either case and an overflowing exponent
    // becomes infinity, but a typed NaN must come out as 0.
    const Row rows[] = {
        { "12.5dB", 12.5 },
        { "  -2.5dB", -2.5 },
        { "+3", 3.0 },
        { ".5", 0.5 },
        { "4:1", 4.0 },
        { "1e2ms", 100.0 },
        { "1e", 1.0 },          // an exponent without digits is not read
        { "2.5e-1", 0.25 },
        { "abc", 0.0 },
        { "", 0.0 },
        { "-", 0.0 },
        { "Off", 0.0 },
        { "nan", 0.0 },
        { "-NaN%", 0.0 },
        { "inf", inf },
        { "-inf", -inf },
        { "+Infinity", inf },
        { "1e999", inf },
    };

    for (const auto& row : rows)
    {
        Knob_QN_Basic control;
        decibels.applyTo (control);
        const auto v = control.Typed_Value (row.text);
        // This is checked apart from the value because a NaN is unequal to everything, itself
        // included, and would make a less telling failure below.
        EXPECT_FALSE (std::isnan (v)) << row.text;
        EXPECT_EQ (v, row.value) << row.text;
    }
}

TEST (ValueLabel, TypingTheWordALabelShowsSetsThatEnd)
{
    // A label reads "Soft" at the top of its range; typing what it reads must
    // not land at the other end, as a text without a number would.
    struct Row
    {
        const LabelSetup* setup;
        const char* text;
        double value;
    };
    // The words match whatever their case and the spaces around them, but as a whole: "Softer" is
    // not "Soft", holds no number and so gives 0. "off" has to give 19 for the filter, the limit
    // that word stands for, and not 0.
    const Row rows[] = {
        { &knee, "Soft", 100.0 },      { &knee, " soft ", 100.0 },    { &knee, "SOFT", 100.0 },
        { &knee, "Hard", 0.0 },        { &knee, "Softer", 0.0 },      { &knee, "50", 50.0 },
        { &scFilter, "off", 19.0 },    { &scFilter, "800hz", 800.0 }, { &lookAhead, "20MS", 20.0 },
        { &percentOff, "Off", 0.0 },   { &percentOff, "", 0.0 },      { &decibels, "dB", 0.0 },
    };

    for (const auto& row : rows)
    {
        Knob_QN_Basic control;
        row.setup->applyTo (control);
        EXPECT_EQ (control.Typed_Value (row.text), row.value) << row.text;
    }
}

TEST (ValueLabel, TypedTextGoesBackThroughTheRemapOnlyWhenAsked)
{
    Knob_QN_Basic control;
    fetAttack.applyTo (control);
    // This is the display mapping run backwards: 0.05 lies 0.03 / 0.78 of the way through the
    // shown range, which is about 9.71 in the parameter's range. The tolerance covers the remap
    // limits being floats.
    EXPECT_NEAR (control.Typed_Value ("0.05"), 0.1 + 249.9 * 0.03 / 0.78, 1e-4);
    // An infinity passes through the remap with its sign, as scaling and shifting by finite
    // amounts cannot change it.
    EXPECT_EQ (control.Typed_Value ("-inf"), -std::numeric_limits<double>::infinity());

    control.Remap_Typed = false;
    EXPECT_DOUBLE_EQ (control.Typed_Value ("0.05"), 0.05);

    // A remap without extent turns an infinity into no number, not into NaN.
    control.Remap_Typed = true;
    // Equal limits make the span 0, and infinity times 0 is NaN in floating point. The expected
    // result is a plain 0, not the limit 1.
    control.Remap_Value_Low = control.Remap_Value_High = 1.0f;
    EXPECT_EQ (control.Typed_Value ("inf"), 0.0);
}
