// The compressor hub at every rate it runs at (host rates and twice them),
// with every model under several groups of settings, fed silence, full-scale
// and step signals: the output and the gains stay finite, the gains stay
// between the range floor and 1, and nothing turns subnormal while the audio
// thread's denormal flushing is on.
#include <gtest/gtest.h>
#include "HubTestSupport.h"
#include "SweepChecks.h"

#include <cmath>
#include <string>

using namespace HubTestSupport;
using namespace SweepChecks;

namespace
{
// Signals run in whole blocks, so the last block may go past the asked length: 0.05 s at 48000 Hz
// is 2400 samples, which takes ten blocks or 2560 samples.
constexpr int blockSize = 256;

// A row gives its name, the channel count, the display flag handed to makeHub and an edit of the
// settings. An edit must leave Vudu_Mode_Choice alone, because the test sets it afterwards for
// every row.
const Variant variants[] {
    { "defaults", 2, true, [] (Vudu_Settings&) {} },
    { "unlinked feedback with glue and filters", 2, true, [] (Vudu_Settings& s)
      {
          s.Stereo_Link_On = false;
          s.FeedBack_Mode = 1;
          s.Glue_Choice = 2;
          s.Glue_Mix_Amount = 100.0;
          s.SC_Filter_Hz = 800.0;
          s.Knee_Amount = s.Peak_RMS_Amount = 100.0;
      } },
    { "everything at its strongest", 2, true, [] (Vudu_Settings& s)
      {
          s.MS_Mode_On = s.Auto_Attack_On = s.Auto_Release_On = s.AutoGain_On = true;
          s.Punch_Amount = s.Groove_Amount = s.Imager_Amount = 100.0;
          s.Threshold_dB = -60.0;
          s.Ratio_Value = 20.0;
          s.Attack_ms = 0.1;
          s.Release_ms = 1.0;
          s.Knee_Amount = 0.0;
      } },
    { "mono external feedback", 1, true, [] (Vudu_Settings& s)
      {
          s.Ext_SideChain_On = 1;
          s.FeedBack_Mode = 1;
          s.Glue_Choice = 3;
          s.Glue_Mix_Amount = 50.0;
          s.Threshold_dB = 2.0;
          s.Ratio_Value = 1.0;
      } },
    { "external mid/side unlinked, slow", 2, false, [] (Vudu_Settings& s)
      {
          s.Ext_SideChain_On = 1;
          s.MS_Mode_On = true;
          s.Stereo_Link_On = false;
          s.FeedBack_Mode = 1;
          s.Glue_Mix_Amount = 100.0;
          s.Attack_ms = 250.0;
          s.Release_ms = 500.0;
          s.Threshold_dB = -30.0;
          // Leaves the gains very little room: the floor is 10^(-1/20), about 0.891, so the health
          // check here accepts values from 0.891 to 1.
          s.Range_dB = -1.0;
      } },
    { "listening to the filtered side chain", 2, true, [] (Vudu_Settings& s)
      {
          s.Ext_SideChain_On = 1;
          s.SC_Listen_On = true;
          s.SC_Filter_Hz = 20.0;
          s.Threshold_dB = -40.0;
      } },
};

struct Input
{
    const char* name;
    // Turned into samples at the rate under test. The step input, however, waits a fixed 2000
    // samples, so its jump comes earlier in time at higher rates.
    double seconds;
    // Called with the channel and the sample index within this input. The full-scale input gives
    // left 1 and right -1 at index 0 and swaps them at index 1, so in stereo its mid is zero and
    // its side is at full scale.
    Signal signal;
};

// One after the other, then silence so that every envelope falls back.
const Input inputs[] {
    { "silence", 0.05, [] (int, int) { return 0.0; } },
    { "full-scale", 0.2, [] (int c, int n) { return (n % 2 == 0) == (c == 0) ? 1.0 : -1.0; } },
    { "silence after", 0.1, [] (int, int) { return 0.0; } },
    { "step", 0.15, [] (int c, int n) { return n < 2000 ? 0.0 : (c == 0 ? 1.0 : -1.0); } },
    { "tail", 0.3, [] (int, int) { return 0.0; } },
};

// A failed ASSERT_TRUE leaves this function but not the test that called it, so the caller has to
// look at HasFatalFailure() afterwards.
void expectHealthyHub (const Hub& hub)
{
    for (const auto* gains : { &hub.Gain_A, &hub.Gain_B, &hub.Applied_Gain, &hub.Meter_Gain })
        for (const auto g : *gains)
            ASSERT_TRUE (healthy (g, hub.Range_Gain, 1.0));

    // These hold signal values rather than gains, so they get no limits.
    for (const auto* state : { &hub.Previous_Out, &hub.Previous_Out_B, &hub.Previous_SC_Mix })
        for (const auto v : *state)
            ASSERT_TRUE (healthy (v));

    // Both channels' filters are looked at, also in the mono rows.
    for (const auto& filter : { hub.SC_HPF[0], hub.SC_HPF[1], hub.Glue_Filter[0], hub.Glue_Filter[1] })
    {
        ASSERT_TRUE (healthy (filter.z1));
        ASSERT_TRUE (healthy (filter.z2));
    }
}
} // namespace

TEST (All_Vudu_ComponentSweep, FiniteBoundedAndNeverSubnormalAtEveryRateModelAndSetting)
{
    juce::ScopedNoDenormals noDenormals;

    for (const auto fs : sweepRates)
        for (int mode = 0; mode < 6; ++mode)
            for (const auto& variant : variants)
            {
                SCOPED_TRACE (::testing::Message() << fs << " Hz, " << modelNames[mode] << ", " << variant.name);
                auto settings = settingsWith (variant.edit);
                settings.Vudu_Mode_Choice = mode;
                // A new hub for each combination keeps the state of one from reaching the next.
                // The inputs below share it on purpose: each starts from what the one before left
                // behind.
                auto hub = makeHub (settings, variant.channels, fs, variant.display);

                for (const auto& input : inputs)
                {
                    SCOPED_TRACE (input.name);
                    const auto total = (int) (input.seconds * fs);

                    for (int pos = 0; pos < total; pos += blockSize)
                    {
                        auto main = makeBlock (variant.channels, blockSize, input.signal, pos);
                        // The external side chain hears the main signal upside down and quieter.
                        auto side = makeBlock (variant.channels, blockSize, [&] (int c, int n) { return -0.5 * input.signal (c, n); }, pos);

                        // This has to come before processAudio, which writes its output into main.
                        if (settings.Ext_SideChain_On == 0)
                            side.makeCopyOf (main);

                        hub->processAudio (main, side);

                        for (int c = 0; c < variant.channels; ++c)
                            for (int i = 0; i < blockSize; ++i)
                                ASSERT_TRUE (healthy (main.getSample (c, i))) << "channel " << c << ", sample " << i;

                        expectHealthyHub (*hub);

                        // Stops the whole sweep at the first bad block; otherwise a single NaN
                        // could be reported again for every block after it.
                        if (HasFatalFailure())
                            return;
                    }
                }
            }
}
