/*
 * Looks into a software renderer's state to reach the bitmap behind a Graphics. The constructor
 * leaves early, with no target, at the first condition that rules out direct writing.
 */
#include "controls/WindowPixels.h"

namespace
{
using State = juce::RenderingHelpers::SoftwareRendererSavedState;
using RectangleClip = juce::RenderingHelpers::ClipRegions<State>::RectangleListRegion;

/** The renderer's current state: its target picture, clip and origin. A class
    derived from the renderer may name the member that holds it. */
struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
{
    static State* of (juce::LowLevelGraphicsContext& context)
    {
        auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context);
        if (renderer == nullptr)
            return nullptr;

        // Naming the protected member through the derived class is what access rules require. The
        // resulting member pointer belongs to the base class, so it works on a plain renderer.
        return (renderer->*(&RendererState::stack)).operator->();
    }
};
} // namespace

WindowPixels::WindowPixels (juce::Graphics& g, juce::Rectangle<int> area)
{
    auto* state = RendererState::of (g.getInternalContext());
    if (state == nullptr || state->clip == nullptr || ! state->transform.isOnlyTranslated || ! state->image.isValid())
        return;

    auto* clip = dynamic_cast<RectangleClip*> (state->clip.get());
    if (clip == nullptr)
        return;

    const auto format = state->image.getFormat();
    if (format != juce::Image::ARGB && format != juce::Image::RGB)
        return;

    Offset = state->transform.offset;
    // The clip and the picture share the target's coordinates, so the area is shifted into them
    // and each part is shifted back.
    const auto wanted = (area + Offset).getIntersection (state->image.getBounds());

    for (const auto& r : clip->clip)
    {
        const auto part = r.getIntersection (wanted);
        // The clip's rectangles do not overlap, so neither do their parts, and merging checks can
        // be skipped.
        if (! part.isEmpty())
            Parts.addWithoutMerging (part - Offset);
    }

    // Made last, so isValid() is true only after every check has passed, even if Parts is empty.
    Target = std::make_unique<juce::Image::BitmapData> (state->image, juce::Image::BitmapData::readWrite);
}

WindowPixels::~WindowPixels() = default;
