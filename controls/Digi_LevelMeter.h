#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class QN_Plugin_Template;

/** A stereo level meter: peak bars, RMS bars over them and a marker at the
    slower second peak, for the left and right channel side by side.

    Vertical (Meter_Mode 1) the bars rise from the bottom; horizontal (any other
    mode) they grow from the left over a dark background. It only draws the
    values its meter group hands it; the scale artwork behind belongs to the
    editor's background. */
class Digi_LevelMeter : public juce::Component
{
public:
    explicit Digi_LevelMeter (QN_Plugin_Template& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Distance from the top (vertical) or the left (horizontal) of a level,
        by this meter's floor. */
    float position (double linear) const noexcept;

    /** True when the last paint drew what the meter holds now (values, floor,
        skew and mode), so a repaint would change no pixel. */
    bool showsCurrentValues() const noexcept;

    /** Nominal areas the meter group repaints: width and height, vertical and horizontal. */
    double Repaint_V[2] {}, Repaint_H[2] {};
    QN_Plugin_Template& processor;
    float Meter_Skew = 1.0f, Floor_dB = -60.0f, Floor_Scale = 1.0f / 60.0f;
    double Peak_L = 0.0, Peak_R = 0.0, Peak2_L = 0.0, Peak2_R = 0.0, Rms_L = 0.0, Rms_R = 0.0;
    double Width = 0.0, Height = 0.0, Half_Width = 0.0, Half_Height = 0.0;
    double Gap_L = 0.85, Gap_R = 0.9;
    double Scale = 1.0;
    double Marker_V = 3.0, Marker_H = 4.0;
    int Meter_Mode = 1;
    juce::Colour Col_Peak_V, Col_Peak2_V, Col_Rms_V, Col_Back_H, Col_Peak_H, Col_Peak2_H, Col_Rms_H;

private:
    /** What the last paint drew from. */
    std::array<double, 9> Drawn {};

    std::array<double, 9> drawnFrom() const noexcept;
    void paintVertical (juce::Graphics&) const;
    void paintHorizontal (juce::Graphics&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Digi_LevelMeter)
};
