#pragma once

#include "tools/render/RenderOptions.h"

#include <vector>

namespace VuduBench
{
/** A named set of parameter values, as texts a host or the render tool would give. */
struct BenchSetting
{
    const char* name;
    std::vector<VuduRender::Setting> values;
    /** The real-time factor the setting must reach at 48 kHz with 512-sample
        blocks, editor closed, on one core; 0 for none. */
    double target;
};

/** The settings the benchmarks know, in the order of their tables. */
const std::vector<BenchSetting>& benchSettings();

/** The setting of that name (ignoring case), or nullptr. */
const BenchSetting* findBenchSetting (const juce::String& name);

/** A host rate and block size. */
struct HostSetup
{
    double rate;
    int blockSize;
};

/** The host setups of the table's columns; the targets hold for the first. */
inline constexpr HostSetup hostSetups[] { { 48000.0, 512 }, { 96000.0, 64 } };

/** The six "Vudu Mode" models by their texts. */
extern const char* const modelNames[6];

/** How long each measurement runs. */
struct Timing
{
    double warmUpSeconds;  ///< audio run before a case is first measured
    double rewarmSeconds;  ///< audio run before every further measurement, to refill the caches
    double measureSeconds; ///< audio in one measurement
    int rounds;            ///< measurements of every case; the best counts

    // Many short rounds rather than a few long ones: on a machine others are
    // using too, more of them fall into a quiet stretch.
    static Timing full() { return { 2.0, 0.25, 4.0, 10 }; }
    static Timing quick() { return { 0.5, 0.1, 1.0, 2 }; }
};

/** CPU time of the calling thread, in seconds. */
double threadCpuSeconds() noexcept;
} // namespace VuduBench
