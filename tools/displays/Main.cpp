// vudu-display-picture: runs the demo signal through the processor with the
// displays fed as in an open editor, and writes a PNG of the meters, the
// history graph and the transfer curve on the editor's face.

#include "tools/displays/DisplayStage.h"
#include "tools/displays/PictureArguments.h"
#include "tools/render/DemoSignal.h"
#include "tools/render/OfflineRender.h"
#include "tools/render/ParameterSetter.h"

#include <iostream>

namespace
{
const char* const usage = R"(usage: vudu-display-picture [options]
  --scale S          UI scale (default 1)
  --alternative      the alternative layout: horizontal meters, no graph
  --seconds T        audio played before the picture (default 8; the demo loops)
  --set Name=Value   a parameter, as the render tool takes it (repeatable);
                     the demo's own settings come first
  --output FILE      PNG to write (default display-<scale>x.png)
)";

// Gives back the exit code, so that main can report and leave in one statement.
int fail (const juce::String& message)
{
    std::cerr << "vudu-display-picture: " << message << "\n" << usage;
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    // Declared first so that it is destroyed last, after the processor and the components that
    // need the framework running.
    const juce::ScopedJuceInitialiser_GUI gui;

    VuduDisplays::PictureArguments arguments;
    if (const auto error = VuduDisplays::readPictureArguments (argc, argv, arguments); error.isNotEmpty())
        return fail (error);

    // Answered before the range checks, so help appears even beside a scale that would be refused.
    if (arguments.showHelp)
    {
        std::cout << usage;
        return 0;
    }

    const auto scale = arguments.scale;
    const auto alternative = arguments.alternative;
    const auto seconds = arguments.seconds;
    auto output = arguments.output;
    const auto& settings = arguments.settings;

    // Written as a negated range so that NaN, which fails both comparisons, is refused too. Text
    // that is no number reads as 0 and is refused here and in the time check.
    if (! (scale >= 0.25f && scale <= 4.0f))
        return fail ("the scale must lie between 0.25 and 4");
    if (! (seconds > 0.0 && seconds <= 600.0))
        return fail ("the time must lie between 0 and 600 seconds");
    if (output == juce::File())
        output = juce::File::getCurrentWorkingDirectory().getChildFile ("display-" + juce::String (alternative ? "alternative-" : "")
                                                                        + juce::String (scale) + "x.png");

    auto processor = VuduDisplays::makeProcessor();
    // A copy, as the shared list is constant. The user's settings go after the demo's and are
    // applied later, so Ratio=2 on the command line replaces the demo's 4.
    auto all = VuduRender::demoSettings();
    all.insert (all.end(), settings.begin(), settings.end());
    for (const auto& s : all)
        if (auto result = VuduRender::setParameter (*processor, s.name, s.value); result.failed())
            return fail (result.getErrorMessage());

    // Keeps a reference to the processor, which is declared earlier and so outlives it.
    VuduDisplays::DisplayStage stage (*processor, scale, alternative);

    // What the control panel does when the curve's parameters change.
    processor->Curve_Param_Changed = true;

    stage.play (VuduRender::makeDemoSignal(), seconds);
    const auto image = stage.paint();

    // The output stream appends to an existing file; without the deletion the new PNG would land
    // behind the old bytes.
    output.deleteFile();
    juce::FileOutputStream stream (output);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        return fail ("cannot write " + output.getFullPathName());

    std::cout << output.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
