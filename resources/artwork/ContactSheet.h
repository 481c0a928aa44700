#pragma once

#include "controls/PictureTable.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Art
{
/** One picture showing every picture of the table on the product's face colour,
    each labelled with its bank, member, embedded number and size; filmstrips as
    five sample frames. The layout is fixed by the table, so pictures can be added
    one at a time as they are drawn. */
class ContactSheet
{
public:
    ContactSheet();

    void add (const Artwork::Picture& picture, const juce::Image& image);
    juce::Image finish() { return sheet; }

private:
    struct Cell
    {
        const Artwork::Picture* picture;
        juce::Rectangle<int> area;   // the thumbnail, without its label
    };

    std::vector<Cell> cells;
    juce::Image sheet;
};
} // namespace Art
