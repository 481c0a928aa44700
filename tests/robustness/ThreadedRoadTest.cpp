// The audio road while another thread re-shapes it: one thread renders while
// another keeps switching oversampling, look-ahead, flavour and bypass, each
// of which re-sizes or re-prepares something the audio thread is using. The
// hand-over (stored values, posted work taken up at the start of a block)
// keeps every engine object on one thread at a time; run under ThreadSanitizer
// this test shows it.
#include "robustness/HostDrive.h"

#include <gtest/gtest.h>

TEST (ThreadedRoad, RenderingWhileTheSwitchesChangeStaysFinite)
{
    const std::vector<const char*> switches { "OverSampling", "LookAhead Time", "Analog Flavor", "Bypass" };

    for (const auto mainChannels : { 2, 1 })
    {
        SCOPED_TRACE (mainChannels == 2 ? "stereo" : "mono");
        ProcessorRig rig;
        rig.set ("Threshold", -30.0f);
        rig.set ("Noise", 20.0f);
        rig.prepare (48000.0, 128, mainChannels, 0);

        juce::AudioBuffer<float> io (rig.totalChannels(), 128);
        juce::MidiBuffer midi;
        juce::Random random (3);
        double phase = 0.0;
        bool finite = true;
        int blocks = 0;

        {
            HostDrive::AutomationThread changer (*rig.proc, switches, 17, 1500);

            // The changer's run, with a floor of blocks so the audio thread is
            // busy for all of it.
            while (! changer.isFinished() || blocks < 400)
            {
                HostDrive::fill (io, 128, random, phase);
                rig.proc->processBlock (io, midi);
                finite = finite && HostDrive::allFinite (io, mainChannels, 128);
                ++blocks;
            }
            EXPECT_EQ (changer.count(), 1500);
        }

        EXPECT_TRUE (finite) << "after " << blocks << " blocks";
    }
}
