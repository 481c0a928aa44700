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
        owner.paintEntireComponent (imageGraphics, true);
        valid = true;
    }

    const juce::Graphics::ScopedSaveState state (g);

    for (const auto& area : transparentAreas)
        g.excludeClipRegion (area);

    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                                 (float) bounds.getHeight() / (float) image.getHeight()),
                            false);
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
