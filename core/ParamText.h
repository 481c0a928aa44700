#pragma once

#include <juce_core/juce_core.h>

/** Value-to-text and text-to-value functions of the parameters, as the host
    shows and reads them. Each kind is a pair of stateless functions; the float
    kinds work in the parameter's own unit. */
namespace Text
{
struct FloatKind
{
    const char* unit;
    juce::String (*stringFromValue) (float value, int maximumLength);
    float (*valueFromString) (const juce::String& text);
};

struct BoolKind
{
    const char* unit;
    juce::String (*stringFromValue) (bool value, int maximumLength);
    bool (*valueFromString) (const juce::String& text);
};

extern const FloatKind Percent2_w_Off;
extern const FloatKind Knee;
extern const FloatKind Peak_RMS;
extern const FloatKind WetDry;
extern const FloatKind SideChain;
extern const BoolKind OnOff1;

/** The number at the start of a text (leading blanks skipped); 0 when there is none. */
float readNumber (const juce::String& text);

/** The text without its last n characters (characters, not bytes). */
juce::String dropLast (const juce::String& text, int n);
} // namespace Text

// The parameter layout's own kinds.
extern const Text::FloatKind dB_Text;
extern const Text::FloatKind LookAhead_Text;
extern const Text::FloatKind Ratio_Text;
extern const Text::FloatKind Time_Text;
extern const Text::BoolKind ManualAuto_Text;
extern const Text::BoolKind FeedBack_Text;
extern const Text::BoolKind MSMode_Text;
extern const Text::BoolKind Link_Text;
