#pragma once

#include "controls/Curve_Calc.h"

#include <memory>

class QN_Plugin_Template;

/** The transfer-curve display laid over the history graph.

    It owns the curve drawing (Curve_Calc, twice this component's size, knee
    point at its centre) and moves it so that the knee point sits on this
    component's diagonal at the threshold. When "Threshold", "Ratio" or "Knee"
    change, a 16 ms timer eases position, ratio and knee half-way towards the
    new values on every tick, and stops once the curve has arrived. */
class VuduCurve : public juce::Component,
                  public juce::Timer
{
public:
    static constexpr int Easing_Interval_Ms = 16;

    explicit VuduCurve (QN_Plugin_Template& processor);
    ~VuduCurve() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    /** New top and floor of the scale from the graph holder; the curve eases
        to the threshold's place on the new scale. */
    void setScale (double topDb, double floorDb);

    /** The paint's step: takes up the brightness option and the change flags,
        starting the easing when the curve must move. paint runs it. */
    void pollFlags();

    /** Recomputes the targets from the processor's threshold, ratio and knee
        and this component's size. */
    void computeTargets();

    /** True when the current values are within half a pixel, and 0.01 of
        ratio and knee, of the targets. */
    bool isSettled() const noexcept;

    QN_Plugin_Template& processor;
    std::unique_ptr<Curve_Calc> Curve_Child;
    double Cur_X = 0.0, Cur_Y = 0.0;
    double Cur_Ratio = 1.0, Cur_Knee = 0.0;
    double Target_X = 0.0, Target_Y = 0.0, Target_Ratio = 1.0, Target_Knee = 0.0;
    double Top_dB = 0.0;
    double Floor_dB = -60.0;
    double Range_Inv = 1.0 / 60.0;
    float Brightness = 2.0f;

private:
    void startEasing();
    void placeChild();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuduCurve)
};
