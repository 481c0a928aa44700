#pragma once

// One interface over the six compressor models and the two path detectors, so
// the sweep tests and the benchmark drive them all the same way the compressor
// hub does: prepare, then Parameter, then per-sample gains.

#include "engine/CompressorModels.h"

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ModelHarness
{
/** The user settings handed to a model, in the units of the parameters. */
struct Settings
{
    double threshold = 0.0, ratio = 4.0, attack = 10.0, release = 30.0, knee = 25.0, peakRms = 0.0;
};

class Model
{
public:
    virtual ~Model() = default;

    virtual void prepare (double sampleRate, const Settings&) = 0;

    /** Unlinked stereo: each channel through its own core's mono operation. */
    virtual void processUnlinked (const double* left, const double* right, double* leftGain, double* rightGain, int num) = 0;

    /** Linked stereo: one gain per frame from the left core. */
    virtual void processLinked (const double* left, const double* right, double* gain, int num) = 0;

    std::string name;
    double maxGain = 1.0;    // no model ever adds gain
};

template <typename Ops>
class ModelOf final : public Model
{
public:
    explicit ModelOf (std::string modelName, bool display = false) : model (Ops::make (display))
    {
        name = std::move (modelName);
    }

    void prepare (double sampleRate, const Settings& s) override { Ops::prepare (*model, sampleRate, s); }

    void processUnlinked (const double* left, const double* right, double* leftGain, double* rightGain, int num) override
    {
        auto& l = *model->left;
        auto& r = *model->right;

        for (int i = 0; i < num; ++i)
        {
            leftGain[i] = Ops::mono (l, left[i]);
            rightGain[i] = Ops::mono (r, right[i]);
        }
    }

    void processLinked (const double* left, const double* right, double* gain, int num) override
    {
        auto& l = *model->left;

        for (int i = 0; i < num; ++i)
            gain[i] = Ops::linked (l, left[i], right[i]);
    }

    std::unique_ptr<typename Ops::Wrapper> model;
};

/** One model's wrapper and its calls: prepare, then Parameter, as the hub does
    after every preparation; per-sample gains through the cores. Only the
    models with a table variant take the display flag. */
template <typename WrapperType>
struct ModelOps
{
    using Wrapper = WrapperType;

    static std::unique_ptr<Wrapper> make (bool display)
    {
        if constexpr (std::is_constructible_v<Wrapper, bool>)
            return std::make_unique<Wrapper> (display);
        else
            return std::make_unique<Wrapper>();
    }

    static void prepare (Wrapper& m, double sr, const Settings& s)
    {
        m.prepare (sr);
        CompressorModels::setParameters (m, s.threshold, s.ratio, s.attack, s.release, s.knee, s.peakRms);
    }

    template <typename Core>
    static double mono (Core& c, double x) { return CompressorModels::monoGain (c, x); }

    template <typename Core>
    static double linked (Core& c, double l, double r) { return CompressorModels::linkedGain (c, l, r); }
};

using ModernOps = ModelOps<Master_SVudu>;
using FetOps = ModelOps<Master_NewVudu2>;
using VcaOps = ModelOps<Master_A_Vudu>;
using StudioMasterOps = ModelOps<Master_MasterVudu>;
using OptoOps = ModelOps<Master_NewVudu1>;
using TubeOps = ModelOps<Master_Tube_vudu>;

/** The punch path's detector: fed 50 x the signal, the louder channel when linked. */
struct PunchOps
{
    using Wrapper = Master_A_Vudu;
    static std::unique_ptr<Wrapper> make (bool) { return std::make_unique<Wrapper>(); }

    static void prepare (Wrapper& m, double sr, const Settings& s)
    {
        m.setPunchThreshold (s.threshold);
        m.preparePunchDetector (sr);
    }

    static double mono (A_Vudu& c, double x) { return c.processSidechain (std::abs (50.0 * x)); }
    static double linked (A_Vudu& c, double l, double r) { return c.processSidechain (std::fmax (std::abs (50.0 * l), std::abs (50.0 * r))); }
};

/** The groove path's detector: linked "Studio Master" operation, exact gains. */
struct GrooveOps
{
    using Wrapper = Master_MasterVudu;
    static std::unique_ptr<Wrapper> make (bool) { return std::make_unique<Wrapper>(); }

    static void prepare (Wrapper& m, double sr, const Settings& s)
    {
        m.setGrooveThreshold (s.threshold);
        m.prepareGrooveDetector (sr);
    }

    static double mono (GainDynamics& c, double x) { return c.ProcessMono (x); }
    static double linked (GainDynamics& c, double l, double r) { return c.ProcessStereo (l, r); }
};

/** One prepared instance of a model, for the tests of a single model. */
template <typename Ops>
struct Instance
{
    Instance (double sampleRate, double threshold, double ratio = 4.0, double attack = 10.0, double release = 30.0,
              double knee = 0.0, double peakRms = 0.0, bool display = false)
        : model (Ops::make (display))
    {
        Ops::prepare (*model, sampleRate, { threshold, ratio, attack, release, knee, peakRms });
    }

    auto& core() { return *model->left; }

    /** The left core's mono operation. */
    double mono (double x) { return Ops::mono (core(), x); }

    std::unique_ptr<typename Ops::Wrapper> model;
};

inline double fromDb (double dB) { return std::pow (10.0, dB / 20.0); }
inline double toDb (double gain) { return 20.0 * std::log10 (gain); }

/** Audio and display instance of every model, then the two path detectors. */
inline std::vector<std::unique_ptr<Model>> makeAll()
{
    std::vector<std::unique_ptr<Model>> all;

    auto addBoth = [&all] (auto ops, const std::string& name)
    {
        using Ops = decltype (ops);
        all.push_back (std::make_unique<ModelOf<Ops>> (name + " audio", false));
        all.push_back (std::make_unique<ModelOf<Ops>> (name + " display", true));
    };

    addBoth (ModernOps{}, "Modern");
    addBoth (FetOps{}, "60s FET");
    addBoth (VcaOps{}, "Luxe VCA");
    addBoth (StudioMasterOps{}, "Studio Master");
    addBoth (OptoOps{}, "OPTO");
    addBoth (TubeOps{}, "TUBE");
    all.push_back (std::make_unique<ModelOf<PunchOps>> ("Punch detector"));
    all.push_back (std::make_unique<ModelOf<GrooveOps>> ("Groove detector"));
    return all;
}
} // namespace ModelHarness
