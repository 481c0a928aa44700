/*
 * Answers work-area questions from the framework's display list and keeps one replaceable provider
 * for the process. The monitor choice works on a plain list of displays, so it can be tried with
 * made-up ones.
 */
#include "editor/MonitorProvider.h"

namespace
{
// Null means that get falls back to the framework's provider; Scoped saves and restores this
// pointer, so scopes must end in reverse order.
MonitorProvider* installed = nullptr;
} // namespace

juce::Rectangle<int> MonitorProvider::workArea (const juce::Component& component) const
{
    return workAreaAmong (juce::Desktop::getInstance().getDisplays().displays, component.getScreenBounds());
}

juce::Array<juce::Rectangle<int>> MonitorProvider::workAreas() const
{
    juce::Array<juce::Rectangle<int>> areas;

    for (const auto& d : juce::Desktop::getInstance().getDisplays().displays)
        if (! d.userArea.isEmpty())
            areas.add (d.userArea);

    if (areas.isEmpty())
        areas.add (fallbackWorkArea());

    return areas;
}

juce::Rectangle<int> MonitorProvider::workAreaAmong (const juce::Array<juce::Displays::Display>& displays,
                                                     juce::Rectangle<int> screenArea)
{
    const juce::Displays::Display* best = nullptr;
    // Below zero, so the first display wins even with no overlap; at equal overlap the main
    // display then replaces it.
    juce::int64 bestOverlap = -1;

    for (const auto& d : displays)
    {
        const auto overlap = d.totalArea.getIntersection (screenArea);
        // Widened before multiplying, so the area cannot overflow an int.
        const auto size = (juce::int64) overlap.getWidth() * overlap.getHeight();

        if (size > bestOverlap || (size == bestOverlap && d.isMain))
        {
            best = &d;
            bestOverlap = size;
        }
    }

    if (best == nullptr || best->userArea.isEmpty())
        return fallbackWorkArea();

    return best->userArea;
}

MonitorProvider& MonitorProvider::get()
{
    static MonitorProvider framework;
    return installed != nullptr ? *installed : framework;
}

MonitorProvider::Scoped::Scoped (MonitorProvider& provider) : previous (installed)
{
    installed = &provider;
}

MonitorProvider::Scoped::~Scoped()
{
    installed = previous;
}
