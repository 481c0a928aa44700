/*
 * Sets up a centred label that clicks don't open for editing, and builds its editor to match: the
 * same font, the same explicit colours, and the label's while-editing colours mapped to the
 * editor's own.
 */
#include "controls/CustomLabel.h"

#include "controls/Center_TextEditor.h"
#include "core/Constants.h"

CustomLabel::CustomLabel (float size)
    : juce::Label ({}, {}),
      Base_Font_Size (size)
{
    setFont (QN_Font::FUTU5.get().withPointHeight (size));
    setJustificationType (juce::Justification::centred);
    setEditable (false, false, false);
    setWantsKeyboardFocus (false);
}

CustomLabel::~CustomLabel() = default;

juce::TextEditor* CustomLabel::createEditorComponent()
{
    // The label takes ownership of the returned editor and deletes it when editing ends.
    auto* editor = new Center_TextEditor (getName());
    editor->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
    copyAllExplicitColoursTo (*editor);

    // The editing colours the label or its look-and-feel define become the editor's.
    const auto copyIfSpecified = [this, editor] (int labelColour, int editorColour)
    {
        // A colour that neither the label nor its look-and-feel sets is skipped, so the editor
        // keeps what it has.
        if (isColourSpecified (labelColour) || getLookAndFeel().isColourSpecified (labelColour))
            editor->setColour (editorColour, findColour (labelColour));
    };
    copyIfSpecified (textWhenEditingColourId, juce::TextEditor::textColourId);
    copyIfSpecified (backgroundWhenEditingColourId, juce::TextEditor::backgroundColourId);
    copyIfSpecified (outlineWhenEditingColourId, juce::TextEditor::focusedOutlineColourId);

    return editor;
}
