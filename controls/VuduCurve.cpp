/*
 * Moves a double-sized child so that its centre marks the threshold. Paints and timer ticks both
 * read the processor's change flags: a paint computes new targets and starts the timer, and the
 * ticks clear the redraw and parameter flags, ease the current values and place the child. A
 * resize skips the easing and jumps to the targets.
 */
#include "controls/VuduCurve.h"

#include "core/PluginProcessor.h"

#include <cmath>

VuduCurve::VuduCurve (QN_Plugin_Template& p)
    : processor (p)
{
    setInterceptsMouseClicks (false, false);
    Curve_Child = std::make_unique<Curve_Calc> (processor);
    addAndMakeVisible (*Curve_Child);

    Brightness = (float) QN_Plugin_Template::Def_Bri_VuduC.load();
    Top_dB = 0.0;
    Floor_dB = QN_Plugin_Template::Meter_Scale_Change.load();
    Range_Inv = 1.0 / (Top_dB - Floor_dB);
}

VuduCurve::~VuduCurve()
{
    stopTimer();
}

void VuduCurve::computeTargets()
{
    const auto W = (double) getWidth();
    const auto H = (double) getHeight();

    // The threshold's fraction of the scale, kept off both ends. On a scale from -60 to 0 a
    // threshold of -45 gives 0.25. In a 400 by 200 component the child then sits at (-300, -50),
    // and its centre, (400, 200) inside it, lands at (100, 150).
    const auto t = juce::jlimit (0.0001f, 0.999f,
                                 (float) Range_Inv * ((float) processor.Threshold_dB.load() - (float) Floor_dB));
    Target_X = W * t - W;
    Target_Y = -H * t;
    Target_Ratio = processor.Ratio_Value.load();
    Target_Knee = processor.Knee_Amount.load() * 0.005;
}

bool VuduCurve::isSettled() const noexcept
{
    return std::abs (Cur_X - Target_X) < 0.5 && std::abs (Cur_Y - Target_Y) < 0.5
           && std::abs (Cur_Ratio - Target_Ratio) < 0.01 && std::abs (Cur_Knee - Target_Knee) < 0.01;
}

void VuduCurve::placeChild()
{
    // Compared before the child's values are overwritten, since afterwards the difference is gone.
    const auto changed = Curve_Child->Draw_Ratio != Cur_Ratio || Curve_Child->Draw_Knee != Cur_Knee;
    Curve_Child->Draw_Ratio = Cur_Ratio;
    Curve_Child->Draw_Knee = Cur_Knee;
    Curve_Child->setBounds ((int) Cur_X, (int) Cur_Y, 2 * getWidth(), 2 * getHeight());

    // A new ratio or knee in the same place changes the drawing, not the bounds.
    if (changed)
        Curve_Child->repaint();
}

void VuduCurve::resized()
{
    computeTargets();
    Cur_X = Target_X;
    Cur_Y = Target_Y;
    Cur_Ratio = Target_Ratio;
    Cur_Knee = Target_Knee;
    placeChild();
}

void VuduCurve::startEasing()
{
    // Starting a running timer resets its countdown, so frequent paints could keep putting off the
    // next tick.
    if (! isTimerRunning())
        startTimer (Easing_Interval_Ms);
}

void VuduCurve::setScale (double topDb, double floorDb)
{
    Top_dB = topDb;
    Floor_dB = floorDb;
    Range_Inv = 1.0 / (Top_dB - floorDb);
    computeTargets();

    // The knee point belongs at the threshold's place on the new scale.
    if (! isSettled())
        startEasing();
}

void VuduCurve::pollFlags()
{
    const auto wanted = (float) QN_Plugin_Template::Def_Bri_VuduC.load();
    if (Brightness != wanted)
        Brightness = wanted;

    // The flags are only read here. The tick clears them, because it also needs the redraw flag to
    // repaint the child.
    if (processor.Curve_Redraw.load() || processor.Curve_Param_Changed.load())
    {
        computeTargets();
        startEasing();
    }

    if (processor.Curve_Param_External.load())
    {
        for (auto& pending : processor.Curve_Param_Pending)
            pending = false;
        processor.Curve_Param_External = false;
    }
}

void VuduCurve::paint (juce::Graphics&)
{
    pollFlags();
}

void VuduCurve::timerCallback()
{
    // Take up a change first, so that a change arriving on the tick that
    // reaches the old targets keeps the easing going.
    auto redraw = false;
    // While Overlay_Open is set the flags stay up, so they are still there to be taken once it
    // clears.
    if (! processor.Overlay_Open.load() && (processor.Curve_Redraw.load() || processor.Curve_Param_Changed.load()))
    {
        computeTargets();
        redraw = processor.Curve_Redraw.exchange (false);
        processor.Curve_Param_Changed = false;
    }

    // Each tick halves the distance left: 100 pixels become 50, then 25, and drop below the half
    // pixel of isSettled on the eighth tick.
    Cur_X += (Target_X - Cur_X) * 0.5;
    Cur_Y += (Target_Y - Cur_Y) * 0.5;
    Cur_Ratio += (Target_Ratio - Cur_Ratio) * 0.5;
    Cur_Knee += (Target_Knee - Cur_Knee) * 0.5;
    placeChild();

    // New colours show even where nothing moves.
    if (redraw)
        Curve_Child->repaint();

    // The small remainder is left as it is, so current and target values may still differ slightly
    // at rest.
    if (isSettled())
        stopTimer();
}
