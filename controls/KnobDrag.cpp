/*
 * Scales drag distances and keeps the pointer out of the way during a drag, in one of two
 * exclusive ways. Normally the press starts an unbounded drag through PointerSeam and the release
 * can put the pointer back. On the one pairing of host and processor tested below, value changes
 * set an empty cursor instead and the next plain move restores it.
 */
#include "controls/KnobDrag.h"

#include "controls/PointerSeam.h"
#include "core/PluginProcessor.h"

namespace KnobDrag
{
namespace
{
constexpr int logicHost = 1;
constexpr int nativeAppleSilicon = 2;
} // namespace

int fullDragPixels (const QN_Plugin_Template& processor, int dragPixels)
{
    // The product is formed in double and then narrowed; the cast below truncates, so 250 pixels
    // at a factor of 0.999 give 249.
    const auto factor = (float) ((double) processor.Knob_Drag_Factor.load() * QN_Plugin_Template::Knob_Weight.load());
    return (int) ((float) dragPixels * factor);
}

bool isResetClick (const juce::ModifierKeys& m) noexcept
{
    return m.isShiftDown() || m.isCtrlDown() || m.isAltDown() || m.isCommandDown();
}

bool hidesPointerAsCursor (const QN_Plugin_Template& processor)
{
    return processor.Host_Kind.load() == logicHost && processor.Cpu_Kind.load() == nativeAppleSilicon;
}

void hideCursorWhileMoving (const QN_Plugin_Template& processor, juce::Component& dragged)
{
    // Value changes come in a stream during a drag; the cursor test leaves the work to the first
    // of them.
    if (hidesPointerAsCursor (processor) && dragged.getMouseCursor() != juce::MouseCursor::NoCursor)
    {
        dragged.setMouseCursor (juce::MouseCursor::NoCursor);
        dragged.updateMouseCursor();
    }
}

void endDragUnderWay (juce::Slider& slider)
{
    if (slider.getThumbBeingDragged() < 0)
        return;

    // The slider reads nothing of the release but its arrival.
    const auto now = juce::Time::getCurrentTime();
    slider.mouseUp ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                      &slider, &slider, now, {}, now, 1, false });
}

Pointer_Rules::Pointer_Rules (const QN_Plugin_Template& p, juce::Component& d, bool returns, bool altFree)
    : processor (p), dragged (d), returnsPointer (returns), altDragIsFree (altFree)
{
    dragged.addMouseListener (this, false);
}

Pointer_Rules::~Pointer_Rules()
{
    dragged.removeMouseListener (this);
}

void Pointer_Rules::mouseMove (const juce::MouseEvent&)
{
    // Moves arrive with no button down, so the cursor stays hidden until the drag is over.
    if (hidesPointerAsCursor (processor))
    {
        dragged.setMouseCursor (juce::MouseCursor::NormalCursor);
        dragged.updateMouseCursor();
    }
}

void Pointer_Rules::mouseDown (const juce::MouseEvent& e)
{
    if (! hidesPointerAsCursor (processor) && ! (altDragIsFree && e.mods.isAltDown()))
        PointerSeam::get().setUnboundedDrag (e.source, true);
}

void Pointer_Rules::mouseUp (const juce::MouseEvent& e)
{
    if (! returnsPointer)
        return;

    // The held drag ends first: the framework would end it after the release
    // and move the pointer once more.
    auto& seam = PointerSeam::get();
    seam.setUnboundedDrag (e.source, false);
    // The press position is relative to the dragged part; converting it at the release follows a
    // part that has moved meanwhile.
    seam.movePointerTo (e.source, dragged.localPointToGlobal (e.mouseDownPosition));
}
} // namespace KnobDrag
