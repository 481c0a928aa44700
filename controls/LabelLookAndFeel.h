#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Colours of the value labels and of their editors: light grey text at rest,
    amber text on a transparent background while the user types, no outlines. */
class LabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LabelLookAndFeel();
};
