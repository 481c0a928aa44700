/*
 * Shows one dB value as text. Setting Value leads, through the framework's asynchronous listener
 * call, to valueChanged, which rebuilds Text and marks a small area for repainting; paint then
 * draws the stored Text. Since paint takes the colour from the text's leading sign, textFor
 * decides both wording and colour.
 */
#include "controls/DecibelText.h"

#include "controls/DisplayPaint.h"
#include "controls/OperatingSystem.h"
#include "controls/PaintCost.h"
#include "core/Constants.h"
#include "core/NumberText.h"
#include "core/PluginProcessor.h"

#include <cmath>

DecibelText::DecibelText (QN_Plugin_Template& p, double initialDecibels)
    : processor (p),
      Value (initialDecibels),
      Modern_OS (OperatingSystem::isModern() ? 1 : 0)
{
    // The text is there from the start: a silent input never changes the value.
    Text = textFor (initialDecibels, Decimals);
    Value.addListener (this);
}

DecibelText::~DecibelText()
{
    Value.removeListener (this);
}

juce::String DecibelText::textFor (double v, int decimals)
{
    if (v <= -80.0)
        return "-Inf";

    // Values that round to zero are caught before a sign is added: one decimal gives a limit of
    // 0.05, so 0.04 and -0.04 both read as plain zero.
    if (std::abs (v) < 0.5 * std::pow (10.0, -juce::jlimit (0, 6, decimals)))
        return NumberText::zero (decimals);

    const auto text = NumberText::format (v, decimals);
    return v > 0.0 ? "+" + text : text;
}

double DecibelText::getDecibels() const
{
    return (double) Value.getValue();
}

void DecibelText::valueChanged (juce::Value&)
{
    Text = textFor (getDecibels(), Decimals);

    // The alternative layout's 55 x 24 at scale 1.5 becomes 82 x 36 after truncation, and is then
    // cut to the component's size.
    const auto& area = processor.Alt_Layout.load() ? Repaint_Alt : Repaint_Normal;
    DisplayPaint::repaintFromTopLeft (*this, area[0], area[1]);
}

void DecibelText::resized()
{
    Width = getWidth();
    Height = getHeight();

    const double s = processor.Current_UI_Scale.load();
    Repaint_Alt[0] = 55.0 * s;
    Repaint_Alt[1] = 24.0 * s;
    Repaint_Normal[0] = 40.0 * s;
    Repaint_Normal[1] = 22.0 * s;
}

void DecibelText::paint (juce::Graphics& g)
{
    const PaintCost::Scope cost (PaintCost::Part::meters);
    const auto alt = processor.Alt_Layout.load();
    const auto w = (int) Width;
    const auto h = (int) Height;

    // A faint white copy, 14 percent larger, goes down first so that the real text lies on top of
    // it.
    if (alt)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x17));
        g.setFont (QN_Font::Balo_Semi.get().withPointHeight (Font_Height * 1.14f));
        g.drawFittedText (Text, 0, 0, w, h, Text_Justification, Max_Lines, 0.0f);
    }

    // The colour follows the text, so a value that reads as zero never shows
    // in the positive colour.
    g.setColour (Text.startsWithChar ('+') ? Colour_Positive : Colour_Normal);

    const auto& face = (alt || Modern_OS == 1) ? QN_Font::Balo_Semi : QN_Font::FUTU4;
    g.setFont (face.get().withPointHeight (Font_Height));
    g.drawFittedText (Text, 0, 0, w, h, Text_Justification, Max_Lines, 0.0f);
}
