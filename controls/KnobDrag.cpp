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

void begin (const QN_Plugin_Template& processor, const juce::MouseEvent& e)
{
    if (! hidesPointerAsCursor (processor))
        PointerSeam::get().setUnboundedDrag (e.source, true);
}

void returnPointer (const juce::MouseEvent& e)
{
    // The held drag ends first: the framework would end it after the release
    // and move the pointer once more.
    auto& seam = PointerSeam::get();
    seam.setUnboundedDrag (e.source, false);

    const auto* where = e.eventComponent;
    seam.movePointerTo (e.source, where != nullptr ? where->localPointToGlobal (e.mouseDownPosition)
                                                   : e.mouseDownPosition);
}

void hideCursorWhileMoving (const QN_Plugin_Template& processor, juce::Component& dragged)
{
    if (hidesPointerAsCursor (processor) && dragged.getMouseCursor() != juce::MouseCursor::NoCursor)
    {
        dragged.setMouseCursor (juce::MouseCursor::NoCursor);
        dragged.updateMouseCursor();
    }
}

void showCursor (const QN_Plugin_Template& processor, juce::Component& dragged)
{
    if (hidesPointerAsCursor (processor))
    {
        dragged.setMouseCursor (juce::MouseCursor::NormalCursor);
        dragged.updateMouseCursor();
    }
}
} // namespace KnobDrag
