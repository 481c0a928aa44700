/*
 * Reads the command line from left to right into the caller's struct and stops at the first
 * argument it cannot take, leaving what was stored before. Ranges are not checked here.
 */
#include "tools/displays/PictureArguments.h"

namespace VuduDisplays
{
juce::String readPictureArguments (int argc, char* argv[], PictureArguments& arguments, const OwnOption& ownOption)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (juce::CharPointer_UTF8 (argv[i]));
        // Moves the loop's own index on, so the text taken is not read again as an option. After
        // the last argument it gives an empty text, which --set refuses for want of an equals
        // sign.
        const std::function<juce::String()> value = [&]
        { return i + 1 < argc ? juce::String (juce::CharPointer_UTF8 (argv[++i])) : juce::String(); };

        if (arg == "--help" || arg == "-h")
            arguments.showHelp = true;
        else if (arg == "--alternative")
            arguments.alternative = true;
        else if (arg == "--scale")
            arguments.scale = value().getFloatValue();
        else if (arg == "--seconds")
            arguments.seconds = value().getDoubleValue();
        else if (arg == "--output")
            arguments.output = juce::File::getCurrentWorkingDirectory().getChildFile (value());
        else if (arg == "--set")
        {
            const auto s = value();
            if (! s.containsChar ('='))
                return "--set needs Name=Value";
            // Split at the first equals sign, so a value may hold more of them: A=b=c gives A and
            // b=c.
            arguments.settings.push_back ({ s.upToFirstOccurrenceOf ("=", false, false).trim(),
                                            s.fromFirstOccurrenceOf ("=", false, false).trim() });
        }
        else if (! ownOption || ! ownOption (arg, value))
            return "unknown argument " + arg;
    }

    return {};
}
} // namespace VuduDisplays
