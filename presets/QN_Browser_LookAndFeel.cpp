/*
 * Supplies the scroll-bar drawing and the text colours for the preset controls. The first class
 * overrides drawing and bar width; the other three only fill their colour tables when constructed,
 * two of them starting from setTextColours. Components refer to a look-and-feel without owning it,
 * so each object here must outlive its use by them.
 */
#include "presets/QN_Browser_LookAndFeel.h"

#include "core/Constants.h"

namespace
{
// The first byte is the opacity: e6 is 230 of 255, about 90 percent, and 80 is about half.
const juce::Colour caretGrey { 0xe6888888 };
const juce::Colour selectionGrey { 0x80888888 };

void setTextColours (juce::LookAndFeel& laf)
{
    laf.setColour (juce::CaretComponent::caretColourId, caretGrey);
    laf.setColour (juce::TextEditor::textColourId, QN_Color::Browser_Text_On);
    laf.setColour (juce::TextEditor::highlightedTextColourId, QN_Color::Browser_Text_On);
    laf.setColour (juce::TextEditor::highlightColourId, selectionGrey);
}
} // namespace

void QN_Browser_LookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                            bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                            bool isMouseOver, bool isMouseDown)
{
    // A size of zero means there is no thumb to show, and the thumb is all that is drawn.
    if (thumbSize <= 0)
        return;

    // The start position runs along the scrolling axis, so it replaces y for a vertical bar and x
    // for a horizontal one. At width 8, start 40 and size 60, the thumb is 8 by 60 at y 40, and
    // the corner of 4 makes its ends half circles.
    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize).toFloat()
                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height).toFloat();
    const auto corner = (isScrollbarVertical ? (float) width : (float) height) * 0.5f;

    juce::Path path;
    path.addRoundedRectangle (thumb, corner);

    g.setColour (QN_Color::ScrollBar_Color);
    g.fillPath (path);

    // Dragging counts as hovering because the pointer can leave the bar while the button is held.
    const auto contrast = (isMouseOver || isMouseDown) ? Hover_Contrast : 0.1f;
    g.setColour (QN_Color::ScrollBar_Around_Color.contrasting (contrast));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

int QN_Browser_LookAndFeel::getDefaultScrollbarWidth()
{
    return Scrollbar_Width;
}

QN_Browser_Search_Color::QN_Browser_Search_Color()
{
    setTextColours (*this);
    setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    // A focused editor takes its outline from a separate id, so clearing only the plain outline
    // would let a border appear on focus.
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
}

QN_Browser_Label_Color::QN_Browser_Label_Color()
{
    // A label uses other background and outline ids while it is edited, so both sets are cleared.
    for (auto id : { juce::Label::backgroundColourId, juce::Label::outlineColourId,
                     juce::Label::backgroundWhenEditingColourId, juce::Label::textWhenEditingColourId,
                     juce::Label::outlineWhenEditingColourId })
        setColour (id, juce::Colours::transparentBlack);
}

QN_Browser_Editor_Color::QN_Browser_Editor_Color()
{
    setTextColours (*this);
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff323232));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff666666));
    // Same grey as the unfocused outline, so focus does not change the border.
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff666666));
}
