// The compressor hub may be re-prepared on the audio thread (when oversampling
// is switched), so nothing after its construction and the history's reservation
// may allocate: preparation at any rate and channel count, new settings, models
// taking over, and processing in every mode.
#include <gtest/gtest.h>
#include "support/AllocationCounter.h"
#include "HubTestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace HubTestSupport;

TEST (All_Vudu_ComponentAllocation, PreparingApplyingSettingsAndProcessingNeverAllocate)
{
    Hub hub;

    // Every path of the hub switched on in one of these settings.
    std::vector<Vudu_Settings> settings;

    for (int mode = 0; mode < 6; ++mode)
    {
        settings.push_back (settingsWith ([=] (Vudu_Settings& s)
        {
            s.Vudu_Mode_Choice = mode;
            s.Glue_Choice = mode % 4;
            s.Threshold_dB = -40.0;
            s.Ratio_Value = 8.0;
            s.Glue_Mix_Amount = s.Punch_Amount = s.Groove_Amount = s.Imager_Amount = 100.0;
            s.Peak_RMS_Amount = 50.0;
            s.SC_Filter_Hz = 200.0;
            s.Auto_Attack_On = s.Auto_Release_On = s.AutoGain_On = s.MS_Mode_On = true;
            s.FeedBack_Mode = 1;
            s.Stereo_Link_On = mode % 2 == 0;
            s.Ext_SideChain_On = mode % 2;
        }));
        settings.push_back (settingsWith ([=] (Vudu_Settings& s)
        {
            s.Vudu_Mode_Choice = mode;
            s.SC_Listen_On = true;
        }));
    }

    settings.push_back (settingsWith ([] (Vudu_Settings& s) { s.Bypass_On = true; }));

    // Blocks made before counting starts.
    std::vector<std::unique_ptr<Block>> blocks;

    for (const auto channels : { 1, 2 })
        for (const auto length : { 64, 1024 })
            blocks.push_back (std::make_unique<Block> (makeBlock (channels, length, [] (int c, int i) { return std::sin (0.01 * i + c); })));

    const auto monoSideChain = std::make_unique<Block> (makeBlock (1, 1024, [] (int, int i) { return std::cos (0.02 * i); }));

    // Room for the history at the highest rate, as the processor's preparation
    // makes it: every model taking over below is first run over it.
    hub.reserveHistory (384000.0);

    AllocationCounter counter;

    for (const auto rate : { 48000.0, 96000.0, 22050.0, 384000.0, 44100.0 })
        for (const auto channels : { 2, 1 })
        {
            hub.prepareToPlay (rate, 1024, channels);

            for (const auto& s : settings)
            {
                hub.applySettings (s);
                hub.seedRamps();
                hub.Display_Active = ! hub.Display_Active;

                for (auto& block : blocks)
                    if (block->getNumChannels() == channels)
                        hub.processAudio (*block, *block);

                if (channels == 2)
                {
                    auto& stereo = *blocks.back();
                    hub.processAudio (stereo, *monoSideChain);
                }
            }
        }

    EXPECT_EQ (counter.count(), 0);
}
