/*
 * Pins down the text a host shows for a parameter and the value it gets back from typed text. The
 * fixture owns a processor that is never prepared, since the parameters exist from construction.
 * Its two helpers work in a parameter's own unit and go through the normalised 0 to 1 value in
 * between, as a host does. Two tests compare fixed tables, one for each direction, and the last
 * sends values through both.
 */
#include <gtest/gtest.h>

#include "core/Parameters.h"
#include "core/PluginProcessor.h"

namespace
{
class ParamText : public ::testing::Test
{
protected:
    QN_Plugin_Template proc;

    juce::RangedAudioParameter& param (const char* id) { return *proc.Param_State.getParameter (id); }

    juce::String show (const char* id, float value)
    {
        auto& p = param (id);
        return p.getText (p.convertTo0to1 (value), 1024);
    }

    // What a typed host text sets the parameter to, in its own unit.
    float read (const char* id, const char* text)
    {
        // getValueForText gives a normalised value, so text outside the range ends at a range end:
        // "2s" is read as 2000 ms and comes back as 250.
        auto& p = param (id);
        return p.convertFrom0to1 (p.getValueForText (text));
    }
};
} // namespace

TEST_F (ParamText, ValueToText)
{
    struct Case { const char* id; float value; const char* text; };
    // Words replace numbers at exact values, not at what rounds to them: "Noise" shows "Off" at 0
    // but "0.0%" at 0.04.
    const Case cases[] = {
        { "Input", 0.0f, "0.0dB" },
        { "Threshold", -12.34f, "-12.3dB" },
        { "Range", -60.0f, "-60.0dB" },
        { "Ratio", 4.0f, "1:4.0" },
        { "Attack", 10.0f, "10.0ms" },
        { "Release", 500.0f, "500.0ms" },
        { "LookAhead Time", 5.0f, "5.0ms" },
        { "Knee", 0.0f, "Hard" },
        { "Knee", 25.0f, "25.0%" },
        { "Knee", 100.0f, "Soft" },
        { "Peak RMS", 0.0f, "Peak" },
        { "Peak RMS", 100.0f, "RMS" },
        { "Master Mix", 0.0f, "Dry" },
        { "Master Mix", 100.0f, "Wet" },
        { "Master Mix", 50.0f, "50.0%" },
        { "Noise", 0.0f, "Off" },
        { "Noise", 0.04f, "0.0%" },
        { "Punch", 12.5f, "12.5%" },
        { "SC Filter", 19.0f, "Off" },
        { "SC Filter", 20.0f, "20Hz" },
        { "SC Filter", 800.0f, "800Hz" },
        { "Bypass", 1.0f, "On" },
        { "Bypass", 0.0f, "Off" },
        { "AutoGain", 1.0f, "Auto" },
        { "Auto Attack", 0.0f, "Manual" },
        { "FeedBack", 0.0f, "FeedForward" },
        { "FeedBack", 1.0f, "FeedBack" },
        { "MS Mode", 0.0f, "Stereo" },
        { "MS Mode", 1.0f, "MS" },
        { "Stereo Link", 0.0f, "No Link" },
        { "Stereo Link", 1.0f, "Stereo Link" },
    };
    for (auto& c : cases)
        EXPECT_EQ (show (c.id, c.value), c.text) << c.id << " = " << c.value;
}

TEST_F (ParamText, TextToValue)
{
    struct Case { const char* id; const char* text; float value; };
    // Switch words must match exactly, case included: "on" leaves "Bypass" off. "1" turns "Bypass"
    // on but not "AutoGain". An "Attack" of "12" loses both characters as if they were a unit,
    // leaving 0, which clamps to 0.1.
    const Case cases[] = {
        { "Threshold", "-12.5dB", -12.5f },
        { "Threshold", "-12.5 dB", -12.5f },
        { "Threshold", "-12.5", -12.0f },   // loses its last two characters
        { "Threshold", "6", 0.0f },         // too short: nothing left to read
        { "Threshold", "rubbish", 0.0f },
        { "Range", "rubbish", -1.0f },      // 0 clamps to the range end
        { "Ratio", "1:4.0", 4.0f },
        { "Ratio", "4", 1.0f },
        { "Attack", "10.0ms", 10.0f },
        { "Attack", "2s", 250.0f },         // 2000 ms, clamped
        { "Attack", "500us", 0.5f },
        { "Attack", "12", 0.1f },
        { "Release", "0.1s", 100.0f },
        { "LookAhead Time", "5.0ms", 5.0f },
        { "Knee", "Soft", 100.0f },
        { "Knee", "Hard", 0.0f },
        { "Knee", "30", 30.0f },
        { "Peak RMS", "RMS", 100.0f },
        { "Master Mix", "Wet", 100.0f },
        { "Master Mix", "Dry", 0.0f },
        { "Noise", "Off", 0.0f },
        { "SC Filter", "Off", 19.0f },
        { "SC Filter", "250Hz", 250.0f },
        { "Bypass", "On", 1.0f },
        { "Bypass", "1", 1.0f },
        { "Bypass", "on", 0.0f },
        { "Bypass", "Off", 0.0f },
        { "Bypass", "0.4", 0.0f },
        { "AutoGain", "Auto", 1.0f },
        { "AutoGain", "1", 0.0f },
        { "AutoGain", "auto", 0.0f },
        { "FeedBack", "FeedBack", 1.0f },
        { "MS Mode", "MS", 1.0f },
        { "Stereo Link", "Stereo Link", 1.0f },
        { "Stereo Link", "No Link", 0.0f },
        { "Threshold", "nandB", 0.0f },     // never a non-finite value
    };
    for (auto& c : cases)
        EXPECT_NEAR (read (c.id, c.text), c.value, 1e-4f) << c.id << " <- \"" << c.text << "\"";
}

TEST_F (ParamText, EveryShownValueReadsBack)
{
    for (auto* id : ParamID::All)
    {
        auto& p = param (id);
        // Choices show names, not numbers, so they have no rounding to check here.
        if (dynamic_cast<juce::AudioParameterChoice*> (&p) != nullptr)
            continue;

        for (int i = 0; i <= 200; ++i)
        {
            const auto normalised = (float) i / 200.0f;
            const auto value = p.convertFrom0to1 (normalised);
            const auto text = p.getText (normalised, 1024);
            // The text keeps one decimal, so reading it back can be off by up to 0.05: -12.34
            // shows as -12.3dB and returns 0.04 away. The extra 0.001 covers float error.
            EXPECT_NEAR (read (id, text.toRawUTF8()), value, 0.051f) << id << " text " << text;
        }
    }
}
