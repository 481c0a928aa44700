/*
 * Draws a stereo level meter from the peak, second-peak and RMS values in its public fields. paint
 * first records those values with the floor, skew and mode, then draws upright or sideways;
 * showsCurrentValues compares that record with the fields. Both directions turn levels into pixels
 * through position and paint in the same order: peak, marker, RMS.
 */
#include "controls/Digi_LevelMeter.h"

#include "controls/MeterScale.h"
#include "controls/PaintCost.h"
#include "core/PluginProcessor.h"

namespace
{
/** A second-peak value at or below this draws no marker. */
constexpr double markerThreshold = 0.0001;
} // namespace

Digi_LevelMeter::Digi_LevelMeter (QN_Plugin_Template& p)
    : processor (p)
{
}

float Digi_LevelMeter::position (double linear) const noexcept
{
    return MeterScale::position (linear, Floor_dB, Floor_Scale, Meter_Skew, Meter_Mode, Width, Height);
}

void Digi_LevelMeter::resized()
{
    Width = getWidth();
    Height = getHeight();
    Half_Width = Width / 2.0;
    Half_Height = Height / 2.0;

    const double s = processor.Current_UI_Scale.load();
    // These gaps shorten the upright bars: a width of 18 at scale 1 gives a left bar 8.15 wide
    // from 0 and a right bar 8.1 wide from 9.
    Gap_L = 0.85 * s;
    Gap_R = 0.9 * s;
    Scale = s;
    Marker_V = 3.0 * s;
    Marker_H = 4.0 * s;
    Repaint_V[0] = 20.0 * s;
    Repaint_V[1] = 300.0 * s;
    Repaint_H[0] = 730.0 * s;
    Repaint_H[1] = 50.0 * s;

    Col_Peak_V = juce::Colour (0xff0b708a);
    Col_Peak2_V = juce::Colour (0xb27fd9ff);
    Col_Rms_V = juce::Colour (0xff124958);
    Col_Back_H = juce::Colour (0xff414546);
    Col_Peak_H = juce::Colour (0xffb4d9e4);
    Col_Peak2_H = juce::Colour (0xd966d9ff);
    Col_Rms_H = juce::Colour (0xff5990b3);
}

std::array<double, 9> Digi_LevelMeter::drawnFrom() const noexcept
{
    return { Peak_L, Peak_R, Peak2_L, Peak2_R, Rms_L, Rms_R, Floor_dB, Meter_Skew, (double) Meter_Mode };
}

bool Digi_LevelMeter::showsCurrentValues() const noexcept
{
    // The zero-filled record from construction can't match the default floor of -60, so with that
    // floor this is false until the first paint. Size and colours aren't compared.
    return Drawn == drawnFrom();
}

void Digi_LevelMeter::paint (juce::Graphics& g)
{
    const PaintCost::Scope cost (PaintCost::Part::meters);
    Drawn = drawnFrom();

    if (Meter_Mode == 1)
        paintVertical (g);
    else
        paintHorizontal (g);
}

void Digi_LevelMeter::paintVertical (juce::Graphics& g) const
{
    const auto h = (float) Height;
    const auto leftW = (float) (Half_Width - Gap_L);
    const auto rightX = (float) Half_Width;
    const auto rightW = (float) (Width - Gap_R - Half_Width);

    // position counts down from the top, so a bar starts at that height and fills the rest down to
    // h.
    const auto bars = [&] (double left, double right)
    {
        const auto yl = position (left);
        const auto yr = position (right);
        g.fillRect (0.0f, yl, leftW, h - yl);
        g.fillRect (rightX, yr, rightW, h - yr);
    };

    g.setColour (Col_Peak_V);
    bars (Peak_L, Peak_R);

    g.setColour (Col_Peak2_V);
    if (Peak2_L > markerThreshold)
        g.fillRect (0.0f, position (Peak2_L), leftW, (float) Marker_V);
    if (Peak2_R > markerThreshold)
        g.fillRect (rightX, position (Peak2_R), rightW, (float) Marker_V);

    // The opaque RMS bars go last and cover the lower part of the peak bars.
    g.setColour (Col_Rms_V);
    bars (Rms_L, Rms_R);
}

void Digi_LevelMeter::paintHorizontal (juce::Graphics& g) const
{
    // Here the gap is one scaled pixel: a height of 23 at scale 1 gives two bars 10.5 high,
    // starting at 0 and 11.5.
    const auto topH = (float) (Half_Height - Scale);
    const auto bottomY = (float) Half_Height;
    const auto bottomH = (float) (Height - Scale - Half_Height);

    g.setColour (Col_Back_H);
    g.fillRect (0.0f, 0.0f, (float) Width, (float) Height);

    const auto bars = [&] (double left, double right)
    {
        g.fillRect (0.0f, 0.0f, position (left), topH);
        g.fillRect (0.0f, bottomY, position (right), bottomH);
    };

    g.setColour (Col_Peak_H);
    bars (Peak_L, Peak_R);

    g.setColour (Col_Peak2_H);
    if (Peak2_L > markerThreshold)
        g.fillRect (position (Peak2_L), 0.0f, (float) Marker_H, topH);
    if (Peak2_R > markerThreshold)
        g.fillRect (position (Peak2_R), bottomY, (float) Marker_H, bottomH);

    g.setColour (Col_Rms_H);
    bars (Rms_L, Rms_R);
}
