// Behaviour shared by every compressor model: the RMS pre-stage, and a sweep
// over sample rates, settings and signals that every gain must survive.
#include <gtest/gtest.h>
#include "ModelHarness.h"
#include "engine/Biquad.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
template <typename Ops>
void checkRmsPreStage (const char* name)
{
    SCOPED_TRACE (name);
    const auto rate = 48000.0;

    // The mean square of a steady input covers 90 % in the RMS time ("Peak RMS" in ms) ...
    ModelHarness::ModelOf<Ops> withRms (name);
    withRms.prepare (rate, { -40.0, 4.0, 0.1, 30.0, 0.0, 40.0 });
    auto& core = *withRms.model->left;
    EXPECT_EQ (core.rmsTimeMs, 40.0);

    int samples = 0;

    for (; core.rmsState < 0.9 && samples < 48000; ++samples)
        Ops::mono (core, 1.0);

    EXPECT_NEAR (samples, 40.0 * rate / 1000.0, 1.0);

    // ... and once settled the detector reads 0.7 x its root: the same gain as
    // 0.7 x the input without the stage.
    ModelHarness::ModelOf<Ops> settled (name), withoutRms (name);
    settled.prepare (rate, { -40.0, 4.0, 0.1, 30.0, 0.0, 40.0 });
    withoutRms.prepare (rate, { -40.0, 4.0, 0.1, 30.0, 0.0, 0.0 });
    double a = 0.0, b = 0.0;

    for (int i = 0; i < 48000; ++i)
    {
        a = Ops::mono (*settled.model->left, -0.5);
        b = Ops::mono (*withoutRms.model->left, 0.35);
    }

    EXPECT_NEAR (a, b, 1.0e-9);
    EXPECT_LT (a, 1.0);

    // A linked call runs the left value through the one state first, then the right.
    ModelHarness::ModelOf<Ops> linked (name);
    linked.prepare (rate, { -40.0, 4.0, 0.1, 30.0, 0.0, 40.0 });
    auto& linkedCore = *linked.model->left;
    const auto c = linkedCore.rmsCoef;
    Ops::linked (linkedCore, 0.8, 0.2);
    EXPECT_NEAR (linkedCore.rmsState, ((1.0 - c) * 0.64 - 0.04) * c + 0.04, 1.0e-15);
}

/** Silence, a step to full-scale DC, full-scale tones and a hot +12 dB burst,
    then a long silence for the releases. */
std::vector<double> testSignal (double rate, bool square)
{
    std::vector<double> x;
    const auto add = [&] (double seconds, auto&& value)
    {
        const auto n = (int) (seconds * rate);

        for (int i = 0; i < n; ++i)
            x.push_back (value (i));
    };

    add (0.05, [] (int) { return 0.0; });
    add (0.15, [] (int) { return 1.0; });
    add (0.15, [&] (int i) { return square ? ((i / 20) % 2 == 0 ? 1.0 : -1.0) : std::sin (2.0 * 3.14159265358979 * 997.0 / rate * i); });
    add (0.03, [] (int) { return 4.0; });
    add (0.4, [] (int) { return 0.0; });
    return x;
}

bool isNormalOrZero (double v)
{
    const auto kind = std::fpclassify (v);
    return kind == FP_NORMAL || kind == FP_ZERO;
}

const double sweepRates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0 };
} // namespace

TEST (CompressorModels, RmsPreStageOfEveryModel)
{
    checkRmsPreStage<ModelHarness::FetOps> ("60s FET");
    checkRmsPreStage<ModelHarness::VcaOps> ("Luxe VCA");
    checkRmsPreStage<ModelHarness::StudioMasterOps> ("Studio Master");
    checkRmsPreStage<ModelHarness::TubeOps> ("TUBE");
}

TEST (CompressorModels, EveryGainStaysFiniteAndBoundedAtEveryRateAndSetting)
{
    juce::ScopedNoDenormals noDenormals;

    // threshold, ratio, attack, release, knee, peakRms: the corners of the ranges and the defaults.
    const ModelHarness::Settings settings[] = { { 0.0, 4.0, 10.0, 30.0, 25.0, 0.0 },
                                                { -60.0, 20.0, 0.1, 1.0, 0.0, 0.0 },
                                                { -60.0, 20.0, 250.0, 500.0, 100.0, 100.0 },
                                                { 2.0, 1.0, 0.1, 500.0, 100.0, 100.0 },
                                                { 2.0, 20.0, 250.0, 1.0, 0.0, 0.0 },
                                                { -30.0, 8.0, 2.0, 100.0, 50.0, 30.0 },
                                                { -60.0, 1.0, 6.0, 20.0, 0.0, 0.1 } };

    auto models = ModelHarness::makeAll();

    for (auto rate : sweepRates)
    {
        const auto left = testSignal (rate, false), right = testSignal (rate, true);
        const auto n = (int) left.size();
        std::vector<double> gainL ((size_t) n), gainR ((size_t) n), gainLinked ((size_t) n);

        for (auto& model : models)
            for (const auto& s : settings)
            {
                SCOPED_TRACE (testing::Message() << model->name << " at " << rate << " Hz, threshold " << s.threshold
                                                 << " ratio " << s.ratio << " attack " << s.attack << " release " << s.release
                                                 << " knee " << s.knee << " peak/RMS " << s.peakRms);
                model->prepare (rate, s);
                model->processUnlinked (left.data(), right.data(), gainL.data(), gainR.data(), n);
                model->processLinked (left.data(), right.data(), gainLinked.data(), n);

                int faults = 0;

                for (int i = 0; i < n && faults < 3; ++i)
                    for (auto [g, x] : { std::pair { gainL[(size_t) i], left[(size_t) i] },
                                         std::pair { gainR[(size_t) i], right[(size_t) i] },
                                         std::pair { gainLinked[(size_t) i], left[(size_t) i] } })
                    {
                        if (! (g >= 0.0 && g <= model->maxGain) || ! isNormalOrZero (g) || ! isNormalOrZero (g * x))
                        {
                            ADD_FAILURE() << "sample " << i << ": gain " << g << " input " << x;
                            ++faults;
                        }
                    }

                // Every model compresses a full-scale step unless the ratio is 1
                // or the threshold sits above it.
                if (s.ratio > 1.0 && s.threshold < -20.0)
                {
                    EXPECT_LT (*std::min_element (gainLinked.begin(), gainLinked.end()), 0.9);
                }
            }
    }
}

TEST (CompressorModels, FilterDesignsStayStableAndQuietAtEveryRate)
{
    juce::ScopedNoDenormals noDenormals;

    struct Design { int type; double hz, Q, gainDb; };
    const Design designs[] = { { 1, 20.0, 1.0, 0.0 }, { 1, 800.0, 1.0, 0.0 },          // side-chain high-pass
                               { 5, 2756.0, 7.15, 14.0 }, { 6, 868.0, 3.59, 17.0 },    // glue filters at "Glue MIX" 100
                               { 4, 566.0, 0.2, 17.0 }, { 4, 101.0, 1.49, 11.0 } };

    for (auto rate : sweepRates)
    {
        const auto signal = testSignal (rate, true);

        for (const auto& d : designs)
        {
            SCOPED_TRACE (testing::Message() << "type " << d.type << " " << d.hz << " Hz at " << rate << " Hz");
            Biquad f;
            f.setBiquad (d.type, d.hz / rate, d.Q, d.gainDb);
            double peak = 0.0, y = 0.0;
            bool normal = true;

            for (auto x : signal)
            {
                y = f.processSample (x);
                peak = std::max (peak, std::abs (y));
                normal = normal && isNormalOrZero (y);
            }

            EXPECT_TRUE (std::isfinite (peak));
            EXPECT_LT (peak, 4.0 * 10.0);          // +12 dB input, at most +17 dB of boost plus ringing
            EXPECT_TRUE (normal);
            EXPECT_LT (std::abs (y), 1.0e-3);      // rings out in the closing silence
        }
    }
}

namespace
{
/** A model's stretch forms against its single-sample calls, from the same
    start: every gain equal to the bit, unlinked and linked. */
template <typename Ops>
void checkStretchesAgainstSingleSamples (const char* name, bool display)
{
    // threshold, ratio, attack, release, knee, peakRms: a deep threshold that
    // the quiet stretches stay below, the defaults, and the RMS pre-stage on.
    const ModelHarness::Settings settings[] = { { -30.0, 8.0, 1.0, 50.0, 25.0, 0.0 },
                                                { 0.0, 4.0, 10.0, 30.0, 25.0, 0.0 },
                                                { -20.0, 4.0, 5.0, 200.0, 100.0, 40.0 },
                                                { -45.0, 20.0, 0.1, 1.0, 0.0, 100.0 } };

    // Quiet, loud and middling passages of uneven lengths, so that stretches
    // lie wholly below a knee, wholly above it and across it.
    const auto signal = [] (int channel, int i)
    {
        const double levels[] { 0.003, 1.0, 0.2, 0.0 };
        const auto level = levels[(i / 1700) % 4];
        return level * (channel == 0 ? std::sin (0.031 * i) : 0.7 * std::sin (0.013 * i + 1.0));
    };

    constexpr int length = 14000;
    std::vector<double> left (length), right (length);

    for (int i = 0; i < length; ++i)
    {
        left[(size_t) i] = signal (0, i);
        right[(size_t) i] = signal (1, i);
    }

    for (const auto rate : { 44100.0, 96000.0 })
        for (const auto& s : settings)
        {
            SCOPED_TRACE (testing::Message() << name << (display ? " display" : " audio") << " at " << rate << " Hz, threshold "
                                             << s.threshold << " knee " << s.knee << " peak/RMS " << s.peakRms);
            ModelHarness::ModelOf<Ops> single (name, display), stretched (name, display);
            single.prepare (rate, s);
            stretched.prepare (rate, s);

            std::vector<double> want (length), got (length);

            // Unlinked: each channel through its own core's mono call.
            for (auto [core, x] : { std::pair { 0, &left }, std::pair { 1, &right } })
            {
                auto& a = core == 0 ? *single.model->left : *single.model->right;
                auto& b = core == 0 ? *stretched.model->left : *stretched.model->right;

                for (int i = 0; i < length; ++i)
                    want[(size_t) i] = Ops::mono (a, (*x)[(size_t) i]);

                CompressorModels::monoGains (b, x->data(), got.data(), length);

                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (got[(size_t) i], want[(size_t) i]) << "channel " << core << " sample " << i;
            }

            // Linked, carrying on from the left cores' state.
            for (int i = 0; i < length; ++i)
                want[(size_t) i] = Ops::linked (*single.model->left, left[(size_t) i], right[(size_t) i]);

            CompressorModels::linkedGains (*stretched.model->left, left.data(), right.data(), got.data(), length);

            for (int i = 0; i < length; ++i)
                ASSERT_EQ (got[(size_t) i], want[(size_t) i]) << "linked, sample " << i;
        }
}
} // namespace

TEST (CompressorModels, StretchesGiveTheSingleSampleGainsToTheBit)
{
    for (const auto display : { false, true })
    {
        checkStretchesAgainstSingleSamples<ModelHarness::ModernOps> ("Modern", display);
        checkStretchesAgainstSingleSamples<ModelHarness::FetOps> ("60s FET", display);
        checkStretchesAgainstSingleSamples<ModelHarness::VcaOps> ("Luxe VCA", display);
        checkStretchesAgainstSingleSamples<ModelHarness::StudioMasterOps> ("Studio Master", display);
        checkStretchesAgainstSingleSamples<ModelHarness::OptoOps> ("OPTO", display);
        checkStretchesAgainstSingleSamples<ModelHarness::TubeOps> ("TUBE", display);
    }
}
