// The stages of the road past the compressor, each pinned against its engine
// object driven on its own (or against the recording it plays): the preamp stage
// with the fixed gains around it, the flavour convolution at each rate's level,
// the noise bed, and what the meter sources receive while an editor is open.

#include "core/ProcessorRig.h"
#include "engine/EmbeddedWav.h"

#include <map>
#include <vector>

namespace
{
/** Runs the signal through in blocks, handing each processed block to check. */
void runBlocks (ProcessorRig& rig, const juce::AudioBuffer<double>& input, int blockSize,
                const std::function<void (int start, const juce::AudioBuffer<double>& block)>& check = {})
{
    juce::MidiBuffer midi;
    juce::AudioBuffer<double> io (rig.totalChannels(), blockSize);
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        const auto n = juce::jmin (blockSize, input.getNumSamples() - start);
        // The last block may be shorter than the rest. The final argument keeps the existing
        // allocation when the buffer shrinks.
        io.setSize (rig.totalChannels(), n, false, false, true);
        // The buffer still holds the previous block's output. Clearing it also keeps channels that
        // the input does not fill, such as a side chain, silent.
        io.clear();
        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            io.copyFrom (ch, 0, input, ch, start, n);
        // No reset happens between blocks, so delays, followers and loop positions carry over as
        // they do in a running host.
        rig.proc->processBlock (io, midi);
        if (check)
            check (start, io);
    }
}

juce::AudioBuffer<double> render (ProcessorRig& rig, const juce::AudioBuffer<double>& input, int blockSize)
{
    // Only as many channels as the input has are kept. Each block is copied out at once because
    // runBlocks reuses its buffer for the next one.
    juce::AudioBuffer<double> out (input.getNumChannels(), input.getNumSamples());
    runBlocks (rig, input, blockSize, [&] (int start, const auto& block)
    {
        for (int ch = 0; ch < out.getNumChannels(); ++ch)
            out.copyFrom (ch, start, block, ch, 0, block.getNumSamples());
    });
    return out;
}

/** The largest difference over all channels, relative to the expected signal's peak. */
double relativeError (const juce::AudioBuffer<double>& actual, const juce::AudioBuffer<double>& expected)
{
    double worst = 0.0, peak = 0.0;
    for (int ch = 0; ch < expected.getNumChannels(); ++ch)
        for (int i = 0; i < expected.getNumSamples(); ++i)
        {
            worst = juce::jmax (worst, std::abs (actual.getSample (ch, i) - expected.getSample (ch, i)));
            peak = juce::jmax (peak, std::abs (expected.getSample (ch, i)));
        }
    // A worst difference of 0.002 against a peak of 0.5 gives 0.004. When silence is expected
    // there is no peak to divide by, so the absolute difference is returned, as in the fully dry
    // noise case.
    return peak > 0.0 ? worst / peak : worst;
}

EmbeddedWav::Decoded decodeOrFail (const EmbeddedFile& file)
{
    // EXPECT is used because ASSERT returns without a value and so only compiles in void
    // functions. A failed decode is therefore reported and the caller carries on with what it got.
    auto decoded = EmbeddedWav::decode (file);
    EXPECT_TRUE (decoded.opened);
    return decoded;
}
} // namespace

//==============================================================================
TEST (RoadStages, PreampStageIsTheHubBetweenItsFixedGains)
{
    // The gains the road puts before and after the hub, by "Preamp Spice".
    struct Trim { double before, after; };
    // The index is the parameter's value. Choice 2, for example, enters the hub at 1.259, about +2
    // dB, and leaves it at 0.55.
    const Trim trims[] = { { 1.0, 0.8913 }, { 1.0, 1.0 }, { 1.259, 0.55 }, { 1.259, 0.85 }, { 1.259, 0.77 }, { 1.0, 1.0 } };

    struct Case { const char* name; int choice; float mixPercent; int channels; };
    // Each of the six choices appears fully wet or at a partial mix. The last case uses a choice
    // whose gains are not 1, so gains left on at 0 % would show up as an error of about 7 % (1.259
    // x 0.85 = 1.07).
    const Case cases[] = {
        { "Harmonic 100 %", 0, 100.0f, 2 },
        { "Harmonic 50 %", 0, 50.0f, 2 },
        { "Analog 100 %", 1, 100.0f, 2 },
        { "Smoggy 100 %", 2, 100.0f, 2 },
        { "Smoggy 30 %, mono", 2, 30.0f, 1 },
        { "Retro Tape 100 %", 3, 100.0f, 2 },
        { "Class A Hot 100 %", 4, 100.0f, 2 },
        { "Class A Cool 70 %", 5, 70.0f, 2 },
        { "Retro Tape 0 %: no stage, no gains", 3, 0.0f, 2 },
    };

    constexpr double rate = 48000.0;
    constexpr int block = 256;

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A 1:1 ratio with a hard knee leaves the compressor at unity gain, so the
        // output is the preamp stage's alone.
        ProcessorRig rig;
        rig.set ("Ratio", 1.0f);
        rig.set ("Knee", 0.0f);
        rig.set ("Preamp Spice", (float) c.choice);
        rig.set ("Preamp Mix", c.mixPercent);
        // The comparison starts at sample 0 with no settling time, so the settings must already be
        // in force when the first block arrives.
        rig.prepare (rate, block, c.channels);

        const auto input = testSignal (c.channels, 4 * block, rate, 0.6);
        const auto out = render (rig, input, block);

        juce::AudioBuffer<double> expected;
        expected.makeCopyOf (input);
        // At 0 % the expected output stays the untouched input: neither the hub nor the gains
        // around it may run.
        if (c.mixPercent > 0.0f)
        {
            // One hub lives through all four blocks of a case, so whatever state it carries from
            // block to block matches that of the processor.
            All_Dist_Component<double> hub;
            hub.prepareToPlay (rate, block, c.channels);
            // The hub takes the mix as a fraction, so 30 % arrives as 0.3. A refusal here ends the
            // whole test, not just this case.
            ASSERT_TRUE (hub.applySpice (c.choice, c.mixPercent / 100.0));
            hub.seedRamps();
            const auto& trim = trims[c.choice];
            for (int start = 0; start < expected.getNumSamples(); start += block)
            {
                // This refers to a slice of expected, so the gains and the hub write the reference
                // signal in place.
                juce::AudioBuffer<double> piece (expected.getArrayOfWritePointers(), c.channels, start, block);
                // The two gains stay on their own sides of the hub. A stage that responds to level
                // would not give the same result with 1.259 and 0.55 merged into a single gain of
                // 0.692.
                piece.applyGain (trim.before);
                hub.processAudio (piece, false);
                piece.applyGain (trim.after);
            }
        }

        // Both sides run the same stage over the same block sizes in double precision, so only
        // rounding may separate them.
        EXPECT_LT (relativeError (out, expected), 1e-12);
        EXPECT_GT (out.getMagnitude (0, out.getNumSamples()), 0.1); // not silenced on the way
    }
}

//==============================================================================
TEST (RoadStages, FlavourIsTheInstalledResponseTimesTheLevelOfTheRate)
{
    // The gain after the convolution at each rate.
    const std::map<double, double> levels {
        { 22050.0, 6.362825393676758 },  { 32000.0, 3.890451431274414 },  { 44100.0, 3.1878654956817627 },
        { 48000.0, 2.9206197261810303 }, { 64000.0, 1.9498445987701416 }, { 88200.0, 1.6045379638671875 },
        { 96000.0, 1.4596542119979858 }, { 176400.0, 0.7943282127380371 }, { 192000.0, 0.7292895913124084 },
    };

    struct Case { double rate; int flavour; int channels; int block; float noise; };
    std::vector<Case> cases;
    // Every flavour is tried at 48 kHz, and the cases after the loop pair each rate of the table
    // with one flavour. That makes 17 cases in place of the full grid of 72.
    for (int flavour = 1; flavour <= 8; ++flavour)
        cases.push_back ({ 48000.0, flavour, 2, 512, 0.0f });
    cases.push_back ({ 22050.0, 1, 2, 512, 0.0f });
    cases.push_back ({ 32000.0, 2, 2, 256, 0.0f });
    cases.push_back ({ 44100.0, 3, 1, 512, 0.0f });
    // 4096 is not a multiple of 480, so this run ends with a short block of 256 and shows that the
    // convolution copes with a changing block size.
    cases.push_back ({ 64000.0, 4, 2, 480, 0.0f });
    cases.push_back ({ 88200.0, 5, 2, 512, 0.0f });
    cases.push_back ({ 96000.0, 6, 1, 1024, 0.0f });
    cases.push_back ({ 176400.0, 7, 2, 128, 0.0f }); // small blocks at high rates: the other partitioning
    cases.push_back ({ 192000.0, 8, 2, 64, 0.0f });
    cases.push_back ({ 44100.0, 3, 2, 256, 60.0f }); // the noise bed passes through the convolution

    // Only the first 4096 samples of output are compared, so any part of a response beyond that
    // length plays no role here.
    constexpr int length = 4096;

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, flavour " + juce::String (c.flavour) + ", "
                      + juce::String (c.channels) + " channel(s), blocks of " + juce::String (c.block)
                      + ", noise " + juce::String (c.noise));
        ProcessorRig rig;
        rig.set ("Analog Flavor", (float) c.flavour);
        rig.set ("Noise", c.noise);
        // With a dry mix the convolution hears the input itself; the noise case
        // runs fully wet on silence, so it hears the noise bed alone.
        const auto withNoise = c.noise > 0.0f;
        // A dry mix also keeps the compressor out of the result, leaving the input itself as the
        // signal to convolve.
        rig.set ("Master Mix", withNoise ? 100.0f : 0.0f);
        rig.prepare (c.rate, c.block, c.channels);

        // input is what the processor is given, and heard is what its convolution should receive.
        // They differ only in the noise case, where the input is silent.
        juce::AudioBuffer<double> input (c.channels, length), heard (c.channels, length);
        input.clear();
        if (withNoise)
        {
            const auto loop = decodeOrFail (EmbeddedAudio::noiseLoop (c.rate));
            // For the noise of 60 this gives 0.03. The gain is a float, so the product with the
            // loop is rounded in single precision before it is widened.
            const auto gain = (float) (c.noise * 0.0005 * 1.0); // "Noise" x 0.0005 x mix
            // The loop is read without wrapping, so it has to be at least 4096 samples long. The
            // modulo on the channel lets a one-channel loop feed both sides.
            for (int ch = 0; ch < c.channels; ++ch)
                for (int i = 0; i < length; ++i)
                    heard.setSample (ch, i, (double) (gain * loop.samples.getSample (ch % loop.samples.getNumChannels(), i)));
        }
        else
        {
            // The flavour doubles as the random seed, so cases with different flavours get
            // different noise in their signal.
            input.makeCopyOf (testSignal (c.channels, length, c.rate, 0.4, c.flavour));
            heard.makeCopyOf (input);
        }

        // Parameter values 1 to 8 select responses 0 to 7. Value 0 has no response and is left out
        // of the cases.
        const auto response = decodeOrFail (EmbeddedAudio::flavorResponse (c.rate, c.flavour - 1));
        // A response recorded at another rate would make the comparison below meaningless, so the
        // test stops here if that is what was returned.
        ASSERT_EQ (response.sampleRate, c.rate);
        const auto& ir = response.samples;
        // The lookup needs an exact double match, which holds because cases and table use the same
        // literals. A case with a rate missing from the table would throw.
        const auto level = levels.at (c.rate);

        juce::AudioBuffer<double> expected (c.channels, length);
        for (int ch = 0; ch < c.channels; ++ch)
        {
            // A one-channel response serves both sides, and a mono run uses the first channel of a
            // stereo response.
            const auto* h = ir.getReadPointer (juce::jmin (ch, ir.getNumChannels() - 1));
            const auto* x = heard.getReadPointer (ch);
            for (int n = 0; n < length; ++n)
            {
                // Plain convolution, summed in double as the reference. For n = 2 it adds
                // h[0]x[2], h[1]x[1] and h[2]x[0]. The upper limit on k keeps x from being read
                // before its start and h past its end. Since nothing is shifted, the processor
                // must not add any delay either.
                double sum = 0.0;
                for (int k = 0; k <= juce::jmin (n, ir.getNumSamples() - 1); ++k)
                    sum += (double) h[k] * x[n - k];
                expected.setSample (ch, n, level * sum);
            }
        }

        // The convolution runs in single precision on its own partitioning.
        const auto out = render (rig, input, c.block);
        EXPECT_LT (relativeError (out, expected), 1e-5);
    }
}

//==============================================================================
TEST (RoadStages, NoiseBedIsTheLoopTimesNoiseTimesFactorTimesMix)
{
    // wraps marks a run longer than the loop. loopRate is the rate of the recording expected to
    // play, which differs from rate when there is none for that rate.
    struct Case { const char* name; double rate; int channels; float noise, mix; int block; int length; bool wraps; double loopRate; };
    // The second case, for example, expects a gain of 37.5 x 0.0005 x 0.6 = 0.01125, and full
    // noise fully wet gives 0.05.
    const Case cases[] = {
        { "full noise, fully wet", 48000.0, 2, 100.0f, 100.0f, 512, 20000, false, 48000.0 },
        { "part noise, part wet", 48000.0, 2, 37.5f, 60.0f, 256, 20000, false, 48000.0 },
        { "mono at 96 kHz", 96000.0, 1, 80.0f, 100.0f, 1024, 20000, false, 96000.0 },
        { "a rate without a loop of its own plays the 48 kHz one", 50000.0, 2, 100.0f, 100.0f, 500, 20000, false, 48000.0 },
        { "fully dry: no noise", 44100.0, 2, 100.0f, 0.0f, 512, 20000, false, 44100.0 },
        { "across the end of the loop", 22050.0, 2, 100.0f, 100.0f, 1000, 140000, true, 22050.0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorRig rig;
        rig.set ("Noise", c.noise);
        rig.set ("Master Mix", c.mix);
        rig.prepare (c.rate, c.block, c.channels);

        // With silence at the input, whatever comes out is the noise bed alone.
        juce::AudioBuffer<double> silence (c.channels, c.length);
        silence.clear();
        const auto out = render (rig, silence, c.block);

        const auto loop = decodeOrFail (EmbeddedAudio::noiseLoop (c.loopRate));
        // For the 50 kHz case this confirms that the 48 kHz loop was fetched. Its samples are
        // expected one for one, without resampling.
        ASSERT_EQ (loop.sampleRate, c.loopRate);
        const auto& samples = loop.samples;
        // The loop length is the divisor of the modulo below, so an empty loop has to stop the
        // test here.
        ASSERT_GT (samples.getNumSamples(), 0);
        if (c.wraps)
        {
            ASSERT_LT (samples.getNumSamples(), c.length); // the case does wrap
        }

        const auto gain = c.noise * 0.0005 * (c.mix / 100.0);
        juce::AudioBuffer<double> expected (c.channels, c.length);
        // Output sample i is loop sample i, wrapped at the loop's end. That requires the bed to
        // start at the loop's first sample and to keep its position from one block to the next.
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.length; ++i)
                expected.setSample (ch, i, gain * samples.getSample (ch % samples.getNumChannels(), i % samples.getNumSamples()));

        // The bed is added in single precision.
        EXPECT_LT (relativeError (out, expected), 1e-6);
        // This catches a loop that is itself silent, which the comparison above would accept. The
        // bound follows the noise setting: 0.001 at 100 and 0.000375 at 37.5. A fully dry run is
        // meant to be silent and is skipped.
        if (c.mix > 0.0f)
        {
            EXPECT_GT (out.getMagnitude (0, c.length), 1e-3 * c.noise / 100.0);
        }
    }
}

//==============================================================================
namespace
{
/** Follower times of each meter source in seconds; 0 is an instant response. */
struct SourceBallistics { double attack, release, silentRelease; };

// Selects which of the four block levels a source is fed: peak or RMS, taken at the input or at
// the output.
enum class Feed { inPeak, inRms, outPeak, outRms };

// Pairs a meter source of the processor with a reference of the same type. source is borrowed and
// must not outlive the processor, while reference is owned here and fed by the test with levels it
// computes on its own.
struct MeterProbe
{
    const char* name;
    QN_Meter_Manager* source;
    Feed feed;
    SourceBallistics ballistics;
    std::unique_ptr<QN_Meter_Manager> reference;
};

// Call this before the first block. A fresh reference starts from rest and would not match a
// source that has already been fed. The follower times are written out here and not read from the
// sources, so a change to them in the processor makes the test fail.
std::vector<MeterProbe> probesOf (QN_Plugin_Template& p, double rate)
{
    std::vector<MeterProbe> probes;
    const auto add = [&] (const char* name, QN_Meter_Manager* source, Feed feed, SourceBallistics b)
    {
        auto reference = std::make_unique<QN_Meter_Manager>();
        reference->prepare ({ name, b.attack, b.release, b.silentRelease, 0, false }, rate);
        probes.push_back ({ name, source, feed, b, std::move (reference) });
    };
    // The four input sources and the four output sources use the same set of times. Only the two
    // RMS sources respond instantly, and the two named Peak2 hold longest, with a release of 4
    // seconds.
    add ("Meter_In_Peak", p.Meter_In_Peak.get(), Feed::inPeak, { 0.001, 1.2, 0.8 });
    add ("Meter_In_Rms", p.Meter_In_Rms.get(), Feed::inRms, { 0.0, 0.0, 0.0 });
    add ("Meter_In_Peak2", p.Meter_In_Peak2.get(), Feed::inPeak, { 0.0, 4.0, 1.0 });
    add ("Graph_In_Level", p.Graph_In_Level.get(), Feed::inPeak, { 0.001, 0.2, 0.05 });
    add ("Meter_Out_Peak", p.Meter_Out_Peak.get(), Feed::outPeak, { 0.001, 1.2, 0.8 });
    add ("Meter_Out_Rms", p.Meter_Out_Rms.get(), Feed::outRms, { 0.0, 0.0, 0.0 });
    add ("Meter_Out_Peak2", p.Meter_Out_Peak2.get(), Feed::outPeak, { 0.0, 4.0, 1.0 });
    add ("Graph_Out_Level", p.Graph_Out_Level.get(), Feed::outPeak, { 0.001, 0.2, 0.05 });
    return probes;
}

struct ChannelLevels { std::array<double, 2> peak {}, rms {}; };

/** Peak and RMS of the block's left and right channel (both channel 0 when mono). */
ChannelLevels levelsOf (const juce::AudioBuffer<double>& b, int channels, int start, int n)
{
    // The braces start every level at 0, so a default ChannelLevels stands for silence. The bypass
    // phase below relies on that.
    ChannelLevels l;
    for (int side = 0; side < 2; ++side)
    {
        const auto ch = juce::jmin (side, channels - 1);
        double sum = 0.0;
        for (int i = start; i < start + n; ++i)
        {
            l.peak[(size_t) side] = juce::jmax (l.peak[(size_t) side], std::abs (b.getSample (ch, i)));
            sum += b.getSample (ch, i) * b.getSample (ch, i);
        }
        // Two samples of 0.3 and -0.4 give a peak of 0.4 and an RMS of sqrt (0.25 / 2), about
        // 0.354. n must not be 0.
        l.rms[(size_t) side] = std::sqrt (sum / n);
    }
    return l;
}
} // namespace

TEST (RoadStages, MeterSourcesReceiveTheBlockLevelsAndTheCompressorGain)
{
    struct Case { const char* name; int channels; int lookAheadMs; float inputDb, outputDb; };
    const Case cases[] = {
        { "stereo", 2, 0, 0.0f, 0.0f },
        { "mono", 1, 0, 0.0f, 0.0f },
        { "stereo, measured after the input gain and look-ahead, and after the output gain", 2, 3, 6.0f, -4.0f },
    };

    constexpr double rate = 48000.0;
    constexpr int block = 256;

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorRig rig;
        // The signal peaks near 0.8, far above -30 dB, so at 6:1 the compressor has plenty to
        // reduce. The check on smallestGain depends on it.
        rig.set ("Threshold", -30.0f);
        rig.set ("Ratio", 6.0f);
        rig.set ("LookAhead Time", (float) c.lookAheadMs);
        rig.set ("Input", c.inputDb);
        rig.set ("Output", c.outputDb);
        rig.prepare (rate, block, c.channels);
        auto& proc = *rig.proc;
        auto probes = probesOf (proc, rate);

        // What reaches the input meters: the input after its gain, delayed by the look-ahead.
        auto input = testSignal (c.channels, 12 * block, rate, 0.8);
        // 3 ms at 48 kHz is 144 samples, and 6 dB is a factor of about 1.995.
        const auto delay = (int) (rate * c.lookAheadMs * 0.001);
        const auto inputGain = std::pow (10.0, c.inputDb / 20.0);
        juce::AudioBuffer<double> metered (c.channels, input.getNumSamples());
        // The first delay samples are not written below and must read as zero, like a delay line
        // that has just been prepared.
        metered.clear();
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = delay; i < input.getNumSamples(); ++i)
                metered.setSample (ch, i, inputGain * input.getSample (ch, i - delay));

        // Call this exactly once for each block the sources were fed. It advances the references
        // as well as checking, so a skipped or repeated call would put them out of step for all
        // later blocks.
        const auto expectFed = [&] (const ChannelLevels& in, const ChannelLevels& out, int n, const char* phase)
        {
            SCOPED_TRACE (phase);
            for (auto& p : probes)
            {
                SCOPED_TRACE (p.name);
                const auto& l = p.feed == Feed::inPeak ? in.peak : p.feed == Feed::inRms ? in.rms
                              : p.feed == Feed::outPeak ? out.peak : out.rms;
                // The raw level handed to the source is checked first, then the reference is fed
                // the same level and the followed outputs are compared. A failure therefore tells
                // a wrong feed from wrong follower times.
                EXPECT_NEAR (p.source->Level_L, l[0], 1e-12);
                EXPECT_NEAR (p.source->Level_R, l[1], 1e-12);
                p.reference->process_Meter (l[0], l[1], n);
                EXPECT_NEAR (p.source->Out_L.load(), p.reference->Out_L.load(), 1e-12);
                EXPECT_NEAR (p.source->Out_R.load(), p.reference->Out_R.load(), 1e-12);
            }
        };

        // Editor open: every block feeds the eight sources, and the gain-reduction
        // display gets the compressor's meter gain.
        proc.Editor_Open = 1;
        double smallestGain = 1.0;
        // The input is 12 blocks long: blocks 0 to 7 run with the editor open, 8 and 9 with it
        // closed, and 10 and 11 through the host bypass. This buffer refers to the first part
        // without copying it.
        runBlocks (rig, juce::AudioBuffer<double> (input.getArrayOfWritePointers(), c.channels, 0, 8 * block), block,
                   [&] (int start, const juce::AudioBuffer<double>& out)
        {
            // metered spans the whole signal and is read at start, whereas out holds only the
            // current block and is read from 0.
            const auto in = levelsOf (metered, c.channels, start, block);
            const auto outLevels = levelsOf (out, c.channels, 0, block);
            for (size_t side = 0; side < 2; ++side)
            {
                EXPECT_NEAR (proc.Block_In_Peak[side], in.peak[side], 1e-12);
                EXPECT_NEAR (proc.Block_In_Rms[side], in.rms[side], 1e-12);
                EXPECT_NEAR (proc.Block_Out_Peak[side], outLevels.peak[side], 1e-12);
                EXPECT_NEAR (proc.Block_Out_Rms[side], outLevels.rms[side], 1e-12);
            }
            expectFed (in, outLevels, block, "editor open");

            const auto& gain = proc.Vudu_Hub->Meter_Gain;
            // Exact equality is intended, since the gain should be handed on unchanged. In mono
            // both sides show channel 0.
            EXPECT_EQ (proc.Graph_Out_Level->Gain_L.load(), gain[0]);
            EXPECT_EQ (proc.Graph_Out_Level->Gain_R.load(), gain[c.channels == 2 ? 1 : 0]);
            EXPECT_TRUE (proc.Vudu_Hub->Display_Active);
            smallestGain = juce::jmin (smallestGain, proc.Graph_Out_Level->Gain_L.load(), proc.Graph_Out_Level->Gain_R.load());
        });
        // Starting from 1, the minimum only falls below 0.5 if more than 6 dB of reduction reached
        // the display. Without this, comparing gains that never moved would prove little.
        EXPECT_LT (smallestGain, 0.5); // the compressor did reduce

        // Editor closed: the sources keep what they last showed.
        const auto lastOut = proc.Meter_Out_Peak->Out_L.load();
        const auto lastIn = proc.Graph_In_Level->Out_R.load();
        const auto lastGain = proc.Graph_Out_Level->Gain_L.load();
        proc.Editor_Open = 0;
        // Signal keeps flowing here, so a source that was still being fed would move. The
        // references are not advanced either, which keeps them in step with the paused sources for
        // the bypass phase.
        runBlocks (rig, juce::AudioBuffer<double> (input.getArrayOfWritePointers(), c.channels, 8 * block, 2 * block), block);
        EXPECT_FALSE (proc.Vudu_Hub->Display_Active);
        EXPECT_EQ (proc.Meter_Out_Peak->Out_L.load(), lastOut);
        EXPECT_EQ (proc.Graph_In_Level->Out_R.load(), lastIn);
        EXPECT_EQ (proc.Graph_Out_Level->Gain_L.load(), lastGain);

        // The host's own bypass with the editor open: silence into all eight and
        // no reduction on the display.
        proc.Editor_Open = 1;
        juce::MidiBuffer midi;
        for (int b = 0; b < 2; ++b)
        {
            // This phase uses a float buffer, so it also covers the single-precision bypass call,
            // while the earlier blocks ran in double.
            juce::AudioBuffer<float> io (rig.totalChannels(), block);
            io.clear();
            for (int ch = 0; ch < c.channels; ++ch)
                for (int i = 0; i < block; ++i)
                    io.setSample (ch, i, (float) input.getSample (ch, (10 + b) * block + i));
            proc.processBlockBypassed (io, midi);
            // The audio passed in is not silent, yet both sides are expected to be fed zeros. The
            // references get the same zeros, so the fall of each meter from its last value is
            // compared over two blocks.
            expectFed ({}, {}, block, "host bypass");
            // Unity must be exact, and it replaces the reduced gain left over from the earlier
            // phases.
            EXPECT_EQ (proc.Graph_Out_Level->Gain_L.load(), 1.0);
            EXPECT_EQ (proc.Graph_Out_Level->Gain_R.load(), 1.0);
        }
    }
}
