#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace FadeEnd
{
/** Ends every animation of an animator at once, leaving each component where
    it now is: one that was fading in shows whole, one that was fading out
    stays hidden and transparent, as the fade would have left it.

    A fade ends by putting its component back where it stood when the fade
    began, so a panel laid out anew while one runs calls this first, or its
    parts would go back to the old layout's places. */
template <typename Components>
void endInPlace (juce::ComponentAnimator& animator, const Components& faded)
{
    if (! animator.isAnimating())
        return;

    animator.cancelAllAnimations (false);

    for (juce::Component* c : faded)
        c->setAlpha (c->isVisible() ? 1.0f : 0.0f);
}
} // namespace FadeEnd
