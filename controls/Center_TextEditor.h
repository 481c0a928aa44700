#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor of a value label: exactly as wide as its text and centred on the
    label, growing and shrinking as the user types. */
class Center_TextEditor : public juce::TextEditor,
                          private juce::ComponentListener,
                          private juce::TextEditor::Listener
{
public:
    explicit Center_TextEditor (const juce::String& name);
    ~Center_TextEditor() override;

    /** The bounds that centre the text on the parent (or on the monitor area
        when there is no parent); what every move, resize and edit applies. */
    juce::Rectangle<int> centredBounds() const;

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void recentre();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Center_TextEditor)
};
