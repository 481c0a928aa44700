#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the parts of the preset browser's panels go, as plain functions of
    the scale, the layout and the picture sizes, so tests can check them
    without a window. */
namespace PresetPanelGeometry
{
//==============================================================================
// Preset lists. A list panel is laid out once in base units and drawn through
// a scale transform, so these rectangles do not depend on the scale.

/** The children of a list panel for a layout (1 tall, any other value short). */
struct ListLayout
{
    juce::Rectangle<int> listHover, topHover, lockHover, searchBox, patchList, actionBar, tab;
    int rowHeight = 21;
};

/** listShift and imageShift are the short layout's height change of the list
    and offset of the action bar; the picture sizes are in pixels. */
ListLayout list (int uiType, int listShift, int imageShift, juce::Point<int> actionBarPicture, juce::Point<int> tabPicture);

/** The list background for its picture size, with or without the lock column. */
juce::Rectangle<int> listBackground (bool lockOpen, juce::Point<int> picture);

/** The hover area of the lock column, open or closed. */
juce::Rectangle<int> lockHover (bool lockOpen);

/** Where the magnifier goes over the search box for its picture size. */
juce::Rectangle<int> magnifier (juce::Rectangle<int> searchBox, juce::Point<int> picture);

//==============================================================================
// The save and delete dialogs: a dialog picture centred a little above the
// middle of the panel, the name field and two buttons on it, all in pixels.

struct DialogLayout
{
    juce::Rectangle<int> back, name, message, cancel, action;
    float fontHeight = 14.4f;
    float messageFontHeight = 12.0f;
};

/** panel: the panel's size; nameX: the name field's offset on the picture
    (base units before the dialog's own 0.9 scale); the sizes are those of the
    pictures as loaded. */
DialogLayout dialog (float scale, juce::Point<int> panel, int nameX, juce::Point<int> background,
                     juce::Point<int> cancel, juce::Point<int> action);

//==============================================================================
// The lock column: lock k's toggle, inside the lock panel.

/** The lock's picture size in pixels, or an empty point when it is missing. */
juce::Rectangle<int> lockButton (float scale, int baseY, juce::Point<int> picture);
} // namespace PresetPanelGeometry
