#pragma once

#include "tools/render/RenderOptions.h"

#include <functional>
#include <vector>

namespace VuduDisplays
{
/** The command-line options the picture tools share. */
struct PictureArguments
{
    float scale = 1.0f;
    bool alternative = false;
    double seconds = 8.0;
    juce::File output;                         ///< none given: the tool chooses
    std::vector<VuduRender::Setting> settings; ///< in command-line order
    bool showHelp = false;
};

/** A tool's own option: told the argument and a way to take the value after
    it; returns false when it does not know the argument. */
using OwnOption = std::function<bool (const juce::String& argument, const std::function<juce::String()>& takeValue)>;

/** Reads --scale, --alternative, --seconds, --set Name=Value, --output and
    --help (relative paths from the current folder), and hands every other
    argument to ownOption. Returns an error message, or an empty text. */
juce::String readPictureArguments (int argc, char* argv[], PictureArguments& arguments, const OwnOption& ownOption = {});
} // namespace VuduDisplays
