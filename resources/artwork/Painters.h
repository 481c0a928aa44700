#pragma once

#include "controls/PictureTable.h"

#include <juce_graphics/juce_graphics.h>

// One painter per family of pictures; paintPicture picks the family of a row of
// the picture table. Each returns the picture at its exact size.

namespace Art
{
juce::Image paintPicture (const Artwork::Picture& picture);

juce::Image paintKnobArt (const Artwork::Picture& picture);       // filmstrips, grey and ring knobs, slider parts
juce::Image paintButtonArt (const Artwork::Picture& picture);     // top bar, toggles, switches, labels, small icons
juce::Image paintSelectorArt (const Artwork::Picture& picture);   // badges, tiles, glow rings
juce::Image paintPanelArt (const Artwork::Picture& picture);      // faces, backdrops, dialogs, lists, options panel
juce::Image paintMeterArt (const Artwork::Picture& picture);      // scale strips, alternative-layout meter frames

/** Pieces the panels share with the meter pictures. */
void drawMeterTicks (juce::Graphics& g, int divisions, float scale);
} // namespace Art
