#pragma once

#include "controls/HistoryCache.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

/** The graph window's picture, composed in software so that each of its pixels
    is drawn once a frame.

    Three layers lie one over another: what lies behind the graph (the
    editor's backdrop), the history, which moves every frame, and the transfer
    curve in front. The layers behind and in front stay the same from frame to
    frame, so they are kept as images; the history comes as the pieces of its
    own kept picture. A frame blends, row by row, the history and the layer in
    front over the layer behind, with the framework's own rounding, and writes
    the result straight into the window's picture (WindowPixels): the same
    pixels as drawing the layers one over another with the framework, each
    written once. Where the window's pixels cannot be written directly, the
    frame is composed aside and copied.

    All images are in the holder's pixels (1:1, no scaling). */
class GraphFrame
{
public:
    /** Makes the layers for a holder of this size, with or without an opaque
        layer behind (all the caller draws into it is opaque); true when they
        were made anew (transparent). Without one, the frame is blended over
        what lies behind it in the window. */
    bool setSize (int width, int height, bool withOpaqueLayerBehind);

    /** The layer behind the history, to draw into; only with a layer behind. */
    juce::Image& layerBehind() noexcept { return Behind; }

    /** The layer in front of the history, to draw into. */
    juce::Image& layerInFront() noexcept { return Front; }

    /** Draws the frame over area (holder pixels) into g, which draws in the
        holder's pixels: the layers and the history's pieces, whose pixel
        (0, 0) lies at historyOrigin in the holder. Straight into g's pixels
        where WindowPixels gives them, else composed aside and copied. */
    void paint (juce::Graphics& g, juce::Rectangle<int> area, const HistoryCache& history,
                juce::Point<int> historyOrigin, int historyHeight);

    /** Bytes the layers take. */
    size_t memoryBytes() const noexcept;

private:
    /** A history piece's pixels for one frame. */
    struct Source
    {
        std::unique_ptr<juce::Image::BitmapData> data;
        int x0 = 0, x1 = 0, shift = 0; // holder x range, and image x minus holder x
    };

    /** Composes the holder's row y over [x, x + width) in out, which holds
        what lies behind the frame there unless there is a layer behind. */
    void composeRow (juce::PixelARGB* out, int y, int x, int width) const;

    juce::Image Behind, Front, Aside;
    bool Has_Behind = false;

    /** This frame's history pieces and where the history lies. */
    Source Sources[HistoryCache::Max_Pieces];
    int Source_Count = 0;
    int History_Y = 0, History_Height = 0;
    std::unique_ptr<juce::Image::BitmapData> Behind_Data, Front_Data;

    /** A row being composed for a target without alpha, and a row of
        transparent pixels that stands in for a missing layer. */
    std::vector<juce::PixelARGB> Row, Transparent_Row;

    /** The history pieces under the row being composed, side by side. */
    mutable std::vector<juce::PixelARGB> Middle_Row;
};
