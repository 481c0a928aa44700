/*
 * Draws a component once into a picture of physical pixels and repeats that picture on later
 * repaints. paint renders it again when its size no longer matches or an invalidate call has
 * cleared valid, then tries copyIntoWindow and, if that returns false, draws the picture in bands
 * through the graphics context. Both routes skip transparentAreas, so nothing the component draws
 * there appears.
 */
#include "editor/WindowedImageCache.h"

#include "controls/PixelRows.h"
#include "controls/WindowPixels.h"

#include <cstring>

// The areas are in the owner's coordinates and only steer the copying, so the rendered picture
// stays valid.
void WindowedImageCache::setTransparentAreas (const juce::RectangleList<int>& areas)
{
    transparentAreas = areas;
}

void WindowedImageCache::paint (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;

    if (image.isNull() || image.getBounds() != imageBounds)
    {
        image = juce::Image (juce::Image::ARGB, juce::jmax (1, imageBounds.getWidth()), juce::jmax (1, imageBounds.getHeight()), true);
        valid = false;
    }

    if (! valid)
    {
        image.clear (image.getBounds());
        juce::Graphics imageGraphics (image);
        imageGraphics.addTransform (juce::AffineTransform::scale (scale));
        // True leaves the owner's alpha out of the picture; the alpha is applied when the picture
        // is drawn and would otherwise count twice.
        owner.paintEntireComponent (imageGraphics, true);
        valid = true;
    }

    if (copyIntoWindow (g, scale))
        return;

    juce::RectangleList<int> visible (g.getClipBounds().getIntersection (bounds));
    visible.subtract (transparentAreas);

    const auto toOwner = juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                       (float) bounds.getHeight() / (float) image.getHeight());
    const auto toImage = toOwner.inverted();
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));

    // The framework clips a picture it copies by cutting what is not
    // repainted out of the whole picture's area, row by row: each band of
    // rows is copied as a picture of its own, and only where something in
    // it is repainted.
    for (const auto& part : visible)
    {
        // Bands lie on a fixed grid of rows: if Band were 32, a part starting at row 50 would
        // begin with y = 32 and a first piece of rows 50 to 63.
        for (auto y = part.getY() / Band * Band; y < part.getBottom(); y += Band)
        {
            const auto piece = part.getIntersection ({ part.getX(), y, part.getWidth(), Band });
            if (piece.isEmpty() || ! g.clipRegionIntersects (piece))
                continue;

            const auto source = piece.toFloat().transformedBy (toImage).getSmallestIntegerContainer().getIntersection (image.getBounds());
            g.drawImageTransformed (image.getClippedImage (source),
                                    juce::AffineTransform::translation (source.getPosition().toFloat()).followedBy (toOwner),
                                    false);
        }
    }
}

bool WindowedImageCache::copyIntoWindow (juce::Graphics& g, float scale)
{
    const WindowPixels window (g, owner.getLocalBounds());
    // The loop below uses owner coordinates directly as pixel positions in the picture, which
    // holds only at scale 1.0; a translucent owner takes the other route because no alpha is
    // applied here.
    if (! window.isValid() || window.format() != juce::Image::ARGB || scale != 1.0f || owner.getAlpha() < 1.0f)
        return false;

    auto parts = window.rectangles();
    parts.subtract (transparentAreas);

    const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);
    const auto opaque = owner.isOpaque();

    for (const auto& part : parts)
    {
        for (auto y = part.getY(); y < part.getBottom(); ++y)
        {
            auto* out = reinterpret_cast<juce::PixelARGB*> (window.pixel (part.getX(), y));
            const auto* in = reinterpret_cast<const juce::PixelARGB*> (source.getPixelPointer (part.getX(), y));

            if (opaque)
                std::memcpy (out, in, sizeof (juce::PixelARGB) * (size_t) part.getWidth());
            else
                PixelRows::blend (out, in, part.getWidth());
        }
    }

    return true;
}

bool WindowedImageCache::invalidateAll()
{
    valid = false;
    return true;
}

// The area is ignored: even a small change has the whole owner rendered again at the next paint.
// Returning true lets the repaint carry on to the window.
bool WindowedImageCache::invalidate (const juce::Rectangle<int>&)
{
    valid = false;
    return true;
}

void WindowedImageCache::releaseResources()
{
    image = {};
    valid = false;
}
