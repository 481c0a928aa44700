// Feeding the meter sources together gives bit for bit what feeding them one
// by one gives.
#include <gtest/gtest.h>

#include "engine/QN_Meter_Manager.h"

#include <memory>
#include <random>
#include <vector>

// Runs two equal sets of meters side by side, one fed by process_Meter and one by process_Meters,
// and compares them after every block. Equality is exact, so the batched path may not even round
// differently.
TEST (MeterBatch, GivesExactlyTheValuesOfOneByOneFeeding)
{
    for (auto rate : { 44100.0, 48000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        std::vector<std::unique_ptr<QN_Meter_Manager>> single, batched;

        for (const auto& ballistics : meterBallistics)
        {
            single.push_back (std::make_unique<QN_Meter_Manager>());
            batched.push_back (std::make_unique<QN_Meter_Manager>());
            single.back()->prepare (ballistics, rate);
            batched.back()->prepare (ballistics, rate);
        }

        std::mt19937 random (11);
        std::uniform_real_distribution<double> uniform (0.0, 1.0);
        const int blockSizes[] { 512, 64, 1, 0, 333, 4096 };

        for (int block = 0; block < 3000; ++block)
        {
            // Loud and quiet stretches, steps, silence and near-silence.
            const auto phase = (block / 50) % 4;
            const auto scale = phase == 0 ? 1.0 : phase == 1 ? 0.01 : phase == 2 ? 0.0 : 1.0e-5;
            // The size changes every 7 blocks, a cycle of 42, while a phase lasts 50, so every
            // stretch of loud, quiet or silent blocks meets all six sizes, the empty block
            // included.
            const auto n = blockSizes[(block / 7) % 6];
            std::vector<QN_Meter_Manager::Feed> feeds;

            for (size_t m = 0; m < single.size(); ++m)
            {
                // Meters 0, 3 and 6 get a silent right channel, so one batch mixes one-sided and
                // two-sided signals.
                const auto left = scale * uniform (random), right = (m % 3 == 0 ? 0.0 : scale) * uniform (random);
                single[m]->process_Meter (left, right, n);
                feeds.push_back ({ batched[m].get(), left, right });
            }

            QN_Meter_Manager::process_Meters (feeds.data(), (int) feeds.size(), n);

            for (size_t m = 0; m < single.size(); ++m)
            {
                ASSERT_EQ (batched[m]->Out_L.load(), single[m]->Out_L.load()) << "block " << block << ", meter " << m;
                ASSERT_EQ (batched[m]->Out_R.load(), single[m]->Out_R.load()) << "block " << block << ", meter " << m;
                // An empty block publishes 0 whatever the followers hold, so equal outputs alone
                // would not prove equal state; a difference here would surface in a later block.
                ASSERT_EQ (batched[m]->Env_L, single[m]->Env_L);
                ASSERT_EQ (batched[m]->Env_R, single[m]->Env_R);
                ASSERT_EQ (batched[m]->Release_Coef, single[m]->Release_Coef);
                ASSERT_EQ (batched[m]->Level_L, single[m]->Level_L);
                ASSERT_EQ (batched[m]->Level_R, single[m]->Level_R);
            }
        }
    }
}
