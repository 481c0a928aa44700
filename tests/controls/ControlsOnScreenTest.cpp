// The controls with the framework's own pointer, on the (virtual) display:
// proof that the pointer seam's default answers and moves are wired up.

#include "ControlTestSupport.h"

#include "controls/Knob_QN_Mod.h"

namespace
{
struct OnScreenKnob
{
    explicit OnScreenKnob (int hoverDelayMs)
        : knob (processor, "Threshold", 300, 11.5f, hoverDelayMs, 0, false)
    {
        knob.Knob_Image = filmstrip (137, 80, 80);
        knob.Image_Scale = 0.5f;
        knob.Frames = 137;
        knob.Inner_Slider->setImage (knob.Knob_Image, 137, false);
        knob.Label_Mode = 1;
        knob.Label_Decimals = 1;
        knob.Label_Suffix = "dB";
        knob.Reset_Armed = true;
        knob.setBounds (0, 0, 60, 70);
        knob.setLabel (flatPicture (100, 30, juce::Colours::darkgrey), 0, 50, 0, 50, 50, 15, 0.5f, 1.0f, 0.0f);
        knob.Resize (1.0f);
    }

    juce::Point<int> stripCentre() const { return knob.Inner_Slider->getScreenBounds().getCentre(); }

    QN_Plugin_Template processor;
    Knob_QN_Mod knob;
};
} // namespace

// One test: the pointer is one for the whole display, and test programs may
// run side by side on it.
TEST (ControlsOnScreen, HoverLabelAfterItsDelayAndThePointerBackAfterADrag)
{
    SKIP_WITHOUT_DISPLAY();
    OnScreenKnob rig (40);
    OnScreen screen (rig.knob, { 800, 600 });
    RealPointer pointer { screen.window };
    const juce::Point<int> away { 1200, 1000 };

    // Hover: the label shows once the delay has run out.
    pointer.moveTo (rig.stripCentre());
    EXPECT_TRUE (rig.knob.Inner_Slider->isMouseOver (false));
    EXPECT_TRUE (rig.knob.isTimerRunning (Knob_QN_Labelled::Hover_Timer));
    EXPECT_FALSE (rig.knob.Value_Label.isVisible());

    EXPECT_TRUE (waitFor ([&] { return rig.knob.Value_Label.isVisible(); }));
    EXPECT_EQ (rig.knob.Value_Label.getText(), "0.0dB");

    // Away again: the next paint takes it down.
    pointer.moveTo (away);
    rig.knob.Poll_Label_State();
    EXPECT_FALSE (rig.knob.Value_Label.isVisible());

    // Drag: the pointer is hidden and held, and comes back where the press was.
    const auto start = rig.stripCentre();
    pointer.moveTo (start);
    pointer.press (start);
    EXPECT_TRUE (juce::Desktop::getInstance().getMainMouseSource().isUnboundedMouseMovementEnabled());

    for (int dy = 10; dy <= 60; dy += 10)
        pointer.dragTo (start.translated (0, -dy));
    pointer.release();

    EXPECT_GT (rig.knob.Inner_Slider->getValue(), 0.0);
    EXPECT_TRUE (rig.knob.Value_Label.isVisible());
    EXPECT_FALSE (juce::Desktop::getInstance().getMainMouseSource().isUnboundedMouseMovementEnabled());
    EXPECT_EQ (juce::Desktop::getMousePosition(), start);

    // A change from outside while the pointer is away; the pointer comes to
    // rest on the knob while the label is held. Once the hold has taken the
    // label away it stays away, however long the pointer rests there.
    pointer.moveTo (away);
    pointer.catchUp();
    auto& threshold = *rig.processor.Param_State.getParameter ("Threshold");
    threshold.setValueNotifyingHost (threshold.convertTo0to1 (-6.0f));
    EXPECT_TRUE (rig.knob.Value_Label.isVisible());
    pointer.moveTo (rig.stripCentre());
    EXPECT_TRUE (waitFor ([&] { return ! rig.knob.Value_Label.isVisible(); }));

    const auto restUntil = juce::Time::getMillisecondCounter() + 10u * (juce::uint32) rig.knob.Hover_Delay;
    while (juce::Time::getMillisecondCounter() < restUntil)
    {
        rig.knob.Poll_Label_State();   // the editor repaints all the while
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (5);
    }
    EXPECT_FALSE (rig.knob.Value_Label.isVisible());

    pointer.moveTo (away);
}
