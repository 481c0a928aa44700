/*
 * Checks the compressor hub one behaviour at a time: it builds a hub from edited settings, runs
 * short known signals through it and compares the output and the hub's own fields with expected
 * values. Those values come from worked formulas, from reference filters and detectors run beside
 * the hub, or from a second hub that differs in one setting. A hub keeps state from block to
 * block, so tests with a moving signal pass a running start index to makeBlock. Checks marked as a
 * premise make sure that the effect under test could show at all.
 */
#include <gtest/gtest.h>

#include "HubTestSupport.h"

#include <cmath>
#include <utility>

using namespace HubTestSupport;

namespace
{
// The two channels differ in level, pitch, sign and phase, so swapped or mixed channels cannot
// pass unnoticed. Left starts at exactly 0, which matters to a test that divides by the signal.
double sine (int channel, int index)
{
    return channel == 0 ? 0.8 * std::sin (0.031 * index) : -0.6 * std::sin (0.017 * index + 0.4);
}

double toDb (double gain) { return 20.0 * std::log10 (gain); }

/** Settings under which the "Modern" model applies a gain of exactly 1. */
Vudu_Settings unityModern()
{
    return settingsWith ([] (Vudu_Settings& s) { s.Ratio_Value = 1.0; });
}
} // namespace

// The hub first compresses four blocks and is then switched to bypass while running, so envelopes,
// filters and meters all hold something that could leak into the output. The comparison is exact
// because bypass must not touch the samples, not even by rounding.
TEST (All_Vudu_Component, BypassLeavesTheBlockBitIdenticalAndTheMetersAtExactlyOne)
{
    // The two results for a mode differ in Bypass_On alone, so nothing else can explain a change
    // in the output.
    const auto busy = [] (int mode, bool bypass)
    {
        return settingsWith ([=] (Vudu_Settings& s)
        {
            s.Vudu_Mode_Choice = mode;
            s.Threshold_dB = -40.0;
            s.Ratio_Value = 10.0;
            s.AutoGain_On = s.MS_Mode_On = true;
            s.Imager_Amount = s.Glue_Mix_Amount = s.Punch_Amount = 100.0;
            s.Groove_Amount = 50.0;
            s.Bypass_On = bypass;
        });
    };

    for (int mode = 0; mode < 6; ++mode)
        for (const auto channels : { 1, 2 })
        {
            SCOPED_TRACE (modelNames[mode]);
            SCOPED_TRACE (channels);
            auto hub = makeHub (busy (mode, false), channels, 48000.0, true);

            for (int b = 0; b < 4; ++b)
                process (*hub, makeBlock (channels, 256, sine, b * 256));

            ASSERT_LT (hub->Meter_Gain[0], 1.0) << "the premise: the meter shows reduction before bypass";

            hub->applySettings (busy (mode, true));
            // Index 1024 goes on where the four blocks of 256 samples ended, so the signal has no
            // jump at the switch.
            const auto input = makeBlock (channels, 256, sine, 1024);
            const auto output = process (*hub, input);

            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < 256; ++i)
                    ASSERT_EQ (output.getSample (c, i), input.getSample (c, i));

            EXPECT_EQ (hub->Meter_Gain[0], 1.0);
            EXPECT_EQ (hub->Meter_Gain[1], 1.0);
        }
}

// With a gain of exactly 1 in the model, encoding, the inner scaling and decoding have to cancel
// out. The output alone would also pass if nothing were encoded, so the values inside the hub are
// checked as well.
TEST (All_Vudu_Component, MidSideEncodingAndDecodingGiveTheInputBack)
{
    struct Case
    {
        bool link;
        double boost;    // the linked pair runs 2.5 dB hotter inside
    };

    // The linked boost is 10^(2.5/20), about 1.334. It must be taken back before the output, since
    // both rows expect the plain input there.
    for (const auto& row : { Case { false, 1.0 }, Case { true, std::pow (10.0, 2.5 / 20.0) } })
    {
        SCOPED_TRACE (row.link ? "linked" : "unlinked");
        auto settings = unityModern();
        settings.MS_Mode_On = true;
        settings.Stereo_Link_On = row.link;
        auto hub = makeHub (settings);

        EXPECT_FALSE (hub->Modern_A->left->sumDetection) << "mid/side detects on the magnitudes";
        EXPECT_FALSE (hub->Modern_B->right->sumDetection);

        const auto input = makeBlock (2, 512, sine);
        const auto output = process (*hub, input);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_NEAR (output.getSample (c, i), input.getSample (c, i), 1.0e-15);

        // The models saw mid and 3.2 x side.
        const auto l = input.getSample (0, 511), r = input.getSample (1, 511);
        // Previous_Out is compared with the last sample of the block, index 511. With left 0.4 and
        // right 0.2, the unlinked hub would hold a mid of 0.3 and a side of 0.1 x 3.2 = 0.32;
        // linking multiplies both by about 1.334.
        EXPECT_NEAR (hub->Previous_Out[0], (l + r) * 0.5 * row.boost, 1.0e-15);
        EXPECT_NEAR (hub->Previous_Out[1], (l - r) * 0.5 * 3.2 * row.boost, 1.0e-15);
    }

    EXPECT_TRUE (makeHub (unityModern())->Modern_A->left->sumDetection) << "plain stereo detects on the sum";
}

TEST (All_Vudu_Component, SideChainFilterIsOffAt19HzAndOnFrom20Hz)
{
    struct Case
    {
        double hz;
        bool filtered;
    };

    // A constant signal is the hardest case for a high-pass: if the filter runs, the level decays,
    // and if it is off, every sample stays exactly the same.
    const auto side = makeBlock (2, 4096, [] (int c, int) { return c == 0 ? 0.5 : -0.25; });
    const auto main = makeBlock (2, 4096, sine);

    for (const auto& row : { Case { 19.0, false }, Case { 20.0, true }, Case { 800.0, true } })
    {
        SCOPED_TRACE (row.hz);
        auto settings = settingsWith ([&] (Vudu_Settings& s)
        {
            s.SC_Filter_Hz = row.hz;
            s.Ext_SideChain_On = 1;
            // Listening puts the filtered side chain on the output, so the filter can be measured
            // without the compression around it.
            s.SC_Listen_On = true;
        });
        auto hub = makeHub (settings);
        const auto output = process (*hub, main, &side);

        for (int c = 0; c < 2; ++c)
        {
            // A new reference for each channel starts from the same cleared state as the hub's
            // filter. It has to be fed every sample once and in order, because its result depends
            // on the samples before.
            Biquad reference;
            reference.setBiquad (1, row.hz / 48000.0, 1.0, 0.0);

            for (int i = 0; i < 4096; ++i)
            {
                const auto x = side.getSample (c, i);
                if (row.filtered)
                {
                    ASSERT_NEAR (output.getSample (c, i), reference.processSample (x), 1.0e-12);
                }
                else
                {
                    ASSERT_EQ (output.getSample (c, i), x);
                }
            }

            if (row.filtered)
            {
                // 4096 samples are about 85 ms at 48000 Hz, long enough even for the 20 Hz filter
                // to bring the constant below half its level. This also fails if the reference
                // itself were not a high-pass.
                EXPECT_LT (std::abs (output.getSample (c, 4095)), 0.5 * std::abs (side.getSample (c, 4095))) << "DC is taken out";
            }
        }
    }
}

// Automatic makeup, mid/side, the imager and glue are all switched on, so any stage that still ran
// after the listen switch would alter the samples and break the exact comparison.
TEST (All_Vudu_Component, SideChainListenOutputsTheDetectorSourceWithNoFinishingStages)
{
    struct Case
    {
        bool external;
        int mainChannels, sideChannels;
    };

    const Case cases[] {
        { true, 2, 2 },
        { true, 2, 1 },    // a mono side chain feeds both outputs
        { true, 1, 1 },
        { false, 2, 2 },
        { false, 1, 1 },
    };

    const Signal sideSignal = [] (int c, int i) { return (c == 0 ? 0.3 : -0.7) * std::cos (0.05 * i); };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (::testing::Message() << "external " << row.external << ", " << row.mainChannels << " main, "
                                           << row.sideChannels << " side-chain channels");
        auto settings = settingsWith ([&] (Vudu_Settings& s)
        {
            s.Vudu_Mode_Choice = 2;
            s.Threshold_dB = -30.0;
            s.Ext_SideChain_On = row.external ? 1 : 0;
            s.SC_Listen_On = s.AutoGain_On = s.MS_Mode_On = true;
            s.Imager_Amount = s.Glue_Mix_Amount = 100.0;
        });
        auto hub = makeHub (settings, row.mainChannels);
        ASSERT_NE (hub->Glue_Makeup_Gain, 1.0) << "the premise: a glue makeup that would show";

        const auto main = makeBlock (row.mainChannels, 512, sine);
        // Without the external side chain the detector hears the main signal, so main serves as
        // the expected output too.
        const auto side = row.external ? makeBlock (row.sideChannels, 512, sideSignal) : main;
        const auto output = process (*hub, main, &side);

        // The source channel is held to the last one the side chain has: with one side-chain
        // channel, output channel 1 is compared with side channel 0.
        for (int c = 0; c < row.mainChannels; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (output.getSample (c, i), side.getSample (juce::jmin (c, row.sideChannels - 1), i));
    }
}

// Unlinked channels get their own gains, and the main signal differs between left and right. Equal
// gains can therefore only come from both detectors hearing the same mono side chain; a detector
// that listened to the main signal would drift apart from the other.
TEST (All_Vudu_Component, AMonoSideChainDrivesBothChannelsOfAStereoBlock)
{
    auto settings = settingsWith ([] (Vudu_Settings& s)
    {
        s.Threshold_dB = -30.0;
        s.Ext_SideChain_On = 1;
        s.Stereo_Link_On = false;
    });

    for (int mode = 0; mode < 6; ++mode)
    {
        SCOPED_TRACE (modelNames[mode]);
        settings.Vudu_Mode_Choice = mode;
        auto hub = makeHub (settings);
        const auto side = makeBlock (1, 64, [] (int, int i) { return 0.9 * std::sin (0.07 * i); });

        for (int b = 0; b < 20; ++b)
        {
            process (*hub, makeBlock (2, 64, sine, b * 64), &side);
            ASSERT_EQ (hub->Applied_Gain[0], hub->Applied_Gain[1]);
        }

        // Guards against a trivial pass, since two gains that both stayed at 1 would be equal as
        // well.
        EXPECT_LT (hub->Applied_Gain[0], 1.0);
    }
}

// Two hubs get the same input and differ only in AutoGain_On, so dividing their outputs cancels
// the compression and leaves the makeup. A row of 6.343836 dB, for example, expects a ratio of
// about 2.076.
TEST (All_Vudu_Component, AutomaticMakeupFollowsModelThresholdRatioAttackAndRange)
{
    struct Case
    {
        int mode, channels;
        double threshold, ratio, attack, range, punch, groove;
        double makeupDb;
    };

    // The first six rows change only the model: modes 2 and 3 give 0.64 of what mode 0 gives, mode
    // 4 gives 0.6 and mode 5 gives 0.76. In the row with punch 50 and groove 25, the units are 0.5
    // + 0.25 = 0.75, which takes 1.5 dB and turns 6.343836 into 4.843836.
    const Case cases[] {
        { 0, 2, -30.0, 4.0, 10.0, -60.0, 0.0, 0.0, 6.343836 },
        { 1, 2, -30.0, 4.0, 10.0, -60.0, 0.0, 0.0, 10.399298 },
        { 2, 2, -30.0, 4.0, 10.0, -60.0, 0.0, 0.0, 4.060055 },
        { 3, 2, -30.0, 4.0, 10.0, -60.0, 0.0, 0.0, 4.060055 },
        { 4, 2, -30.0, 4.0, 10.0, -60.0, 0.0, 0.0, 3.806301 },
        { 5, 2, -30.0, 4.0, 10.0, -60.0, 0.0, 0.0, 4.821315 },
        { 0, 1, -30.0, 4.0, 10.0, -60.0, 0.0, 0.0, 6.343836 },     // mono: once, like each stereo channel
        { 5, 1, -30.0, 4.0, 10.0, -60.0, 0.0, 0.0, 4.821315 },
        { 0, 2, -30.0, 4.0, 10.0, -60.0, 50.0, 25.0, 4.843836 },   // punch and groove take 2 dB per unit
        { 0, 2, -60.0, 20.0, 0.1, -60.0, 0.0, 0.0, 25.0 },         // the most "Modern" gives
        { 1, 2, -45.0, 8.0, 100.0, -30.0, 0.0, 0.0, 9.565294 },
        { 0, 2, -30.0, 4.0, 10.0, -1.0, 0.0, 0.0, 0.0 },           // a 1 dB range needs nothing made up
        { 0, 2, 0.0, 4.0, 10.0, -60.0, 0.0, 0.0, 0.0 },            // nor does a threshold at 0 dB
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (::testing::Message() << modelNames[row.mode] << ", " << row.channels << " channels, threshold "
                                           << row.threshold << ", expected " << row.makeupDb << " dB");
        auto settings = settingsWith ([&] (Vudu_Settings& s)
        {
            s.Vudu_Mode_Choice = row.mode;
            s.Threshold_dB = row.threshold;
            s.Ratio_Value = row.ratio;
            s.Attack_ms = row.attack;
            s.Range_dB = row.range;
            s.Punch_Amount = row.punch;
            s.Groove_Amount = row.groove;
        });
        auto plain = makeHub (settings, row.channels);
        settings.AutoGain_On = true;
        auto madeUp = makeHub (settings, row.channels);
        const auto expected = std::pow (10.0, row.makeupDb / 20.0);

        for (int b = 0; b < 8; ++b)
        {
            // The peak is 0.8 x 0.125 = 0.1, or -20 dB. The running start index keeps the signal
            // continuous over the eight blocks.
            const auto input = makeBlock (row.channels, 256, [] (int c, int i) { return 0.125 * sine (c, i); }, b * 256);
            const auto reference = process (*plain, input);
            const auto output = process (*madeUp, input);

            for (int c = 0; c < row.channels; ++c)
                for (int i = 0; i < 256; ++i)
                {
                    // Near a zero crossing the ratio has no meaning, and the very first left
                    // sample is exactly 0, so such samples are left out of the division.
                    if (std::abs (reference.getSample (c, i)) > 1.0e-6)
                    {
                        ASSERT_NEAR (output.getSample (c, i) / reference.getSample (c, i), expected, 1.0e-5 * expected);
                    }
                }
        }
    }
}

TEST (All_Vudu_Component, TubeOutputIsSoftClippedAndSaturatesAt2Point4)
{
    struct Case
    {
        double input, output;
    };

    const Case cases[] {
        { 10.0, 1.4496 },
        { 2.4, 1.4496 },      // 2 x (1.2 - 0.15 x 1.728 - 0.15 x 1.44)
        { -10.0, -2.3136 },
        { -2.4, -2.3136 },    // 2 x (-1.2 + 0.2592 - 0.216)
        { 1.0, 0.8875 },
        { 0.0, 0.0 },
    };

    // The ratio of 1 is kept when the model changes to "Tube", so the curve is measured without
    // gain reduction.
    auto settings = unityModern();
    settings.Vudu_Mode_Choice = 5;

    for (const auto& row : cases)
        for (const auto channels : { 1, 2 })
        {
            SCOPED_TRACE (::testing::Message() << row.input << " on " << channels << " channels");
            auto hub = makeHub (settings, channels);
            const auto output = process (*hub, makeBlock (channels, 64, [&] (int, int) { return row.input; }));
            ASSERT_EQ (hub->Applied_Gain[0], 1.0) << "the premise: no gain reduction";

            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < 64; ++i)
                    ASSERT_NEAR (output.getSample (c, i), row.output, 1.0e-12);
        }
}

// The makeup in dB is the glue mode's largest value times three factors: the mix, the threshold
// and the ratio. Only the makeup field is read, so no audio has to run.
TEST (All_Vudu_Component, GlueMakeupFollowsMixThresholdAndRatio)
{
    struct Case
    {
        int mode;
        double mix, threshold, ratio;
        double makeupDb;
    };

    // The threshold counts by its place between -60 and +2 dB: -29 lies at 31/62 = 0.5, which
    // gives 1 - 0.125 = 0.875 and so 12.6875 dB. A ratio of 4 leaves about 7.6 dB of the 14.5, and
    // half the mix leaves exactly half the decibels.
    const Case cases[] {
        { 0, 0.0, -60.0, 20.0, 0.0 },
        { 0, 100.0, -60.0, 20.0, 14.5 },
        { 1, 100.0, -60.0, 20.0, 12.5 },
        { 2, 100.0, -60.0, 20.0, 15.5 },
        { 3, 100.0, -60.0, 20.0, 5.5 },
        { 0, 50.0, -60.0, 20.0, 7.25 },
        { 0, 100.0, -29.0, 20.0, 14.5 * 0.875 },          // (1 - 0.5^3) of it
        { 0, 100.0, -60.0, 4.0, 14.5 * 0.5241175294 },    // ((4 - 1) / 19)^0.35 of it
        { 0, 100.0, 2.0, 20.0, 0.0 },                     // a threshold of +2 dB needs none
        { 2, 37.0, 2.0, 7.0, 0.0 },
        { 0, 100.0, -60.0, 1.0, 0.0 },                    // nor does ratio 1
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (::testing::Message() << "mode " << row.mode << ", mix " << row.mix << ", threshold " << row.threshold
                                           << ", ratio " << row.ratio);
        const auto hub = makeHub (settingsWith ([&] (Vudu_Settings& s)
        {
            s.Glue_Choice = row.mode;
            s.Glue_Mix_Amount = row.mix;
            s.Threshold_dB = row.threshold;
            s.Ratio_Value = row.ratio;
        }));

        // No makeup has to be a gain of exactly 1, not just close to it, so that a hub without it
        // does not change the samples at all.
        if (row.makeupDb == 0.0)
            EXPECT_EQ (hub->Glue_Makeup_Gain, 1.0);
        else
            EXPECT_NEAR (toDb (hub->Glue_Makeup_Gain), row.makeupDb, 1.0e-5);
    }
}

// A sudden gain change would click, so the block after a settings push moves from the old makeup
// to the new one in equal steps. The first sample still has the old gain and the last is one step
// short of the new one; going from 1 to 2, sample 64 of 128 would get 1.5.
TEST (All_Vudu_Component, GlueMakeupChangesRampAcrossExactlyOneBlock)
{
    struct Case
    {
        double fromMix, toMix;
    };

    // A -100 dB signal stays far below the -60 dB threshold, so the model's
    // gain is exactly 1 and only the glue makeup shows.
    const auto glue = [] (double mix)
    {
        return settingsWith ([=] (Vudu_Settings& s)
        {
            s.Threshold_dB = -60.0;
            s.Ratio_Value = 20.0;
            s.Glue_Mix_Amount = mix;
        });
    };

    const auto level = 1.0e-5;
    const auto input = makeBlock (2, 128, [=] (int c, int) { return c == 0 ? level : -level; });

    for (const auto& row : { Case { 0.0, 100.0 }, Case { 100.0, 0.0 }, Case { 100.0, 50.0 }, Case { 50.0, 50.0 } })
    {
        SCOPED_TRACE (::testing::Message() << row.fromMix << " -> " << row.toMix);
        auto hub = makeHub (glue (row.fromMix));
        // Read before applySettings, which already puts the new target into Glue_Makeup_Gain while
        // the audio has still to ramp towards it.
        const auto from = hub->Glue_Makeup_Gain;
        process (*hub, input);

        hub->applySettings (glue (row.toMix));
        const auto to = hub->Glue_Makeup_Gain;
        const auto ramped = process (*hub, input);
        const auto settled = process (*hub, input);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 128; ++i)
            {
                const auto x = input.getSample (c, i);
                // The divisor is the length of the block given to process, so it has to change
                // together with the 128 in the input.
                ASSERT_DOUBLE_EQ (ramped.getSample (c, i), x * (from + i * (to - from) / 128.0)) << "sample " << i;
                ASSERT_DOUBLE_EQ (settled.getSample (c, i), x * to);
            }
    }
}

// Glue changes the applied gain, but the meter should still show what the model alone does. The
// twin hub without glue supplies that value, which is why both hubs get the same blocks and
// settings apart from the mix.
TEST (All_Vudu_Component, MeterShowsTheAppliedGainWithoutGlueAndTheUngluedGainWithIt)
{
    const auto compressing = [] (int mode, double glueMix, bool link)
    {
        return settingsWith ([=] (Vudu_Settings& s)
        {
            s.Vudu_Mode_Choice = mode;
            s.Threshold_dB = -30.0;
            s.Ratio_Value = 8.0;
            s.Glue_Mix_Amount = glueMix;
            s.Glue_Choice = 2;
            s.Stereo_Link_On = link;
        });
    };

    // Very small reductions are shown as none: a gain of 0.995 reads as 1, while 0.98 stays 0.98.
    const auto meterValue = [] (double gain) { return gain > 0.99 ? 1.0 : gain; };

    for (int mode = 0; mode < 6; ++mode)
        for (const auto link : { false, true })
        {
            SCOPED_TRACE (::testing::Message() << modelNames[mode] << (link ? ", linked" : ", unlinked"));
            auto plain = makeHub (compressing (mode, 0.0, link), 2, 48000.0, true);
            auto glued = makeHub (compressing (mode, 100.0, link), 2, 48000.0, true);

            // The display instances of three models read a 1 dB table.
            const auto tableError = (mode == 1 || mode == 3 || mode == 4) ? 2.0e-3 : 1.0e-12;
            auto reduced = false;

            for (int b = 0; b < 60; ++b)
            {
                const auto input = makeBlock (2, 64, sine, b * 64);
                process (*plain, input);
                process (*glued, input);

                for (size_t c = 0; c < 2; ++c)
                {
                    ASSERT_EQ (plain->Meter_Gain[c], meterValue (plain->Applied_Gain[c]));
                    ASSERT_NEAR (glued->Meter_Gain[c], meterValue (plain->Applied_Gain[c]), tableError);
                    // Remembers over all blocks whether the model really reduced the level; meters
                    // resting at 1 would satisfy the two checks above without proving anything.
                    reduced = reduced || plain->Applied_Gain[c] < 0.9;
                }
            }

            EXPECT_TRUE (reduced) << "the premise: real gain reduction";

            // With the editor closed the meter keeps its last value.
            const auto shown = plain->Meter_Gain;
            // The silent block that follows would let the gain recover, so an unchanged meter
            // shows that it was not updated.
            plain->Display_Active = false;
            process (*plain, makeBlock (2, 64, [] (int, int) { return 0.0; }));
            EXPECT_EQ (plain->Meter_Gain, shown);
        }
}

// A plain 20:1 ratio with a threshold of -60 dB asks for 57 dB off a full-scale signal, far more
// than any of these ranges allows. The model is therefore pushed against its floor, for example
// 0.501 for -6 dB.
TEST (All_Vudu_Component, GainsNeverFallBelowTheRange)
{
    for (int mode = 0; mode < 6; ++mode)
        for (const auto range : { -1.0, -6.0, -12.0 })
        {
            SCOPED_TRACE (::testing::Message() << modelNames[mode] << ", range " << range);
            auto hub = makeHub (settingsWith ([=] (Vudu_Settings& s)
            {
                s.Vudu_Mode_Choice = mode;
                s.Threshold_dB = -60.0;
                s.Ratio_Value = 20.0;
                s.Attack_ms = 0.1;
                s.Range_dB = range;
                s.Stereo_Link_On = false;
            }), 2, 48000.0, true);

            const auto floor = hub->Range_Gain;
            EXPECT_NEAR (floor, std::pow (10.0, range / 20.0), 1.0e-15);
            auto lowest = 1.0;

            // One-sample blocks show every sample's gain.
            for (int i = 0; i < 4800; ++i)
            {
                process (*hub, makeBlock (2, 1, [] (int c, int) { return c == 0 ? 1.0 : -0.5; }, i));

                // Compared without a tolerance: a gain that is even one rounding step under the
                // floor fails.
                for (const auto* gains : { &hub->Gain_A, &hub->Gain_B, &hub->Applied_Gain, &hub->Meter_Gain })
                    for (const auto g : *gains)
                        ASSERT_GE (g, floor);

                lowest = std::min (lowest, hub->Applied_Gain[0]);
            }

            // Exact equality shows that the floor stops the gain, rather than the signal simply
            // being too weak to get there.
            EXPECT_EQ (lowest, floor) << "the floor is reached";
        }
}

// Rebuilds the expected output sample by sample from the dry signal and two separate detectors.
// Each path adds its own weighted copy on top of the dry signal, which the ratio of 1 leaves
// uncompressed.
TEST (All_Vudu_Component, PunchAndGrooveAddTheirPathsWithTheirWeights)
{
    struct Case
    {
        double threshold, punch, groove;
        // The threshold fades the weights out linearly: at -29 dB the factor is (2 + 29) / 62 =
        // 0.5, so punch 50 gives 4 x 0.5 x 0.5 = 1.
        double punchWeight, grooveWeight;    // 4 x Punch and 15 x Groove, less towards +2 dB
    };

    const Case cases[] {
        { -60.0, 100.0, 0.0, 4.0, 0.0 },
        { 2.0, 100.0, 0.0, 0.0, 0.0 },
        { -29.0, 50.0, 0.0, 1.0, 0.0 },
        { -60.0, 0.0, 100.0, 0.0, 15.0 },
        { -60.0, 100.0, 100.0, 4.0, 15.0 },
        { 2.0, 100.0, 100.0, 0.0, 0.0 },
    };

    for (const auto channels : { 1, 2 })
        for (const auto& row : cases)
        {
            SCOPED_TRACE (::testing::Message() << channels << " channels, threshold " << row.threshold << ", punch " << row.punch
                                               << ", groove " << row.groove);
            auto settings = unityModern();
            settings.Threshold_dB = row.threshold;
            settings.Punch_Amount = row.punch;
            settings.Groove_Amount = row.groove;
            auto hub = makeHub (settings, channels);

            // The paths' detectors as the hub prepares them.
            Master_A_Vudu punchDetector;
            punchDetector.setPunchThreshold (row.threshold);
            punchDetector.preparePunchDetector (48000.0);
            Master_MasterVudu grooveDetector;
            grooveDetector.setGrooveThreshold (row.threshold);
            grooveDetector.prepareGrooveDetector (48000.0);

            // Silence and sine take turns every 1200 samples, beginning with silence, so the
            // detectors meet two onsets and one fall within the block.
            const auto input = makeBlock (channels, 4800, [] (int c, int i) { return (i / 1200) % 2 == 0 ? 0.0 : sine (c, i); });
            const auto output = process (*hub, input);
            // In mono this is 0, so both entries of p hold the same sample and the stereo
            // detectors can be used unchanged.
            const auto right = channels - 1;

            for (int i = 0; i < 4800; ++i)
            {
                // p is the signal on its way through the paths, while expected collects the sum.
                // Punch overwrites p, so groove works on the punched signal. With dry 0.1, a punch
                // gain of 0.5 and weight 4, p becomes 0.05 and expected 0.1 + 0.2 = 0.3; groove
                // then starts from 0.05.
                double p[2] { input.getSample (0, i), input.getSample (right, i) };
                double expected[2] { p[0], p[1] };

                if (row.punch > 0.0)
                {
                    // Only the detector hears the signal 50 times louder; the gain it returns is
                    // applied to the unscaled sample. Taking the louder channel gives both
                    // channels one common gain.
                    const auto g = punchDetector.left->processSidechain (std::max (std::abs (50.0 * p[0]), std::abs (50.0 * p[1])));

                    for (int c = 0; c < 2; ++c)
                        expected[c] += row.punchWeight * (p[c] *= g);
                }

                if (row.groove > 0.0)
                {
                    const auto g = grooveDetector.left->ProcessStereo (p[0], p[1]);

                    for (int c = 0; c < 2; ++c)
                        expected[c] += row.grooveWeight * (p[c] *= g);
                }

                // The tolerance grows with the value, because weights of up to 15 enlarge rounding
                // differences as well.
                for (int c = 0; c < channels; ++c)
                    ASSERT_NEAR (output.getSample (c, i), expected[c], 1.0e-7 * (1.0 + std::abs (expected[c]))) << "sample " << i;
            }
        }
}

// The measured times go to the models while Attack and Release keep what the user chose. If the
// measurement wrote into those fields, switching the automatic off would have nothing to return
// to.
TEST (All_Vudu_Component, AutomaticTimesNeverOverwriteTheUsersSettings)
{
    const auto times = [] (double attack, double release, bool automatic)
    {
        return settingsWith ([=] (Vudu_Settings& s)
        {
            s.Attack_ms = attack;
            s.Release_ms = release;
            s.Auto_Attack_On = s.Auto_Release_On = automatic;
        });
    };

    auto hub = makeHub (times (10.0, 30.0, true));
    const auto silence = makeBlock (2, 256, [] (int, int) { return 0.0; });
    process (*hub, silence);

    // Silence measures 6 ms and 20 ms; the user's times stay as they were set.
    EXPECT_DOUBLE_EQ (hub->Auto_Attack_Time, 6.0);
    // One block is enough for the measured times to reach the models, in both the A and the B
    // instance.
    EXPECT_DOUBLE_EQ (hub->Auto_Release_Time, 20.0);
    EXPECT_EQ (hub->Attack, 10.0);
    EXPECT_EQ (hub->Release, 30.0);
    EXPECT_DOUBLE_EQ (hub->Modern_A->attack, 6.0);
    EXPECT_DOUBLE_EQ (hub->Modern_B->release, 20.0);

    // A settings push while the times are automatic keeps the measured times
    // running and stores the new user times.
    hub->applySettings (times (50.0, 120.0, true));
    EXPECT_EQ (hub->Attack, 50.0);
    EXPECT_DOUBLE_EQ (hub->Modern_A->attack, 6.0);

    // A steady sine measures longer times.
    for (int b = 0; b < 200; ++b)
        process (*hub, makeBlock (2, 256, [] (int c, int i) { return 0.5 * std::sin (0.05 * i + c); }, b * 256));

    // The measurement depends on the signal's course, so about a tenth either way is allowed here,
    // unlike the exact values after silence.
    EXPECT_NEAR (hub->Auto_Attack_Time, 30.0, 3.0);
    EXPECT_NEAR (hub->Auto_Release_Time, 296.0, 30.0);
    EXPECT_DOUBLE_EQ (hub->Modern_A->attack, hub->Auto_Attack_Time);

    // Switching off brings back the user's times, also after another model
    // was chosen meanwhile.
    auto manual = times (50.0, 120.0, false);
    // The model and the switch to manual times change in the same push, so the newly chosen model
    // must be given the user's times and not the measured ones.
    manual.Vudu_Mode_Choice = 3;
    hub->applySettings (manual);
    EXPECT_DOUBLE_EQ (hub->Master_A->attack, 50.0);
    EXPECT_DOUBLE_EQ (hub->Master_B->release, 120.0);
}

// The same hub is prepared again and again, upwards and downwards in rate, so a coefficient or
// rate left over from the previous round would show.
TEST (All_Vudu_Component, PreparingAgainAtAnotherRateRetunesFiltersAndModels)
{
    const auto settings = settingsWith ([] (Vudu_Settings& s)
    {
        s.SC_Filter_Hz = 120.0;
        s.Glue_Choice = 1;
        s.Glue_Mix_Amount = 60.0;
    });
    auto hub = makeHub (settings);
    process (*hub, makeBlock (2, 512, sine));

    for (const auto rate : { 96000.0, 22050.0, 384000.0, 44100.0 })
    {
        SCOPED_TRACE (rate);
        // The channel count drops to one, yet the checks below also read the second side-chain
        // filter and the right-hand detector: they have to follow the rate even when mono does not
        // need them.
        hub->prepareToPlay (rate, 64, 1);
        EXPECT_EQ (hub->Num_Channels, 1);

        Biquad highPass, glue;
        // Filters take their frequency as a fraction of the rate, here 120 / 96000 = 0.00125 in
        // the first round, so keeping the old coefficients would move the cutoff. The glue
        // filter's gain is 0.17 x 60 = 10.2.
        highPass.setBiquad (1, 120.0 / rate, 1.0, 0.0);
        glue.setBiquad (6, 868.0 / rate, 3.59, 0.17 * 60.0);

        for (const auto& [filter, fresh] : { std::pair { &hub->SC_HPF[1], &highPass }, std::pair { &hub->Glue_Filter[0], &glue } })
        {
            EXPECT_NEAR (filter->a0, fresh->a0, 1.0e-12);
            EXPECT_NEAR (filter->a1, fresh->a1, 1.0e-12);
            EXPECT_NEAR (filter->b2, fresh->b2, 1.0e-12);
        }

        EXPECT_EQ (hub->FET_B->right->sampleRate, rate);
        EXPECT_EQ (hub->Tube_A->left->sampleRate, rate);
        EXPECT_EQ (hub->Imager_State.sampleRate, rate);
        EXPECT_EQ (hub->Auto_Time.sampleRate, rate);
    }
}
