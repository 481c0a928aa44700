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

/** A value change where drags hide the pointer as a cursor: hides it over the
    dragged part, unless it is hidden already. */
void hideCursorWhileMoving (const QN_Plugin_Template& processor, juce::Component& dragged);

/** Ends a drag still under way on the slider as its release would, so its
    listeners (the parameter attachment, which ends the host's gesture, among
    them) hear the end: for a control that goes while its button is still
    down, whose release will never come. Does nothing without a drag. */
void endDragUnderWay (juce::Slider& slider);

/** The pointer rules of one dragged part, kept by listening to its mouse
    events: a press hides and holds the pointer for the drag (except an Alt
    press where Alt drags stay free), a release ends that and puts the pointer
    back where the press was (where the control wants it back), and a move
    shows the normal cursor where drags hide it as a cursor. Declare it after
    the dragged part, so that it goes first. */
class Pointer_Rules : public juce::MouseListener
{
public:
    Pointer_Rules (const QN_Plugin_Template& processor, juce::Component& dragged, bool returnsPointer = true,
                   bool altDragIsFree = false);
    ~Pointer_Rules() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    const QN_Plugin_Template& processor;
    juce::Component& dragged;
    const bool returnsPointer, altDragIsFree;

    JUCE_DECLARE_NON_COPYABLE (Pointer_Rules)
};
} // namespace KnobDrag
