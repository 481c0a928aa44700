/*
 * Drives the level meters, the reduction meter and their read-outs from one timer. Each tick that
 * is not held back by an open overlay copies levels and gains into the meters, steps the slower
 * text refreshes, and then repaints the meters whose picture would change. The reduction read-out
 * works through a shared hold: updateReductionHold collects the deepest value, and
 * refreshReductionText shows it and asks for a restart. The group's own paint draws nothing and
 * only advances that hold.
 */
#include "controls/Meter_Master.h"

#include "controls/DisplayPaint.h"
#include "controls/MeterScale.h"
#include "controls/OperatingSystem.h"
#include "controls/PaintCost.h"
#include "core/PluginProcessor.h"

#include <cmath>

Meter_Master::Meter_Master (QN_Plugin_Template& p)
    : processor (p)
{
    In_Text = std::make_unique<DecibelText> (processor, -100.0);
    GR_Text = std::make_unique<DecibelText> (processor, 0.0);
    Out_Text = std::make_unique<DecibelText> (processor, -100.0);
    In_Meter = std::make_unique<Digi_LevelMeter> (processor);
    GR_Meter = std::make_unique<Gain_Reduction_Meter> (processor);
    Out_Meter = std::make_unique<Digi_LevelMeter> (processor);

    // Set before Set_Mater_Scale, which computes the hold decay from this rate. The cast drops any
    // fraction of a hertz.
    GR_Meter->Rate = (double) (juce::int64) processor.getSampleRate();
    Set_Mater_Scale (QN_Plugin_Template::Meter_Scale_Change.load());

    for (auto* child : std::initializer_list<juce::Component*> { In_Text.get(), GR_Text.get(), Out_Text.get(),
                                                                  In_Meter.get(), GR_Meter.get(), Out_Meter.get() })
        addAndMakeVisible (child);

    Modern_OS = OperatingSystem::isModern() ? 1 : 0;
    // Started last, because the callback dereferences the meters and texts made above.
    startTimerHz (Timer_Hz);
}

Meter_Master::~Meter_Master()
{
    // The callback uses the children released below, so the timer stops first.
    stopTimer();
    GR_Meter.reset();
    Out_Meter.reset();
    In_Meter.reset();
    GR_Text.reset();
    Out_Text.reset();
    In_Text.reset();
}

void Meter_Master::Set_Mater_Scale (double floorDb)
{
    Floor_dB = floorDb;
    // Turns the distance above the floor into 0..1: with a floor of -60, a level of -30 dB gives
    // 30 / 60 = 0.5. The floor must not be zero.
    const auto floorScale = (float) (-1.0 / floorDb);

    const auto apply = [&] (auto& meter)
    {
        meter.Meter_Skew = (float) Meter_Skew;
        meter.Floor_dB = (float) floorDb;
        meter.Floor_Scale = floorScale;
    };
    apply (*In_Meter);
    apply (*Out_Meter);
    apply (*GR_Meter);

    // Before the first preparation the rate is 0: no hold, the bar follows the gains.
    const auto rate = GR_Meter->Rate;
    // With a decay time of 0.25 and a rate of 48000 the exponent is -2500 / 12000, about -0.208,
    // which gives a factor of about 0.866.
    GR_Meter->Decay = rate > 0.0 ? (double) (float) std::exp2 (-2500.0 / (GR_Decay_Time * rate)) : 0.0;
}

void Meter_Master::paint (juce::Graphics&)
{
    const PaintCost::Scope cost (PaintCost::Part::meters);
    updateReductionHold();
}

void Meter_Master::resized()
{
}

void Meter_Master::updateReductionHold() noexcept
{
    // Reductions are negative, so the smaller channel value is the deeper one.
    const auto g = (double) juce::jmin (GR_Meter->GR_dB_L, GR_Meter->GR_dB_R);

    if (g <= GR_Hold_dB)
        GR_Hold_dB = g;

    // Runs after the comparison, so a restart drops the old minimum: a hold of -6 with a current
    // value of -2 becomes -2.
    if (GR_Hold_Reset)
    {
        GR_Hold_dB = g;
        GR_Hold_Reset = false;
    }
}

// Each call moves the smoothers one step, so their speed follows the number of polls. The two
// channels are loaded separately and need not belong to the same instant.
void Meter_Master::pollLevels (QN_Meter_Manager& source, double& left, double& right)
{
    left = source.Out_L.load (std::memory_order_relaxed);
    right = source.Out_R.load (std::memory_order_relaxed);

    if (source.Smooth_On.load (std::memory_order_relaxed))
    {
        source.Smooth_L.setTargetValue ((float) left);
        source.Smooth_R.setTargetValue ((float) right);
        left = source.Smooth_L.getNextValue();
        right = source.Smooth_R.getNextValue();
    }
}

void Meter_Master::refreshLevelText (QN_Meter_Manager& source, DecibelText& text, double& lastDb, int& count,
                                     int& interval)
{
    // At 40 Hz an interval of 13 refreshes about every 325 ms, and an interval of 2 every 50 ms.
    if (++count < interval)
        return;

    auto v = juce::jmax (source.Out_L.load (std::memory_order_relaxed), source.Out_R.load (std::memory_order_relaxed));

    if (source.Smooth_On.load (std::memory_order_relaxed))
    {
        // This smoother advances only when the text refreshes, apart from the ones pollLevels
        // steps on each tick.
        source.Smooth_Text.setTargetValue ((float) v);
        v = source.Smooth_Text.getNextValue();
    }

    const auto d = MeterScale::decibels (v);

    // An unchanged reading keeps both its text and its interval. Silence reads as -100 while
    // lastDb starts at 0, so the first refresh still gets through.
    if (d != lastDb)
    {
        lastDb = d;
        text.Value = d;

        // Quiet levels change rarely: refresh them more often so that a signal
        // coming back shows at once.
        const auto newInterval = d <= -40.0 ? Text_Interval_Low : Text_Interval;
        if (newInterval != interval)
            Interval_Changed = true;
        interval = newInterval;
    }

    count = 0;
}

juce::Rectangle<int> Meter_Master::reductionTextPlacement (float s, int meterMode, int modernOS, bool zero)
{
    if (meterMode == 1)
    {
        // At scale 1 the x position is 30 for zero and 28 otherwise, as 28.5 is truncated. The y
        // position is rounded instead, so 284.8 becomes 285.
        const auto y = juce::roundToInt ((modernOS == 1 ? 284.8f : 284.0f) * s);
        return { zero ? (int) (30.0f * s) : (int) (28.5f * s), y, (int) (33.0f * s), (int) (30.0f * s) };
    }

    return { zero ? (int) (11.0f * s) : (int) (10.0f * s), (int) (44.0f * s), (int) (50.0f * s), (int) (15.0f * s) };
}

void Meter_Master::refreshReductionText()
{
    if (++GR_Count < GR_Interval)
        return;

    // Only requests the restart; the hold keeps its value until the next updateReductionHold, so
    // the line below still shows the finished period's deepest reduction.
    GR_Hold_Reset = true;
    GR_Text->Value = GR_Hold_dB;

    const auto s = processor.Current_UI_Scale.load();

    // The two flags limit setBounds to changes between a zero and a non-zero reading. Both start
    // true, so the first refresh places the text whichever it is.
    if (GR_Hold_dB == 0.0 && GR_Zero_Place_Due)
    {
        GR_Text->setBounds (reductionTextPlacement (s, Meter_Mode, Modern_OS, true));
        GR_Zero_Place_Due = false;
        GR_Value_Place_Due = true;
    }
    else if (GR_Hold_dB != 0.0 && GR_Value_Place_Due)
    {
        GR_Text->setBounds (reductionTextPlacement (s, Meter_Mode, Modern_OS, false));
        GR_Zero_Place_Due = true;
        GR_Value_Place_Due = false;
    }

    GR_Count = 0;
}

void Meter_Master::timerCallback()
{
    const PaintCost::Scope cost (PaintCost::Part::meters);

    // Returning before any polling also freezes the smoothers and refresh counts, which carry on
    // from the same state afterwards.
    if (processor.Overlay_Open.load())
        return;

    const auto feed = [] (Digi_LevelMeter& meter, QN_Meter_Manager& peak, QN_Meter_Manager& peak2, QN_Meter_Manager& rms)
    {
        pollLevels (peak, meter.Peak_L, meter.Peak_R);
        pollLevels (peak2, meter.Peak2_L, meter.Peak2_R);
        pollLevels (rms, meter.Rms_L, meter.Rms_R);
    };
    feed (*In_Meter, *processor.Meter_In_Peak, *processor.Meter_In_Peak2, *processor.Meter_In_Rms);
    feed (*Out_Meter, *processor.Meter_Out_Peak, *processor.Meter_Out_Peak2, *processor.Meter_Out_Rms);

    GR_Meter->Gain_L = processor.Graph_Out_Level->Gain_L.load (std::memory_order_relaxed);
    GR_Meter->Gain_R = processor.Graph_Out_Level->Gain_R.load (std::memory_order_relaxed);

    refreshLevelText (*processor.Meter_In_Peak, *In_Text, Last_In_dB, In_Count, In_Interval);
    refreshLevelText (*processor.Meter_Out_Peak, *Out_Text, Last_Out_dB, Out_Count, Out_Interval);
    refreshReductionText();

    // When either interval changes, both counts restart on the same tick, so read-outs with equal
    // intervals refresh together.
    if (Interval_Changed)
    {
        In_Count = 0;
        Out_Count = 0;
        Interval_Changed = false;
    }

    const auto repaintMeter = [this] (juce::Component& meter, const double (&vertical)[2], const double (&horizontal)[2])
    {
        const auto& area = Meter_Mode == 1 ? vertical : horizontal;
        DisplayPaint::repaintFromTopLeft (meter, area[0], area[1]);
    };
    // A meter that would draw what it shows already is left alone (silence,
    // a held level).
    auto anyRepainted = false;
    const auto repaintIfChanged = [&] (auto& meter)
    {
        if (meter.showsCurrentValues())
            return;
        repaintMeter (meter, meter.Repaint_V, meter.Repaint_H);
        // Decides who advances the reduction hold. On a tick without repaints the call at the end
        // does it; otherwise a requested restart would stay pending during a steady picture and
        // the read-out would repeat its old value.
        anyRepainted = true;
    };
    repaintIfChanged (*In_Meter);
    repaintIfChanged (*GR_Meter);
    repaintIfChanged (*Out_Meter);

    // What this group's paint would have done for the read-out's hold.
    if (! anyRepainted)
        updateReductionHold();
}
