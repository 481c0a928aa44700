// vudu-bench: the real-time factor of the whole processor, in-process, stereo,
// for named settings, every compressor model, two host setups and with the
// editor closed and open. Prints one table.

#include "tools/bench/processor/ProcessorBench.h"
#include "tools/render/DemoSignal.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <map>
#include <unistd.h>

using namespace VuduBench;

namespace
{
// Two columns per host setup: even ones have the editor closed, odd ones open. Column / 2 gives
// the setup, so column 3 is the second setup with the editor open.
constexpr int numColumns = 2 * (int) std::size (hostSetups);

// One line of the table. It owns its processors, so it can be moved but not copied; the setting
// and the model point into the static tables.
struct Row
{
    const BenchSetting* setting;
    const char* model;
    // One per host setup, shared by its closed and open columns, which differ only in the editor
    // flag.
    std::array<std::unique_ptr<BenchProcessor>, std::size (hostSetups)> processors;
    // Indexed by column. Starts at zero, so the first measurement replaces it; columns that
    // --first leaves out stay at zero.
    std::array<double, numColumns> best {};
};

void printUsage()
{
    std::cout << "usage: vudu-bench [--quick] [--model NAME] [SETTING...]\n\n"
                 "Prints the real-time factor (seconds of audio per second of CPU on this thread) of the\n"
                 "whole processor, stereo, for each setting and compressor model, at 48 kHz with 512-sample\n"
                 "blocks and at 96 kHz with 64-sample blocks, with the editor closed and open.\n\n"
                 "  --quick       short measurements, fewer repeats (a rough figure)\n"
                 "  --model NAME  only this \"Vudu Mode\" model\n"
                 "  --seconds S   one measurement of S seconds of audio per case (for a profiler)\n"
                 "  --first       only the first host setup with the editor closed\n"
                 "  SETTING       only these settings:";
    for (const auto& s : benchSettings())
        std::cout << " " << s.name;
    std::cout << "\n";
}

// Returns the exit code, so that main() can report and leave in one statement.
int failWith (const juce::String& message)
{
    std::cerr << "vudu-bench: " << message << "\n";
    return 2;
}

juce::String columnName (int column)
{
    // For example, column 2 is setup 1 with the editor closed: "96k/64 closed".
    const auto& setup = hostSetups[column / 2];
    return juce::String (juce::roundToInt (setup.rate / 1000.0)) + "k/" + juce::String (setup.blockSize)
           + (column % 2 == 0 ? " closed" : " open");
}

void printTable (const std::vector<Row>& rows, const Timing& timing)
{
    std::printf ("\nReal-time factor of the whole processor (seconds of audio per CPU second, one thread),\n"
                 "stereo, demo signal, float blocks; best of %d measurements of %.0f s of audio each.\n"
                 "CPU: %s\n\n",
                 timing.rounds, timing.measureSeconds, juce::SystemStats::getCpuModel().toRawUTF8());

    std::printf ("%-12s %-14s", "setting", "model");
    for (int c = 0; c < numColumns; ++c)
        std::printf (" %14s", columnName (c).toRawUTF8());
    std::printf ("  target\n");

    int missed = 0, checked = 0;
    // Taken over all rows, from the first host setup's two columns only. Factors of 200x closed
    // and 160x open give 200 / 160 = 1.25; a row without an open figure is passed over, which also
    // avoids dividing by zero.
    double worstOpenCost = 0.0;
    for (const auto& row : rows)
    {
        // What an open editor costs on top, as a multiple of the closed cost.
        if (row.best[1] > 0.0)
            worstOpenCost = juce::jmax (worstOpenCost, row.best[0] / row.best[1]);

        std::printf ("%-12s %-14s", row.setting->name, row.model);
        for (auto value : row.best)
            std::printf (" %13.0fx", value);

        if (row.setting->target > 0.0)
        {
            // The target holds for the first setup with the editor closed.
            const auto met = row.best[0] >= row.setting->target;
            std::printf ("  %.0fx %s", row.setting->target, met ? "met" : "MISSED");
            // Settings with a target of 0 are not counted, so the summary below covers only rows
            // that could miss, one for each model.
            ++checked;
            missed += met ? 0 : 1;
        }
        std::printf ("\n");
    }

    // The column name is cut at its first space, which leaves the setup alone, as in "48k/512".
    if (checked > 0)
        std::printf ("\nTargets (%s, editor closed): %d of %d met.\n",
                     columnName (0).upToFirstOccurrenceOf (" ", false, false).toRawUTF8(), checked - missed, checked);

    std::printf ("An open editor costs up to %.2f times the closed cost at %s (aim: at most 1.3).\n", worstOpenCost,
                 columnName (0).upToFirstOccurrenceOf (" ", false, false).toRawUTF8());
}
} // namespace

int main (int argc, char* argv[])
{
    // The parameter tree needs a message manager; no window is opened.
    juce::ScopedJuceInitialiser_GUI juceInit;

    auto timing = Timing::full();
    juce::StringArray settingNames;
    juce::String modelFilter;
    // Zero means that --seconds was not given.
    double measureSeconds = 0.0;
    auto onlyFirst = false;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (juce::CharPointer_UTF8 (argv[i]));
        if (arg == "--help" || arg == "-h")
        {
            printUsage();
            return 0;
        }
        // An option that needs a value matches only when another argument follows. As the last
        // argument it falls through to the "-" test and is reported as unknown.
        if (arg == "--quick")
            timing = Timing::quick();
        else if (arg == "--first")
            onlyFirst = true;
        else if (arg == "--seconds" && i + 1 < argc)
            measureSeconds = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--model" && i + 1 < argc)
            modelFilter = juce::CharPointer_UTF8 (argv[++i]);
        else if (arg.startsWith ("-"))
            return failWith ("unknown option " + arg + " (see --help)");
        else
            settingNames.add (arg);
    }

    // Applied after the loop, so --seconds wins over --quick in whichever order they come. The
    // warm-up lengths still come from the chosen timing.
    if (measureSeconds > 0.0)
    {
        timing.measureSeconds = measureSeconds;
        timing.rounds = 1;
    }

    // Walks the table rather than the arguments: rows keep the table's order, and a setting named
    // twice is measured once.
    std::vector<const BenchSetting*> settings;
    for (const auto& s : benchSettings())
        if (settingNames.isEmpty() || settingNames.contains (s.name, true))
            settings.push_back (&s);
    // A misspelt name stops the program even when other names matched, instead of silently
    // dropping out of the table.
    for (const auto& name : settingNames)
        if (std::none_of (settings.begin(), settings.end(), [&] (auto* s) { return name.equalsIgnoreCase (s->name); }))
            return failWith ("no setting called \"" + name + "\" (see --help)");

    // The full model text must match, ignoring case; without a filter all six are run.
    std::vector<const char*> models;
    for (auto* m : modelNames)
        if (modelFilter.isEmpty() || modelFilter.equalsIgnoreCase (m))
            models.push_back (m);
    if (models.empty())
        return failWith ("no model called \"" + modelFilter + "\" (see --help)");

    // The demo signal at each host rate, looped.
    std::map<double, juce::AudioBuffer<float>> signals;
    for (const auto& setup : hostSetups)
        signals.emplace (setup.rate, VuduRender::makeDemoSignal (setup.rate));

    // Declared after the signals, so it is destroyed before them: each row's feeds refer to those
    // buffers.
    std::vector<Row> rows;
    for (auto* setting : settings)
        for (auto* model : models)
        {
            Row row { setting, model, {}, {} };
            // Both setups are prepared even with --first, and all rows are built before any timing
            // starts. The signal is looked up by the same rate constant it was stored under, so
            // the exact match on a double holds.
            for (size_t s = 0; s < std::size (hostSetups); ++s)
                if (auto r = BenchProcessor::create (*setting, model, hostSetups[s], signals.at (hostSetups[s].rate),
                                                     row.processors[s]);
                    r.failed())
                    return failWith (r.getErrorMessage());
            rows.push_back (std::move (row));
        }

    // Every case is measured once a round, so that a burst of other work on
    // the machine spoils one measurement of several cases rather than every
    // measurement of one; the best of the rounds counts.
    const auto showProgress = isatty (STDERR_FILENO) != 0;
    // The first round uses the long warm-up, as nothing has run yet; later rounds need only the
    // short one, since other cases ran in between.
    for (int round = 0; round < timing.rounds; ++round)
    {
        if (showProgress)
            std::fprintf (stderr, "\rmeasuring: round %d of %d", round + 1, timing.rounds);

        for (auto& row : rows)
            for (int c = 0; c < (onlyFirst ? 1 : numColumns); ++c)
            {
                auto& processor = *row.processors[(size_t) (c / 2)];
                // Set before the warm-up, so that the measured run starts with the processor
                // already settled in this state.
                processor.setEditorOpen (c % 2 == 1);

                // Both runs write to this, and the second overwrites the first, so the warm-up's
                // audio never enters the figure. With 4 s of audio in 0.02 s of CPU time the
                // factor is 200. A clock too coarse to register the run counts as 0 rather than
                // dividing by zero.
                double audio = 0.0;
                processor.run (round == 0 ? timing.warmUpSeconds : timing.rewarmSeconds, audio);
                const auto cpu = processor.run (timing.measureSeconds, audio);
                row.best[(size_t) c] = juce::jmax (row.best[(size_t) c], cpu > 0.0 ? audio / cpu : 0.0);
            }
    }
    if (showProgress)
        std::fprintf (stderr, "\r%40s\r", "");

    printTable (rows, timing);
    // Missed targets show in the table only and do not change the exit code.
    return 0;
}
