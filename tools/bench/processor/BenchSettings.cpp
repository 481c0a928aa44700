/*
 * Keeps the table of named parameter sets the benchmarks run, the model names to pair them with,
 * and the clock that times them. Values stay as texts here; callers turn them into parameter
 * values.
 */
#include "tools/bench/processor/BenchSettings.h"

#include <ctime>

namespace VuduBench
{
const char* const modelNames[6] { "Modern", "60s FET", "Luxe VCA", "Studio Master", "OPTO", "TUBE" };

const std::vector<BenchSetting>& benchSettings()
{
    // Built on the first call and never changed after, so the pointers findBenchSetting() gives
    // out stay valid while the program runs.
    static const std::vector<BenchSetting> settings {
        { "default", {}, 2000.0 },
        { "oversampled", { { "OverSampling", "On" } }, 0.0 },
        { "feedback", { { "FeedBack", "FeedBack" } }, 0.0 },
        { "full",
          { { "OverSampling", "On" },
            { "Preamp Spice", "Analog" },
            { "Preamp Mix", "50" },
            { "Glue MIX", "50" },
            { "Punch", "50" },
            { "Groove", "50" },
            { "Imager", "50" },
            { "Analog Flavor", "S-Type" },
            { "Noise", "20" },
            { "LookAhead Time", "5" },
            { "Auto Attack", "On" },
            { "Auto Release", "On" },
            { "AutoGain", "On" } },
          150.0 },
    };
    return settings;
}

const BenchSetting* findBenchSetting (const juce::String& name)
{
    for (const auto& s : benchSettings())
        if (name.equalsIgnoreCase (s.name))
            return &s;
    return nullptr;
}

double threadCpuSeconds() noexcept
{
    // Time spent waiting for the processor core is not counted, unlike with a wall clock.
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}
} // namespace VuduBench
