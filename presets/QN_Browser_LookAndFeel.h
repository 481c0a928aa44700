#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the preset lists: a slim rounded scroll-bar thumb with no track
    or buttons, outlined a little brighter while the pointer is on it. */
class QN_Browser_LookAndFeel : public juce::LookAndFeel_V3
{
public:
    QN_Browser_LookAndFeel() = default;

    /** Thickness of the scroll bar; the main content makes it 5 in the lists. */
    int Scrollbar_Width = 8;
    /** How much the thumb's outline stands out while hovered or dragged. */
    float Hover_Contrast = 0.2f;

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    int getDefaultScrollbarWidth() override;
};

/** Colours of the lists' search boxes: cyan text and a grey caret on no
    background or outline of their own (the list picture draws the field). */
class QN_Browser_Search_Color : public juce::LookAndFeel_V4
{
public:
    QN_Browser_Search_Color();
};

/** Colours of the preset-name label of the top bar: no background or outline,
    also while it is edited. */
class QN_Browser_Label_Color : public juce::LookAndFeel_V4
{
public:
    QN_Browser_Label_Color();
};

/** Colours of the save panel's name entry: cyan text in a dark grey field with
    a grey outline. */
class QN_Browser_Editor_Color : public juce::LookAndFeel_V4
{
public:
    QN_Browser_Editor_Color();
};
