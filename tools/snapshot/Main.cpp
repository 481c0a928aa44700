// vudu-snapshot: opens the plug-in's editor in this process on the display (a
// virtual one will do: xvfb-run), optionally plays the demo signal or a sound
// file through the processor in real time so that the meters, the history
// graph and the transfer curve show real values, and writes a PNG of the
// whole window.

#include "tools/displays/PictureArguments.h"
#include "tools/render/DemoSignal.h"
#include "tools/snapshot/EditorStage.h"

#include <cmath>
#include <iostream>

namespace
{
const char* const usage = R"(usage: vudu-snapshot [options]
  --scale S          UI scale (default 1; 0.51 to 2.5: below, the window
                     opens at its smallest size, 0.508, and it says so)
  --alternative      the alternative layout: horizontal meters, no graph
  --mono             a mono main input (the face without the Imager)
  --demo             play the demo signal (with its own settings first)
  --audio FILE       play a sound file (WAV, AIFF), looping
  --seconds T        how long the editor runs before the picture (default 12,
                     long enough for the history graph to fill)
  --set Name=Value   a parameter, as vudu-render takes it (repeatable)
  --show PART        open a part first, as a click does: vudu, spice, flavor,
                     glue (a model selector), presets, locks (the preset list,
                     with the lock column), menu or save
  --output FILE      PNG to write (default editor-<scale>x.png)
Run it on a display, or under a virtual one: xvfb-run -a build/vudu-snapshot ...
)";

// Returns the exit code, so main can report a problem and leave in one statement. The usage text
// follows the message on the error stream, whereas --help prints it to standard output.
int fail (const juce::String& message)
{
    std::cerr << "vudu-snapshot: " << message << "\n" << usage;
    return 1;
}
} // namespace

// Reads and checks the arguments, loads the signal, opens the stage, runs it for the chosen time,
// opens the part asked for, and writes the picture. Checks that need no window come first, so a
// wrong argument fails before the editor is opened. The exit code is 0 for success and help, 1 for
// a failure.
int main (int argc, char* argv[])
{
    tolerateXErrors();
    // Declared before the stage so that it is destroyed after it: components and the message loop
    // need JUCE to be running.
    const juce::ScopedJuceInitialiser_GUI gui;

    VuduDisplays::PictureArguments arguments;
    // Set before the arguments are read, so that --seconds can replace it.
    arguments.seconds = 12.0;
    bool demo = false, mono = false;
    juce::File audio;
    juce::String shown;

    // Handles the options special to this tool and returns false for the rest. The value function
    // is called just for the options that take one, so --mono and --demo don't ask for it.
    const auto ownOption = [&] (const juce::String& arg, const std::function<juce::String()>& value)
    {
        if (arg == "--mono")
            mono = true;
        else if (arg == "--demo")
            demo = true;
        else if (arg == "--audio")
            audio = juce::File::getCurrentWorkingDirectory().getChildFile (value());
        else if (arg == "--show")
            shown = value();
        else
            return false;

        return true;
    };

    if (const auto error = VuduDisplays::readPictureArguments (argc, argv, arguments, ownOption); error.isNotEmpty())
        return fail (error);

    // Comes before the display check, so the help also works without a display.
    if (arguments.showHelp)
    {
        std::cout << usage;
        return 0;
    }

    VuduEditorStage::StageOptions options;
    options.scale = arguments.scale;
    options.alternative = arguments.alternative;
    options.mono = mono;
    options.settings = arguments.settings;
    const auto seconds = arguments.seconds;
    auto output = arguments.output;

    // Written as a negated range so that NaN, which fails both comparisons, is refused too. A
    // scale that passes here can still be refused below, once the window has opened at another
    // one.
    if (! (options.scale >= 0.5f && options.scale <= 2.5f))
        return fail ("the scale must lie between 0.5 and 2.5");
    if (! (seconds >= 0.0 && seconds <= 600.0))
        return fail ("the time must lie between 0 and 600 seconds");
    if (demo && audio != juce::File())
        return fail ("--demo and --audio exclude each other");
    // Checked before the stage opens, which is why the result of show can be ignored further down.
    if (shown.isNotEmpty() && ! VuduEditorStage::EditorStage::showable().contains (shown))
        return fail ("--show takes one of " + VuduEditorStage::EditorStage::showable().joinIntoString (", "));
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return fail ("no display: run it under xvfb-run");
    // Scale 1.5 with the alternative layout gives "editor-alternative-1.5x.png" in the current
    // folder.
    if (output == juce::File())
        output = juce::File::getCurrentWorkingDirectory().getChildFile ("editor-" + juce::String (options.alternative ? "alternative-" : "")
                                                                        + juce::String (options.scale) + "x.png");

    // Stays empty without --demo or --audio, and then no feeder is made.
    juce::AudioBuffer<float> signal;
    if (demo)
    {
        signal = VuduRender::makeDemoSignal();
        options.demoSettings = true;
        // The stage prepares the processor at this rate, so it has to match the signal, or the
        // signal would play at the wrong speed.
        options.sampleRate = VuduRender::demoSampleRate;
    }
    else if (audio != juce::File())
    {
        juce::String error;
        // Writes the file's own rate straight into the options, in place of the default of 48000.
        signal = VuduEditorStage::readAudioFile (audio, options.sampleRate, error);
        if (error.isNotEmpty())
            return fail (error);
    }

    VuduEditorStage::EditorStage stage (options);
    if (stage.error.isNotEmpty())
        return fail (stage.error);

    // Declared after the stage, so that on an early return the feeder is destroyed first and its
    // thread has ended before the processor goes.
    std::unique_ptr<VuduEditorStage::AudioFeeder> feeder;
    if (signal.getNumSamples() > 0)
        feeder = std::make_unique<VuduEditorStage::AudioFeeder> (*stage.processor, std::move (signal));

    // Long enough for the start-up timer and the first repaints even without audio.
    VuduEditorStage::EditorStage::runMessagesFor (juce::jmax (300.0, seconds * 1000.0));

    // The window's limits on the monitor chosen can move it to another scale.
    if (const auto opened = stage.processor->Current_UI_Scale.load(); std::abs (opened - options.scale) > 0.001f)
        return fail ("the window opened at scale " + juce::String (opened, 3) + ": no common monitor admits it at "
                     + juce::String (options.scale, 3));

    // Opened after the long run, so the part is shown over meters and a graph that already hold
    // values.
    if (shown.isNotEmpty())
    {
        stage.show (shown);
        // The pop-ups fade in.
        VuduEditorStage::EditorStage::runMessagesFor (800.0);
    }
    // Taken while the feeder still plays, so the meters show the signal and not their fall after
    // it stops.
    const auto image = stage.snapshot();
    feeder.reset();

    // A FileOutputStream appends to an existing file, so an old picture has to go first or the new
    // one would land behind it.
    output.deleteFile();
    juce::FileOutputStream stream (output);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        return fail ("cannot write " + output.getFullPathName());

    std::cout << output.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
