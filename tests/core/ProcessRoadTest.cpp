/*
 * Drives the whole processor with test signals and compares its output, sample by sample where
 * possible, with values worked out independently. Most tests set parameters on a ProcessorRig,
 * prepare it and run a whole buffer; those about ramps call processBlock themselves so that a
 * parameter can change between two blocks. Together they cover the reported latency, bypass, gain
 * and mix ramps, side-chain routing, the noise bed and independence from the block size. Settings
 * are often neutralised, for instance with "Master Mix" at 0, so that a single stage shows in the
 * result.
 */
#include "core/ProcessorRig.h"

namespace
{
// Asks a JUCE oversampler for its delay instead of writing the number down. It has two channels,
// one doubling stage, IIR half-band filters and whole-sample latency. The processor must report
// the same, so a change to its oversampler settings has to be repeated here.
int oversamplerLatency (int block)
{
    juce::dsp::Oversampling<double> os (2, 1, juce::dsp::Oversampling<double>::filterHalfBandPolyphaseIIR, false, true);
    os.initProcessing ((size_t) block);
    return juce::roundToInt (os.getLatencyInSamples());
}

// The largest absolute difference between two samples at the same place. The length comes from the
// first buffer, so the second must be at least as long, and both need the given number of
// channels.
double maxDifference (const juce::AudioBuffer<double>& a, const juce::AudioBuffer<double>& b, int channels, int from = 0)
{
    double worst = 0.0;
    for (int ch = 0; ch < channels; ++ch)
        for (int i = from; i < a.getNumSamples(); ++i)
            worst = juce::jmax (worst, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return worst;
}

// Counts the notifications that carry the latency flag. Other processor changes and plain
// parameter changes are ignored, so setting a parameter does not raise the count by itself.
struct LatencyListener : juce::AudioProcessorListener
{
    int latencyChanges = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& d) override
    {
        if (d.latencyChanged)
            ++latencyChanges;
    }
};
} // namespace

TEST (ProcessRoad, ReportedLatencyPerRateAndSetting)
{
    struct Rate { double rate; int flavour; };
    const Rate rates[] = { { 22050, 10 }, { 32000, 14 }, { 44100, 19 }, { 48000, 21 }, { 64000, 28 },
                           { 88200, 38 }, { 96000, 41 }, { 176400, 74 }, { 192000, 81 } };
    const auto os = oversamplerLatency (256);

    for (auto r : rates)
        for (auto flavour : { 0, 3 })
            for (auto oversampling : { false, true })
                for (auto lookAheadMs : { 0, 5, 20 })
                {
                    ProcessorRig rig;
                    rig.set ("Analog Flavor", (float) flavour);
                    rig.set ("OverSampling", oversampling ? 1.0f : 0.0f);
                    rig.set ("LookAhead Time", (float) lookAheadMs);
                    rig.prepare (r.rate, 256);

                    // The three delays add up, and the look-ahead is cut to whole samples. At 48
                    // kHz with flavour 3, no oversampling and 5 ms that is 21 + 0 + 240 = 261; at
                    // 22.05 kHz 5 ms is 110.25 samples and counts as 110.
                    const auto expected = (flavour > 0 ? r.flavour : 0) + (oversampling ? os : 0)
                                        + (int) (r.rate * lookAheadMs * 0.001);
                    EXPECT_EQ (rig.proc->getLatencySamples(), expected)
                        << r.rate << " Hz, flavour " << flavour << ", oversampling " << oversampling << ", look-ahead " << lookAheadMs;
                }
}

TEST (ProcessRoad, AtARateWithoutResponsesOfItsOwnTheReportedLatencyIsTheDelayHeard)
{
    // A host that moves to a rate the flavours have no responses for keeps
    // the last rate's responses playing, resampled to the new rate, so their
    // delay in samples follows the rate. The reported latency must be where
    // an impulse comes out, or the track plays early or late against the
    // others: at 384 kHz the responses of 48 kHz arrive some 170 samples late.
    struct Case
    {
        double installed, played;
    };
    // Each pair is prepared in this order: first a rate that has responses, then one that has
    // none. The pairs move both up and down, since the resampled delay has to shrink as well as
    // grow.
    const Case cases[] = { { 48000.0, 44100.0 }, { 48000.0, 50000.0 }, { 48000.0, 11025.0 },
                           { 48000.0, 384000.0 }, { 192000.0, 8000.0 }, { 22050.0, 352800.0 } };

    // Starts at 1 because index 0 is "Bypass", which adds no delay of its own.
    for (auto c : cases)
        for (int flavour = 1; flavour <= 8; ++flavour)
        {
            SCOPED_TRACE (std::to_string (c.installed) + " Hz, then " + std::to_string (c.played) + " Hz, flavour "
                          + std::to_string (flavour));
            // The compressor at unity, so the impulse comes out as the flavour shapes it.
            ProcessorRig rig;
            rig.set ("Analog Flavor", (float) flavour);
            rig.set ("Threshold", 0.0f);
            rig.set ("Ratio", 1.0f);
            rig.set ("Glue MIX", 0.0f);
            rig.prepare (c.installed, 512);
            rig.prepare (c.played, 512);

            constexpr int at = 1000;
            // The 4096 samples after the impulse leave room for the delay to show even where the
            // rate is eight times higher.
            juce::AudioBuffer<double> input (2, at + 4096);
            input.clear();
            for (int ch = 0; ch < 2; ++ch)
                input.setSample (ch, at, 0.1);
            const auto out = rig.run (input, 512);

            // The loudest sample over both channels marks the arrival; with equal samples the
            // earliest one stays. If the output were silent, peak would stay 0 and the comparison
            // below would fail with -1000.
            int peak = 0;
            double loudest = 0.0;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < out.getNumSamples(); ++i)
                    if (std::abs (out.getSample (ch, i)) > loudest)
                    {
                        loudest = std::abs (out.getSample (ch, i));
                        peak = i;
                    }
            EXPECT_EQ (rig.proc->getLatencySamples(), peak - at);
        }
}

TEST (ProcessRoad, BypassDelaysByExactlyTheReportedLatency)
{
    // With hostBypass the "Bypass" parameter stays off and the rig is told to bypass instead, so
    // the two ways of bypassing are checked separately.
    struct Case { const char* name; int flavour; bool oversampling; int lookAheadMs; bool hostBypass; int block; };
    const Case cases[] = {
        { "plain, parameter", 0, false, 0, false, 512 },
        { "everything, parameter", 3, true, 5, false, 512 },
        { "everything, host bypass", 3, true, 5, true, 512 },
        { "look-ahead only, host bypass, odd blocks", 0, false, 7, true, 97 },
        { "flavour only, parameter, small blocks", 5, false, 0, false, 32 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorRig rig;
        rig.set ("Analog Flavor", (float) c.flavour);
        rig.set ("OverSampling", c.oversampling ? 1.0f : 0.0f);
        rig.set ("LookAhead Time", (float) c.lookAheadMs);
        // Low enough that the compressor would visibly change the signal if the bypass let any of
        // it through.
        rig.set ("Threshold", -40.0f);
        rig.set ("Bypass", c.hostBypass ? 0.0f : 1.0f);
        rig.prepare (48000.0, c.block);

        const auto latency = rig.proc->getLatencySamples();
        const auto input = toFloat (testSignal (2, 48000 / 2, 48000.0));
        const auto out = rig.run (input, c.block, c.hostBypass);

        int mismatches = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                // Bypass must be a pure delay: silence for the first samples, then the input bit
                // for bit. That is why the comparison below is exact and has no tolerance.
                const auto expected = i >= latency ? input.getSample (ch, i - latency) : 0.0f;
                // Counted instead of expected one by one, so a wrong delay gives one failure and
                // not thousands.
                mismatches += out.getSample (ch, i) != expected ? 1 : 0;
            }
        EXPECT_EQ (mismatches, 0) << "latency " << latency;
    }
}

TEST (ProcessRoad, GainChangesRampAcrossExactlyOneBlock)
{
    // "Master Mix" at 0 makes the output the dry signal: input gain, then output gain.
    for (auto* id : { "Input", "Output" })
    {
        SCOPED_TRACE (id);
        ProcessorRig rig;
        rig.set ("Master Mix", 0.0f);
        rig.prepare (48000.0, 512);

        juce::AudioBuffer<double> ones (2, 512 * 3);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (ones.getWritePointer (ch), 0.25, ones.getNumSamples());

        juce::MidiBuffer midi;
        juce::AudioBuffer<double> io;
        io.makeCopyOf (ones);
        // This buffer refers to the memory of io and copies nothing, so the processor works in
        // place and the three blocks lie one after another in io afterwards.
        juce::AudioBuffer<double> b0 (io.getArrayOfWritePointers(), 2, 0, 512);
        rig.proc->processBlock (b0, midi);
        // Set between two blocks, so the first must still have the old gain throughout and the
        // second must carry the whole ramp.
        rig.set (id, -6.0f);
        juce::AudioBuffer<double> b1 (io.getArrayOfWritePointers(), 2, 512, 512);
        rig.proc->processBlock (b1, midi);
        juce::AudioBuffer<double> b2 (io.getArrayOfWritePointers(), 2, 1024, 512);
        rig.proc->processBlock (b2, midi);

        const auto g = std::pow (10.0, -6.0 / 20.0);
        for (int i = 0; i < 512; ++i)
        {
            EXPECT_NEAR (io.getSample (0, i), 0.25, 1e-15);
            // The ramp starts at the old gain and moves by (g - 1) / 512 for each sample. With g
            // about 0.501 the factor is 1 at i = 0 and about 0.751 at i = 256; g itself is first
            // reached at the start of the third block.
            EXPECT_NEAR (io.getSample (1, 512 + i), 0.25 * (1.0 + i * (g - 1.0) / 512.0), 1e-12) << i;
            EXPECT_NEAR (io.getSample (0, 1024 + i), 0.25 * g, 1e-12);
        }
    }
}

TEST (ProcessRoad, MasterMixRampsTheBlend)
{
    // Two identical processors; one keeps the mix fully wet, giving the wet path.
    ProcessorRig rig, wetOnly;
    // Both get the same settings and the same input, so until the mix changes they stay identical,
    // and the second one always supplies the wet signal.
    for (auto* r : { &rig, &wetOnly })
    {
        r->set ("Threshold", -30.0f);
        r->set ("Ratio", 8.0f);
        r->prepare (48000.0, 256);
    }
    const auto input = testSignal (2, 256 * 3, 48000.0);
    juce::MidiBuffer midi;
    juce::AudioBuffer<double> a, w;
    a.makeCopyOf (input);
    w.makeCopyOf (input);
    for (int blockIndex = 0; blockIndex < 3; ++blockIndex)
    {
        if (blockIndex == 1)
            rig.set ("Master Mix", 40.0f);
        juce::AudioBuffer<double> ba (a.getArrayOfWritePointers(), 2, blockIndex * 256, 256);
        juce::AudioBuffer<double> bw (w.getArrayOfWritePointers(), 2, blockIndex * 256, 256);
        rig.proc->processBlock (ba, midi);
        wetOnly.proc->processBlock (bw, midi);
    }

    for (int i = 0; i < 256; ++i)
    {
        // The wet share falls from 1 to 0.4 across the block, and the dry share is the rest: at i
        // = 128 they are 0.7 and 0.3. The dry part can be read from the input at the same index
        // because no setting here adds latency.
        const auto ramp = 1.0 + i * (0.4 - 1.0) / 256.0;
        const auto n = 256 + i;
        EXPECT_NEAR (a.getSample (0, n), w.getSample (0, n) * ramp + input.getSample (0, n) * (1.0 - ramp), 1e-12);
        const auto m = 512 + i;
        EXPECT_NEAR (a.getSample (1, m), w.getSample (1, m) * 0.4 + input.getSample (1, m) * 0.6, 1e-12);
    }
}

TEST (ProcessRoad, FirstBlockAfterPreparationHasNoRamp)
{
    ProcessorRig rig;
    rig.set ("Master Mix", 0.0f);
    rig.set ("Output", 6.0f);
    rig.prepare (44100.0, 128);
    juce::AudioBuffer<double> io (2, 128);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (io.getWritePointer (ch), 0.1, 128);
    juce::MidiBuffer midi;
    rig.proc->processBlock (io, midi);
    // 6 dB is a factor of about 1.995, expected from the first sample on. A ramp up from unity
    // would leave sample 0 at 0.1.
    for (int i = 0; i < 128; ++i)
        EXPECT_NEAR (io.getSample (0, i), 0.1 * std::pow (10.0, 6.0 / 20.0), 1e-12);
}

TEST (ProcessRoad, OversamplingAddsTheFixedTrim)
{
    for (auto oversampling : { false, true })
    {
        ProcessorRig rig;
        rig.set ("Master Mix", 0.0f);
        rig.set ("OverSampling", oversampling ? 1.0f : 0.0f);
        rig.prepare (48000.0, 512);
        // A constant signal passes the oversampling filters unchanged once they have settled, so
        // what remains is the gain.
        juce::AudioBuffer<double> dc (2, 4096);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (dc.getWritePointer (ch), 0.2, 4096);
        const auto out = rig.run (dc, 512);
        // Sample 4000 is well past the filters' start. The factor is 10^(0.2 / 20), a trim of 0.2
        // dB, and it applies although the mix is fully dry.
        EXPECT_NEAR (out.getSample (0, 4000) / 0.2, oversampling ? 1.0232929922807541 : 1.0, 1e-6);
    }
}

TEST (ProcessRoad, SideChainListenPlaysTheLimitedExternalSideChain)
{
    ProcessorRig rig;
    rig.set ("EXT SideChain", 1.0f);
    rig.set ("SC Listen", 1.0f);
    rig.set ("Input", 12.0f);
    rig.set ("Output", -12.0f);
    rig.set ("Master Mix", 30.0f);
    rig.prepare (48000.0, 256, 2, 2);

    auto input = testSignal (4, 2048, 48000.0, 0.3);
    // Channels 2 and 3 are the side chain, after the two main ones.
    for (int i = 0; i < 2048; ++i)
        for (int ch = 2; ch < 4; ++ch)
            input.setSample (ch, i, 3.0 * std::sin (0.01 * i + ch)); // peaks well above full scale

    const auto out = rig.run (input, 256);
    // The expected value holds neither the gains nor the mix, just the side-chain sample limited
    // to the range -1 to 1: a sample of 2.5 must come out as 1.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 2048; ++i)
            ASSERT_NEAR (out.getSample (ch, i), juce::jlimit (-1.0, 1.0, input.getSample (ch + 2, i)), 1e-12) << ch << " " << i;
}

TEST (ProcessRoad, NoiseBedLevelFollowsNoiseAndMix)
{
    // A new processor for each render, so the three differ in nothing but the two settings.
    auto render = [] (float noise, float mix)
    {
        ProcessorRig rig;
        rig.set ("Noise", noise);
        rig.set ("Master Mix", mix);
        rig.prepare (48000.0, 512);
        juce::AudioBuffer<double> silence (2, 48000);
        silence.clear();
        return rig.run (silence, 512);
    };

    const auto full = render (100.0f, 100.0f);
    const auto half = render (50.0f, 100.0f);
    const auto dry = render (100.0f, 0.0f);

    const auto rms = full.getRMSLevel (0, 0, 48000);
    EXPECT_GT (rms, 1e-4);   // clearly audible when turned up...
    EXPECT_LT (rms, 1e-2);   // ...yet a quiet bed
    // The level follows the setting linearly: half the value gives half the amplitude.
    EXPECT_NEAR (half.getRMSLevel (0, 0, 48000) / rms, 0.5, 1e-4);
    EXPECT_EQ (full.getSample (0, 1234), full.getSample (1, 1234)); // one mono loop feeds both channels
    EXPECT_EQ (dry.getMagnitude (0, 48000), 0.0);
}

TEST (ProcessRoad, SideChainRouting)
{
    struct Case
    {
        const char* name;
        // Channel counts of the main and the side-chain bus; 0 means that the side chain is
        // disabled. The side-chain channels follow the main ones in the buffer, so they start at
        // index 2 for stereo and at 1 for mono.
        int main, side;
        bool external;
        int check;
        std::function<double (const juce::AudioBuffer<double>&, int ch, int i)> expected;
    };

    // With "SC Listen" on the output is what the detector hears.
    const Case cases[] = {
        { "stereo, internal", 2, 2, false, 11, [] (auto& in, int ch, int i) { return in.getSample (ch, i); } },
        { "stereo, external stereo", 2, 2, true, 22, [] (auto& in, int ch, int i) { return juce::jlimit (-1.0, 1.0, in.getSample (2 + ch, i)); } },
        { "stereo, external mono", 2, 1, true, 55, [] (auto& in, int, int i) { return juce::jlimit (-1.0, 1.0, in.getSample (2, i)); } },
        { "stereo, external but disabled", 2, 0, true, 66, [] (auto& in, int ch, int i) { return in.getSample (ch, i); } },
        { "mono, external mono", 1, 1, true, 2, [] (auto& in, int, int i) { return juce::jlimit (-1.0, 1.0, in.getSample (1, i)); } },
        { "mono, external stereo", 1, 2, true, 5, [] (auto& in, int, int i) { return juce::jlimit (-1.0, 1.0, in.getSample (2, i)); } },
        { "mono, external but disabled", 1, 0, true, 6, [] (auto& in, int, int i) { return in.getSample (0, i); } },
        { "mono, internal", 1, 0, false, 4, [] (auto& in, int, int i) { return in.getSample (0, i); } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorRig rig;
        rig.set ("EXT SideChain", c.external ? 1.0f : 0.0f);
        rig.set ("SC Listen", 1.0f);
        rig.prepare (48000.0, 128, c.main, c.side);

        // Signals peaking at 1.5: a limit applied to the main signal would show.
        auto input = testSignal (rig.totalChannels(), 1024, 48000.0, 1.5);
        const auto out = rig.run (input, 128);
        EXPECT_EQ (rig.proc->Buffer_Check.load(), c.check);
        for (int ch = 0; ch < c.main; ++ch)
            for (int i = 0; i < 1024; ++i)
                ASSERT_NEAR (out.getSample (ch, i), c.expected (input, ch, i), 1e-12) << ch << " " << i;
    }
}

TEST (ProcessRoad, BlockSizesGiveTheSameStream)
{
    auto render = [] (int block, bool singlePrecision)
    {
        ProcessorRig rig;
        rig.set ("Threshold", -24.0f);
        rig.set ("Preamp Mix", 50.0f);
        rig.set ("Preamp Spice", 1.0f);
        rig.set ("Glue MIX", 50.0f);
        rig.set ("Punch", 50.0f);
        rig.set ("Groove", 50.0f);
        rig.set ("Imager", 50.0f);
        rig.set ("LookAhead Time", 5.0f);
        rig.set ("OverSampling", 1.0f);
        rig.set ("AutoGain", 1.0f);
        rig.set ("Noise", 20.0f);
        // Prepared for 512 whatever block size follows, so the run with 2048 also covers blocks
        // larger than announced. As 6000 is no multiple of 7, 333, 512 or 2048, those runs end in
        // a shorter block.
        rig.prepare (48000.0, 512);
        const auto input = testSignal (2, 6000, 48000.0);
        if (! singlePrecision)
            return rig.run (input, block);
        juce::AudioBuffer<double> out;
        // Copied back to double so that both precisions can be compared with the same reference.
        out.makeCopyOf (rig.run (toFloat (input), block));
        return out;
    };

    const auto reference = render (512, false);
    for (auto block : { 1, 7, 2048 })
        EXPECT_LT (maxDifference (render (block, false), reference, 2), 1e-9) << block;
    // The limit is looser here because the input and output are rounded to float.
    EXPECT_LT (maxDifference (render (333, true), reference, 2), 1e-6);
}

TEST (ProcessRoad, AutomationOfTheSwitchesWorksWithoutAnEditor)
{
    ProcessorRig rig;
    rig.prepare (48000.0, 256);
    LatencyListener listener;
    rig.proc->addListener (&listener);

    rig.set ("OverSampling", 1.0f);
    EXPECT_EQ (rig.proc->getLatencySamples(), oversamplerLatency (256));
    rig.set ("OverSampling", 1.0f); // the same value again changes nothing
    rig.set ("LookAhead Time", 10.0f);
    EXPECT_EQ (rig.proc->getLatencySamples(), oversamplerLatency (256) + 480);
    rig.set ("LookAhead Time", 10.0f);
    // Four settings but two changes: one for the oversampling and one for the look-ahead.
    // Repeating a value must not notify, since a host may restart its playback engine when the
    // latency changes.
    EXPECT_EQ (listener.latencyChanges, 2);

    // A drag of the look-ahead changes the latency once, when it ends.
    auto* lookAhead = rig.proc->Param_State.getParameter ("LookAhead Time");
    lookAhead->beginChangeGesture();
    for (auto ms : { 11.0f, 12.0f, 15.0f })
        rig.set ("LookAhead Time", ms);
    // The values set during the gesture are held back; after it ends the last one counts, 15 ms or
    // 720 samples.
    EXPECT_EQ (listener.latencyChanges, 2);
    lookAhead->endChangeGesture();
    EXPECT_EQ (listener.latencyChanges, 3);
    EXPECT_EQ (rig.proc->getLatencySamples(), oversamplerLatency (256) + 720);

    rig.set ("Bypass", 1.0f);
    rig.set ("OverSampling", 0.0f);
    rig.set ("LookAhead Time", 0.0f);
    const auto input = testSignal (2, 1024, 48000.0);
    const auto out = rig.run (input, 256);
    // With oversampling and look-ahead off again no delay may remain, so the bypassed output lines
    // up with the input without a shift.
    EXPECT_LT (maxDifference (out, input, 2), 1e-15);
    // The listener is destroyed before the rig, so it must be removed while both exist, or the
    // processor would keep a dangling pointer.
    rig.proc->removeListener (&listener);
}

TEST (ProcessRoad, SettingsArrivingBetweenPreparationAndTheFirstBlockDoNotRamp)
{
    // Some hosts prepare first and restore the settings afterwards.
    ProcessorRig rig;
    rig.set ("Master Mix", 0.0f);
    rig.prepare (48000.0, 256);
    rig.set ("Output", -12.0f);

    juce::AudioBuffer<double> io (2, 256);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (io.getWritePointer (ch), 0.5, 256);
    juce::MidiBuffer midi;
    rig.proc->processBlock (io, midi);
    // The first and last samples must have the same gain, about 0.126 in both. A ramp from the
    // gain at preparation would start at 0.5.
    EXPECT_NEAR (io.getSample (0, 0), 0.5 * std::pow (10.0, -12.0 / 20.0), 1e-12);
    EXPECT_NEAR (io.getSample (1, 255), 0.5 * std::pow (10.0, -12.0 / 20.0), 1e-12);
}
