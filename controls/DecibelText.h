#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QN_Plugin_Template;

/** A dB read-out of the meter group: a level or gain reduction as text, "+"
    before values above zero, "-Inf" for silence.

    The group sets Value; the text follows asynchronously (the framework's value
    listener) and only the read-out's own small area repaints. */
class DecibelText : public juce::Component,
                    private juce::Value::Listener
{
public:
    DecibelText (QN_Plugin_Template& processor, double initialDecibels);
    ~DecibelText() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The text shown for a value in dB with the given decimal places: "-Inf"
        at or below -80 dB, a "+" before values above zero, and a plain zero for
        any value that rounds to zero (never "-0.0" or "+0.0"). Halves round
        away from zero. */
    static juce::String textFor (double decibels, int decimals);

    /** The value shown, in dB. */
    double getDecibels() const;

    QN_Plugin_Template& processor;
    juce::Value Value;
    juce::String Text;
    juce::Colour Colour_Normal { juce::Colours::green }, Colour_Positive { juce::Colours::green };
    juce::Justification Text_Justification { 72 };
    float Font_Height = 15.0f;
    int Modern_OS = 1;
    int Decimals = 1;
    int Max_Lines = 1;
    double Repaint_Alt[2] {}, Repaint_Normal[2] {};
    double Width = 0.0, Height = 0.0;

private:
    void valueChanged (juce::Value&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DecibelText)
};
