/*
 * Checks how NumberText turns a double into text: ties round away from zero, the decimal mark
 * stays a point whatever locale the process has, and values that would read as a minus zero are
 * recognised.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{
struct FormatCase
{
    double value;
    int decimals;
    const char* text;
};

TEST (NumberText, FormatsHalvesAwayFromZero)
{
    // -3.25 and 0.125 are exact in binary, so they are true ties: rounding to even would give -3.2
    // and 0.12. At 0 places a whole number stands alone, but 0.905172413793 still shows six
    // digits, and 9 places are cut to six.
    const FormatCase cases[] = {
        { 12.0, 1, "12.0" },      { -3.25, 1, "-3.3" },    { 3.25, 1, "3.3" },
        { -0.05, 1, "-0.1" },     { 0.125, 2, "0.13" },    { 4.0, 1, "4.0" },
        { 0.8, 2, "0.80" },       { -12.34, 1, "-12.3" },  { 3.21, 1, "3.2" },
        { 5.0, 0, "5" },          { 19.0, 0, "19" },       { 0.905172413793, 0, "0.905172" },
        { 1.23456789, 6, "1.234568" }, { 2.5, 9, "2.500000" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (NumberText::format (c.value, c.decimals), juce::String (c.text))
            << c.value << " with " << c.decimals << " places";
}

TEST (NumberText, WritesADecimalPointInEveryLocale)
{
    // Hosts built on some toolkits switch the process to the user's locale.
    const char* commaLocales[] = { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8" };
    // A null locale name just queries. The result is copied because a later setlocale call may
    // overwrite the string it points to.
    const std::string previous = std::setlocale (LC_ALL, nullptr);

    const char* found = nullptr;
    for (auto* name : commaLocales)
        if (std::setlocale (LC_ALL, name) != nullptr) { found = name; break; }

    if (found == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";

    const auto text = NumberText::format (-3.25, 1);
    // Restored before the expectation, so the comparison and later tests run in the locale the
    // process had.
    std::setlocale (LC_ALL, previous.c_str());
    EXPECT_EQ (text, juce::String ("-3.3")) << "in " << found;
}

TEST (NumberText, TellsValuesThatWouldReadAsMinusZero)
{
    // At one place -0.04 would round to -0.0, while -0.05 already rounds away to -0.1.
    EXPECT_TRUE (NumberText::isNegativeZero (-0.04, 1));
    EXPECT_FALSE (NumberText::isNegativeZero (-0.05, 1));
    EXPECT_FALSE (NumberText::isNegativeZero (0.0, 1));
    EXPECT_TRUE (NumberText::isNegativeZero (-0.0, 1));
    EXPECT_TRUE (NumberText::isNegativeZero (-0.4, 0));
    EXPECT_TRUE (NumberText::isNegativeZero (-0.0004, 3));
    EXPECT_FALSE (NumberText::isNegativeZero (-0.00004, 4)); // only 0 to 3 places

    EXPECT_EQ (NumberText::zero (0), juce::String ("0"));
    EXPECT_EQ (NumberText::zero (2), juce::String ("0.00"));
}
} // namespace
