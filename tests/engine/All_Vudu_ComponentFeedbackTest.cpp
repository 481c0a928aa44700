// Feedback: each sample's output (or, with the external side chain, its mix of
// side chain and paths) feeds half of the next sample's detector. The hub's
// output is checked against a sample-by-sample reference built from the
// models' single-sample calls, whatever the block sizes.
#include <gtest/gtest.h>
#include "HubTestSupport.h"
#include "ModelHarness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

using namespace HubTestSupport;

namespace
{
// Long enough to pass each level of `programme` twice, at least in part: 6000 samples cover five
// full stretches of 1100 and 500 samples of a sixth.
constexpr int length = 6000;

/** Quiet, loud and middling stretches, so that the models attack and release. */
double programme (int channel, int index)
{
    // The level steps every 1100 samples, so index 1100 starts the loud stretch and 3300 returns
    // to the quiet one. The channels differ in size, pitch and sign, so linked and unlinked
    // detection give different gains.
    const double levels[] { 0.05, 1.0, 0.3 };
    const auto level = levels[(index / 1100) % 3];
    return channel == 0 ? level * 0.9 * std::sin (0.031 * index) : -level * 0.5 * std::sin (0.017 * index + 0.4);
}

// Changes level every 1500 samples, out of step with `programme`, so a detector listening to the
// wrong signal gives other gains.
double externalSide (int channel, int index)
{
    return (index / 1500) % 2 == 0 ? 0.8 * std::sin (0.05 * index + channel) : 0.02 * std::cos (0.011 * index);
}

inline double tubeClip (double out)
{
    // The squared term makes the curve lopsided: 1.0 comes out as 0.8875, but -1.0 as -1.0375.
    const auto v = std::clamp (out * 0.5, -1.2, 1.2);
    return 2.0 * (v - 0.15 * v * v * v - 0.15 * v * v);
}

inline double meterValue (double gain) { return gain > 0.99 ? 1.0 : (gain <= 0.0 ? 0.01 : gain); }

/** What the hub gives for feedback, one sample at a time: the audio chain's
    output and, while the display runs, the meter gain at each sample. */
struct Reference
{
    Block output;
    std::vector<std::array<double, 2>> meter;
};

// Runs two models over the whole input, each in its own feedback loop: one makes the audio gain,
// the other the display's gain when the glue filter makes their detectors differ. Call it before
// the hub processes anything, since it starts from the hub's present filter states.
template <typename Ops>
Reference referenceFeedback (const Hub& hub, const Vudu_Settings& s, const Block& input, const Block& side)
{
    using Wrapper = typename Ops::Wrapper;
    const auto channels = input.getNumChannels();
    const auto rate = 48000.0;
    const ModelHarness::Settings settings { s.Threshold_dB, s.Ratio_Value, s.Attack_ms, s.Release_ms, s.Knee_Amount, s.Peak_RMS_Amount };
    auto audio = Ops::make (false), display = Ops::make (true);

    for (auto* model : { audio.get(), display.get() })
    {
        Ops::prepare (*model, rate, settings);

        if constexpr (std::is_same_v<Wrapper, Master_SVudu>)
            model->setSumDetection (true);
    }

    // The hub's filters as they left its preparation, states and all.
    auto sideChainFilter = hub.SC_HPF;
    // Copies, so that running the reference leaves the hub's own filters where they were.
    auto glueFilter = hub.Glue_Filter;
    const auto filterSideChain = s.SC_Filter_Hz >= 20.0;
    const auto glue = s.Glue_Mix_Amount > 0.0;
    const auto external = s.Ext_SideChain_On != 0;
    const auto showing = hub.Display_Active;
    const auto range = hub.Range_Gain;

    // Each call moves the model on by one sample, so it may run only once per sample and model.
    // Linked and mono use the left core alone; both entries of `g` are filled even in mono,
    // because both are copied below.
    const auto gainsOf = [&] (Wrapper& model, const double (&d)[2], double (&g)[2])
    {
        if (channels == 1)
        {
            g[0] = g[1] = CompressorModels::monoGain (*model.left, d[0]);
        }
        else if (s.Stereo_Link_On)
        {
            g[0] = g[1] = CompressorModels::linkedGain (*model.left, d[0], d[1]);
        }
        else
        {
            g[0] = CompressorModels::monoGain (*model.left, d[0]);
            g[1] = CompressorModels::monoGain (*model.right, d[1]);
        }
    };

    Reference result { Block (input), {} };
    // Silence before the first sample: an opening input of 0.4, unfiltered, gives a detector value
    // of 0.2.
    double previousOut[2] {}, previousDisplayOut[2] {}, previousSideChain[2] {};

    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        double x[2], h[2], d[2], e[2], g[2], b[2];

        for (int c = 0; c < channels; ++c)
        {
            x[c] = input.getSample (c, i);
            h[c] = external ? side.getSample (c, i) : x[c];
            // `h` is the side chain before the glue filter. The display's detector `e` uses it as
            // it is, while the audio detector `d` takes the glue-filtered value.
            h[c] = filterSideChain ? sideChainFilter[(size_t) c].processSample (h[c]) : h[c];
            d[c] = glue ? glueFilter[(size_t) c].processSample (h[c]) : h[c];
            // With the external side chain the previous `h` is fed back in place of the previous
            // output, so the audio gain does not enter its own loop.
            d[c] = 0.5 * (external ? previousSideChain[c] : previousOut[c]) + 0.5 * d[c];
            e[c] = 0.5 * previousDisplayOut[c] + 0.5 * h[c];
        }

        gainsOf (*audio, d, g);

        // Without glue the display shows the audio gain, and its own model stays idle. Glue is
        // fixed for the whole run, so that model never misses samples halfway.
        if (showing && glue)
            gainsOf (*display, e, b);
        else
            std::copy (g, g + 2, b);

        std::array<double, 2> meter {};

        for (int c = 0; c < channels; ++c)
        {
            // The range floor is applied before the output is formed, so the floored gain is also
            // what gets fed back.
            g[c] = std::max (g[c], range);
            b[c] = std::max (b[c], range);
            auto out = x[c] * g[c];

            if constexpr (std::is_same_v<Wrapper, Master_Tube_vudu>)
                out = tubeClip (out);

            // Taken after the tube curve but before the makeup gain, which therefore reaches the
            // output without affecting the next detector value.
            previousOut[c] = out;
            previousSideChain[c] = h[c];
            // With the external side chain the display's loop carries the unfiltered side signal
            // times its own gain, not the programme.
            previousDisplayOut[c] = (external ? side.getSample (c, i) : x[c]) * b[c];
            meter[(size_t) c] = meterValue (b[c]);
            result.output.setSample (c, i, out * hub.Glue_Makeup_Gain);
        }

        if (channels == 1)
            meter[1] = meter[0];

        result.meter.push_back (meter);
    }

    return result;
}

Reference referenceFor (const Hub& hub, const Vudu_Settings& s, const Block& input, const Block& side)
{
    using namespace ModelHarness;

    // Turns the mode number into a template argument; any value outside 0 to 4 gets the tube
    // model.
    switch (s.Vudu_Mode_Choice)
    {
        case 0:  return referenceFeedback<ModernOps> (hub, s, input, side);
        case 1:  return referenceFeedback<FetOps> (hub, s, input, side);
        case 2:  return referenceFeedback<VcaOps> (hub, s, input, side);
        case 3:  return referenceFeedback<StudioMasterOps> (hub, s, input, side);
        case 4:  return referenceFeedback<OptoOps> (hub, s, input, side);
        default: return referenceFeedback<TubeOps> (hub, s, input, side);
    }
}

// Each edit runs after the common settings of the test and may override them. The two variants
// with the display on also have glue, so both exercise the separate display model.
const Variant feedbackVariants[] {
    { "linked", 2, false, [] (Vudu_Settings&) {} },
    { "unlinked", 2, false, [] (Vudu_Settings& s) { s.Stereo_Link_On = false; } },
    { "mono", 1, false, [] (Vudu_Settings&) {} },
    { "RMS pre-stage, range floor", 2, false, [] (Vudu_Settings& s)
      {
          // A floor of -4 dB is a gain of about 0.63, still below the 0.9 that the test's premise
          // asks for.
          s.Peak_RMS_Amount = 60.0;
          s.Range_dB = -4.0;
      } },
    { "side-chain filter and glue, editor open", 2, true, [] (Vudu_Settings& s)
      {
          s.SC_Filter_Hz = 300.0;
          s.Glue_Choice = 2;
          s.Glue_Mix_Amount = 70.0;
      } },
    { "external side chain, unlinked, editor open", 2, true, [] (Vudu_Settings& s)
      {
          s.Ext_SideChain_On = 1;
          s.Stereo_Link_On = false;
          s.Glue_Choice = 3;
          s.Glue_Mix_Amount = 40.0;
      } },
};
} // namespace

TEST (All_Vudu_ComponentFeedback, EachOutputFeedsTheNextDetectorWhateverTheBlockSizes)
{
    // Used in rotation. Six rounds of 917 samples reach 5502, and the next 512 is cut to the 498
    // that remain.
    const int blockSizes[] { 512, 1, 333, 64, 7 };

    for (int mode = 0; mode < 6; ++mode)
        for (const auto& variant : feedbackVariants)
        {
            SCOPED_TRACE (::testing::Message() << modelNames[mode] << ", " << variant.name);
            auto settings = settingsWith ([&] (Vudu_Settings& s)
            {
                s.Vudu_Mode_Choice = mode;
                s.FeedBack_Mode = 1;
                s.Threshold_dB = -30.0;
                s.Ratio_Value = 8.0;
                s.Attack_ms = 1.0;
                s.Release_ms = 50.0;
                variant.edit (s);
            });

            auto hub = makeHub (settings, variant.channels, 48000.0, variant.display);
            const auto input = makeBlock (variant.channels, length, programme);
            const auto side = makeBlock (variant.channels, length, externalSide);
            // Must come before the first `processAudio`, which would move the filter states the
            // reference copies.
            const auto expected = referenceFor (*hub, settings, input, side);
            auto reduced = false;

            for (int start = 0, b = 0; start < length; ++b)
            {
                const auto n = std::min (blockSizes[b % (int) std::size (blockSizes)], length - start);
                Block out (variant.channels, n), sideBlock (variant.channels, n);

                for (int c = 0; c < variant.channels; ++c)
                {
                    out.copyFrom (c, 0, input, c, start, n);
                    sideBlock.copyFrom (c, 0, side, c, start, n);
                }

                // Works in place: `out` holds the input before the call and the result after it.
                hub->processAudio (out, sideBlock);

                for (int c = 0; c < variant.channels; ++c)
                    for (int i = 0; i < n; ++i)
                    {
                        const auto want = expected.output.getSample (c, start + i);
                        // The tolerance grows with the sample: 1.5e-12 for an expected 0.5.
                        ASSERT_NEAR (out.getSample (c, i), want, 1.0e-12 * (1.0 + std::abs (want))) << "channel " << c << " sample " << start + i;
                    }

                if (variant.display)
                {
                    // The hub holds one meter value per channel, so only the gain at the block's
                    // last sample can be compared.
                    for (size_t c = 0; c < 2; ++c)
                        ASSERT_NEAR (hub->Meter_Gain[c], expected.meter[(size_t) (start + n - 1)][c], 1.0e-12) << "after sample " << start + n - 1;
                }

                // Looks at the gain left after each block; one dip below 0.9 is enough. Without
                // it, a hub and reference that both stayed at unity would pass.
                reduced = reduced || hub->Applied_Gain[0] < 0.9;
                start += n;
            }

            EXPECT_TRUE (reduced) << "the premise: real gain reduction";
        }
}
