#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

/** Stands in for the cached rendering of a child whose pixels its holder
    composes itself (see GraphFrame): the framework draws nothing for the
    child, so no pixel of it is drawn twice, and a repaint of the child, or of
    anything inside it, marks it changed and goes on to the holder, which
    repaints. The child's own paint still draws it when it is painted
    directly. The child owns it (setCachedComponentImage). */
class ComposedChild : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}

    bool invalidateAll() override
    {
        Changed = true;
        return true;
    }

    bool invalidate (const juce::Rectangle<int>&) override
    {
        Changed = true;
        return true;
    }

    void releaseResources() override {}

    /** True when the child changed since the last call (and at first). */
    bool takeChange() noexcept { return std::exchange (Changed, false); }

private:
    bool Changed = true;
};
