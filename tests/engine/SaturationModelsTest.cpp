/*
 * Checks the saturation curves and models against stored numbers: each test feeds a short signal
 * through one of them and compares what comes out. The models work in place and keep their state
 * between process calls, so the order and number of input samples are part of the expected values.
 * Class A Hot, tape and smog are prepared with a sample rate before they run, while the harmonic
 * model runs as constructed. The last test needs no stored numbers, as it compares a stereo run
 * with two mono runs.
 */
#include <gtest/gtest.h>

#include "engine/Class_A_Hot_State.h"
#include "engine/Distortion.h"
#include "engine/Harmonic_State.h"
#include "engine/SinePolynomials.h"
#include "engine/Smog_State.h"
#include "engine/Tape_State.h"

#include <cmath>
#include <vector>

namespace
{
using Samples = std::vector<double>;

// Returns void because GoogleTest's ASSERT macros need that. A failed one leaves this helper only,
// and the calling test goes on.
void expectSamplesNear (const Samples& actual, const Samples& expected, double tolerance)
{
    // The loop indexes both vectors by the length of expected, so a mismatch has to end here.
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], tolerance) << "sample " << i;
}

// The samples come in by value, so in-place processing leaves the caller's input intact. The model
// is a reference and keeps its state: a second call carries on where the first ended. The null
// pointer takes the place of the right channel.
template <typename Model>
Samples runMono (Model& model, Samples samples)
{
    model.process (samples.data(), nullptr, (int) samples.size());
    return samples;
}
} // namespace

//==============================================================================
TEST (Distortion, CurvesMatchTheirValuesAcrossTheWholeInputRange)
{
    // The type 12 rows mirror around zero and level off at 0.78. Type 6 does not mirror: 0.25
    // gives 0.276 but -0.25 gives -0.373, and its negative side reaches -1.335 at -3.45 before
    // falling back toward -0.51.
    struct Case { int type; double x; double expected; };

    // Far inputs of type 6 (|x| above about 145) used to come out as NaN.
    const Case cases[] {
        { 12,    0.0,   0.0 },
        { 12,    0.5,   0.3449396777156664 },
        { 12,   -0.5,  -0.3449396777156664 },
        { 12,    3.0,   0.7747977006004352 },
        { 12,   20.0,   0.78 },
        { 12,  -20.0,  -0.78 },
        { 6,     0.0,   0.0 },
        { 6,     0.25,  0.27638921124854048 },
        { 6,    -0.25, -0.37328521482743759 },
        { 6,     1.0,   0.49778105158484026 },
        { 6,    -1.0,  -1.0042968206905291 },
        { 6,    -3.45, -1.335143070933395 },
        { 6,    10.0,   0.51 },
        { 6,   -20.0,  -0.71265370562009948 },
        { 6,  -100.0,  -0.51223054654784835 },
        { 6,  -145.70, -0.51034939269419687 },
        { 6,  -145.72, -0.51034912916650708 },
        { 6,   145.72,  0.51 },
        { 6,   344.0,   0.51 },
        { 6,  -344.0,  -0.51000077492676363 },
        { 6,  -500.0,  -0.51000001859369194 },
        { 6,   1.0e6,   0.51 },
        { 6,  -1.0e6,  -0.51 },
        { 3,    -0.7,  -0.7 },   // a type without a curve passes the signal through
    };

    Distortion<double> shaper;

    for (const auto& c : cases)
    {
        shaper.Type = c.type;
        const auto y = shaper.processSample (c.x);
        // A NaN fails this check too, since no comparison with NaN is true.
        EXPECT_NEAR (y, c.expected, 1.0e-12) << "type " << c.type << " at " << c.x;
        EXPECT_EQ (shaper.Last_In, c.x);
        EXPECT_EQ (shaper.Last_Out, y);
    }

    // Slope of the "Class A Cool" curve just off zero.
    EXPECT_NEAR (Distortion<double>::classACool (0.001) / 0.001, 1.556, 0.001);
}

TEST (SinePolynomials, MatchTheirReferenceValues)
{
    // The expected values belong to the polynomials, not to the true sine: near pi, shortSine
    // gives 0.3218 where the sine is almost 0, and longSine (4.0) is about 0.006 below sin (4).
    EXPECT_NEAR (Saturation::shortSine (1.57079633), 0.9999976, 1.0e-7);
    EXPECT_NEAR (Saturation::shortSine (3.1415926), 0.3218, 1.0e-4);
    EXPECT_NEAR (Saturation::longSine (4.0), -0.76273453, 1.0e-8);
    EXPECT_EQ (Saturation::shortSine (0.0), 0.0);
}

//==============================================================================
TEST (HarmonicModel, ClipsAndMovesItsGainWithTheLevel)
{
    // At a gain of 1 a quiet sample is scaled by 1.34, so 0.1 gives 0.134. After the loud pair the
    // gain used is 0.3, and 0.05 gives 0.05 * 1.34 * 0.3 = 0.0201.
    Saturation::Harmonic_State model;

    // Quiet samples push the gain up a little, loud ones bring it down to its floor.
    expectSamplesNear (runMono (model, { 0.0, 0.1, 0.2, -0.3, 2.5, -2.5, 0.05 }),
                       { 2.68804e-42, 0.134, 0.26801043641156513, -0.40247714389164313, 0.669933, -0.669933, 0.0201 },
                       1.0e-14);
    EXPECT_NEAR (model.Gain, 0.3000000030356778, 1.0e-14);
}

TEST (HarmonicModel, SilenceBecomesATinyPositiveConstant)
{
    Saturation::Harmonic_State model;
    const auto out = runMono (model, Samples (64, 0.0));

    for (auto y : out)
    {
        // The tolerance has to be far below 1e-42, or a plain zero would pass as well. The
        // constant is a normal number as a double, though it would be subnormal as a float.
        EXPECT_NEAR (y, 2.68804e-42, 1.0e-50);
        EXPECT_EQ (std::fpclassify (y), FP_NORMAL);
    }

    EXPECT_EQ (model.Gain, 1.0);
}

TEST (HarmonicModel, StereoChannelsShareOneGain)
{
    // The first left sample still sees a gain of 1: 0.2 * 1.34 = 0.268. The right sample then
    // lowers the shared gain, so the next left ones give 0.2 * 1.34 * 0.3 = 0.0804.
    Saturation::Harmonic_State model;
    Samples left (3, 0.2), right (3, 2.5);
    model.process (left.data(), right.data(), 3);

    // The loud right channel drags the quiet left one down to the gain floor.
    expectSamplesNear (left, { 0.268, 0.0804, 0.0804 }, 1.0e-14);
    expectSamplesNear (right, Samples (3, 0.669933), 1.0e-14);
    // After a loud last sample the stored gain can lie below the 0.3 that the quiet samples were
    // played at.
    EXPECT_NEAR (model.Gain, 0.058669107497689, 1.0e-14);
}

//==============================================================================
TEST (ClassAHotModel, SlewLimitsAStepAndRemovesTheConstantPart)
{
    Saturation::Class_A_Hot_State model;
    model.prepare (44100.0);

    // The output climbs by at most 0.33362176 * 0.54, about 0.18, per sample. Three samples rise
    // at that limit, and the fourth needs only another 0.009 to get close to its level.
    const auto step = runMono (model, Samples (6, 1.0));
    expectSamplesNear (step, { 0.33362176 * 0.54, 2 * 0.33362176 * 0.54, 3 * 0.33362176 * 0.54,
                               0.5495051589650173, 0.5540508075855483, 0.5540508075855483 },
                       1.0e-13);

    // This continues the same model. Each slot gets 10000 updates at a coefficient of 0.005832,
    // which leaves about e^-58 of the constant part, so rounding is what the bound allows for.
    const auto tail = runMono (model, Samples (20000, 1.0));
    EXPECT_LT (std::abs (tail.back()), 1.0e-13);
}

TEST (ClassAHotModel, LowPassFollowsTheSampleRate)
{
    // The coefficient is 0.011664 at 22050 Hz and 0.002916 at 88200 Hz, so the drop from first to
    // third shrinks as the rate rises. Samples one and two match because each is the first update
    // of its own slot.
    struct Case { double rate; double first; double third; };

    // A small step stays below the slew limit, so the outputs show the low-pass
    // coefficient 0.005832 * 44100 / rate (each slot moves on every other sample).
    const Case cases[] {
        { 22050.0,  0.13049870058927163, 0.12899620814057872 },
        { 44100.0,  0.13125854718336835, 0.13050313253391088 },
        { 88200.0,  0.13163840311035746, 0.1312596549086712 },
        { 384000.0, 0.13193098014292035, 0.13184380238124938 },
    };

    for (const auto& c : cases)
    {
        Saturation::Class_A_Hot_State model;
        model.prepare (c.rate);
        const auto out = runMono (model, Samples (4, 0.1));
        expectSamplesNear (out, { c.first, c.first, c.third, c.third }, 1.0e-14);
    }
}

//==============================================================================
TEST (TapeModel, CoefficientsFollowTheSampleRate)
{
    // k and headScale are inversely proportional to the rate: doubling 44100 halves 0.0295371 to
    // 0.0147685. The two leaks move toward 1 instead, as they apply once per sample and a sample
    // then covers less time.
    struct Case { double rate; double k, headLeak, bumpLeak, headScale; };

    const Case cases[] {
        { 22050.0,  0.0590742, 0.3712695, 0.9758037, 5.0803823 },
        { 44100.0,  0.0295371, 0.5414975, 0.9877537, 2.5401912 },
        { 88200.0,  0.0147685, 0.7025604, 0.9938391, 1.2700956 },
        { 384000.0, 0.0033922, 0.9113762, 0.9985782, 0.2917251 },
    };

    for (const auto& c : cases)
    {
        Saturation::Tape_State model;
        model.prepare (c.rate);
        EXPECT_NEAR (model.Tape_F, 12.7009558, 1.0e-7);
        EXPECT_NEAR (model.Tape_K, c.k, 1.0e-7) << c.rate;
        EXPECT_NEAR (model.Head_Leak, c.headLeak, 1.0e-7) << c.rate;
        EXPECT_NEAR (model.Bump_Leak, c.bumpLeak, 1.0e-7) << c.rate;
        EXPECT_NEAR (model.Head_Scale, c.headScale, 1.0e-7) << c.rate;
    }
}

TEST (TapeModel, ImpulseResponseAlternatesItsSlots)
{
    // The impulse enters one slot, so the samples at odd indices stay at zero until index 7, where
    // a small value first appears.
    struct Case { double rate; Samples expected; };

    const Case cases[] {
        { 44100.0, { 0.1865375183234242, 0.0, 0.0987246399554725, 0.0, 0.04822473131583902, 0.0, 0.020641700006855612, 4.573076090005124e-05 } },
        { 96000.0, { 0.11910628621615682, 0.0, 0.08485248303121759, 0.0, 0.05970879297600772, 0.0, 0.04145779313014587, 1.3129109331323062e-05 } },
    };

    for (const auto& c : cases)
    {
        Saturation::Tape_State model;
        model.prepare (c.rate);
        Samples impulse (8, 0.0);
        impulse[0] = 0.5;
        expectSamplesNear (runMono (model, impulse), c.expected, 1.0e-14);
    }
}

TEST (TapeModel, SilenceStaysSilentAndTheTapPositionCycles)
{
    Saturation::Tape_State model;
    model.prepare (48000.0);

    // The position is lowered after use and wrapped before the next use, so -1 is a valid resting
    // value between calls. From -1, one sample uses 131 and leaves 130; 130 more use 130 down to 1
    // and leave 0.
    struct Step { int samples; int tapPos; };
    // Position 0 is used first, then 131 down to 0 again: a cycle of 132 samples.
    const Step steps[] { { 1, -1 }, { 1, 130 }, { 130, 0 }, { 1, -1 }, { 132, -1 } };

    for (const auto& s : steps)
    {
        for (auto y : runMono (model, Samples ((size_t) s.samples, 0.0)))
            EXPECT_EQ (y, 0.0);

        EXPECT_EQ (model.Tap_Pos, s.tapPos);
    }
}

//==============================================================================
TEST (SmogModel, FoldsConstantInputsAndClampsHotOnes)
{
    // The second output differs from the first because the model remembers the sample before; the
    // third equals the second once the input has stayed constant. Inputs 1.259 and 2.0 give equal
    // results because of the clamp, and their settled 0.548 is below the 0.750 of input 0.5, which
    // is the folding.
    struct Case { Samples input; Samples expected; };

    const Case cases[] {
        { { 0.5, 0.5, 0.5 },  { 0.9371761344646403, 0.750342031905114, 0.750342031905114 } },
        { { -0.5, -0.5 },     { -0.9134394714262996, -0.7318695035930687 } },
        { { 1.259, 1.259 },   { 1.3537575783102744, 0.5484122061153814 } },
        { { 2.0, 2.0 },       { 1.3537575783102744, 0.5484122061153814 } },
        { { 0.0 },            { 0.0 } },
    };

    for (const auto& c : cases)
    {
        Saturation::Smog_State model;
        model.prepare (44100.0);
        expectSamplesNear (runMono (model, c.input), c.expected, 1.0e-14);
    }
}

TEST (InlineModels, StereoPairMatchesTwoMonoRunsWhereNoStateIsShared)
{
    // Class A Hot, tape and smog keep separate states per channel.
    Samples left (300), right (300);

    // The channels differ in level and frequency, so state leaking from one to the other would
    // show. The 300 samples also take the tape's 132-sample cycle round more than twice.
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = 0.9 * std::sin (0.05 * (double) i);
        right[i] = 0.4 * std::cos (0.11 * (double) i);
    }

    // Takes a factory rather than a model, so that the stereo run and both mono runs each start
    // from fresh state.
    const auto check = [&] (auto makeModel)
    {
        auto stereo = makeModel();
        auto l = left, r = right;
        stereo.process (l.data(), r.data(), (int) l.size());

        auto monoLeft = makeModel(), monoRight = makeModel();
        // With a tolerance of 0 the values must be equal, not just close.
        expectSamplesNear (l, runMono (monoLeft, left), 0.0);
        expectSamplesNear (r, runMono (monoRight, right), 0.0);
    };

    check ([] { Saturation::Class_A_Hot_State m; m.prepare (48000.0); return m; });
    check ([] { Saturation::Tape_State m; m.prepare (48000.0); return m; });
    check ([] { Saturation::Smog_State m; m.prepare (48000.0); return m; });
}
