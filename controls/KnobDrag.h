#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QN_Plugin_Template;

/** Drag rules that every knob and slider of the editor shares: the whole-range
    drag distance, and what happens to the pointer while a drag runs.

    A drag hides the pointer and holds it in place, so a long drag never runs
    into the edge of the screen, and the pointer comes back where the button
    went down. Logic on native Apple silicon mishandles such drags; there the
    pointer stays free and is hidden as a cursor instead while the value moves. */
namespace KnobDrag
{
/** The pixels a drag needs for the whole range: the control's base pixels times
    the layout's drag factor and the user's knob weight, truncated. */
int fullDragPixels (const QN_Plugin_Template& processor, int dragPixels);

/** True when the modifiers of a release make a click that did not move the
    value a reset: Shift, Control, Alt or Command held. */
bool isResetClick (const juce::ModifierKeys& mods) noexcept;

/** True where drags hide the pointer as a cursor instead of holding it. */
bool hidesPointerAsCursor (const QN_Plugin_Template& processor);

/** Button down on the dragged part: hides and holds the pointer for this drag. */
void begin (const QN_Plugin_Template& processor, const juce::MouseEvent& e);

/** Button up on the dragged part: ends the held drag and puts the pointer back
    where the button went down. */
void returnPointer (const juce::MouseEvent& e);

/** A value change where drags hide the pointer as a cursor: hides it over the
    dragged part, unless it is hidden already. */
void hideCursorWhileMoving (const QN_Plugin_Template& processor, juce::Component& dragged);

/** A pointer move where drags hide the pointer as a cursor: shows the normal one. */
void showCursor (const QN_Plugin_Template& processor, juce::Component& dragged);
} // namespace KnobDrag
