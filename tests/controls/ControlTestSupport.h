#pragma once

// Shared pieces of the control tests: a pointer seam whose answers the test
// sets, mouse events delivered the way the framework delivers them, and
// synthetic pictures whose cells can be read back from what a control drew.

#include "controls/PointerSeam.h"
#include "core/PluginProcessor.h"
#include "tools/XErrorTolerance.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

/** A pointer seam answering from sets the test fills, recording every move. */
struct FakePointer : PointerSeam
{
    std::set<const juce::Component*> over, down;
    std::vector<bool> unboundedCalls;
    std::vector<juce::Point<float>> moves;

    bool isOver (const juce::Component& c) const override { return over.count (&c) > 0; }
    bool isButtonDown (const juce::Component& c) const override { return down.count (&c) > 0; }
    void setUnboundedDrag (const juce::MouseInputSource&, bool enable) override { unboundedCalls.push_back (enable); }
    void movePointerTo (const juce::MouseInputSource&, juce::Point<float> p) override { moves.push_back (p); }

    void pointAt (const juce::Component* c)
    {
        over.clear();
        if (c != nullptr)
            over.insert (c);
    }
};

namespace juce
{
// The framework's own step of its message loop (its Linux messaging), which
// the test program may not run as a whole: it has no modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

/** Delivers the messages posted so far (asynchronous slider and button
    notifications, attachments), as the message loop would. */
inline void deliverPendingMessages()
{
    for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

/** A fresh processor and a fake pointer installed for the test's lifetime. */
struct ControlFixture : ::testing::Test
{
    std::unique_ptr<QN_Plugin_Template> processor = std::make_unique<QN_Plugin_Template>();
    FakePointer pointer;
    PointerSeam::Scoped seam { pointer };

    float parameter (const char* id) const
    {
        auto& p = *processor->Param_State.getParameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    void setParameter (const char* id, float value)
    {
        auto& p = *processor->Param_State.getParameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }
};

/** A mouse event on target at a local position, as the framework builds it. */
inline juce::MouseEvent mouseEventOn (juce::Component& target, juce::Point<float> position,
                                      juce::ModifierKeys mods = {}, juce::Point<float> downAt = {},
                                      int clicks = 1)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &target, &target, juce::Time::getCurrentTime(), downAt, juce::Time::getCurrentTime(), clicks, false };
}

/** Delivers events as the framework does: to the component itself, then to
    the mouse listeners given (the control's pointer rules, the control). */
struct Mouse
{
    Mouse (FakePointer& fake, std::vector<juce::MouseListener*> listenersInOrder)
        : pointer (fake), listeners (std::move (listenersInOrder))
    {
    }

    FakePointer& pointer;
    std::vector<juce::MouseListener*> listeners;

    template <typename Call>
    void deliver (juce::Component& target, Call&& call)
    {
        call (static_cast<juce::MouseListener&> (target));
        for (auto* l : listeners)
            call (*l);
    }

    void down (juce::Component& target, juce::Point<float> at, juce::ModifierKeys mods = {})
    {
        pointer.pointAt (&target);
        pointer.down.insert (&target);
        pressedAt = at;
        const auto e = mouseEventOn (target, at, mods.withFlags (juce::ModifierKeys::leftButtonModifier), at);
        deliver (target, [&e] (juce::MouseListener& l) { l.mouseDown (e); });
    }

    void drag (juce::Component& target, juce::Point<float> to, juce::ModifierKeys mods = {})
    {
        const auto e = mouseEventOn (target, to, mods.withFlags (juce::ModifierKeys::leftButtonModifier), pressedAt);
        deliver (target, [&e] (juce::MouseListener& l) { l.mouseDrag (e); });
    }

    void up (juce::Component& target, juce::Point<float> at, juce::ModifierKeys mods = {})
    {
        // The button counts as up when the release arrives.
        pointer.down.erase (&target);
        const auto e = mouseEventOn (target, at, mods, pressedAt);
        deliver (target, [&e] (juce::MouseListener& l) { l.mouseUp (e); });
    }

    void move (juce::Component& target, juce::Point<float> at)
    {
        pointer.pointAt (&target);
        const auto e = mouseEventOn (target, at);
        deliver (target, [&e] (juce::MouseListener& l) { l.mouseMove (e); });
    }

    void enter (juce::Component& target)
    {
        pointer.pointAt (&target);
        const auto e = mouseEventOn (target, {});
        deliver (target, [&e] (juce::MouseListener& l) { l.mouseEnter (e); });
    }

    void wheel (juce::Component& target, float deltaY)
    {
        pointer.pointAt (&target);
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        const auto e = mouseEventOn (target, {});
        deliver (target, [&] (juce::MouseListener& l) { l.mouseWheelMove (e, wheel); });
    }

    void doubleClick (juce::Component& target)
    {
        pointer.pointAt (&target);
        const auto e = mouseEventOn (target, {}, {}, {}, 2);
        deliver (target, [&e] (juce::MouseListener& l) { l.mouseDoubleClick (e); });
    }

    juce::Point<float> pressedAt;
};

/** True when there is a display (the tests run under a virtual one). */
inline bool haveDisplay()
{
    tolerateXErrors();
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** A window on the display holding a component, for what needs a showing
    component: keyboard focus (a label's editor), the real pointer. */
struct OnScreen
{
    explicit OnScreen (juce::Component& content, juce::Point<int> at = { 100, 100 })
    {
        window.setBounds (juce::Rectangle<int> (content.getRight() + 20, content.getBottom() + 20).withPosition (at));
        window.addAndMakeVisible (content);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    ~OnScreen()
    {
        window.removeAllChildren();
        window.removeFromDesktop();
    }

    juce::Component window;
};

/** Runs the message loop until the condition holds. The deadline only ends a
    wait that would never succeed, so it leaves a slow (sanitizer) build on a
    loaded machine plenty of time. */
template <typename Condition>
bool waitFor (Condition condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 30000;
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (5);
    return condition();
}

/** Moves the real pointer and tells the window, as the windowing system would. */
struct RealPointer
{
    juce::Component& window;

    void send (juce::Point<int> screen, juce::ModifierKeys buttons)
    {
        juce::Desktop::setMousePosition (screen);
        window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                            window.getLocalPoint (nullptr, screen).toFloat(), buttons,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation,
                                            juce::Time::currentTimeMillis());
    }

    void moveTo (juce::Point<int> screen) { send (screen, {}); }
    void press (juce::Point<int> screen) { send (screen, juce::ModifierKeys::leftButtonModifier); }
    void dragTo (juce::Point<int> screen) { send (screen, juce::ModifierKeys::leftButtonModifier); }
    void release() { send (juce::Desktop::getMousePosition(), {}); }

    /** A click in the middle of a showing component. */
    void click (juce::Component& target)
    {
        const auto at = target.getScreenBounds().getCentre();
        moveTo (at);
        press (at);
        release();
    }

    /** The display's own events for the moves of the real pointer come in late,
        on top of the ones sent here: the framework reads them only when the
        display next sends the window something. A repaint makes it send
        something (the copy's completion), so after one and a short wait every
        move made so far has come in, and none can arrive in the middle of what
        a test times next. */
    void catchUp()
    {
        window.repaint();
        if (auto* peer = window.getPeer())
            peer->performAnyPendingRepaintsNow();

        const auto until = juce::Time::getMillisecondCounter() + 200;
        waitFor ([until] { return juce::Time::getMillisecondCounter() >= until; });
    }
};

#define SKIP_WITHOUT_DISPLAY()                                     \
    if (! haveDisplay())                                           \
        GTEST_SKIP() << "needs a display (run under xvfb-run)"

//==============================================================================
// Synthetic pictures. Cell k of a strip is filled with a colour whose red
// channel is k (so up to 256 cells read back exactly from any pixel off the
// drawing) and shows a dial turned k / (cells - 1) of the way, for the eye.

inline juce::Colour cellColour (int k)
{
    return juce::Colour ((juce::uint8) k, (juce::uint8) (96 + (k * 53) % 96), (juce::uint8) 0x50);
}

inline int cellAt (const juce::Image& drawn, int x, int y)
{
    return drawn.getPixelAt (x, y).getRed();
}

inline void drawDial (juce::Graphics& g, juce::Rectangle<float> cell, float proportion, juce::Colour face)
{
    const auto dial = cell.reduced (cell.getWidth() * 0.2f);
    g.setColour (face);
    g.fillEllipse (dial);
    const auto angle = juce::degreesToRadians (-135.0f + 270.0f * proportion);
    const auto centre = dial.getCentre();
    const auto tip = centre.getPointOnCircumference (dial.getWidth() * 0.45f, angle);
    g.setColour (juce::Colour (0xffe8ac2a));
    g.drawLine ({ centre, tip }, juce::jmax (2.0f, dial.getWidth() * 0.06f));
}

inline juce::Image filmstrip (int cells, int cellWidth, int cellHeight, bool horizontal = false)
{
    juce::Image strip (juce::Image::ARGB, horizontal ? cellWidth * cells : cellWidth,
                       horizontal ? cellHeight : cellHeight * cells, true);
    juce::Graphics g (strip);
    for (int k = 0; k < cells; ++k)
    {
        const auto cell = juce::Rectangle<int> (horizontal ? k * cellWidth : 0, horizontal ? 0 : k * cellHeight,
                                                cellWidth, cellHeight).toFloat();
        g.setColour (cellColour (k));
        g.fillRect (cell);
        drawDial (g, cell, cells > 1 ? (float) k / (float) (cells - 1) : 0.0f, juce::Colour (0xff2e3236));
    }
    return strip;
}

/** A one-colour picture with an outline, for buttons, thumbs, tracks and labels. */
inline juce::Image flatPicture (int width, int height, juce::Colour colour)
{
    juce::Image picture (juce::Image::ARGB, width, height, true);
    juce::Graphics g (picture);
    g.fillAll (colour);
    g.setColour (colour.contrasting (0.4f));
    g.drawRect (0, 0, width, height, 2);
    return picture;
}

/** The component drawn into an image of its own size (children included). */
inline juce::Image drawn (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}
