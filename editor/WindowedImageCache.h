#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Cached rendering for a picture with see-through windows: the component is
    rendered once into an image, as the framework's own cache does, and each
    repaint copies that image except inside the given areas, where the picture
    is known to be fully transparent. The editor's face lies over the displays,
    which repaint their windows at the frame rate; without the areas every one
    of those repaints would blend a transparent part of the face over them. */
class WindowedImageCache : public juce::CachedComponentImage
{
public:
    explicit WindowedImageCache (juce::Component& component) noexcept : owner (component) {}

    /** The areas left out, in the component's coordinates. */
    void setTransparentAreas (const juce::RectangleList<int>& areas);

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override;

private:
    juce::Component& owner;
    juce::Image image;
    bool valid = false;
    juce::RectangleList<int> transparentAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowedImageCache)
};
