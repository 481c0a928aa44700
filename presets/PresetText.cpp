/*
 * Builds the preset text by appending pieces to one string. document writes the fixed frame and
 * sends each key and text through quoted and each value through number, which leaves ordinary
 * magnitudes to trimmedDecimals. The result depends on the arguments alone.
 */
#include "presets/PresetText.h"

#include <cmath>

namespace PresetText
{
namespace
{
    const char* const lineEnd = "\r\n";

    juce::String trimmedDecimals (juce::String fixed)
    {
        // Without this exit the loop below would eat zeros of the whole part and turn "100" into
        // "1".
        if (! fixed.containsChar ('.'))
            return fixed + ".0";

        auto end = fixed.length();
        // Stops before the digit that follows the point: "0.2500" ends as "0.25" and "1.000" as
        // "1.0".
        while (fixed[end - 1] == '0' && fixed[end - 2] != '.')
            --end;

        return fixed.substring (0, end);
    }
} // namespace

juce::String number (double value, int maxDecimals)
{
    if (! std::isfinite (value))
        return "null";

    // Must come before the magnitude test, which would otherwise send zero to the exponent branch.
    // Negative zero also compares equal and loses its sign.
    if (value == 0.0)
        return "0.0";

    // The framework's own form for very small and very large magnitudes.
    const auto magnitude = std::abs (value);
    if (magnitude <= 1.0e-5 || magnitude >= 1.0e6)
        return juce::var (value).toString();

    return trimmedDecimals (juce::String (value, maxDecimals));
}

juce::String quoted (const juce::String& text)
{
    juce::String out;
    out.preallocateBytes (text.getNumBytesAsUTF8() + 2);
    out << '"';

    // Steps by whole characters, not bytes, so a multi-byte character reaches the switch as one
    // value.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        switch (c)
        {
            case '"':  out << "\\\""; break;
            case '\\': out << "\\\\"; break;
            case '\b': out << "\\b"; break;
            case '\t': out << "\\t"; break;
            case '\n': out << "\\n"; break;
            case '\f': out << "\\f"; break;
            case '\r': out << "\\r"; break;
            default:
                if (c < 32)
                    out << "\\u" << juce::String::toHexString ((int) c).paddedLeft ('0', 4);
                else
                    out += c;
                break;
        }
    }

    out << '"';
    return out;
}

juce::String document (const juce::String& name, const std::vector<Setting>& settings, const Form& form)
{
    juce::String out;
    out << "{" << lineEnd
        << "  " << quoted ("Info") << ": " << quoted ("Preset Name" + name) << "," << lineEnd
        << "  " << quoted (form.versionKey) << ": " << quoted (form.versionText) << "," << lineEnd
        << "  " << quoted ("settings") << ": {" << lineEnd;

    // The comma test adds to i rather than subtracting from the unsigned size. An empty list
    // writes no lines and leaves an empty settings object.
    for (size_t i = 0; i < settings.size(); ++i)
        out << "    " << quoted (settings[i].id) << ": " << number (settings[i].value, form.maxDecimals)
            << (i + 1 < settings.size() ? "," : "") << lineEnd;

    out << "  }" << lineEnd << "}";
    return out;
}
} // namespace PresetText
