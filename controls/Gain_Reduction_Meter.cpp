/*
 * Turns the gains of two channels into one bar. A paint first advances the hold, then records the
 * values it draws from, then places the bar by the lower held gain; showsCurrentValues compares
 * later values with that record and that hold.
 */
#include "controls/Gain_Reduction_Meter.h"

#include "controls/MeterScale.h"
#include "controls/PaintCost.h"
#include "core/PluginProcessor.h"

Gain_Reduction_Meter::Gain_Reduction_Meter (QN_Plugin_Template& p)
    : processor (p)
{
}

float Gain_Reduction_Meter::position (double linear) const noexcept
{
    return MeterScale::position (linear, Floor_dB, Floor_Scale, Meter_Skew, Meter_Mode, Width, Height);
}

void Gain_Reduction_Meter::resized()
{
    Width = getWidth();
    Height = getHeight();

    const double s = processor.Current_UI_Scale.load();
    Repaint_V[0] = 20.0 * s;
    Repaint_V[1] = 300.0 * s;
    Repaint_H[0] = 730.0 * s;
    Repaint_H[1] = 20.0 * s;

    // Until the first resize the three colours are JUCE's transparent default.
    Col_GR_V = juce::Colour (0xff601156);
    Col_Back_H = juce::Colour (0xff402130);
    Col_GR_H = juce::Colour (0xffb6346b);
}

void Gain_Reduction_Meter::advanceHold() noexcept
{
    const auto gainL = (float) Gain_L;
    const auto gainR = (float) Gain_R;
    // Prev comes from the last paint's gain, not from its hold, so a hold lasts one paint. With
    // Decay 0.9 and both gains falling from 1.0 to 0.2, k is 0.927: this paint shows 0.927, the
    // next the larger of 0.1854 and 0.2.
    Hold_L = Prev_L < gainL ? gainL : Prev_L;
    Hold_R = Prev_R < gainR ? gainR : Prev_R;

    const auto k = (Gain_L > 1.0e-5 && Gain_R > 1.0e-5) ? Decay * 1.03 : Decay;
    Prev_L = (float) (k * Gain_L);
    Prev_R = (float) (k * Gain_R);

    GR_dB_L = (float) MeterScale::decibels (Hold_L);
    GR_dB_R = (float) MeterScale::decibels (Hold_R);
}

std::array<double, 5> Gain_Reduction_Meter::drawnFrom() const noexcept
{
    return { Gain_L, Gain_R, Floor_dB, Meter_Skew, (double) Meter_Mode };
}

bool Gain_Reduction_Meter::showsCurrentValues() const noexcept
{
    return Drawn == drawnFrom() && Hold_L == (float) Gain_L && Hold_R == (float) Gain_R;
}

void Gain_Reduction_Meter::paint (juce::Graphics& g)
{
    const PaintCost::Scope cost (PaintCost::Part::meters);
    advanceHold();
    Drawn = drawnFrom();

    const auto p = position (juce::jmin (Hold_L, Hold_R));

    if (Meter_Mode == 1)
    {
        const auto s = processor.Current_UI_Scale.load();
        g.setColour (Col_GR_V);
        g.fillRect (s, 0.0f, ((float) Width - 1.15f * s) - s, p);
    }
    else
    {
        g.setColour (Col_Back_H);
        g.fillRect (0.0f, 0.0f, (float) Width, (float) Height);
        g.setColour (Col_GR_H);
        // Here p is the bar's left edge, not its length: with Width 700 and p 500 the last 200
        // pixels are filled.
        g.fillRect (p, 0.0f, (float) Width - p, (float) Height);
    }
}
