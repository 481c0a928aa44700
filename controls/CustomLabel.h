#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The value label of a labelled control: centred text in the interface font,
    never opened by clicking it. The control opens its editor (a
    Center_TextEditor) with showEditor; leaving the editor by a click elsewhere
    commits the text, Escape discards it. */
class CustomLabel : public juce::Label
{
public:
    /** size: the font's point height at UI scale 1.0. */
    explicit CustomLabel (float size);
    ~CustomLabel() override;

    /** The font's point height at UI scale 1.0; the control's layout scales it. */
    float Base_Font_Size;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLabel)
};
