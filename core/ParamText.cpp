/*
 * Converts parameter values to the text shown for them and reads typed text back. Each constant
 * pairs one function per direction, and the functions keep no state, so calls need no order. The
 * writers ignore the maximum length they are given. Float readers end in readNumber, after any
 * word or unit that would hide the number has been dealt with; switch readers look for their on
 * word.
 */
#include "core/ParamText.h"

namespace Text
{
float readNumber (const juce::String& text)
{
    // The framework's reading also accepts "nan", which no range can clamp.
    const auto v = text.getFloatValue();
    return std::isnan (v) ? 0.0f : v;
}

juce::String dropLast (const juce::String& text, int n)
{
    return text.dropLastCharacters (n);
}

namespace
{
juce::String oneDecimal (float v) { return juce::String (v, 1); }

// A value in percent with words for the two ends of its range (or only for 0).
template <const char* zeroWord, const char* fullWord>
juce::String percentWithEnds (float v, int)
{
    // Only the exact ends get words, so 0.04 still shows as "0.0%". A value outside 0 to 100, or
    // not a number, gives an empty text.
    if (v == 0.0f) return zeroWord;
    if (v == 100.0f) return fullWord;
    if (v > 0.0f && v < 100.0f) return oneDecimal (v) + "%";
    return {};
}

template <const char* zeroWord, const char* fullWord>
float percentWithEndsFromText (const juce::String& text)
{
    // The words come first because they hold no number: readNumber would turn the full word into 0
    // instead of 100. The percent sign needs no removal, as reading stops there: "42.5%" gives
    // 42.5.
    if (text == zeroWord) return 0.0f;
    if (text == fullWord) return 100.0f;
    return readNumber (text);
}

// Named arrays, since a string literal cannot be a template argument.
constexpr char hard[] = "Hard", soft[] = "Soft", peak[] = "Peak", rms[] = "RMS", dry[] = "Dry", wet[] = "Wet";

juce::String percentOrOff (float v, int)
{
    if (v == 0.0f) return "Off";
    if (v > 0.0f) return oneDecimal (v) + "%";
    return {};
}

juce::String hertzOrOff (float v, int)
{
    // 19 is the bottom of the SC Filter range and stands for off. "Off" holds no number, so it
    // reads back as 0.
    if (v == 19.0f) return "Off";
    if (v > 19.0f) return juce::String (juce::roundToInt (v)) + "Hz";
    return {};
}

juce::String onOff (bool v, int) { return v ? "On" : "Off"; }

bool onOffFromText (const juce::String& text)
{
    // Numbers count too: "1" is on, while "Off" reads as 0 and is off.
    return text == "On" || readNumber (text) >= 0.5f;
}
} // namespace

// The header's extern declarations give these constants external linkage; a namespace-scope const
// is otherwise local to its file.
const FloatKind Percent2_w_Off { "%", percentOrOff, readNumber };
const FloatKind Knee { "%", percentWithEnds<hard, soft>, percentWithEndsFromText<hard, soft> };
const FloatKind Peak_RMS { "%", percentWithEnds<peak, rms>, percentWithEndsFromText<peak, rms> };
const FloatKind WetDry { "%", percentWithEnds<dry, wet>, percentWithEndsFromText<dry, wet> };
const FloatKind SideChain { "Hz", hertzOrOff, readNumber };
const BoolKind OnOff1 { "", onOff, onOffFromText };
} // namespace Text

namespace
{
using Text::dropLast;
using Text::readNumber;

juce::String decibels (float v, int) { return juce::String (v, 1) + "dB"; }
juce::String millis (float v, int) { return juce::String (v, 1) + "ms"; }
juce::String ratio (float v, int) { return "1:" + juce::String (v, 1); }

float withoutUnit (const juce::String& text) { return readNumber (dropLast (text, 2)); }
// Skips the leading "1:", so "1:4.0" gives 4; reading from the start would give 1.
float ratioFromText (const juce::String& text) { return readNumber (text.substring (2)); }

float timeFromText (const juce::String& text)
{
    // "us" and "ms" also end in "s", so plain seconds must be tested after them. Results are in
    // milliseconds: "250us" gives 0.25, "1.5s" gives 1500.
    if (text.endsWith ("us")) return readNumber (dropLast (text, 2)) * 0.001f;
    if (text.endsWith ("ms")) return readNumber (dropLast (text, 2));
    if (text.endsWith ("s")) return readNumber (dropLast (text, 1)) * 1000.0f;
    return readNumber (dropLast (text, 2));
}

// Two-word switches: only the exact words count; anything else is off.
template <const char* offWord, const char* onWord>
juce::String wordFromBool (bool v, int) { return v ? onWord : offWord; }

template <const char* offWord, const char* onWord>
bool boolFromWord (const juce::String& text) { return text == onWord; }

constexpr char manual[] = "Manual", autoWord[] = "Auto", feedForward[] = "FeedForward", feedBack[] = "FeedBack",
               stereo[] = "Stereo", ms[] = "MS", noLink[] = "No Link", stereoLink[] = "Stereo Link";
} // namespace

const Text::FloatKind dB_Text { "dB", decibels, withoutUnit };
const Text::FloatKind LookAhead_Text { "ms", millis, withoutUnit };
const Text::FloatKind Ratio_Text { "1:", ratio, ratioFromText };
const Text::FloatKind Time_Text { "ms", millis, timeFromText };
// The off word goes first in both templates; swapping a pair would show the wrong word for each
// state.
const Text::BoolKind ManualAuto_Text { "", wordFromBool<manual, autoWord>, boolFromWord<manual, autoWord> };
const Text::BoolKind FeedBack_Text { "", wordFromBool<feedForward, feedBack>, boolFromWord<feedForward, feedBack> };
const Text::BoolKind MSMode_Text { "", wordFromBool<stereo, ms>, boolFromWord<stereo, ms> };
const Text::BoolKind Link_Text { "", wordFromBool<noLink, stereoLink>, boolFromWord<noLink, stereoLink> };
