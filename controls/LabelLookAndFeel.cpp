#include "controls/LabelLookAndFeel.h"

#include "core/Constants.h"

LabelLookAndFeel::LabelLookAndFeel()
{
    using L = juce::Label;
    using T = juce::TextEditor;
    const auto none = juce::Colours::transparentBlack;

    setColour (L::textColourId, QN_Color::Text_Color);
    setColour (L::backgroundColourId, none);
    setColour (L::backgroundWhenEditingColourId, none);
    setColour (L::outlineColourId, none);
    setColour (L::textWhenEditingColourId, QN_Color::TextEditor_Color);
    setColour (L::outlineWhenEditingColourId, none);
    setColour (T::highlightColourId, none);
    setColour (T::highlightedTextColourId, QN_Color::TextEditor_Color);
    setColour (T::focusedOutlineColourId, juce::Colours::grey);
    // The editor's own background and text colours; a value label's editor
    // takes the label's editing colours over them.
    setColour (T::backgroundColourId, juce::Colours::white);
    setColour (T::textColourId, juce::Colours::white);
    setColour (T::shadowColourId, juce::Colours::white);
    setColour (juce::CaretComponent::caretColourId, juce::Colours::grey);
}
