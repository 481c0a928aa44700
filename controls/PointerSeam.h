#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pointer questions and pointer moves of the editor's controls and panels,
    in one replaceable place.

    The controls never ask the framework directly whether the pointer is over a
    component or a button is down on it, and never move or hide the pointer
    themselves: they call PointerSeam::get(). By default the framework answers
    and acts. A test installs its own seam with PointerSeam::Scoped and so
    decides every answer without a display, or records the moves.

    Every answer is about the one component asked, its children excluded (the
    pointer over a child is not over the parent), except where a question says
    otherwise. */
class PointerSeam
{
public:
    virtual ~PointerSeam() = default;

    /** True when the pointer is over the component itself (not a child). */
    virtual bool isOver (const juce::Component& component) const;

    /** True when a mouse button went down on the component itself and is still down. */
    virtual bool isButtonDown (const juce::Component& component) const;

    /** True when a mouse button went down on the component or any component
        inside it and is still down (a hold or a drag under way in a window). */
    virtual bool isButtonDownWithin (const juce::Component& component) const;

    /** While the button of the drag under way stays down, hides the pointer and
        holds it in place, so that a drag never runs into the screen's edge
        (enable true); or ends that at once (enable false). */
    virtual void setUnboundedDrag (const juce::MouseInputSource& source, bool enable);

    /** Moves the pointer to a point on the screen. */
    virtual void movePointerTo (const juce::MouseInputSource& source, juce::Point<float> screenPosition);

    /** The seam in use: the innermost Scoped one, else the framework's. */
    static PointerSeam& get();

    /** Installs a seam for its lifetime (tests); scopes nest. Message thread only. */
    class Scoped
    {
    public:
        explicit Scoped (PointerSeam& seam);
        ~Scoped();

    private:
        PointerSeam* previous;
        JUCE_DECLARE_NON_COPYABLE (Scoped)
    };
};
