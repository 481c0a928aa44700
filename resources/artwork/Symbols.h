#pragma once

#include <juce_graphics/juce_graphics.h>

// Line symbols drawn on caps, each fitted into a square or rectangle. Returned as
// outlines to fill, so a symbol takes a shadow or a glow like any other shape.

namespace Art::Symbols
{
juce::Path undoArrow (juce::Rectangle<float> area, bool redo, float thickness);
juce::Path triangle (juce::Rectangle<float> area, bool pointsRight);
juce::Path hamburger (juce::Rectangle<float> area, float thickness);
juce::Path bell (juce::Rectangle<float> area);
juce::Path palette (juce::Rectangle<float> area, float thickness);
juce::Path waveLine (juce::Rectangle<float> area, float thickness, float cycles = 1.5f);
juce::Path headphones (juce::Rectangle<float> area, float thickness);
juce::Path power (juce::Rectangle<float> area, float thickness);
juce::Path magnifier (juce::Rectangle<float> area, float thickness);
juce::Path doubleChevron (juce::Rectangle<float> area, bool pointsRight, float thickness);
juce::Path circularArrow (juce::Rectangle<float> area, float thickness);
juce::Path expandArrows (juce::Rectangle<float> area, float thickness);
juce::Path cross (juce::Rectangle<float> area, float thickness);
juce::Path download (juce::Rectangle<float> area, float thickness);
juce::Path refresh (juce::Rectangle<float> area, float thickness);
juce::Path document (juce::Rectangle<float> area, float thickness);
juce::Path globe (juce::Rectangle<float> area, float thickness);

/** A stroked open path as an outline to fill. */
juce::Path stroked (const juce::Path& line, float thickness);
} // namespace Art::Symbols
