#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QN_Plugin_Template;

/** Draws the compressor's static curve: the 1:1 line up to the knee point at
    the centre of this component, a soft knee, and the line above it rising
    1/ratio as steeply, with the area below and right of the curve shaded and
    dashed guide lines through the knee point.

    It is twice the size of the display that holds it; moving it places the
    knee point at the threshold. The graph behind it repaints every frame, so
    the outlines are built only when size, ratio or knee change and a paint
    only fills them. */
class Curve_Calc : public juce::Component
{
public:
    explicit Curve_Calc (QN_Plugin_Template& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Drawing colours from the brightness. */
    void updateColorKnobs();

    /** The curve's points for the current size, ratio and knee (Q0 start, Q2
        knee point, Q4 end, Q1 and Q3 the soft knee's controls); builds the
        curve, shaded and guide outlines. paint runs it when one of them
        changed. */
    void buildPaths();

    double Draw_Ratio = 1.0;
    double Last_Ratio = 0.0;
    double Draw_Knee = 0.0;
    QN_Plugin_Template& processor;
    float Size_W = 0.0f, Size_H = 0.0f;
    juce::Point<double> Q0, Q1, Q2, Q3, Q4;
    juce::Path Path_Low, Path_Knee, Path_High;
    float Brightness = 2.0f;
    juce::Colour Col_Curve, Col_Fill_A, Col_Fill_B, Col_Thr_Line, Col_Knee_Line;
    double Knee_Pos = 0.5;
    double Inv_Ratio = 1.0;
    juce::Path Fill_Low, Fill_Knee, Fill_High;
    float Dash[2] { 4.0f, 4.0f };
    float Bri_Factor = 1.2f;

private:
    /** What the outlines were built for. */
    struct Geometry
    {
        float width = -1.0f, height = -1.0f, scale = 0.0f;
        double ratio = 0.0, knee = -1.0;
        bool operator== (const Geometry& o) const noexcept;
    };

    Geometry currentGeometry() const noexcept;

    juce::Path Curve_Outline, Thr_Dashes, Knee_Dashes;
    Geometry Built;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Curve_Calc)
};
