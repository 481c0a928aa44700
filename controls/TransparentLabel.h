#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A label used only to take the pointer over an area (a hover or click
    area): it shows no text and draws nothing, so a repaint under it costs
    nothing. The framework's label would still fill its bounds with the
    transparent background and outline colours. */
class TransparentLabel : public juce::Label
{
public:
    TransparentLabel()
    {
        setColour (backgroundColourId, juce::Colours::transparentBlack);
        setColour (textColourId, juce::Colours::transparentBlack);
        setColour (outlineColourId, juce::Colours::transparentBlack);
    }

    void paint (juce::Graphics&) override {}
};
