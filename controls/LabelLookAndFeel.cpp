/*
 * Sets the colours for value labels and their text editors, and skips the framework's drawing for
 * a label that would leave no visible mark.
 */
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
    // The highlight is transparent and the highlighted text has the editing colour, so selected
    // characters look like the others.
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

void LabelLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    using L = juce::Label;
    // Mirrors the framework, which halves the alpha of a disabled label's text and outline but not
    // of its background.
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto shows = [&] (int colourId, float multiplier)
    { return ! label.findColour (colourId).withMultipliedAlpha (multiplier).isTransparent(); };

    // A label being edited goes on to the framework regardless of its colours. Otherwise one
    // visible part is enough, and the text colour counts only when there is text.
    if (! label.isBeingEdited() && ! shows (L::backgroundColourId, 1.0f) && ! shows (L::outlineColourId, alpha)
        && (label.getText().isEmpty() || ! shows (L::textColourId, alpha)))
        return;

    LookAndFeel_V4::drawLabel (g, label);
}
