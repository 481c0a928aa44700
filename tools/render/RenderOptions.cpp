/*
 * Turns the command line into a RenderOptions and holds the help text. The argc/argv form converts
 * the arguments to strings and hands them to the list form, which walks them once from left to
 * right and returns at the first error. Defaults that depend on other arguments are filled in
 * after the walk. Parameter names and values are split here but not checked against the processor.
 */
#include "tools/render/RenderOptions.h"

#include "core/Parameters.h"

namespace VuduRender
{
namespace
{
juce::Result fail (const juce::String& message) { return juce::Result::fail (message); }

bool readBlockSize (const juce::String& text, int& blockSize)
{
    // Six digits at most keep getIntValue from overflowing before the range check, and allowing
    // digits alone rules out signs and spaces.
    if (text.isEmpty() || text.length() > 6 || ! text.containsOnly ("0123456789"))
        return false;

    const auto value = text.getIntValue();
    if (value < 1 || value > maxBlockSize)
        return false;

    blockSize = value;
    return true;
}
} // namespace

juce::Result parseArguments (const juce::StringArray& args, RenderOptions& options)
{
    // Clears what an earlier call left behind. After a failure the options hold whatever was read
    // up to that point.
    options = {};
    const auto here = juce::File::getCurrentWorkingDirectory();
    const juce::StringArray withValue { "--output", "--sidechain", "--block", "--set" };

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        if (arg == "--help" || arg == "-h")
        {
            // Returns at once, so later arguments go unread and the output file is not filled in.
            options.showHelp = true;
            return juce::Result::ok();
        }

        if (arg == "--float")
        {
            options.floatOutput = true;
            continue;
        }

        if (! arg.startsWith ("-"))
        {
            // usesDemo is true until an input has been stored, so it doubles as the test for a
            // first input file.
            if (! options.usesDemo())
                return fail ("more than one input file given: " + arg);
            // getChildFile returns an absolute path as it is and resolves a relative one against
            // the current folder.
            options.input = here.getChildFile (arg);
            continue;
        }

        if (! withValue.contains (arg))
            return fail ("unknown option " + arg + " (see --help)");

        if (i + 1 >= args.size() || args[i + 1].isEmpty())
            return fail (arg + " needs a value");

        // Takes the next argument whatever it looks like, so "--output --float" names a file
        // "--float". Advancing i keeps the loop from reading the value as an option.
        const auto& value = args[++i];

        if (arg == "--output")
        {
            options.output = here.getChildFile (value);
        }
        else if (arg == "--sidechain")
        {
            options.sideChain = here.getChildFile (value);
        }
        else if (arg == "--block")
        {
            if (! readBlockSize (value, options.blockSize))
                return fail ("bad block size \"" + value + "\": give a whole number from 1 to "
                             + juce::String (maxBlockSize));
        }
        else
        {
            // The first "=" splits the text: "A=b=c" gives the name "A" and the value "b=c".
            // Without one, equals is -1, and jmax turns that into an empty name. An empty value
            // passes here and fails when the parameter is set.
            const auto equals = value.indexOfChar ('=');
            const auto name = value.substring (0, juce::jmax (0, equals)).trim();
            if (equals < 0 || name.isEmpty())
                return fail ("--set needs Name=Value, not \"" + value + "\"");
            options.settings.push_back ({ name, value.substring (equals + 1).trim() });
        }
    }

    // Done after the loop because --output may come before or after the input. "drums.wav" gives
    // "drums-vudu.wav" in the same folder.
    if (options.output == juce::File())
        options.output = options.usesDemo()
                             ? here.getChildFile ("demo-vudu.wav")
                             : options.input.getSiblingFile (options.input.getFileNameWithoutExtension() + "-vudu.wav");

    return juce::Result::ok();
}

juce::Result parseArguments (int argc, char* argv[], RenderOptions& options)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    return parseArguments (args, options);
}

juce::String usage()
{
    juce::String names;
    for (auto* id : ParamID::All)
        names << (names.isEmpty() ? "" : ", ") << id;

    return "Usage: vudu-render [INPUT.wav] [options]\n"
           "Renders a mono or stereo WAV file through Veduvizu Vudu into a 24-bit WAV file\n"
           "(or, with --float, a 32-bit float one).\n"
           "Without INPUT it renders a built-in demo signal to demo-vudu.wav.\n"
           "\n"
           "  --output FILE      where to write (default: <INPUT name>-vudu.wav next to INPUT)\n"
           "  --sidechain FILE   a WAV file for the external side-chain input (turns \"EXT SideChain\" on)\n"
           "  --block N          block size in samples (default 512)\n"
           "  --float            writes 32-bit float samples: nothing rounded, nothing above\n"
           "                     full scale clipped\n"
           "  --set \"Name=Value\" sets a parameter; numbers in the parameter's own unit\n"
           "                     (\"Threshold=-20\", \"Ratio=4\", \"Attack=10\"), its own texts\n"
           "                     (\"Vudu Mode=OPTO\", \"AutoGain=Auto\", \"Knee=Soft\", \"Attack=500us\"),\n"
           "                     On/Off for switches; may be repeated\n"
           "  --help             this text\n"
           "\n"
           "Parameters: " + names + "\n";
}
} // namespace VuduRender
