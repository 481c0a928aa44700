#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace VuduRender
{
/** One "Name=Value" parameter setting from the command line. */
struct Setting
{
    juce::String name, value;
};

/** What the command line asks the render tool to do. */
struct RenderOptions
{
    juce::File input;     ///< no file: render the built-in demo signal
    juce::File sideChain; ///< no file: the side-chain input stays off
    juce::File output;
    int blockSize = 512;
    bool floatOutput = false; ///< 32-bit float samples instead of 24-bit integers
    std::vector<Setting> settings; ///< in command-line order, so a later one wins
    bool showHelp = false;

    bool usesDemo() const { return input == juce::File(); }
};

inline constexpr int maxBlockSize = 65536;

/** Reads the arguments (without the program name) into the options. Relative
    paths are taken from the current folder. Without --output the result goes
    next to the input as "<name>-vudu.wav", or for the demo to "demo-vudu.wav"
    in the current folder. A failure carries a one-line message. */
juce::Result parseArguments (const juce::StringArray& args, RenderOptions& options);

/** The same for a program's command line, as main() receives it (UTF-8, the
    program's name first). */
juce::Result parseArguments (int argc, char* argv[], RenderOptions& options);

/** The --help text. */
juce::String usage();
} // namespace VuduRender
