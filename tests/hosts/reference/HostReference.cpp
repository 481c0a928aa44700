// vudu-host-reference: the in-process side of the hosting tests' comparison.
//
// The hosting tests load the built LV2 and VST3 binaries with a JUCE of their
// own and cannot link the plug-in's shared code, so they run this program for
// the processor's own output. It takes vudu-render's arguments and renders the
// same way (settings before preparation, the output aligned by the latency the
// processor reports), always into a 32-bit float file, and prints what a host
// needs to give the built plug-in the same settings, one tab-separated line each:
//
//   parameter <name> <normalised value> <value in the parameter's own unit>
//   latency <after preparation> <after the last block>
#include "tools/render/OfflineRender.h"
#include "tools/render/ParameterSetter.h"

#include <juce_events/juce_events.h>

#include <iomanip>
#include <iostream>
#include <limits>

int main (int argc, char* argv[])
{
    // The parameter tree needs a message manager; no window is opened.
    juce::ScopedJuceInitialiser_GUI juceInit;

    VuduRender::RenderOptions options;
    auto result = VuduRender::parseArguments (argc, argv, options);
    options.floatOutput = true;

    if (result.wasOk() && options.showHelp)
    {
        std::cout << "Usage: vudu-host-reference INPUT.wav --output OUTPUT.wav [vudu-render's other options]\n";
        return 0;
    }

    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    VuduRender::RenderSummary summary;
    if (result.wasOk())
        result = VuduRender::render (*processor, options, summary);

    if (result.failed())
    {
        std::cerr << "vudu-host-reference: " << result.getErrorMessage() << std::endl;
        return 1;
    }

    // Enough digits that every float reads back exactly.
    std::cout << std::setprecision (std::numeric_limits<float>::max_digits10);
    for (const auto& setting : options.settings)
    {
        const auto* p = VuduRender::findParameter (*processor, setting.name);
        std::cout << "parameter\t" << p->getName (100) << "\t" << p->getValue() << "\t"
                  << p->convertFrom0to1 (p->getValue()) << "\n";
    }
    std::cout << "latency\t" << summary.latency << "\t" << summary.latencyAtEnd << std::endl;
    return 0;
}
