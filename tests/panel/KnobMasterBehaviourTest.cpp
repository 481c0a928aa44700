// The control panel's behaviour, headless through the pointer seam: the values
// it pushes into the processor, when the preset counts as edited, the hover
// rules, the top bar's pressed pictures, the colour panel, the layout switch,
// the curve flags and Escape.

#include "PanelTestSupport.h"

namespace
{
using Labelled = KnobPanelLayout::Labelled;

/** Counts what the host hears of one parameter. */
struct HostEar : juce::AudioProcessorListener
{
    // Matches no parameter, since JUCE numbers them from 0, so nothing is counted until a test
    // puts a real index here.
    int index = -1;
    int changes = 0, gestureStarts = 0, gestureEnds = 0;

    // The comparison adds 1 for the watched parameter and 0 for another, so changes elsewhere in
    // the processor leave the count alone.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float) override { changes += i == index; }
    // The base class declares this pure virtual, so it has to be here; general changes such as a
    // new latency belong to no single parameter and are not counted.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override { gestureStarts += i == index; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override { gestureEnds += i == index; }
};

/** Writes what the host hears of one parameter in order: '[' a gesture's
    start, 'v' a value, ']' its end. */
struct HostRecord : juce::AudioProcessorListener
{
    int index = -1;
    std::string heard;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float) override { note (i, 'v'); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override { note (i, '['); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override { note (i, ']'); }
    // Other parameters are dropped here, so the string holds one parameter's story: a drag of two
    // steps reads "[vv]".
    void note (int i, char c) { if (i == index) heard += c; }

    /** Every value inside a gesture, every gesture begun and ended once. */
    bool valuesAllWithinGestures() const
    {
        // The running depth of open gestures. "[v]" goes 1, 1, 0 and passes; "v[]" fails on its
        // first character, because a value comes at depth 0; "[[v]]" fails on the second bracket,
        // at depth 2. An empty record passes as well, so a caller that expects a value has to look
        // for a 'v' too.
        int open = 0;
        for (auto c : heard)
        {
            open += c == '[' ? 1 : c == ']' ? -1 : 0;
            if (open < 0 || open > 1 || (c == 'v' && open == 0))
                return false;
        }
        // A gesture begun and not ended, as in "[v", gets through the loop and is caught here at
        // depth 1.
        return open == 0;
    }
};

// Puts a control's value label up without a fade, so a test can look at its visibility straight
// after the call. The label is attached to the control's own slider and background, and Anime
// stays off for that control afterwards.
void showLabelNow (Knob_QN_Labelled& control)
{
    control.Anime = false;
    control.Label_MIDI_Attachment (control.Owned_Slider.get(), &control.Value_Label, &control.Label_Background);
}
} // namespace

//==============================================================================
TEST_F (PanelFixture, LookAheadLatencyFollowsATypedValueAtOnceAndADragOnlyAtItsEnd)
{
    // Fixes the sample rate the latency is counted at: 48 samples for each millisecond of
    // look-ahead.
    processor->prepareToPlay (48000.0, 512);
    auto& p = build();
    // Read before any look-ahead is set, so the expected figures below are additions to whatever
    // latency the processor already has.
    const auto base = processor->Latency_Total.load();

    // Typed: 5 ms at 48 kHz is 240 samples more, at once.
    p.LookAhead_Slider->Value_Label.setText ("5", juce::sendNotificationSync);
    // The label hears the text at once, but the value goes on to the parameter through the message
    // queue, so the queue has to run before anything is checked.
    deliverPendingMessages();
    EXPECT_FLOAT_EQ (parameter ("LookAhead Time"), 5.0f);
    EXPECT_EQ (processor->Latency_Total.load(), base + 240);
    EXPECT_DOUBLE_EQ (processor->LookAhead_Seconds.load(), 0.005);
    // The figure the host reads has to agree with the processor's own total, or the host would
    // compensate for the wrong delay.
    EXPECT_EQ (processor->getLatencySamples(), base + 240);

    // Dragged: nothing moves while the button is down; the release applies it once.
    auto& inner = *p.LookAhead_Slider->Inner_Slider;
    Mouse mouse (pointer, { &p.LookAhead_Slider->Drag_Pointer, p.LookAhead_Slider.get(), panel.get() });
    mouse.down (inner, { 10.0f, 5.0f });
    // Six steps of 20 pixels, at x = 30, 50 and so on up to 130, so there are several value
    // changes at which the latency could wrongly move.
    for (int dx = 20; dx <= 120; dx += 20)
        mouse.drag (inner, { 10.0f + (float) dx, 5.0f });
    // The parameter itself follows the drag; it is the latency that waits. The value is taken
    // before the release, to be compared with what the release applies.
    const auto dragged = parameter ("LookAhead Time");
    EXPECT_GT (dragged, 5.0f);
    EXPECT_EQ (processor->Latency_Total.load(), base + 240);

    mouse.up (inner, { 130.0f, 5.0f });
    // The dragged time need not be a whole number of samples: 7.3 ms would be 350.4. The tolerance
    // of one sample covers the rounding.
    EXPECT_NEAR (processor->Latency_Total.load(), base + dragged * 48.0f, 1.0f);
    EXPECT_TRUE (processor->Patch_Edited.load());
}

TEST_F (PanelFixture, APanelClosedInTheMiddleOfADragEndsTheHostsGesture)
{
    // The host records automation between a gesture's start and end: a drag
    // whose release never comes because the editor closed must still end it,
    // once, for every control.
    processor->prepareToPlay (48000.0, 512);
    // Count ends the enumeration, so the cast loop visits each labelled control, and a control
    // added before Count is tested without a change here.
    for (int i = 0; i < (int) Labelled::Count; ++i)
    {
        // Each pass destroys its panel, so the next needs a new one. The processor is kept, and
        // with it the values the earlier drags left behind.
        auto& p = build();
        auto& control = p.Labelled_Control ((Labelled) i);
        HostEar ear;
        ear.index = processor->Param_State.getParameter (control.Param_ID)->getParameterIndex();
        // The ear joins after the panel is built, so nothing that construction tells the host is
        // counted.
        processor->addListener (&ear);

        Mouse mouse (pointer, { &control.Drag_Pointer, &control, panel.get() });
        mouse.down (*control.Owned_Slider, { 10.0f, 10.0f });
        // The drag goes 30 pixels right and 40 up, so a control that follows either axis gets a
        // movement.
        mouse.drag (*control.Owned_Slider, { 40.0f, -30.0f });
        // Proves that a gesture is open before the panel goes; without one, the count of ends
        // below would say nothing about closing.
        EXPECT_EQ (ear.gestureStarts, 1) << control.Param_ID;

        // The panel goes while the button is still down. No release is sent, so the end of the
        // gesture has to come from the destruction itself.
        panel.reset();
        deliverPendingMessages();
        EXPECT_EQ (ear.gestureStarts, 1) << control.Param_ID;
        EXPECT_EQ (ear.gestureEnds, 1) << control.Param_ID;
        // The processor outlives this pass and keeps a bare pointer to its listener, so the ear
        // has to leave before it goes out of scope.
        processor->removeListener (&ear);
    }

    // No drag is left holding the look-ahead's latency back: the host's next
    // value takes effect at once.
    const auto before = processor->Latency_Total.load();
    // The loop left the look-ahead at some dragged value, so the new one is picked from the other
    // side of 5 ms: 6 becomes 2, and 5 or less becomes 8. The value therefore changes whatever the
    // drag did.
    setParameter ("LookAhead Time", parameter ("LookAhead Time") > 5.0f ? 2.0f : 8.0f);
    EXPECT_NE (processor->Latency_Total.load(), before);
}

TEST_F (PanelFixture, WhatTheUserSetsReachesTheHostInsideAGesture)
{
    // Hosts record automation between a gesture's start and end: a value
    // the user sets by any means, not only by dragging, comes inside one.
    enum class Act { Type, ModifierClick, ExternalButton };
    // One way of setting a value. Type uses the text and ModifierClick uses resetTo; the external
    // button has no labelled control, so its row carries Count as a filler that is not looked up.
    struct Case
    {
        const char* what;
        Labelled control;
        Act act;
        const char* text;
        float resetTo;
    };
    // The processor is kept from row to row, so a later row starts from an earlier one's value.
    // Ratio is typed to 7 and then reset to 9, Knee typed to 12 and then reset to 3; equal numbers
    // would leave no change for the host to hear.
    const Case cases[] = {
        { "a value typed into a knob", Labelled::Ratio, Act::Type, "7", 0.0f },
        { "a value typed into a slider", Labelled::Knee, Act::Type, "12", 0.0f },
        { "an infinity typed", Labelled::Output, Act::Type, "-inf", 0.0f },
        { "a modifier click on a knob", Labelled::Ratio, Act::ModifierClick, "", 9.0f },
        { "a modifier click on a slider", Labelled::Knee, Act::ModifierClick, "", 3.0f },
        { "the external side-chain button", Labelled::Count, Act::ExternalButton, "", 0.0f },
    };

    for (const auto& c : cases)
    {
        auto& p = build();
        // Count names no control, so the lookup is skipped for the button and the pointer stays
        // null; the parameter's name is then given by hand.
        auto* control = c.act == Act::ExternalButton ? nullptr : &p.Labelled_Control (c.control);
        const auto id = control != nullptr ? control->Param_ID : juce::String ("EXT SideChain");
        const auto before = parameter (id.toRawUTF8());
        HostRecord host;
        host.index = processor->Param_State.getParameter (id)->getParameterIndex();
        // Registered after the build, so the record starts empty and holds what this row's action
        // causes.
        processor->addListener (&host);

        if (c.act == Act::Type)
        {
            control->Value_Label.setText (c.text, juce::sendNotificationSync);
        }
        else if (c.act == Act::ModifierClick)
        {
            Mouse mouse (pointer, { &control->Drag_Pointer, control, panel.get() });
            const auto shift = juce::ModifierKeys::shiftModifier;
            // The panel's own reset value is replaced with the row's, so the click is sure to move
            // the parameter.
            control->Reset_Value = c.resetTo;
            // Press and release fall on the same point with shift held, so no drag is involved and
            // a new value can come from the reset alone.
            mouse.down (*control->Owned_Slider, { 10.0f, 10.0f }, shift);
            mouse.up (*control->Owned_Slider, { 10.0f, 10.0f }, shift);
        }
        else
        {
            clickToggle (*p.EXT2_Button);
        }
        deliverPendingMessages();

        EXPECT_NE (parameter (id.toRawUTF8()), before) << c.what;
        // Needed beside the next check, which an empty record would pass.
        EXPECT_NE (host.heard.find ('v'), std::string::npos) << c.what;
        EXPECT_TRUE (host.valuesAllWithinGestures()) << c.what << ": the host heard " << host.heard;
        processor->removeListener (&host);
        panel.reset();
    }
}

TEST_F (PanelFixture, AValueBeingTypedStaysWhereverThePointerGoes)
{
    // The label's hide rules are for a value shown; one being typed belongs to
    // the user until Return or a click elsewhere commits it or Escape drops it.
    SKIP_WITHOUT_DISPLAY();
    enum class Onto { Background, Neighbour, OwnSurround };
    const std::pair<Onto, const char*> moves[] = {
        { Onto::Background, "onto the panel's background" },
        { Onto::Neighbour, "onto the next knob" },
        { Onto::OwnSurround, "onto the control around its knob" },
    };
    for (const auto& [onto, what] : moves)
    {
        auto& p = build();
        // Editing in a label takes the keyboard focus, which JUCE gives to a component that is
        // showing, so the panel is put in a real window for this test.
        OnScreen screen (p);
        auto& knob = *p.Ratio_Knob;
        Mouse mouse (pointer, { &knob.Drag_Pointer, &knob, panel.get() });
        // A plain click without movement comes first, as in a real double click; the double click
        // then opens the label's text editor.
        mouse.down (*knob.Inner_Slider, { 5.0f, 5.0f });
        mouse.up (*knob.Inner_Slider, { 5.0f, 5.0f });
        mouse.doubleClick (*knob.Inner_Slider);
        // The label returns null when no editor is open, so the assertion below stops the test
        // before the pointer is used.
        auto* typing = knob.Value_Label.getCurrentTextEditor();
        ASSERT_NE (typing, nullptr);
        // Text in the editor is still a draft: the parameter takes the 7 when Return commits it
        // further down.
        typing->setText ("7");

        // The three targets are of different classes, so each branch is cast to the common base to
        // give the conditional one type.
        juce::Component& target = onto == Onto::Background  ? (juce::Component&) *p.Background_Label
                                  : onto == Onto::Neighbour ? (juce::Component&) *p.Threshold_Knob->Inner_Slider
                                                            : (juce::Component&) knob.Hover_Area;
        // The enter events and the two polls are the places where a label can be taken down, so
        // each gets its turn while the text is still being typed.
        mouse.enter (target);
        p.mouseEnter (mouseEventOn (target, { 1.0f, 1.0f }));
        p.Poll_Panel_State();
        knob.Poll_Label_State();
        deliverPendingMessages();

        EXPECT_TRUE (knob.Value_Label.isBeingEdited()) << what;
        // The editor is asked for again because hiding the label would have deleted it, leaving
        // the earlier pointer dangling.
        if (auto* still = knob.Value_Label.getCurrentTextEditor())
            still->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        deliverPendingMessages();
        EXPECT_FLOAT_EQ (parameter ("Ratio"), 7.0f) << what;

        // The panel leaves the window before it is destroyed, so the next pass can put a new panel
        // into a window of its own.
        screen.window.removeAllChildren();
        panel.reset();
    }
}

// Sets three switches as a host would, first with a panel and then without one, and reads the
// processor's own flags. The processor has to follow its parameters by itself, because a host can
// play with the editor closed.
TEST_F (PanelFixture, BypassListenAndOversamplingReachTheProcessorWithOrWithoutThePanel)
{
    processor->prepareToPlay (48000.0, 512);

    struct Case
    {
        const char* id;
        // Reads the flag the audio side works from, not the parameter, so it shows that the change
        // was applied and not merely stored.
        std::function<bool()> applied;
    };

    const Case cases[] = {
        { "Bypass", [this] { return processor->Bypass_On.load(); } },
        { "SC Listen", [this] { return processor->SC_Listen_On.load(); } },
        { "OverSampling", [this] { return processor->OverSampling_On.load(); } },
    };

    for (const bool withPanel : { true, false })
    {
        if (withPanel)
            build();
        else
            panel.reset();

        for (const auto& c : cases)
        {
            // Automation arriving while the pointer rests on the toggle is not an edit.
            if (withPanel)
                pointer.pointAt (panel->Bypass_Button->Inner_Button.get());

            setParameter (c.id, 1.0f);
            EXPECT_TRUE (c.applied()) << c.id << (withPanel ? " with" : " without") << " the panel";
            // Switching off again checks the other direction and gives the pass without a panel
            // the same starting point.
            setParameter (c.id, 0.0f);
            EXPECT_FALSE (c.applied()) << c.id << (withPanel ? " with" : " without") << " the panel";
        }
        // Checked after all three switches have gone on and off, so none of the six changes may
        // have marked the preset as edited.
        EXPECT_FALSE (processor->Patch_Edited.load());
    }

    // Oversampling changes the latency the host is told of.
    const auto before = processor->Latency_Total.load();
    // The pass before ended without a panel, so one is built again to watch the glow. Oversampling
    // is still off here, which makes the latency just read the lower figure.
    build();
    setParameter ("OverSampling", 1.0f);
    EXPECT_TRUE (panel->OverSampling_Glow->isVisible());
    EXPECT_GT (processor->Latency_Total.load(), before);
}

TEST_F (PanelFixture, TheSideChainSourceButtonsChangeTheSourceAsOneUndoStep)
{
    auto& p = build();
    auto& undo = processor->Undo_Manager;
    // copyState first writes waiting parameter values into the tree. Done before the history is
    // cleared, it keeps those writes from turning up later as an undo step of their own.
    processor->Param_State.copyState();
    undo.clearUndoHistory();

    clickToggle (*p.EXT2_Button);
    deliverPendingMessages();
    processor->Param_State.copyState();   // the tree takes the value in, as its timer would

    EXPECT_FLOAT_EQ (parameter ("EXT SideChain"), 1.0f);
    EXPECT_EQ (processor->Ext_SideChain_On.load(), 1);
    EXPECT_TRUE (p.EXT2_Button->Inner_Button->getToggleState());
    EXPECT_FALSE (p.EXT1_Button->Inner_Button->getToggleState());
    EXPECT_EQ (p.EXT2_Button->Inner_Button->Current_Image, p.Knob_Images[Knob_Pic::SC_External_On]);
    EXPECT_EQ (p.EXT1_Button->Inner_Button->Current_Image, p.Knob_Images[Knob_Pic::SC_Internal_Off]);
    EXPECT_TRUE (processor->Patch_Edited.load());

    // One undo step takes the source back, and the pair follows.
    ASSERT_TRUE (undo.canUndo());
    // Undo changes the tree, which sets the parameter, which in turn redraws the two buttons; the
    // queue has to run before the result is complete.
    undo.undo();
    deliverPendingMessages();
    EXPECT_FLOAT_EQ (parameter ("EXT SideChain"), 0.0f);
    EXPECT_EQ (processor->Ext_SideChain_On.load(), 0);
    EXPECT_TRUE (p.EXT1_Button->Inner_Button->getToggleState());
    EXPECT_FALSE (p.EXT2_Button->Inner_Button->getToggleState());
    // One undo has emptied the history, so the click made a single step and not one for each
    // button of the pair.
    EXPECT_FALSE (undo.canUndo());

    // The source already chosen: a transaction is begun and the pair redrawn,
    // but nothing changes and the preset is not edited.
    processor->Patch_Edited = false;
    clickToggle (*p.EXT1_Button);
    deliverPendingMessages();
    EXPECT_FLOAT_EQ (parameter ("EXT SideChain"), 0.0f);
    EXPECT_TRUE (p.EXT1_Button->Inner_Button->getToggleState());
    EXPECT_FALSE (processor->Patch_Edited.load());
}

TEST_F (PanelFixture, SetListenTurnsListeningOffAsAChangeTheHostHears)
{
    auto& p = build();
    HostEar ear;
    ear.index = processor->Param_State.getParameter ("SC Listen")->getParameterIndex();
    processor->addListener (&ear);

    // Off already: nothing happens.
    p.Set_Listen();
    // A second "off" would be noise in recorded automation, so the call has to stay silent when
    // listening is already off.
    EXPECT_EQ (ear.changes, 0);

    setParameter ("SC Listen", 1.0f);
    EXPECT_TRUE (processor->SC_Listen_On.load());
    EXPECT_TRUE (p.SC_Listen_Button->Inner_Button->getToggleState());
    // The host also heard listening being switched on above, so that count is cleared. The gesture
    // counts are left as they are: setParameter opens no gesture, and the one expected below is
    // Set_Listen's own.
    ear.changes = 0;

    p.Set_Listen();
    EXPECT_EQ (ear.changes, 1);
    EXPECT_EQ (ear.gestureStarts, 1);
    EXPECT_EQ (ear.gestureEnds, 1);
    EXPECT_FLOAT_EQ (parameter ("SC Listen"), 0.0f);
    EXPECT_FALSE (processor->SC_Listen_On.load());
    EXPECT_FALSE (p.SC_Listen_Button->Inner_Button->getToggleState());
    EXPECT_EQ (p.SC_Listen_Button->Inner_Button->Current_Image, p.Knob_Images[Knob_Pic::SC_Listen_Off]);

    // A state saved now no longer listens.
    auto restored = std::make_unique<QN_Plugin_Template>();
    // The state goes through a memory block into a second processor, so the check covers what was
    // saved and not what this processor still holds.
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    restored->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_FALSE (restored->SC_Listen_On.load());

    processor->removeListener (&ear);
}

TEST_F (PanelFixture, ThePresetCountsAsEditedOnlyOnARealChangeByTheUser)
{
    auto& p = build();
    p.Poll_Panel_State();

    // Presses at y = 40 and moves up by the distance, so 30 ends at y = 10. A distance of 0 sends
    // no drag at all, which makes it a plain click, or a reset when a modifier is passed.
    const auto drag = [&] (Knob_QN_Labelled& control, float distance, juce::ModifierKeys mods = {})
    {
        auto& inner = *control.Owned_Slider;
        Mouse mouse (pointer, { &control.Drag_Pointer, &control, panel.get() });
        mouse.down (inner, { 10.0f, 40.0f }, mods);
        if (distance != 0.0f)
            mouse.drag (inner, { 10.0f, 40.0f - distance }, mods);
        mouse.up (inner, { 10.0f, 40.0f - distance }, mods);
        deliverPendingMessages();
    };

    struct Case
    {
        const char* name;
        std::function<void()> action;
        bool edited;
    };

    // The rows share one panel and their order matters. The first click on the external source
    // makes it the one in force for the second; 8 is typed twice; the knob is dragged away from
    // its reset value before the modifier click; the last row uses the selector that the row
    // before it opened.
    const Case cases[] = {
        { "a click on a toggle", [&] { clickToggle (*p.AutoGain_Button); }, true },
        { "automation with the pointer on a toggle", [&]
          {
              // The pointer rests on the very toggle that the host changes, so hovering alone must
              // not be taken for a click.
              pointer.pointAt (p.FeedBack_Button->Inner_Button.get());
              setParameter ("FeedBack", 1.0f);
          }, false },
        { "a click on the other side-chain source", [&] { clickToggle (*p.EXT2_Button); }, true },
        { "a click on the side-chain source in force", [&] { clickToggle (*p.EXT2_Button); }, false },
        { "a drag that moves a knob", [&] { drag (*p.Threshold_Knob, 30.0f); }, true },
        { "a press that moves nothing", [&] { drag (*p.Threshold_Knob, 0.0f); }, false },
        { "a modifier click that resets a knob", [&] { drag (*p.Threshold_Knob, 0.0f, juce::ModifierKeys::shiftModifier); }, true },
        { "a value typed into a label", [&] { p.Ratio_Knob->Value_Label.setText ("8", juce::sendNotificationSync); deliverPendingMessages(); }, true },
        { "the value in force typed again", [&] { p.Ratio_Knob->Value_Label.setText ("8", juce::sendNotificationSync); deliverPendingMessages(); }, false },
        { "a drag of a colour knob", [&]
          {
              // The colour knobs alter how the graph looks and not the sound, so even a real drag
              // of 40 pixels leaves the preset unedited.
              auto& inner = *p.Colour_Back_Knob->Inner_Slider;
              Mouse mouse (pointer, { p.Colour_Back_Knob.get(), panel.get() });
              mouse.down (inner, { 10.0f, 40.0f });
              mouse.drag (inner, { 10.0f, 0.0f });
              mouse.up (inner, { 10.0f, 0.0f });
          }, false },
        { "a click on a selector's badge", [&]
          {
              clickToggle (*p.Vudu_Open_Button);
              clickOn (*p.Vudu_Selector, *p.Vudu_Selector->Current_Button);
          }, false },
        { "a click on the model in force", [&]
          {
              // The first tile is the model in force, so choosing it changes no parameter; the
              // fourth tile, in the next row, does.
              clickToggle (*p.Drive_Open_Button);
              clickOn (*p.Drive_Selector, p.Drive_Selector->Tile (1));
          }, false },
        { "a click on another model", [&] { clickOn (*p.Drive_Selector, p.Drive_Selector->Tile (4)); }, true },
    };

    for (const auto& c : cases)
    {
        // Cleared for each row, so a row answers for its own action and not for an earlier edit.
        processor->Patch_Edited = false;
        c.action();
        // The poll runs before the flag is read, so an edit that the panel would wrongly report a
        // moment later is caught as well.
        p.Poll_Panel_State();
        EXPECT_EQ (processor->Patch_Edited.load(), c.edited) << c.name;
    }
    EXPECT_FLOAT_EQ (parameter ("Threshold"), 0.0f);   // reset by the modifier click
}

TEST_F (PanelFixture, TogglesShowTheirGlowsAndTheGreyKnobs)
{
    auto& p = build();

    clickToggle (*p.Auto_Attack_Button);
    EXPECT_FLOAT_EQ (parameter ("Auto Attack"), 1.0f);
    EXPECT_TRUE (p.Attack_Grey->isVisible());
    EXPECT_FALSE (p.Attack_Knob->isVisible());

    // A press hides the glow under the pressed picture; it returns once the
    // pointer has left a toggle that is on.
    pointer.pointAt (p.Auto_Attack_Button->Inner_Button.get());
    // A press without its release: the toggle is not clicked, so the parameter stays on and only
    // the picture changes.
    p.mouseDown (mouseEventOn (*p.Auto_Attack_Button->Inner_Button, { 2, 2 }));
    EXPECT_FALSE (p.Auto_Attack_Glow->isVisible());
    pointer.pointAt (nullptr);
    // The exit is sent to the button itself, and the poll that follows brings the glow back.
    // Mouse_Left has to be down again after it, so one exit is not acted on twice.
    p.Auto_Attack_Button->mouseExit (mouseEventOn (*p.Auto_Attack_Button->Inner_Button, { 2, 2 }));
    p.Poll_Panel_State();
    EXPECT_TRUE (p.Auto_Attack_Glow->isVisible());
    EXPECT_FALSE (p.Auto_Attack_Button->Mouse_Left);

    setParameter ("Auto Attack", 0.0f);
    EXPECT_TRUE (p.Attack_Knob->isVisible());
    EXPECT_FALSE (p.Auto_Attack_Glow->isVisible());
}

//==============================================================================
TEST_F (PanelFixture, OneValueLabelAtATime)
{
    auto& p = build();
    p.Poll_Panel_State();   // the attack and release labels follow the compressor model

    // The labels each control's pointer hides.
    const std::pair<Labelled, std::vector<Labelled>> table[] = {
        { Labelled::Input, { Labelled::SC_Filter } },
        { Labelled::SC_Filter, { Labelled::Input, Labelled::LookAhead, Labelled::Knee } },
        { Labelled::LookAhead, { Labelled::SC_Filter, Labelled::Knee, Labelled::Threshold, Labelled::Ratio } },
        { Labelled::Knee, { Labelled::SC_Filter, Labelled::LookAhead, Labelled::Peak_RMS, Labelled::Ratio, Labelled::Attack, Labelled::Release } },
        { Labelled::Peak_RMS, { Labelled::Knee, Labelled::Range, Labelled::Release, Labelled::Punch } },
        { Labelled::Range, { Labelled::Peak_RMS, Labelled::Noise, Labelled::Groove, Labelled::Imager } },
        { Labelled::Noise, { Labelled::Range, Labelled::Imager, Labelled::Output } },
        { Labelled::Threshold, { Labelled::LookAhead, Labelled::Ratio } },
        { Labelled::Ratio, { Labelled::Threshold, Labelled::LookAhead, Labelled::Knee, Labelled::Attack } },
        { Labelled::Attack, { Labelled::Ratio, Labelled::Knee, Labelled::Release } },
        { Labelled::Release, { Labelled::Attack, Labelled::Knee, Labelled::Peak_RMS, Labelled::Punch } },
        { Labelled::Punch, { Labelled::Release, Labelled::Peak_RMS, Labelled::Groove } },
        { Labelled::Groove, { Labelled::Punch, Labelled::Range, Labelled::Imager } },
        { Labelled::Imager, { Labelled::Groove, Labelled::Range, Labelled::Noise, Labelled::Output } },
        { Labelled::Output, { Labelled::Imager, Labelled::Noise, Labelled::Master_Mix } },
        { Labelled::Master_Mix, { Labelled::Output, Labelled::Glue_Mix } },
        { Labelled::Glue_Mix, { Labelled::Master_Mix, Labelled::Preamp_Mix } },
        { Labelled::Preamp_Mix, { Labelled::Glue_Mix } },
    };

    // The table is symmetric: where one control hides another's label, the other hides the
    // first's. A change to one row therefore needs the matching change in its partner. No row
    // lists the control itself, whose own label has to stay up.
    for (const auto& [entered, hidden] : table)
    {
        // The row before has hidden some labels, so all are put up again; otherwise a label could
        // pass as hidden without this row having done it.
        for (int i = 0; i < (int) Labelled::Count; ++i)
            showLabelNow (p.Labelled_Control ((Labelled) i));

        // On the slider itself, and on the hover area around it.
        auto& control = p.Labelled_Control (entered);
        for (auto* target : { (juce::Component*) control.Owned_Slider.get(), (juce::Component*) &control.Hover_Area })
        {
            pointer.pointAt (target);
            p.mouseEnter (mouseEventOn (*target, {}));
        }

        for (int i = 0; i < (int) Labelled::Count; ++i)
        {
            // The loop covers the labels outside the row too, so hiding one too many fails just as
            // hiding one too few does.
            const bool shouldHide = std::find (hidden.begin(), hidden.end(), (Labelled) i) != hidden.end();
            EXPECT_EQ (p.Labelled_Control ((Labelled) i).Value_Label.isVisible(), ! shouldHide)
                << "pointer on " << (int) entered << ", label of " << i;
        }
    }

    // One way only: the automatic buttons hide their knob's label, and the open
    // buttons the two mix knobs' labels.
    for (int i = 0; i < (int) Labelled::Count; ++i)
        showLabelNow (p.Labelled_Control ((Labelled) i));
    // The automatic button hides the label of its own knob and no neighbour's: Release goes while
    // Attack stays.
    pointer.pointAt (p.Auto_Release_Button.get());
    p.mouseEnter (mouseEventOn (*p.Auto_Release_Button, {}));
    EXPECT_FALSE (p.Release_Knob->Value_Label.isVisible());
    EXPECT_TRUE (p.Attack_Knob->Value_Label.isVisible());

    pointer.pointAt (p.Analog_Open_Button->Inner_Button.get());
    p.mouseEnter (mouseEventOn (*p.Analog_Open_Button->Inner_Button, {}));
    EXPECT_FALSE (p.Preamp_Mix_Knob->Value_Label.isVisible());
    EXPECT_FALSE (p.Glue_Mix_Knob->Value_Label.isVisible());
    EXPECT_TRUE (p.Master_Mix_Knob->Value_Label.isVisible());
}

TEST_F (PanelFixture, ALabelLeftUpByAReleaseGoesOnceThePointerReachesTheBackground)
{
    auto& p = build();
    auto& knob = *p.Threshold_Knob;
    showLabelNow (knob);
    knob.Panel_Hide_State = 1;   // as a release on the knob leaves it

    // The pointer is not on the background yet, so this poll has to leave the label alone.
    p.Poll_Panel_State();
    EXPECT_TRUE (knob.Value_Label.isVisible());

    pointer.pointAt (p.Background_Label.get());
    p.mouseEnter (mouseEventOn (*p.Background_Label, {}));
    // Entering the background just moves the state from 1 to 2; the next poll does the hiding and
    // leaves 3. An enter event that hid the label at once would fail the check below.
    EXPECT_EQ (knob.Panel_Hide_State, 2);
    EXPECT_TRUE (knob.Value_Label.isVisible());

    p.Poll_Panel_State();
    EXPECT_FALSE (knob.Value_Label.isVisible());
    for (int i = 0; i < (int) Labelled::Count; ++i)
        EXPECT_EQ (p.Labelled_Control ((Labelled) i).Panel_Hide_State, 3);
}

TEST_F (PanelFixture, TheColourPanelAndTheLayoutSwitch)
{
    auto& p = build();
    const auto colourPartsShown = [&p]
    {
        return p.Colour_Backdrop->isVisible() && p.Colour_Back_Knob->isVisible() && p.Colour_GR_Knob->isVisible()
               && p.Bri_Wave_Knob->isVisible() && p.Bri_VuduC_Knob->isVisible() && p.Colour_Reset_Button->isVisible();
    };
    // The seam and the event name the same component, so a hover rule sees one place whichever of
    // the two it reads.
    const auto enter = [&] (juce::Component& c)
    {
        pointer.pointAt (&c);
        p.mouseEnter (mouseEventOn (c, {}));
    };

    // Near the graph's corner the two buttons appear; the colour button opens the panel.
    enter (*p.Colour_Hover_Label);
    EXPECT_TRUE (p.Colour_Open_Button->isVisible());
    EXPECT_TRUE (p.Layout_Switch->isVisible());
    clickToggle (*p.Colour_Open_Button);
    EXPECT_TRUE (colourPartsShown());

    // Moving onto a neighbouring control puts everything away again.
    enter (*p.SC_Filter_Knob->Inner_Slider);
    EXPECT_FALSE (p.Colour_Open_Button->isVisible());
    EXPECT_FALSE (p.Layout_Switch->isVisible());
    EXPECT_FALSE (p.Colour_Backdrop->isVisible());

    // The layout switch: to the alternative layout, with every flag raised.
    enter (*p.Colour_Hover_Label);
    clickToggle (*p.Colour_Open_Button);
    clickToggle (*p.Layout_Switch);
    EXPECT_TRUE (processor->Alt_Layout.load());
    EXPECT_TRUE (processor->Alt_Layout_Changed.load());
    EXPECT_TRUE (processor->Layout_Switched.load());
    EXPECT_FALSE (p.Colour_Open_Button->isVisible());
    EXPECT_FALSE (p.Colour_Backdrop->isVisible());

    // In the alternative layout the hover rules leave the two buttons alone.
    p.Layout_Switch->setVisible (true);
    enter (*p.Colour_Hover_Label);
    enter (*p.Background_Label);
    EXPECT_FALSE (p.Colour_Open_Button->isVisible());
    EXPECT_TRUE (p.Layout_Switch->isVisible());

    // The switch itself goes back; its click area switches again.
    processor->Alt_Layout_Changed = false;
    clickToggle (*p.Layout_Switch);
    EXPECT_FALSE (processor->Alt_Layout.load());
    EXPECT_TRUE (processor->Alt_Layout_Changed.load());
    EXPECT_FALSE (p.Layout_Switch->isVisible());

    // The switch is hidden after going back, so the click lands on the area instead and has to
    // bring the switch up again with the layout.
    click (*p.Layout_Switch_Area, { panel.get() });
    EXPECT_TRUE (processor->Alt_Layout.load());
    EXPECT_TRUE (p.Layout_Switch->isVisible());
}

TEST_F (PanelFixture, TheTopBarShowsPressedPicturesUntilThePointerLeaves)
{
    auto& p = build();
    // Press and leave are separate steps, so the picture can be looked at while the button is
    // held.
    const auto press = [&] (juce::Component& c)
    {
        pointer.pointAt (&c);
        p.mouseDown (mouseEventOn (c, { 2, 2 }));
    };
    const auto leave = [&] (juce::Component& c)
    {
        pointer.pointAt (nullptr);
        p.mouseExit (mouseEventOn (c, { 2, 2 }));
    };
    const auto& bank = p.Knob_Images;

    press (*p.Next_Button);
    // Previous and next share one picture, so pressing either button swaps the whole image, and
    // leaving restores the one with neither pressed.
    EXPECT_EQ (p.Prev_Next_Image->getImage(), bank[Knob_Pic::Next_Pressed]);
    leave (*p.Next_Button);
    EXPECT_EQ (p.Prev_Next_Image->getImage(), bank[Knob_Pic::Prev_Next]);

    // A click restores the plain picture at once.
    press (*p.Copy_Button);
    EXPECT_EQ (p.Copy_Save_Image->getImage(), bank[Knob_Pic::Copy_Pressed]);
    p.buttonClicked (p.Copy_Button.get());
    EXPECT_EQ (p.Copy_Save_Image->getImage(), bank[Knob_Pic::Copy_Save]);

    // The menu stays pressed while its menu is up, until the pointer leaves.
    press (*p.Menu_Button);
    p.buttonClicked (p.Menu_Button.get());
    EXPECT_EQ (p.Menu_Image->getImage(), bank[Knob_Pic::Menu_Pressed]);
    leave (*p.Menu_Button);
    EXPECT_EQ (p.Menu_Image->getImage(), bank[Knob_Pic::Menu]);
}

TEST_F (PanelFixture, CurveChangesFromOutsideAreToldApartFromGestures)
{
    auto& p = build();
    // Building the panel may already have raised these flags, so all are lowered to leave the
    // ratio's change as the single cause.
    processor->Curve_Param_Changed = false;
    for (auto& pending : processor->Curve_Param_Pending)
        pending = false;
    setParameter ("Ratio", 8.0f);
    EXPECT_TRUE (processor->Curve_Param_Changed.load());
    // Slot 1 belongs to the ratio. The change waits here until a poll decides whether the user or
    // something outside made it.
    EXPECT_TRUE (processor->Curve_Param_Pending[1].load());

    // While the pointer is on the ratio knob the change stays its gesture's.
    pointer.pointAt (p.Ratio_Knob->Inner_Slider);
    p.Poll_Panel_State();
    EXPECT_TRUE (processor->Curve_Param_Pending[1].load());
    EXPECT_FALSE (processor->Curve_Param_External.load());

    pointer.pointAt (nullptr);
    p.Poll_Panel_State();
    // With the pointer away, the poll clears the waiting slots and reports the change as one from
    // outside.
    for (auto& pending : processor->Curve_Param_Pending)
        EXPECT_FALSE (pending.load());
    EXPECT_TRUE (processor->Curve_Param_External.load());
}

TEST_F (PanelFixture, EscapeClosesTheFirstVisibleSelectorOnly)
{
    auto& p = build();
    const auto escape = juce::KeyPress (juce::KeyPress::escapeKey);
    // With no selector open the key is not used, and returning false lets it travel on to whoever
    // else wants it.
    EXPECT_FALSE (p.keyPressed (escape, &p));

    clickToggle (*p.Drive_Open_Button);
    clickToggle (*p.Glue_Open_Button);
    // Both selectors have to be open together, or the order in which Escape closes them could not
    // be seen.
    EXPECT_TRUE (p.Drive_Selector->isVisible() && p.Glue_Selector->isVisible());
    EXPECT_FALSE (p.keyPressed (juce::KeyPress ('a'), &p));

    // One press closes one selector, Drive before Glue, and reports the key as used.
    EXPECT_TRUE (p.keyPressed (escape, &p));
    EXPECT_FALSE (p.Drive_Selector->isVisible());
    EXPECT_TRUE (p.Glue_Selector->isVisible());
    EXPECT_TRUE (p.keyPressed (escape, &p));
    EXPECT_FALSE (p.Glue_Selector->isVisible());
    // Checked once both are shut, when no open selector is left to keep the flag up.
    EXPECT_FALSE (processor->Selector_Open.load());
}

TEST_F (PanelFixture, GoesWithoutAssertingWhateverItsChildrenAreDoing)
{
    // Open selector, labels fading, colour values, a typed value and slider
    // notifications still queued, a drag under way: the panel goes, and
    // nothing asserts or reaches it afterwards.
    auto& p = build();
    clickToggle (*p.Analog_Open_Button);
    showLabelNow (*p.Knee_Slider);
    p.Threshold_Knob->Anime = true;
    p.Threshold_Knob->Label_MIDI_Attachment (p.Threshold_Knob->Inner_Slider, &p.Threshold_Knob->Value_Label,
                                             &p.Threshold_Knob->Label_Background);
    // Asynchronous on purpose: the notification is still in the queue when the panel is destroyed.
    p.EXT_Slider->setValue (1.0, juce::sendNotificationAsync);
    p.Knee_Slider->Value_Label.setText ("40", juce::sendNotificationSync);
    Mouse mouse (pointer, { &p.Ratio_Knob->Drag_Pointer, p.Ratio_Knob.get(), panel.get() });
    // Pressed and not released, so the panel also goes in the middle of a gesture.
    mouse.down (*p.Ratio_Knob->Inner_Slider, { 10.0f, 10.0f });
    panel.reset();
    // Runs what was queued before the destruction. A message that still held on to the panel would
    // touch freed memory here.
    deliverPendingMessages();
    // There is no value to compare; getting this far without an assertion or a crash is the
    // result.
    SUCCEED();
}
