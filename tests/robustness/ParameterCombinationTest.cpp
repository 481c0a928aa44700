// Any combination of the 32 parameters, at any supported rate, keeps bounded
// input bounded: the output stays finite and no louder than +40 dB over what
// the two plain gains ("Input" and "Output", where they raise the level) make
// of a full-scale input.
#include "robustness/HostDrive.h"

#include <gtest/gtest.h>

namespace
{
/** The loudest level a combination may reach, in dBFS, for input peaking at
    0 dBFS: +40 dB of headroom for the preamp, the make-up gains and the
    flavour, on top of the raising part of the two plain gains. */
double boundFor (QN_Plugin_Template& processor)
{
    const auto gainAbove0dB = [&] (const char* id)
    {
        auto* p = processor.Param_State.getParameter (id);
        return juce::jmax (0.0f, p->convertFrom0to1 (p->getValue()));
    };
    return 40.0 + gainAbove0dB ("Input") + gainAbove0dB ("Output");
}
} // namespace

TEST (ParameterCombinations, BoundedInputGivesFiniteBoundedOutput)
{
    constexpr int combinationsPerRate = 350;
    constexpr int block = 128;
    const double rates[] = { 22050, 32000, 44100, 48000, 64000, 88200, 96000, 176400, 192000 };

    juce::Random random (20240611);
    int combinations = 0;
    double loudestOverBound = -1000.0;

    for (auto rate : rates)
    {
        // One instance per rate; its combinations follow one another as
        // automation would, each on the state the previous one left.
        ProcessorRig rig;
        rig.prepare (rate, block, 2, 2);
        juce::AudioBuffer<float> io (rig.totalChannels(), block);
        juce::MidiBuffer midi;
        double phase = 0.0;

        for (int c = 0; c < combinationsPerRate; ++c, ++combinations)
        {
            HostDrive::randomise (*rig.proc, random);
            const auto bound = boundFor (*rig.proc);

            // The first block ramps from the previous combination's gains;
            // the next two play this combination alone.
            for (int b = 0; b < 3; ++b)
            {
                HostDrive::fill (io, block, random, phase);
                rig.proc->processBlock (io, midi);

                ASSERT_TRUE (HostDrive::allFinite (io, 2, block))
                    << rate << " Hz, combination " << c << ": " << HostDrive::describe (*rig.proc);

                if (b == 0)
                    continue;

                const auto level = juce::Decibels::gainToDecibels (HostDrive::peak (io, 2, block), -200.0);
                loudestOverBound = juce::jmax (loudestOverBound, level - bound);
                ASSERT_LT (level, bound)
                    << rate << " Hz, combination " << c << ": " << HostDrive::describe (*rig.proc);
            }
        }
    }

    std::printf ("[ combinations ] %d, the loudest %.1f dB from its bound\n", combinations, loudestOverBound);
}
