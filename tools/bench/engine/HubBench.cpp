// Cost of the compressor hub per sample for each model, stereo, at 48 kHz with
// 512-sample blocks and at 192 kHz with 64-sample blocks, with the display
// instance running (an editor open, "Glue MIX" above 0) and without it.
//
// "per_sample" is the time for one sample of a stereo block (both channels),
// including the copy of the input into the working block. The "all paths" rows
// add punch, groove, imager, mid/side, automatic times and automatic gain; the
// "feedback" rows run the models in feedback, from sample to sample;
// "applySettings" is the cost of one settings push on the audio thread.
// "switch" is the cost of the first block after "Vudu Mode" chose the model
// named (linked) or after "Stereo Link" went off (unlinked): the block itself
// and the model's cores run over what they missed, as much as the attack
// needs: 140 ms at the default 10 ms, the whole half second kept at 250 ms.

#include <benchmark/benchmark.h>

#include "tests/engine/HubTestSupport.h"

#include <random>
#include <string>

using namespace HubTestSupport;

namespace
{
struct Setup
{
    double rate;
    int blockSize;
};

constexpr Setup setups[] { { 48000.0, 512 }, { 192000.0, 64 } };

/** Noise in bursts 40 dB apart, so every model spends time in attack, release
    and below its threshold. */
Block programBlock (int numSamples)
{
    std::mt19937 random (7);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    return makeBlock (2, numSamples, [&] (int, int i) { return noise (random) * ((i / 4096) % 2 == 0 ? 0.9 : 0.009); });
}

Vudu_Settings benchSettings (int mode, bool allPaths, bool feedback = false)
{
    return settingsWith ([=] (Vudu_Settings& s)
    {
        s.Vudu_Mode_Choice = mode;
        s.FeedBack_Mode = feedback ? 1 : 0;
        s.Threshold_dB = -20.0;
        s.Glue_Mix_Amount = 50.0;
        s.SC_Filter_Hz = 80.0;

        if (allPaths)
        {
            s.Punch_Amount = s.Groove_Amount = s.Imager_Amount = 50.0;
            s.MS_Mode_On = s.Auto_Attack_On = s.Auto_Release_On = s.AutoGain_On = true;
        }
    });
}

/** A long stretch of program, stepped through a hub block by block. */
struct ProgramPlayer
{
    Hub& hub;
    int blockSize;
    Block source = programBlock (16 * 4096);
    Block main { 2, blockSize }, side { 2, blockSize };
    int position = 0;

    void playBlock()
    {
        for (int c = 0; c < 2; ++c)
        {
            main.copyFrom (c, 0, source, c, position, blockSize);
            side.copyFrom (c, 0, source, c, position, blockSize);
        }

        hub.processAudio (main, side);
        benchmark::DoNotOptimize (main.getReadPointer (0));
        benchmark::ClobberMemory();

        position = (position + blockSize) % (source.getNumSamples() - blockSize);
    }
};

void benchHub (benchmark::State& state, int mode, Setup setup, bool display, bool allPaths, bool feedback)
{
    juce::ScopedNoDenormals noDenormals;
    auto hub = makeHub (benchSettings (mode, allPaths, feedback), 2, setup.rate, display);
    ProgramPlayer player { *hub, setup.blockSize };

    for (auto _ : state)
        player.playBlock();

    state.counters["per_sample"] = benchmark::Counter ((double) setup.blockSize,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void benchApplySettings (benchmark::State& state, int mode)
{
    auto hub = makeHub (benchSettings (mode, true), 2, 48000.0);
    auto settings = benchSettings (mode, true);

    for (auto _ : state)
    {
        // A different threshold each time, as while a knob moves.
        settings.Threshold_dB = settings.Threshold_dB > -59.0 ? settings.Threshold_dB - 0.5 : 0.0;
        hub->applySettings (settings);
        benchmark::ClobberMemory();
    }
}

/** The first block of a model that takes over, or of the right channel's core
    once the link is off, with a full history behind it. */
void benchSwitch (benchmark::State& state, int mode, Setup setup, bool unlink, double attackMs)
{
    juce::ScopedNoDenormals noDenormals;
    auto before = benchSettings (unlink ? mode : (mode + 1) % 6, false);
    auto after = benchSettings (mode, false);
    before.Attack_ms = after.Attack_ms = attackMs;
    after.Stereo_Link_On = ! unlink;
    auto hub = makeHub (before, 2, setup.rate);
    ProgramPlayer player { *hub, setup.blockSize };

    for (int played = 0; played < (int) (Hub::historySeconds * setup.rate); played += setup.blockSize)
        player.playBlock();

    for (auto _ : state)
    {
        state.PauseTiming();
        hub->applySettings (before);
        player.playBlock();
        hub->applySettings (after);
        state.ResumeTiming();

        player.playBlock();
    }
}

const bool registered = []
{
    for (const auto& setup : setups)
    {
        const auto setupName = "/" + std::to_string ((int) setup.rate / 1000) + "kHz_" + std::to_string (setup.blockSize);

        for (int mode = 0; mode < 6; ++mode)
        {
            for (const auto display : { false, true })
                benchmark::RegisterBenchmark ((std::string ("Hub/") + modelNames[mode] + (display ? "/display" : "/no_display") + setupName).c_str(),
                                              benchHub, mode, setup, display, false, false);

            benchmark::RegisterBenchmark ((std::string ("Hub/") + modelNames[mode] + "/all_paths_display" + setupName).c_str(),
                                          benchHub, mode, setup, true, true, false);
            benchmark::RegisterBenchmark ((std::string ("Hub/") + modelNames[mode] + "/feedback" + setupName).c_str(),
                                          benchHub, mode, setup, false, false, true);
        }
    }

    for (int mode = 0; mode < 6; ++mode)
        benchmark::RegisterBenchmark ((std::string ("Hub/applySettings/") + modelNames[mode]).c_str(), benchApplySettings, mode);

    for (const auto& setup : setups)
        for (const auto attackMs : { 10.0, 250.0 })
            for (const auto unlink : { false, true })
                for (int mode = 0; mode < 6; ++mode)
                    benchmark::RegisterBenchmark ((std::string ("Hub/switch/") + modelNames[mode] + (unlink ? "/unlinked/" : "/linked/")
                                                   + "attack_" + std::to_string ((int) attackMs) + "ms/"
                                                   + std::to_string ((int) setup.rate / 1000) + "kHz_" + std::to_string (setup.blockSize))
                                                      .c_str(),
                                                  benchSwitch, mode, setup, unlink, attackMs)
                        ->Unit (benchmark::kMicrosecond);

    return true;
}();
} // namespace
