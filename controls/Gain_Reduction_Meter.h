#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class QN_Plugin_Template;

/** The gain-reduction meter: one bar for the deeper reduction of the two
    channels, hanging from the top (vertical, Meter_Mode 1) or growing from the
    right edge (horizontal).

    A falling gain is held for one paint at no less than a decayed copy of the
    previous paint's gain, so short dips stay visible; a rising gain shows at
    once. Each paint advances that hold and leaves the shown reduction in
    GR_dB_L / GR_dB_R for the meter group's read-out. */
class Gain_Reduction_Meter : public juce::Component
{
public:
    explicit Gain_Reduction_Meter (QN_Plugin_Template& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The paint's hold step: the gains to show from Gain_L / Gain_R and the
        previous paint, and their reduction in dB. paint runs it. */
    void advanceHold() noexcept;

    /** True when a paint would draw what the last one drew: the gains are
        those of the last paint and the hold has caught up with them. */
    bool showsCurrentValues() const noexcept;

    /** Distance from the top (vertical) or the left (horizontal) of a gain. */
    float position (double linear) const noexcept;

    float GR_dB_L = 0.0f, GR_dB_R = 0.0f;
    double Repaint_V[2] {}, Repaint_H[2] {};
    QN_Plugin_Template& processor;
    float Hold_L = 1.0f, Hold_R = 1.0f;
    float Prev_L = 0.0f, Prev_R = 0.0f;
    double Decay = 0.0;
    float Meter_Skew = 1.0f, Floor_dB = -60.0f, Floor_Scale = 1.0f / 60.0f;
    double Rate = 0.0;
    double Gain_L = 1.0, Gain_R = 1.0;
    int Meter_Mode = 1;
    double Width = 0.0, Height = 0.0;
    juce::Colour Col_GR_V, Col_Back_H, Col_GR_H;

private:
    /** What the last paint drew from: gains, floor, skew, mode. */
    std::array<double, 5> Drawn {};

    std::array<double, 5> drawnFrom() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Gain_Reduction_Meter)
};
