#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Colours of the value labels and of their editors: light grey text at rest,
    amber text on a transparent background while the user types, no outlines. */
class LabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LabelLookAndFeel();

    /** As the framework draws a label, but a label with nothing to show draws
        nothing: the value labels lie over the displays, which repaint under
        them at the frame rate, and the framework would fill and outline them
        in their transparent colours at each repaint. */
    void drawLabel (juce::Graphics&, juce::Label&) override;
};
