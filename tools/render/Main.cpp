// vudu-render: loads the plug-in's processor in-process, as a host does, and
// renders a WAV file (or a built-in demo signal) through it.
#include "tools/render/OfflineRender.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <unistd.h>

namespace
{
/** A bar on stderr for long renders, drawn only when stderr is a terminal. */
class ProgressBar
{
public:
    void update (double fraction, double inputSeconds)
    {
        if (! enabled || inputSeconds < minimumSeconds)
            return;

        const auto percent = juce::roundToInt (fraction * 100.0);
        if (percent == lastPercent)
            return;

        lastPercent = percent;
        const auto filled = percent * width / 100;
        std::cerr << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), '.')
                  << "] " << percent << "%" << std::flush;
    }

    /** Clears the bar's line so that what follows starts on a clean one. */
    void finish()
    {
        if (lastPercent >= 0)
            std::cerr << "\r" << std::string ((size_t) width + 8, ' ') << "\r" << std::flush;
    }

private:
    static constexpr int width = 40;
    static constexpr double minimumSeconds = 10.0;
    const bool enabled = isatty (STDERR_FILENO) != 0;
    int lastPercent = -1;
};

int failWith (const juce::String& message)
{
    std::cerr << "vudu-render: " << message << std::endl;
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    // The parameter tree needs a message manager; no window is opened.
    juce::ScopedJuceInitialiser_GUI juceInit;

    VuduRender::RenderOptions options;
    if (const auto parsed = VuduRender::parseArguments (argc, argv, options); parsed.failed())
        return failWith (parsed.getErrorMessage());

    if (options.showHelp)
    {
        std::cout << VuduRender::usage();
        return 0;
    }

    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ProgressBar bar;
    VuduRender::RenderSummary summary;
    const auto result = VuduRender::render (*processor, options, summary,
                                            [&bar] (double fraction, double seconds) { bar.update (fraction, seconds); });
    bar.finish();

    if (result.failed())
        return failWith (result.getErrorMessage());

    std::cout << VuduRender::formatSummary (summary);
    return 0;
}
