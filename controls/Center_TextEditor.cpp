#include "controls/Center_TextEditor.h"

namespace
{
// The framework keeps this much room for the caret right of the text.
constexpr int caretRoom = 2;
} // namespace

Center_TextEditor::Center_TextEditor (const juce::String& name)
    : juce::TextEditor (name, 0)
{
    addComponentListener (this);
    addListener (this);
}

Center_TextEditor::~Center_TextEditor()
{
    removeListener (this);
    removeComponentListener (this);
}

juce::Rectangle<int> Center_TextEditor::centredBounds() const
{
    // The text's own width: the framework's laid-out text is never narrower
    // than the editor, so measuring that would shrink the editor a pixel at a
    // time, once per resize.
    const auto textWidth = (double) (juce::roundToInt (getFont().getStringWidthFloat (getText()))
                                     + getLeftIndent() + caretRoom);
    const auto textHeight = (double) getTextHeight();

    juce::Rectangle<int> area;
    if (auto* parent = getParentComponent())
        area = parent->getLocalBounds();
    else if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        area = display->userArea;
    else
        return getBounds();

    return { (int) (((double) area.getWidth() - textWidth) * 0.5 - 1.5),
             (int) (((double) area.getHeight() - textHeight) * 0.5 - 0.5),
             (int) (textWidth + 3.0),
             (int) textHeight };
}

void Center_TextEditor::recentre()
{
    // Setting the same bounds again sends no notification, so the re-centring
    // that follows this one ends at once.
    setBounds (centredBounds());
}

void Center_TextEditor::componentMovedOrResized (juce::Component&, bool, bool)
{
    recentre();
}

void Center_TextEditor::textEditorTextChanged (juce::TextEditor&)
{
    recentre();
}
