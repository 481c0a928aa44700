#pragma once

#include "engine/Master_A_Vudu.h"
#include "engine/Master_MasterVudu.h"
#include "engine/Master_NewVudu1.h"
#include "engine/Master_NewVudu2.h"
#include "engine/Master_SVudu.h"
#include "engine/Master_Tube_vudu.h"

#include <type_traits>

/** The six compressor models behind one calling convention, so that code which
    drives "a model" (the compressor hub, the tests, the benchmark) is written
    once: monoGain runs one channel's detector sample through one core,
    linkedGain runs a pair through one core and gives one gain for both. */
namespace CompressorModels
{
inline double monoGain (Modern_Process& core, double x) noexcept            { return core.Process_Mono (&x); }
inline double monoGain (NewVudu2& core, double x) noexcept                  { return core.processNoLRLink (x); }
inline double monoGain (A_Vudu& core, double x) noexcept                    { return core.processMono (x); }
inline double monoGain (GainDynamics& core, double x) noexcept              { return core.ProcessMono (x); }
inline double monoGain (NewVudu1& core, double x) noexcept                  { return core.process_M (x); }
inline double monoGain (UnifiedCompressor& core, double x) noexcept         { return core.processMono (x); }

inline double linkedGain (Modern_Process& core, double l, double r) noexcept    { return core.Process_Stereo (&l, &r); }
inline double linkedGain (NewVudu2& core, double l, double r) noexcept          { return core.processLRLink (l, r); }
inline double linkedGain (A_Vudu& core, double l, double r) noexcept            { return core.processStereo (l, r); }
inline double linkedGain (GainDynamics& core, double l, double r) noexcept      { return core.ProcessStereo (l, r); }
inline double linkedGain (NewVudu1& core, double l, double r) noexcept          { return core.process_LR (l, r); }
inline double linkedGain (UnifiedCompressor& core, double l, double r) noexcept { return core.processStereo (l, r); }

/** linkedGain over a stretch of samples: gains[i] for the pair left[i],
    right[i], the same values a call per sample gives. Each core works out a
    stretch stage by stage (levels, logarithms, the envelope from sample to
    sample, exponentials), so that only the envelope waits on the sample
    before it. */
template <typename Core>
inline void linkedGains (Core& core, const double* left, const double* right, double* gains, int num) noexcept
{
    core.linkedGains (left, right, gains, num);
}

/** monoGain over a stretch of one channel's detector samples. */
template <typename Core>
inline void monoGains (Core& core, const double* detector, double* gains, int num) noexcept
{
    core.monoGains (detector, gains, num);
}

/** The precision a model's Parameter takes: "Modern" and "Studio Master" take
    double, the other four single precision. */
template <typename Wrapper>
using ParameterValue = std::conditional_t<std::is_same_v<Wrapper, Master_SVudu> || std::is_same_v<Wrapper, Master_MasterVudu>,
                                          double, float>;

/** Hands the user settings (dB, ratio, ms, ms, 0..100, 0..100) to a model in
    the precision its Parameter takes. */
template <typename Wrapper>
void setParameters (Wrapper& model, double threshold, double ratio, double attack, double release, double knee, double peakRms) noexcept
{
    using Value = ParameterValue<Wrapper>;
    model.Parameter ((Value) threshold, (Value) ratio, (Value) attack, (Value) release, (Value) knee, (Value) peakRms);
}
} // namespace CompressorModels
