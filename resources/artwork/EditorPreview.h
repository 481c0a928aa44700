#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Art
{
struct Preview
{
    juce::String name;
    juce::Image image;
};

/** The editor put together from the written pictures, as the panels place them. */
std::vector<Preview> editorPreviews (const juce::File& pictureFolder);
} // namespace Art
