// vudu-peer-bench: the real-time factor of this build's LV2 plug-in, at
// vudu-bench's "default" and "full" settings, and of the Linux compressors a
// user might pick instead, all loaded through the framework's LV2 hosting and
// fed the same material in the same run. Plug-ins that are not installed are
// listed and skipped.

#include "tools/bench/processor/BenchSettings.h"
#include "tools/bench/processor/HostFeed.h"
#include "tools/render/DemoSignal.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <unistd.h>

using namespace VuduBench;

namespace
{
/** A compressor of another free package, by its LV2 URI, with what it needs so
    that the material makes it work (its defaults, unless they leave it idle). A
    parameter name may hold wildcards, for one setting of every band. */
struct Peer
{
    const char* package;
    const char* uri;
    std::vector<VuduRender::Setting> settings;
};

// Each package's main stereo compressor first, then its side-chain and
// multiband variants.
const Peer peers[] {
    { "lsp-plugins-lv2", "http://lsp-plug.in/plugins/lv2/compressor_stereo", {} },
    { "lsp-plugins-lv2", "http://lsp-plug.in/plugins/lv2/sc_compressor_stereo", {} },
    { "lsp-plugins-lv2", "http://lsp-plug.in/plugins/lv2/mb_compressor_stereo", { { "Ratio *", "4" } } },
    { "calf-plugins", "http://calf.sourceforge.net/plugins/Compressor", {} },
    { "calf-plugins", "http://calf.sourceforge.net/plugins/SidechainCompressor", {} },
    { "calf-plugins", "http://calf.sourceforge.net/plugins/MultibandCompressor", {} },
    { "x42-plugins", "http://gareus.org/oss/lv2/darc#stereo", { { "Ratio", "0.75" } } },
    { "zam-plugins", "urn:zamaudio:ZamCompX2", { { "Threshold", "-20" } } },
    { "zam-plugins", "urn:zamaudio:ZaMultiCompX2", { { "ZamComp * ON", "On" } } },
};

/** This build in the comparison: settings of the benchmark's table by name,
    with anything set on top. "default" leaves the threshold at 0 dB, where the
    material is barely compressed; the row at -20 dB shows what compressing
    costs. */
struct OurCase
{
    const char* setting;
    std::vector<VuduRender::Setting> extra;
};

const OurCase ourCases[] {
    { "default", {} },
    { "default", { { "Threshold", "-20" } } },
    { "full", {} },
};

constexpr auto numSetups = std::size (hostSetups);

/** One plug-in at one setting, an instance per host setup, and its best figures. */
struct Entry
{
    juce::String package, name, uri;
    juce::String skipped; ///< why it is not measured; empty when it is
    std::array<std::unique_ptr<juce::AudioPluginInstance>, numSetups> instances;
    std::array<std::unique_ptr<HostFeed>, numSetups> feeds;
    std::array<double, numSetups> best {};
};

/** The normalised value an LV2 host sends for a text: a number in the
    parameter's own unit, or one of its labels; "On" and "Off" for any switch.
    Nothing when the parameter would not show the text back. */
std::optional<float> hostedValue (const juce::AudioProcessorParameter& p, const juce::String& text)
{
    if (p.isBoolean() && (text.equalsIgnoreCase ("On") || text.equalsIgnoreCase ("Off")))
        return text.equalsIgnoreCase ("On") ? 1.0f : 0.0f;

    const auto value = p.getValueForText (text);
    const auto shown = p.getText (value, 256).trim();
    if (shown == text)
        return value;

    if (text.containsOnly ("+-.0123456789"))
    {
        const auto number = text.getFloatValue();
        if (std::abs (shown.getFloatValue() - number) <= 1.0e-3f * juce::jmax (1.0f, std::abs (number)))
            return value;
    }
    return {};
}

juce::Result applySettings (juce::AudioPluginInstance& plugin, const std::vector<VuduRender::Setting>& settings)
{
    for (const auto& s : settings)
    {
        auto matched = 0;
        for (auto* p : plugin.getParameters())
        {
            if (p == plugin.getBypassParameter() || ! p->getName (256).matchesWildcard (s.name, false))
                continue;

            const auto value = hostedValue (*p, s.value);
            if (! value)
                return juce::Result::fail (p->getName (256) + " does not take \"" + s.value + "\"");

            p->setValue (*value);
            ++matched;
        }
        if (matched == 0)
            return juce::Result::fail ("no parameter called \"" + s.name + "\"");
    }
    return juce::Result::ok();
}

class Host
{
public:
    Host()
    {
        // The format reads the standard LV2 folders as it starts; this build's
        // bundle is added to them.
        auto* lv2 = new juce::LV2PluginFormat();
        formats.addFormat (lv2);
        lv2->searchPathsForPlugins (juce::FileSearchPath (VUDU_LV2_FOLDER), false, false);
    }

    /** An entry for the plug-in, loaded and prepared for every host setup; a
        skipped one with the reason when that fails. */
    Entry load (const juce::String& package, const juce::String& uri, const std::vector<VuduRender::Setting>& settings,
                const std::map<double, juce::AudioBuffer<float>>& signals)
    {
        Entry entry { package, uri, uri, {}, {}, {}, {} };

        juce::OwnedArray<juce::PluginDescription> found;
        formats.getFormat (0)->findAllTypesForFile (found, uri);
        if (found.isEmpty())
        {
            entry.skipped = "not installed (" + package + ")";
            return entry;
        }
        entry.name = found[0]->name;

        for (size_t s = 0; s < numSetups; ++s)
        {
            const auto setup = hostSetups[s];
            juce::String error;
            auto plugin = formats.createPluginInstance (*found[0], setup.rate, setup.blockSize, error);
            if (plugin == nullptr)
            {
                entry.skipped = "cannot be loaded: " + error;
                return entry;
            }
            // A side-chain input may come as a third channel of the main input.
            if (plugin->getMainBusNumInputChannels() < 2 || plugin->getMainBusNumOutputChannels() != 2)
            {
                entry.skipped = "not stereo in and out";
                return entry;
            }
            // Set after the preparation, which makes a new instance of the
            // plug-in from the state it had before.
            plugin->prepareToPlay (setup.rate, setup.blockSize);
            if (auto r = applySettings (*plugin, settings); r.failed())
            {
                entry.skipped = r.getErrorMessage();
                return entry;
            }

            // Every input gets the material, so a side chain hears it too.
            const auto inputs = plugin->getTotalNumInputChannels();
            entry.feeds[s] = std::make_unique<HostFeed> (
                setup, signals.at (setup.rate), juce::jmax (inputs, plugin->getTotalNumOutputChannels()), inputs);
            entry.instances[s] = std::move (plugin);
        }
        return entry;
    }

private:
    juce::AudioPluginFormatManager formats;
};

juce::String columnName (const HostSetup& setup)
{
    return juce::String (juce::roundToInt (setup.rate / 1000.0)) + "k/" + juce::String (setup.blockSize);
}

void printTable (const std::vector<Entry>& entries, const Timing& timing, double loadAtStart)
{
    std::printf ("\nReal-time factor (seconds of audio per CPU second of this thread), each plug-in loaded\n"
                 "through the framework's LV2 hosting, stereo, demo signal, float blocks; best of %d\n"
                 "measurements of %.0f s of audio each.\nCPU: %s; load average at the start: %.2f\n\n",
                 timing.rounds, timing.measureSeconds, juce::SystemStats::getCpuModel().toRawUTF8(), loadAtStart);

    std::printf ("%-16s %-44s", "package", "plug-in");
    for (const auto& setup : hostSetups)
        std::printf (" %8s", columnName (setup).toRawUTF8());
    std::printf ("  URI\n");

    for (const auto& e : entries)
    {
        std::printf ("%-16s %-44s", e.package.toRawUTF8(), e.name.toRawUTF8());
        if (e.skipped.isNotEmpty())
            std::printf (" skipped: %s\n", e.skipped.toRawUTF8());
        else
        {
            for (auto value : e.best)
                std::printf (" %7.0fx", value);
            std::printf ("  %s\n", e.uri.toRawUTF8());
        }
    }
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juceInit;

    auto timing = Timing::full();
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (juce::CharPointer_UTF8 (argv[i]));
        if (arg == "--quick")
            timing = Timing::quick();
        else if (arg == "--help" || arg == "-h")
        {
            std::cout << "usage: vudu-peer-bench [--quick]\n\n"
                         "Prints the real-time factor of this build's LV2 plug-in at the settings \"default\" (also\n"
                         "with the threshold at -20 dB) and \"full\", and of the installed Linux compressors (Debian\n"
                         "packages lsp-plugins-lv2, calf-plugins, x42-plugins, zam-plugins), each loaded through the\n"
                         "framework's LV2 hosting, at 48 kHz with 512-sample blocks and at 96 kHz with 64-sample\n"
                         "blocks. Plug-ins that are not installed are listed and skipped.\n\n"
                         "  --quick  short measurements, fewer repeats (a rough figure)\n";
            return 0;
        }
        else
        {
            std::cerr << "vudu-peer-bench: unknown option " << arg << " (see --help)\n";
            return 2;
        }
    }

    double load[1] {};
    const auto loadAtStart = getloadavg (load, 1) == 1 ? load[0] : -1.0;

    std::map<double, juce::AudioBuffer<float>> signals;
    for (const auto& setup : hostSetups)
        signals.emplace (setup.rate, VuduRender::makeDemoSignal (setup.rate));

    Host host;
    std::vector<Entry> entries;

    for (const auto& c : ourCases)
    {
        const auto* setting = findBenchSetting (c.setting);
        if (setting == nullptr)
        {
            std::cerr << "vudu-peer-bench: no setting called \"" << c.setting << "\"\n";
            return 1;
        }
        auto values = setting->values;
        values.insert (values.end(), c.extra.begin(), c.extra.end());

        auto entry = host.load ("(this build)", VUDU_LV2_URI, values, signals);
        if (entry.skipped.isNotEmpty())
        {
            std::cerr << "vudu-peer-bench: this build's plug-in, \"" << c.setting << "\": " << entry.skipped << "\n";
            return 1;
        }
        entry.name << " \"" << c.setting << "\"";
        for (const auto& v : c.extra)
            entry.name << ", " << v.name << " " << v.value;
        entries.push_back (std::move (entry));
    }

    for (const auto& peer : peers)
        entries.push_back (host.load (peer.package, peer.uri, peer.settings, signals));

    // Every case is measured once a round, so that a burst of other work on
    // the machine spoils one measurement of several cases rather than every
    // measurement of one; the best of the rounds counts.
    const auto showProgress = isatty (STDERR_FILENO) != 0;
    for (int round = 0; round < timing.rounds; ++round)
    {
        if (showProgress)
            std::fprintf (stderr, "\rmeasuring: round %d of %d", round + 1, timing.rounds);

        for (auto& e : entries)
            for (size_t s = 0; s < numSetups; ++s)
                if (e.instances[s] != nullptr)
                {
                    double audio = 0.0;
                    e.feeds[s]->run (*e.instances[s], round == 0 ? timing.warmUpSeconds : timing.rewarmSeconds, audio);
                    const auto cpu = e.feeds[s]->run (*e.instances[s], timing.measureSeconds, audio);
                    e.best[s] = juce::jmax (e.best[s], cpu > 0.0 ? audio / cpu : 0.0);
                }
    }
    if (showProgress)
        std::fprintf (stderr, "\r%40s\r", "");

    printTable (entries, timing, loadAtStart);
    return 0;
}
