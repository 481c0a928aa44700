/*
 * Answers the controls' pointer questions and moves through the framework, unless a Scoped object
 * has put another seam in the file-wide pointer that get() reads on each call.
 */
#include "controls/PointerSeam.h"

namespace
{
PointerSeam* installed = nullptr;
} // namespace

bool PointerSeam::isOver (const juce::Component& component) const
{
    return component.isMouseOver (false);
}

bool PointerSeam::isButtonDown (const juce::Component& component) const
{
    return component.isMouseButtonDown (false);
}

bool PointerSeam::isButtonDownWithin (const juce::Component& component) const
{
    return component.isMouseButtonDown (true);
}

void PointerSeam::setUnboundedDrag (const juce::MouseInputSource& source, bool enable)
{
    source.enableUnboundedMouseMovement (enable);
}

void PointerSeam::movePointerTo (const juce::MouseInputSource& source, juce::Point<float> screenPosition)
{
    auto handle = source; // a handle on the same pointer
    handle.setScreenPosition (screenPosition);
}

PointerSeam& PointerSeam::get()
{
    static PointerSeam framework;
    return installed != nullptr ? *installed : framework;
}

// Keeps the seam it displaces, so nested scopes must end in reverse order of their creation. The
// installed seam is not owned and must outlive its scope.
PointerSeam::Scoped::Scoped (PointerSeam& seam) : previous (installed)
{
    installed = &seam;
}

PointerSeam::Scoped::~Scoped()
{
    installed = previous;
}
