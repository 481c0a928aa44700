#include "editor/WindowedImageCache.h"

void WindowedImageCache::setTransparentAreas (const juce::RectangleList<int>& areas)
{
    transparentAreas = areas;
}

void WindowedImageCache::paint (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;
    const auto format = owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB;

    if (image.isNull() || image.getBounds() != imageBounds || image.getFormat() != format)
    {
        image = juce::Image (format, juce::jmax (1, imageBounds.getWidth()), juce::jmax (1, imageBounds.getHeight()), true);
        valid = false;
    }

    if (! valid)
    {
        image.clear (image.getBounds());
        juce::Graphics imageGraphics (image);
        imageGraphics.addTransform (juce::AffineTransform::scale (scale));
        owner.paintEntireComponent (imageGraphics, true);
        valid = true;
    }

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

bool WindowedImageCache::invalidateAll()
{
    valid = false;
    return true;
}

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
