/*
 * Pins down the preset text format from its smallest pieces up to a whole file. Two table-driven
 * tests check how single numbers and strings are rendered. The last test writes a real processor's
 * state to disk and compares the bytes with text assembled by a helper from literal values. That
 * expected text calls none of the formatting code under test, so an error there cannot cancel
 * itself out.
 */
#include "PresetTestSupport.h"

#include "presets/PresetFile.h"
#include "presets/PresetText.h"

#include <cmath>
#include <limits>

TEST (PresetText, NumbersKeepAtMostTheFormsDecimalsAndAtLeastOne)
{
    struct Case
    {
        double value;
        int decimals;
        const char* text;
    };

    // Casting a float to double keeps its exact binary value, so 0.3f shows its rounding error
    // instead of a neat 0.3. The same float at 15 and 16 decimals shows the limit rounding the
    // last digit: ...2207 becomes ...221. JSON has no literal for NaN or infinity, hence null.
    const Case cases[] = {
        { 0.0, 15, "0.0" },
        { 1.0, 15, "1.0" },
        { 0.25, 15, "0.25" },
        { -0.5, 15, "-0.5" },
        { 0.1, 15, "0.1" },
        { (double) 0.516129016876220703125f, 15, "0.516129016876221" },
        { (double) 0.516129016876220703125f, 16, "0.5161290168762207" },
        { (double) 0.3f, 15, "0.300000011920929" },
        { 0.00002, 15, "0.00002" },
        // 0.00001 and below: the framework's exponent form.
        { 0.00001, 15, "1.0e-5" },
        { (double) 3.0e-6f, 15, "3.000000106112566e-6" },
        { -2.0e-6, 15, "-2.0e-6" },
        { std::numeric_limits<double>::quiet_NaN(), 15, "null" },
        { std::numeric_limits<double>::infinity(), 15, "null" },
    };

    for (auto& c : cases)
        EXPECT_EQ (PresetText::number (c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

TEST (PresetText, StringsEscapeOnlyWhatJsonRequires)
{
    // Control characters with a short JSON escape use it, and the others become four lower-case
    // hex digits. The forward slash stays bare, although JSON would also allow it escaped.
    const std::pair<const char*, const char*> cases[] = {
        { "Bass Amp", "\"Bass Amp\"" },
        { "say \"hi\"", "\"say \\\"hi\\\"\"" },
        { "back\\slash/", "\"back\\\\slash/\"" },
        { "\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\"" },
        { "\x01\x1f", "\"\\u0001\\u001f\"" },
        { "Rock\xe2\x80\x99n Roll \xc2\xa5", "\"Rock\xe2\x80\x99n Roll \xc2\xa5\"" }, // raw UTF-8
    };

    for (auto& [text, literal] : cases)
        EXPECT_EQ (PresetText::quoted (juce::String::fromUTF8 (text)), juce::String::fromUTF8 (literal));
}

namespace
{
// The info text follows "Preset Name" with no separator, so "Default" gives "Preset NameDefault".
// An ID in changed that is missing from the table is silently ignored.
std::string presetBytes (const char* info, std::map<juce::String, const char*> changed)
{
    // An array rather than a map, because the order of the rows is the order of the lines expected
    // in the file.
    const char* defaults[][2] = {
        { "Vudu Mode", "0.0" }, { "Preamp Spice", "0.0" }, { "Preamp Mix", "0.0" }, { "Analog Flavor", "0.0" },
        { "Glue Magic", "0.0" }, { "Glue MIX", "0.0" }, { "Input", "0.5" }, { "Threshold", "0.967741906642914" },
        { "Ratio", "0.382958024740219" }, { "Attack", "0.249507516622543" }, { "Auto Attack", "0.0" },
        { "Release", "0.339182198047638" }, { "Auto Release", "0.0" }, { "Punch", "0.0" }, { "Groove", "0.0" },
        { "Imager", "0.0" }, { "Output", "0.5" }, { "LookAhead Time", "0.0" }, { "Knee", "0.25" },
        { "Peak RMS", "0.0" }, { "Range", "0.0" }, { "Noise", "0.0" }, { "EXT SideChain", "0.0" },
        { "SC Filter", "0.0" }, { "SC Listen", "0.0" }, { "AutoGain", "0.0" }, { "FeedBack", "0.0" },
        { "MS Mode", "0.0" }, { "Stereo Link", "1.0" }, { "OverSampling", "0.0" }, { "Master Mix", "1.0" },
        { "Bypass", "0.0" }, { "reduction", "0.0" },
    };

    std::string text = "{\r\n  \"Info\": \"Preset Name" + std::string (info) + "\",\r\n"
                     + "  \"Veduvizu Vudu\": \"Version 1.7.13\",\r\n  \"settings\": {\r\n";
    for (auto& [id, value] : defaults)
    {
        const auto it = changed.find (id);
        // JSON allows no comma after the last member, so "reduction" must stay the final row.
        text += "    \"" + std::string (id) + "\": " + (it != changed.end() ? it->second : value)
              + (juce::String (id) == "reduction" ? "\r\n" : ",\r\n");
    }
    return text + "  }\r\n}";
}
} // namespace

TEST (PresetText, FilesOfTheProcessorAreByteForByteTheDocumentedForm)
{
    // Declared before the processor, so the temporary folders are in place when it is constructed
    // and outlast it.
    ScratchUserFolders folders;
    QN_Plugin_Template processor;
    const auto file = folders.documents.getChildFile ("golden.ReravidiRadora");

    ASSERT_TRUE (PresetFile::write (file, "Default", processor).wasOk());
    EXPECT_EQ (bytesOf (file), presetBytes ("Default", {}));

    auto& threshold = *processor.Param_State.getParameter ("Threshold");
    // The host call takes a normalised value, so -28 is converted first; it is then expected in
    // the file as 0.516129016876221.
    threshold.setValueNotifyingHost (threshold.convertTo0to1 (-28.0f));
    // Writing to the same file again also shows that the old content is replaced, not appended to.
    ASSERT_TRUE (PresetFile::write (file, juce::String::fromUTF8 ("Rock\xe2\x80\x99n"), processor).wasOk());
    EXPECT_EQ (bytesOf (file), presetBytes ("Rock\xe2\x80\x99n", { { "Threshold", "0.516129016876221" } }));
}
