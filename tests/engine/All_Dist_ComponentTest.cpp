/*
 * Checks the preamp stage in double precision against values worked out independently in the
 * tests. A hub is prepared, given a choice and a mix, and has its ramps seeded, in that order;
 * blocks then go through processAudio, which drives, saturates and blends, or through
 * processStage, which adds the fixed gains before and after and leaves the block alone at mix
 * zero. Settings, gain ramps and the state of each saturation model live in the hub between
 * blocks, so most tests start from a new hub, and the expected results depend on how many blocks
 * it has already processed.
 */
#include <gtest/gtest.h>

#include "engine/All_Dist_Component.h"
#include "engine/PreampSpice.h"

#include <cmath>
#include <functional>
#include <vector>

namespace
{
using Hub = All_Dist_Component<double>;
using Block = juce::AudioBuffer<double>;

// Writes every sample, because a new AudioBuffer does not clear its memory. The index starts at 0
// on each call, so a signal that runs over several blocks needs its own offset. Zero samples give
// a valid empty block.
Block makeBlock (int channels, int samples, const std::function<double (int channel, int index)>& signal)
{
    Block block (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            block.setSample (c, i, signal (c, i));

    return block;
}

// The channels differ in level, frequency and phase, so swapped or shared channel data shows up.
// At index 0 the first channel is 0 and the second about -0.234.
double testSignal (int channel, int index)
{
    return channel == 0 ? 0.8 * std::sin (0.031 * index) : -0.6 * std::sin (0.017 * index + 0.4);
}

/** A hub prepared and set up for one choice, with its ramps seeded the way
    preparation leaves them. */
struct PreparedHub
{
    PreparedHub (int choice, double mix, double rate = 48000.0, int channels = 2, int blockSize = 256)
    {
        hub.prepareToPlay (rate, blockSize, channels);
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE (hub.applySpice (choice, mix));
        // Must come after applySpice: the ramps start from the settings in force now. Otherwise
        // the first block would glide from older gains and miss the constant-gain formula.
        hub.seedRamps();
    }

    Hub hub;
};

/** The selected saturation alone, from fresh state, on an already driven block. */
void saturateAlone (int model, double rate, Block& block, double outGain)
{
    auto* left = block.getWritePointer (0);
    // Mono blocks pass a null right channel to the models.
    auto* right = block.getNumChannels() > 1 ? block.getWritePointer (1) : nullptr;
    const auto n = block.getNumSamples();

    // The states are new on every call, so the result matches a hub only for the first block that
    // hub processes.
    Saturation::Harmonic_State harmonic;
    Saturation::Class_A_Hot_State hot;
    Saturation::Tape_State tape;
    Saturation::Smog_State smog;
    hot.prepare (rate);
    tape.prepare (rate);
    smog.prepare (rate);

    switch (model)
    {
        case -1: harmonic.process (left, right, n); break;
        case -2: hot.process (left, right, n); break;
        case -3: tape.process (left, right, n); break;
        case -4: smog.process (left, right, n); break;
        default:
            // The remaining curves have no memory and are applied sample by sample. The output
            // gain belongs to them alone; the four models above ignore it. Any number other than
            // 12 ends up at classACool, which the tests use for model 6.
            for (int c = 0; c < block.getNumChannels(); ++c)
                for (int i = 0; i < n; ++i)
                    block.setSample (c, i, outGain * (model == 12 ? Distortion<double>::analog (block.getSample (c, i))
                                                                  : Distortion<double>::classACool (block.getSample (c, i))));
            break;
    }
}

// Compares exactly, with no tolerance, because it is used to prove that a block was not touched.
// The sizes are compared first so that no sample is read outside the smaller block. A NaN makes
// the blocks unequal.
bool blocksEqual (const Block& a, const Block& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (c, i) != b.getSample (c, i))
                return false;

    return true;
}
} // namespace

//==============================================================================
TEST (PreampHub, EachSpiceWritesItsSettings)
{
    // Here wet and dry already include the mix: choice 0 at mix 0.5 has a weight of 0.5 and so a
    // gain of 0.25. The stage test further down lists the bare weights instead.
    struct Case { int choice; double mix; int model; double drive; bool outGainOn; double outGain; double wet; double dry; double before; double after; };

    const Case cases[] {
        { 0, 0.5,  -1,  2.5, false, 1.0,                0.25, 0.25, 1.0,   0.8913 },
        { 1, 0.0,  12,  0.4, true,  0.9772372209558107, 0.0,  0.0,  1.0,   1.0 },    // -0.2 dB
        { 1, 1.0,  12,  2.0, true,  0.8912509381337456, 1.0,  1.0,  1.0,   1.0 },    // -1 dB
        { 2, 1.0,  -4,  1.0, false, 1.0,                0.8,  0.8,  1.259, 0.55 },
        { 3, 1.0,  -3,  1.0, false, 1.0,                1.0,  0.5,  1.259, 0.85 },
        { 4, 0.5,  -2,  1.0, false, 1.0,                0.45, 0.45, 1.259, 0.77 },
        { 5, 0.0,   6,  1.0, true,  0.9772372209558107, 0.0,  0.0,  1.0,   1.0 },    // -0.2 dB
        { 5, 1.0,   6,  1.0, true,  0.8912509381337456, 1.0,  1.0,  1.0,   1.0 },    // -1 dB
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.choice);
        // The hub is not prepared here: applying a choice has to work before prepareToPlay.
        Hub hub;
        ASSERT_TRUE (hub.applySpice (c.choice, c.mix));
        EXPECT_EQ (hub.Model, c.model);
        EXPECT_DOUBLE_EQ (hub.Drive, c.drive);
        EXPECT_EQ (hub.Out_Gain_On, c.outGainOn);
        // The tolerance covers rounding to single precision: -1 dB is 0.89125094 but is held as
        // 0.89125091, about 3e-8 away.
        EXPECT_NEAR (hub.Out_Gain, c.outGain, 1.0e-7);
        EXPECT_EQ ((double) (float) hub.Out_Gain, hub.Out_Gain);   // kept in single precision
        EXPECT_DOUBLE_EQ (hub.wetGain(), c.wet);
        EXPECT_DOUBLE_EQ (hub.dryGain(), c.dry);
        EXPECT_EQ (hub.Mix, (float) c.mix);

        const auto* spice = PreampSpice::find (c.choice);
        ASSERT_NE (spice, nullptr);
        EXPECT_EQ (spice->gainBefore, c.before);
        EXPECT_EQ (spice->gainAfter, c.after);
    }

    Hub hub;
    // Wrong limits are set on purpose, to show that choosing 0 writes its own: 0.1 becomes 0.3 and
    // 5.0 becomes 2.0.
    hub.Harmonic_State->Gain_Min = 0.1;
    hub.Harmonic_State->Gain_Max = 5.0;
    EXPECT_TRUE (hub.applySpice (0, 1.0));
    EXPECT_EQ (hub.Harmonic_State->Gain_Min, 0.3);
    EXPECT_EQ (hub.Harmonic_State->Gain_Max, 2.0);

    // The values on either side of the valid range 0 to 5. A refused choice must leave the earlier
    // settings standing, here those of choice 0.
    for (int choice : { -1, 6 })
    {
        EXPECT_FALSE (hub.applySpice (choice, 0.5));
        EXPECT_EQ (hub.Model, -1);
        EXPECT_EQ (hub.Drive, 2.5);
    }
}

//==============================================================================
TEST (PreampHub, GainChangesRampAcrossExactlyOneBlock)
{
    struct Settings { double drive; double wetWeight; double dryWeight; float mix; };
    struct Case { const char* name; Settings before; Settings after; };

    // The first three cases move one gain each, so a failure points at one ramp. Changing the mix
    // moves the wet and the dry gain together.
    const Case cases[] {
        { "drive",     { 2.0, 1.0, 1.0, 0.5f },  { 0.5, 1.0, 1.0, 0.5f } },
        { "wet",       { 1.0, 1.0, 0.5, 0.5f },  { 1.0, 0.2, 0.5, 0.5f } },
        { "dry",       { 1.0, 0.5, 1.0, 0.5f },  { 1.0, 0.5, 0.1, 0.5f } },
        { "mix",       { 1.0, 0.9, 0.9, 0.25f }, { 1.0, 0.9, 0.9, 1.0f } },
        { "all three", { 0.4, 1.0, 0.5, 0.0f },  { 2.5, 0.5, 1.0, 0.75f } },
    };

    constexpr int n = 64;
    // With a constant input, each output sample divided by x is the total gain at that sample.
    constexpr double x = 0.5;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Hub hub;
        hub.prepareToPlay (48000.0, n, 2);
        hub.Model = 0;   // no saturation: the block is only driven and blended

        const auto set = [&hub] (const Settings& s)
        {
            hub.Drive = s.drive;
            hub.Wet_Weight = s.wetWeight;
            hub.Dry_Weight = s.dryWeight;
            hub.Mix = s.mix;
        };

        set (c.before);
        // Seeding makes the first block constant at the old gains, giving the ramp a known
        // starting point.
        hub.seedRamps();
        auto steady = makeBlock (2, n, [] (int, int) { return x; });
        hub.processAudio (steady, false);

        const auto gainsOf = [] (const Settings& s) { return std::make_pair (s.drive * s.wetWeight * s.mix, 1.0 - s.dryWeight * s.mix); };
        const auto [oldWet, oldDry] = gainsOf (c.before);
        const auto [newWet, newDry] = gainsOf (c.after);

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR (steady.getSample (ch, n - 1), x * (oldWet + oldDry), 1.0e-15);

        // The ramps are not seeded this time, so the next block has to glide from the old gains to
        // the new ones.
        set (c.after);
        auto ramp = makeBlock (2, n, [] (int, int) { return x; });
        hub.processAudio (ramp, false);

        const auto& a = c.before;
        const auto& b = c.after;

        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < n; ++i)
            {
                // Divides by n, not n - 1: the last sample, 63, is 63/64 of the way, and the new
                // gain is reached at the first sample of the next block.
                const auto along = [i] (double from, double to) { return from + i * (to - from) / n; };
                // Drive and wet gain ramp separately, so their product is not a straight line. In
                // "all three" at sample 32 the drive is 1.45 and the wet gain 0.1875, giving
                // 0.271875, where a line from 0 to 0.9375 would give 0.46875. With a dry factor of
                // 0.625 the output is 0.4484375.
                const auto expected = x * (along (a.drive, b.drive) * along (a.wetWeight * a.mix, b.wetWeight * b.mix)
                                           + along (oldDry, newDry));
                EXPECT_NEAR (ramp.getSample (ch, i), expected, 1.0e-14) << "channel " << ch << " sample " << i;
            }
        }

        // The ramp starts at the old gains; the next block is constant at the new ones.
        EXPECT_NEAR (ramp.getSample (0, 0), x * (oldWet + oldDry), 1.0e-15);
        auto after = makeBlock (2, n, [] (int, int) { return x; });
        hub.processAudio (after, false);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR (after.getSample (ch, i), x * (newWet + newDry), 1.0e-15);
    }
}

//==============================================================================
TEST (PreampHub, StageMatchesItsFormulaFromTheFirstBlockAfterPreparation)
{
    // gain after * [wet * m * saturation (drive * gain before * x) + (1 - dry * m) * gain before * x]
    // with constant gains all through the first block: preparation seeds the ramps
    // with the gains that block uses. Output gains are the single-precision values.
    struct Case { int choice; double mix; int channels; double rate; int model; double before; double drive; double outGain; double wet; double dry; double after; };

    const Case cases[] {
        { 0, 0.5,  2, 48000.0,  -1, 1.0,   2.5, 1.0,                  0.5, 0.5, 0.8913 },
        { 0, 0.25, 1, 44100.0,  -1, 1.0,   2.5, 1.0,                  0.5, 0.5, 0.8913 },
        { 1, 1.0,  2, 96000.0,  12, 1.0,   2.0, 0.8912509083747864,   1.0, 1.0, 1.0 },   // -1 dB
        { 1, 0.3,  2, 22050.0,  12, 1.0,   0.88, 0.9506047964096069,  1.0, 1.0, 1.0 },   // -0.44 dB
        { 2, 1.0,  2, 48000.0,  -4, 1.259, 1.0, 1.0,                  0.8, 0.8, 0.55 },
        { 2, 0.6,  1, 192000.0, -4, 1.259, 1.0, 1.0,                  0.8, 0.8, 0.55 },
        { 3, 1.0,  2, 44100.0,  -3, 1.259, 1.0, 1.0,                  1.0, 0.5, 0.85 },
        { 3, 0.5,  2, 384000.0, -3, 1.259, 1.0, 1.0,                  1.0, 0.5, 0.85 },
        { 4, 1.0,  2, 88200.0,  -2, 1.259, 1.0, 1.0,                  0.9, 0.9, 0.77 },
        { 4, 0.2,  1, 48000.0,  -2, 1.259, 1.0, 1.0,                  0.9, 0.9, 0.77 },
        { 5, 1.0,  2, 48000.0,   6, 1.0,   1.0, 0.8912509083747864,   1.0, 1.0, 1.0 },   // -1 dB
        { 5, 0.5,  1, 96000.0,   6, 1.0,   1.0, 0.9332543015480042,   1.0, 1.0, 1.0 },   // -0.6 dB
    };

    constexpr int n = 200;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "choice " << c.choice << " mix " << c.mix << " channels " << c.channels);
        PreparedHub prepared (c.choice, c.mix, c.rate, c.channels, n);
        auto block = makeBlock (c.channels, n, testSignal);
        prepared.hub.processStage (block, c.choice, c.mix);

        // What the saturation receives: the signal after the fixed gain and the drive. For choice
        // 0 a peak of 0.8 arrives as 2.0.
        auto shaped = makeBlock (c.channels, n, [&] (int ch, int i) { return c.drive * c.before * testSignal (ch, i); });
        saturateAlone (c.model, c.rate, shaped, c.outGain);

        // The rounding matters at this tolerance: 0.3 in single precision is off by about 1.2e-8,
        // far more than 1e-13.
        const double m = (float) c.mix;   // the hub keeps the mix in single precision

        for (int ch = 0; ch < c.channels; ++ch)
        {
            for (int i = 0; i < n; ++i)
            {
                // The dry path also carries the gain before the stage, but not the drive. The
                // output gain is already inside the shaped block, so it does not appear in the
                // formula.
                const auto x = c.before * testSignal (ch, i);
                const auto expected = c.after * (c.wet * m * shaped.getSample (ch, i) + (1.0 - c.dry * m) * x);
                ASSERT_NEAR (block.getSample (ch, i), expected, 1.0e-13) << "channel " << ch << " sample " << i;
            }
        }
    }
}

TEST (PreampHub, PreampMixZeroSkipsTheStage)
{
    for (int choice = 0; choice < PreampSpice::numChoices; ++choice)
    {
        SCOPED_TRACE (choice);
        // A warm-up at mix 0.7 gives the hub a wet gain and a processed block behind it, so that a
        // stage which still ran at mix zero would ramp down and alter the block.
        PreparedHub prepared (choice, 0.7);
        auto& hub = prepared.hub;
        auto warmUp = makeBlock (2, 128, testSignal);
        hub.processStage (warmUp, choice, 0.7);

        // One value from each model's state is kept, whichever choice is running, together with
        // the wet gain from which the next ramp starts.
        const auto harmonicGain = hub.Harmonic_State->Gain;
        const auto tapPos = hub.Tape_State->Tap_Pos;
        const auto parity = hub.Class_A_Hot_State->Parity;
        const auto prevIn = hub.Smog_State->Prev_In[0];
        const auto prevWet = hub.Prev_Wet_Gain;

        hub.applySpice (choice, 0.0);
        const auto original = makeBlock (2, 128, testSignal);
        auto block = original;
        hub.processStage (block, choice, 0.0);

        // Untouched, fixed trims included, and no model state moves.
        EXPECT_TRUE (blocksEqual (block, original));
        EXPECT_EQ (hub.Harmonic_State->Gain, harmonicGain);
        EXPECT_EQ (hub.Tape_State->Tap_Pos, tapPos);
        EXPECT_EQ (hub.Class_A_Hot_State->Parity, parity);
        EXPECT_EQ (hub.Smog_State->Prev_In[0], prevIn);
        EXPECT_EQ (hub.Prev_Wet_Gain, prevWet);

        // A tiny mix runs the stage again.
        hub.applySpice (choice, 0.001);
        // The block still equals the original, so any difference afterwards comes from this call.
        hub.processStage (block, choice, 0.001);
        EXPECT_FALSE (blocksEqual (block, original));
    }
}

//==============================================================================
TEST (PreampHub, ModelStatesSurviveModelChangesAndPreparation)
{
    PreparedHub prepared (0, 1.0);
    auto& hub = prepared.hub;
    // Full-scale alternating samples pull the harmonic gain down close to its lower limit of 0.3,
    // a value that is easy to recognise later.
    auto loud = makeBlock (2, 256, [] (int, int i) { return i % 2 == 0 ? 1.0 : -1.0; });
    hub.processAudio (loud, false);
    const auto gain = hub.Harmonic_State->Gain;
    EXPECT_LT (gain, 0.31);

    // Choice 1 runs another model, so the harmonic state must sit idle through this block.
    // Preparing at a new rate and choosing 0 again, which rewrites the gain limits, must not reset
    // the gain either.
    hub.applySpice (1, 1.0);
    auto other = makeBlock (2, 256, testSignal);
    hub.processAudio (other, false);
    hub.prepareToPlay (96000.0, 256, 2);
    hub.applySpice (0, 1.0);

    EXPECT_EQ (hub.Harmonic_State->Gain, gain);
}

TEST (PreampHub, MonoShapesAndBlendsChannelZeroOnly)
{
    // These two choices use curves without memory, so the expected output can be worked out one
    // sample at a time.
    for (int choice : { 1, 5 })
    {
        SCOPED_TRACE (choice);
        // The hub is prepared for one channel but is given a block with two, which makes visible
        // what happens to the second.
        PreparedHub prepared (choice, 0.5, 48000.0, 1);
        const auto& hub = prepared.hub;
        auto block = makeBlock (2, 64, testSignal);
        prepared.hub.processAudio (block, false);

        // Both curves have a wet gain of 0.5 and a dry factor of 0.5 here; channel 1
        // is driven and given the output and wet gains, but neither shaped nor blended.
        for (int i = 0; i < 64; ++i)
        {
            const auto driven0 = hub.Drive * testSignal (0, i);
            const auto shaped0 = choice == 1 ? Distortion<double>::analog (driven0) : Distortion<double>::classACool (driven0);
            EXPECT_NEAR (block.getSample (0, i), 0.5 * hub.Out_Gain * shaped0 + 0.5 * testSignal (0, i), 1.0e-15);
            EXPECT_NEAR (block.getSample (1, i), 0.5 * hub.Out_Gain * hub.Drive * testSignal (1, i), 1.0e-15);
        }
    }
}

TEST (PreampHub, SteadyBlocksReuseTheDryCopyStorage)
{
    PreparedHub prepared (3, 0.5, 96000.0, 2, 512);
    auto& hub = prepared.hub;
    auto block = makeBlock (2, 512, testSignal);
    hub.processAudio (block, false);
    // The address is taken after the first block, so storage set up by then is accepted and only a
    // later move fails.
    const auto* storage = hub.Dry_Copy.getReadPointer (0);

    // Shorter blocks, a single sample and an empty block must not give up the storage, and the
    // return to 512 must fit in it again.
    for (int size : { 512, 100, 1, 0, 512 })
    {
        auto b = makeBlock (2, size, testSignal);
        hub.processAudio (b, false);
        EXPECT_EQ (hub.Dry_Copy.getReadPointer (0), storage) << size;
    }
}

//==============================================================================
TEST (PreampHub, StaysFiniteAndBoundedAcrossRatesLevelsAndSettings)
{
    // Has the processor flush denormals to zero until the test ends, so decaying tails do not
    // leave subnormal samples, which the check at the bottom rejects.
    juce::ScopedNoDenormals noDenormals;

    // Largest magnitude each saturation can reach for a driven input peak p.
    const std::function<double (double)> saturationBound[] {
        // The entries stand in the order of the choices, because the bound is looked up by choice
        // number.
        [] (double) { return 0.67; },                              // Harmonic
        [] (double) { return 0.78; },                              // Analog
        [] (double) { return 1.42; },                              // Smoggy
        [] (double) { return 0.37; },                              // Retro Tape
        [] (double p) { return 0.54 * (2.56 + 1.56 * 2.0 * p); },  // Class A Hot
        [] (double) { return 1.3352; },                            // Class A Cool
    };

    struct Signal { const char* name; std::function<double (int channel, int index, double rate)> shape; };
    const Signal signals[] {
        { "silence", [] (int, int, double) { return 0.0; } },
        { "sine",    [] (int ch, int i, double rate) { return std::sin (juce::MathConstants<double>::twoPi * (ch == 0 ? 440.0 : 3000.0) * i / rate); } },
        { "nyquist", [] (int, int i, double) { return i % 2 == 0 ? 1.0 : -1.0; } },
        { "step",    [] (int ch, int i, double rate) { return i < rate * 0.01 ? 0.0 : (ch == 0 ? 1.0 : -1.0); } },
    };

    constexpr int blockSize = 256;

    // With six choices this makes 3024 combinations, each with its own hub, so no tail carries
    // over from one to the next.
    for (double rate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0 })
    for (int channels : { 1, 2 })
    for (int choice = 0; choice < PreampSpice::numChoices; ++choice)
    for (double mix : { 0.05, 0.5, 1.0 })
    for (double level : { 1.0, 16.0, 1000.0 })
    for (const auto& signal : signals)
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz, " << channels << " ch, choice " << choice << ", mix " << mix
                                         << ", level " << level << ", " << signal.name);
        PreparedHub prepared (choice, mix, rate, channels, blockSize);
        const auto* spice = PreampSpice::find (choice);
        const auto peak = spice->gainBefore * level;
        // The largest wet and dry parts added together. For choice 2 at mix 1 and level 1 the peak
        // is 1.259 and the bound 0.55 * (0.8 * 1.42 + 0.2 * 1.259), about 0.763. The output gain
        // of choices 1 and 5 is left out: it is below 1 and can only lower the result.
        const auto bound = spice->gainAfter * (spice->wetWeight * mix * saturationBound[choice] (prepared.hub.Drive * peak)
                                               + std::abs (1.0 - spice->dryWeight * mix) * peak);

        // The signal, then as much silence for the tails.
        const auto signalBlocks = (int) (rate * 0.02) / blockSize + 1;
        auto failures = 0;

        // At 48000 Hz the signal takes 960 / 256 + 1 = 4 blocks, and 4 silent ones follow. That is
        // long enough to include the step at 10 ms. The loop ends after the first block with a
        // failure, to keep the log short.
        for (int b = 0; b < 2 * signalBlocks && failures == 0; ++b)
        {
            auto block = makeBlock (channels, blockSize, [&] (int ch, int i)
            {
                // The block number is added in because makeBlock counts from 0 each time; without
                // it the sine would restart and the step would be lost at high rates.
                return b < signalBlocks ? level * signal.shape (ch, b * blockSize + i, rate) : 0.0;
            });
            prepared.hub.processStage (block, choice, mix);

            for (int ch = 0; ch < channels; ++ch)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto y = block.getSample (ch, i);

                    // The finite test is needed beside the bound, since a NaN compared with the
                    // bound gives false and would pass.
                    if (! std::isfinite (y) || std::abs (y) > bound || std::fpclassify (y) == FP_SUBNORMAL)
                    {
                        ADD_FAILURE() << "block " << b << " channel " << ch << " sample " << i << ": " << y << " (bound " << bound << ")";
                        ++failures;
                        // Leaves only the sample loop, so a bad block reports at most one sample
                        // per channel.
                        break;
                    }
                }
            }
        }
    }
}
