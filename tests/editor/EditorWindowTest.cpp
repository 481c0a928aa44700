// The editor window without a window system: its opening size and limits, the
// scale following the width, the children's places, reopening, the refresh
// loop's steps and when the options file is written.
#include "controls/DisplayLayout.h"
#include "controls/GR_Graph_Master.h"
#include "controls/Meter_Master.h"
#include "editor/EditorGeometry.h"
#include "editor/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using EditorTest::EditorFixture;
using EditorTest::optionsWith;
using Rect = juce::Rectangle<int>;

// The tests here drive the editor by hand: startUp() stands in for the start-up timer, drawn() for
// one paint, and settle() moves the clock that the editor reads through Now_Ms. Since most effects
// appear at a paint, the number and order of these calls is part of what is checked.
struct EditorWindow : EditorFixture
{
    /** A large monitor, so that the fitted limits allow every size the tests use. */
    void useLargeMonitor() { monitor.area = { 0, 0, 2560, 1415 }; }

    // Parses the file afresh at each call. JUCE gives an empty var for a missing or unreadable
    // file, and a key looked up in it then reads as 0, so assert that the file exists first if the
    // two must be told apart.
    juce::var writtenOptions() const { return juce::JSON::parse (optionsFile()); }
};

// A saved scale of 1.1 gives 870 x 1.1 = 957 wide and, in the normal layout, 590 x 1.1 = 649 high.
// The alternative layout keeps the width and changes the base height to 445.
TEST_F (EditorWindow, OpensAtTheSavedScaleInEitherLayout)
{
    const struct
    {
        bool alternative;
        int w, h;
        double ratio;
        float dragFactor;
    } cases[] = {
        { false, 957, 649, 870.0 / 590.0, 1.0f },
        // The fixed ratio makes the height 957 x 445 / 870 = 489.5, which the
        // framework's size constraint rounds to the even 490.
        { true, 957, 490, 870.0 / 445.0, 1.02f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.alternative ? "alternative" : "normal");
        EditorTest::writeOptions (optionsWith (1.1f, c.alternative));
        // The editor of the previous turn was destroyed at the end of the loop body, so no editor
        // still refers to the processor replaced here.
        processor = std::make_unique<QN_Plugin_Template>();
        auto editor = open();

        EXPECT_EQ (editor->getBounds().withZeroOrigin(), Rect (c.w, c.h));
        EXPECT_FLOAT_EQ (processor->Current_UI_Scale.load(), 1.1f);
        // The alternative layout has no history graph: the group stays a child of the editor but
        // is hidden.
        EXPECT_EQ (editor->Graph_Group->isVisible(), ! c.alternative);
        EXPECT_FLOAT_EQ (processor->Knob_Drag_Factor.load(), c.dragFactor);
        EXPECT_DOUBLE_EQ (editor->getConstrainer()->getFixedAspectRatio(), c.ratio);

        // Until the start-up timer has run, the opening limits hold.
        EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 400);
        EXPECT_EQ (editor->getConstrainer()->getMaximumHeight(), 2000);
        EXPECT_FALSE (editor->isResizable());
    }
}

// With no saved scale the opening size comes from the monitor's work area, 1920 x 1050 here. The
// limits and the options file follow later, at the start-up timer and at the first paint after it.
TEST_F (EditorWindow, WithoutAnOptionsFileFitsTheMonitorAndItsLimits)
{
    auto editor = open();
    EXPECT_NEAR (processor->Saved_UI_Scale.load(), 0.905172f, 1.0e-5f);
    // Fractions are cut off: 870 x 0.905172 = 787.5 gives 787, and 590 x 0.905172 = 534.05 gives
    // 534.
    EXPECT_EQ (editor->getBounds().withZeroOrigin(), Rect (787, 534));
    EXPECT_EQ (editor->Monitor_Class, "None") << "limits are computed once the window shows";

    startUp (*editor);
    EXPECT_EQ (editor->Monitor_Class, "Full HD");
    const auto* limits = editor->getConstrainer();
    EXPECT_EQ (limits->getMinimumWidth(), 345);
    EXPECT_EQ (limits->getMinimumHeight(), 231);
    // This is 0.7 of the monitor's 1920 pixels.
    EXPECT_EQ (limits->getMaximumWidth(), 1344);
    EXPECT_EQ (limits->getMaximumHeight(), 910);
    EXPECT_TRUE (editor->isResizable());

    // Opening and start-up leave the flag alone when no file was found, so the check after the
    // paint shows that the paint set it.
    EXPECT_FALSE (processor->Options_Loaded.load());
    drawn (*editor);
    EXPECT_TRUE (processor->Options_Loaded.load()) << "the first paint after start-up fits the monitor the window is on";
    EXPECT_TRUE (optionsFile().existsAsFile());
}

// Where the fitted size falls below the minimum width, the minimum wins, both at opening and at a
// reset. 0.45 x 1366 = 614.7 gives 614, and the ratio then gives a height of 614 x 590 / 870 =
// 416.
TEST_F (EditorWindow, OnAWideNotebookScreenOpensAndResetsToItsSmallestSize)
{
    // 0.7 x 728 / 820 would give 540 pixels, under the minimum of 0.45 x 1366.
    monitor.area = { 0, 0, 1366, 728 };
    auto editor = open();
    startUp (*editor);
    drawn (*editor);
    EXPECT_EQ (editor->Monitor_Class, "Note Small");
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 614);
    EXPECT_EQ (editor->getBounds().withZeroOrigin(), Rect (614, 416));

    // The first drag toward a smaller size leaves it where it is, and a size
    // dragged to can be dragged back from.
    editor->setBoundsConstrained ({ 0, 0, 600, 100 });
    // The requested height of 100 is deliberately flat. With no edge named as dragged, JUCE's
    // constrainer compares the old and new proportions, and for a flatter shape it keeps the width
    // and derives the height. A tall request would make it derive the width instead.
    EXPECT_EQ (editor->getWidth(), 614);
    editor->setBoundsConstrained ({ 0, 0, 700, 100 });
    EXPECT_EQ (editor->getWidth(), 700);
    editor->setBoundsConstrained ({ 0, 0, 614, 100 });
    EXPECT_EQ (editor->getWidth(), 614);

    // Resetting the options brings the same size back.
    editor->setBoundsConstrained ({ 0, 0, 800, 100 });
    editor->Main_Content->Menu_Panel->Reset_Requested = true;
    drawn (*editor);
    EXPECT_EQ (editor->getBounds().withZeroOrigin(), Rect (614, 416));
}

// Scale is width / 870, so 1305 gives 1.5 and 652 gives about 0.749. The current and the saved
// scale are compared exactly, so they must come from the same division without a detour through
// rounded sizes.
TEST_F (EditorWindow, ScaleFollowsTheWidthOnceStartedUp)
{
    useLargeMonitor();
    EditorTest::writeOptions (optionsWith (1.0f));
    auto editor = open();

    // setSize() goes past the constrainer, so the width does change here; the scale must still
    // hold, because a host may resize the window before start-up is done.
    editor->setSize (1000, 678);
    EXPECT_EQ (processor->Current_UI_Scale.load(), 1.0f) << "before start-up";

    startUp (*editor);

    const struct
    {
        int width;
        float scale;
        int height;
    } cases[] = { { 1305, 1.5f, 885 }, { 957, 1.1f, 649 }, { 1740, 2.0f, 1180 }, { 652, 652.0f / 870.0f, 442 } };

    for (const auto& c : cases)
    {
        editor->setBoundsConstrained ({ 0, 0, c.width, 100 });
        EXPECT_EQ (processor->Current_UI_Scale.load(), c.scale) << c.width;
        EXPECT_EQ (processor->Saved_UI_Scale.load(), c.scale) << c.width;
        EXPECT_EQ (editor->getHeight(), c.height) << "the ratio holds";
    }
}

// Checks places against fixed numbers, so a change in rounding shows up. At scale 1.5 the
// children's halves are cut off (655 x 1.5 = 982.5 gives 982, 343 x 1.5 = 514.5 gives 514), while
// the window's height of 445 x 1.5 = 667.5 becomes 668.
TEST_F (EditorWindow, ChildrenAtScalesAndLayouts)
{
    useLargeMonitor();

    const struct
    {
        float s;
        bool alternative;
        Rect window, graph, meters, nameLabel;
    } cases[] = {
        { 1.0f, false, { 870, 590 }, { 100, 36, 655, 282 }, { 770, 35, 90, 320 }, { 343, 10, 205, 20 } },
        { 1.5f, false, { 1305, 885 }, { 150, 54, 982, 423 }, { 1155, 52, 135, 480 }, { 514, 15, 307, 30 } },
        { 1.0f, true, { 870, 445 }, { 100, 36, 655, 282 }, { 375, 55, 470, 97 }, { 343, 10, 205, 20 } },
        { 1.5f, true, { 1305, 668 }, { 150, 54, 982, 423 }, { 562, 82, 705, 145 }, { 514, 15, 307, 30 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "scale " << c.s << (c.alternative ? ", alternative" : ", normal"));
        EditorTest::writeOptions (optionsWith (c.s, c.alternative));
        processor = std::make_unique<QN_Plugin_Template>();
        auto editor = open();
        auto& e = *editor;

        EXPECT_EQ (e.getLocalBounds(), c.window);
        for (auto* full : std::initializer_list<juce::Component*> { e.Backdrop_Image.get(), e.Background_Panel.get(), e.Main_Content.get() })
            EXPECT_EQ (full->getBounds(), c.window);
        // The graph gets the same bounds in both layouts, even while hidden, so switching back
        // needs no special place for it.
        EXPECT_EQ (e.Graph_Group->getBounds(), c.graph);
        EXPECT_EQ (e.Graph_Group->isVisible(), ! c.alternative);
        EXPECT_EQ (e.Meter_Group->getBounds(), c.meters);
        EXPECT_EQ (e.Main_Content->Knob_Panel->getBounds(), c.window);
        EXPECT_EQ (e.Main_Content->Name_Label->getBounds(), c.nameLabel);

        // The meters' expected places depend on the group's own Modern_OS value, so it is passed
        // on rather than assumed; the test then holds on whichever system it runs.
        const auto m = DisplayLayout::meters (c.s, c.alternative, e.Meter_Group->Modern_OS);
        EXPECT_EQ (e.Meter_Group->Meter_Mode, c.alternative ? 3 : 1);
        EXPECT_EQ (e.Meter_Group->In_Meter->getBounds(), m.inMeter);
        EXPECT_EQ (e.Meter_Group->Out_Meter->getBounds(), m.outMeter);
        EXPECT_EQ (e.Graph_Group->Curve_View->getBounds(), DisplayLayout::historyCurve (c.s));
        // Bounds are relative to the parent, so a view that fills the group starts at 0, 0 and not
        // at the group's place in the window.
        EXPECT_EQ (e.Graph_Group->Vudu_View->getBounds(), c.graph.withZeroOrigin());

        // Back to front.
        const juce::Component* order[] = { e.Backdrop_Image.get(), e.Graph_Group.get(), e.Meter_Group.get(),
                                           e.Background_Panel.get(), e.Main_Content.get() };
        // JUCE paints children from index 0 upward, so this order decides what covers what: the
        // backdrop lies under the displays, and the knobs and labels lie on top.
        for (int i = 0; i < (int) std::size (order); ++i)
            EXPECT_EQ (e.getChildComponent (i), order[i]);
    }
}

// Width turns into a scale, the scale into file text, and that back into a width. 787 / 870 =
// 0.904597... has no exact form, so a careless cut-off would lose a pixel per session. Ten
// reopenings in a row make such a drift add up.
TEST_F (EditorWindow, ReopeningKeepsTheWindowsWidth)
{
    useLargeMonitor();

    for (const auto width : { 787, 1001, 1699 })
    {
        SCOPED_TRACE (width);
        {
            auto editor = open();
            startUp (*editor);
            drawn (*editor);
            editor->setBoundsConstrained ({ 0, 0, width, 100 });
            // A new size reaches the file once it has stood still. Without moving the clock, the
            // paint below would come too early to count as settled.
            settle();
            drawn (*editor);
        }

        for (int reopening = 0; reopening < 10; ++reopening)
        {
            // A new host session: a new processor reads the options file.
            processor = std::make_unique<QN_Plugin_Template>();
            auto editor = open();
            editor->setVisible (true);
            startUp (*editor);
            drawn (*editor);
            ASSERT_EQ (editor->getWidth(), width) << "reopening " << reopening;
        }
    }
}

// The shrinking that comes with closing must not be taken for a size the user chose, or the next
// session would open tiny. Both the saved scale and the file have to stay at 1.5.
TEST_F (EditorWindow, AHostClosingTheWindowKeepsTheScale)
{
    useLargeMonitor();

    // Hosts shrink the holder to nothing (an X window to one pixel), and the
    // editor to nothing or to its smallest size, before they close it.
    for (const auto holderSide : { 0, 1 })
    {
        SCOPED_TRACE ("holder side " + std::to_string (holderSide));
        EditorTest::writeOptions (optionsWith (1.5f));
        auto editor = open();
        juce::Component holder;
        holder.setSize (editor->getWidth(), editor->getHeight());
        holder.addAndMakeVisible (*editor);
        startUp (*editor);
        drawn (*editor);

        holder.setSize (holderSide, holderSide);
        // The constrainer raises this request to the smallest allowed size, whereas the setSize()
        // after it bypasses the limits and really reaches zero. The two take different ways into
        // the resize handling.
        editor->setBoundsConstrained ({ 0, 0, 10, 10 });
        editor->setSize (0, 0);
        // Past the settling time and with a paint, a wrongly adopted scale would have its chance
        // to be written before the editor goes.
        settle();
        drawn (*editor);
        holder.removeChildComponent (editor.get());
        editor.reset();

        EXPECT_EQ (processor->Saved_UI_Scale.load(), 1.5f);
        EXPECT_EQ ((double) juce::JSON::parse (optionsFile())["Option_Resize_Scale"], 1.5);
    }
}

// Creating an editor does not count as open; the first paint does, and deletion takes it back. A
// host may create an editor long before it shows it.
TEST_F (EditorWindow, EditorOpenFollowsPaintAndDeletion)
{
    auto editor = open();
    EXPECT_EQ (processor->Editor_Open.load(), 0);
    drawn (*editor);
    EXPECT_EQ (processor->Editor_Open.load(), 1);
    editor.reset();
    EXPECT_EQ (processor->Editor_Open.load(), 0);
}

// The main content spans the whole window, so once it is opaque JUCE has nothing left to paint
// behind it and skips the editor's own paint(). The polling must therefore not depend on paint(),
// and still has to run just once for the one drawing.
TEST_F (EditorWindow, PollingRunsWhenOpaqueChildrenHideThePaint)
{
    auto editor = open();
    editor->Main_Content->setOpaque (true);
    drawn (*editor);
    EXPECT_EQ (processor->Editor_Open.load(), 1);
    EXPECT_EQ (editor->getRepaintCount(), 1);
    EXPECT_TRUE (optionsFile().existsAsFile());
}

// Walks through when the file is written: at the first paint, after a held button is released,
// after a size has stood still, and at closing. The file is deleted before each stage, so its
// existence shows a write within that stage.
TEST_F (EditorWindow, OptionsAreWrittenOnceAfterAHoldOrAResizeEnds)
{
    useLargeMonitor();
    EditorTest::writeOptions (optionsWith (1.0f));
    auto editor = open();
    startUp (*editor);

    // Every opening writes the file at its first paint, and only then.
    optionsFile().deleteFile();
    drawn (*editor);
    ASSERT_TRUE (optionsFile().deleteFile());
    drawn (*editor);
    EXPECT_FALSE (optionsFile().existsAsFile());

    // The corner dragged: nothing is written while the button is held.
    pointer.heldWithin.insert (editor.get());
    for (const auto width : { 900, 950, 1000 })
    {
        editor->setBoundsConstrained ({ 0, 0, width, 100 });
        // The settling time runs out at each step, so the held button alone is what keeps the file
        // from being written.
        settle();
        drawn (*editor);
    }
    EXPECT_FALSE (optionsFile().existsAsFile());

    pointer.heldWithin.clear();
    drawn (*editor);
    ASSERT_TRUE (optionsFile().existsAsFile());
    // 1000 / 870 is about 1.149425. The tolerance allows for the scale being a float that has gone
    // through text.
    EXPECT_NEAR ((double) writtenOptions()["Option_Resize_Scale"], 1000.0 / 870.0, 1.0e-5);

    // A size the host changes step by step is written once it stands still.
    ASSERT_TRUE (optionsFile().deleteFile());
    editor->setBoundsConstrained ({ 0, 0, 1100, 100 });
    drawn (*editor);
    // Apart from these 100 ms the test's clock stands still, so the paints before settle() fall
    // within the settling time.
    now += 100.0;
    editor->setBoundsConstrained ({ 0, 0, 1200, 100 });
    drawn (*editor);
    EXPECT_FALSE (optionsFile().existsAsFile());
    settle();
    drawn (*editor);
    ASSERT_TRUE (optionsFile().existsAsFile());
    EXPECT_NEAR ((double) writtenOptions()["Option_Resize_Scale"], 1200.0 / 870.0, 1.0e-5);

    // A change still held when the window closes is written then.
    ASSERT_TRUE (optionsFile().deleteFile());
    // Neither a release nor settle() follows, so the destructor is the last chance to save the
    // 1300 pixel width.
    pointer.heldWithin.insert (editor.get());
    editor->setBoundsConstrained ({ 0, 0, 1300, 100 });
    drawn (*editor);
    editor.reset();
    EXPECT_TRUE (optionsFile().existsAsFile());
}

// Controls leave a value and a changed flag behind, and the next paint acts on them and clears the
// flag. The test sets both by hand, which skips the controls and checks the paint's half of that
// exchange.
TEST_F (EditorWindow, LayoutSwitchAndOptionFlagsApplyAtTheNextPaint)
{
    using P = QN_Plugin_Template;
    useLargeMonitor();
    EditorTest::writeOptions (optionsWith (1.0f));
    auto editor = open();
    startUp (*editor);
    drawn (*editor);
    auto& panel = *editor->Main_Content->Knob_Panel;
    auto& menu = *editor->Main_Content->Menu_Panel;

    processor->Alt_Layout = true;
    processor->Alt_Layout_Changed = true;
    // Removed after the flag is set and before the paint, so that the file found below was written
    // by the layout switch.
    ASSERT_TRUE (optionsFile().deleteFile());
    drawn (*editor);
    EXPECT_FALSE (processor->Alt_Layout_Changed.load());
    EXPECT_EQ (editor->getHeight(), 445);
    EXPECT_FALSE (editor->Graph_Group->isVisible());
    EXPECT_TRUE (optionsFile().existsAsFile());
    EXPECT_TRUE ((bool) writtenOptions()["Option_Change_Meter"]);

    processor->Alt_Layout = false;
    processor->Alt_Layout_Changed = true;
    drawn (*editor);
    EXPECT_EQ (editor->getHeight(), 590);

    // The meter floor chosen in the menu changes the backdrop and the scale strip.
    P::Meter_Scale_Change = -50.0f;
    menu.Meter_Scale_Changed = true;
    drawn (*editor);
    EXPECT_FALSE (menu.Meter_Scale_Changed);
    // JUCE compares images by shared pixel data, not by content, so this holds when both sides
    // refer to the same loaded picture.
    EXPECT_TRUE (editor->Backdrop_Image->getImage() == Artwork::loadEmbedded (Embedded_Pic::Backdrop_50));
    EXPECT_TRUE (editor->Background_Panel->Scale_Image->getImage()
                 == editor->Background_Panel->Browser_Images[Browser_Pic::Scale_Strip_50]);
    EXPECT_EQ (editor->Graph_Group->Floor_dB, -50.0);

    // The graph's colour and brightness knobs: what they set is what the options file keeps.
    panel.Colour_Back_Knob->Inner_Slider->setValue (0.25, juce::dontSendNotification);
    panel.Colour_GR_Knob->Inner_Slider->setValue (0.5, juce::dontSendNotification);
    panel.Bri_Wave_Knob->Inner_Slider->setValue (1.5, juce::dontSendNotification);
    panel.Bri_VuduC_Knob->Inner_Slider->setValue (3.0, juce::dontSendNotification);
    // The sliders were set without notification, so no listener has raised these flags; without
    // this line the paint would not pick up the new values.
    panel.Graph_Colour_Changed = { true, true, true, true };
    // Cleared first, so that finding it set after the paint shows the colour change asked for the
    // redraw.
    processor->Curve_Redraw = false;
    drawn (*editor);
    EXPECT_EQ (P::Def_Color_Back.load(), 0.25);
    EXPECT_EQ (P::Def_Color_Gr.load(), 0.5);
    EXPECT_EQ (P::Def_Bri_Wave.load(), 1.5);
    EXPECT_EQ (P::Def_Bri_VuduC.load(), 3.0);
    EXPECT_TRUE (processor->Curve_Redraw.load());
    EXPECT_FALSE (panel.Graph_Colour_Changed[2] || panel.Graph_Colour_Changed[3]);

    // Holding the colour reset keeps the defaults and writes them once released.
    ASSERT_TRUE (optionsFile().deleteFile());
    // Two separate answers of the fake pointer are needed: this one makes the reset button look
    // pressed, and heldWithin holds back the writing of the file.
    pointer.down.insert (panel.Colour_Reset_Button->Inner_Button.get());
    pointer.heldWithin.insert (editor.get());
    drawn (*editor);
    EXPECT_EQ (P::Def_Bri_Wave.load(), 1.0);
    EXPECT_EQ (P::Def_Bri_VuduC.load(), 2.0);
    // The stored defaults change during the paint itself, but the sliders follow through posted
    // messages, so the queue has to run before their values are read.
    deliverPendingMessages();
    EXPECT_EQ (panel.Bri_VuduC_Knob->Inner_Slider->getValue(), 2.0);
    EXPECT_FALSE (optionsFile().existsAsFile());
    pointer.down.clear();
    pointer.heldWithin.clear();
    drawn (*editor);
    // Compared as text, so the form counts too: 2 is stored without decimals and 0.88 with both of
    // its digits.
    EXPECT_EQ ((juce::String) writtenOptions()["Graph_Bri_VuduC"], "2");
    EXPECT_EQ (P::Def_Color_Back.load(), 1.0);
    EXPECT_EQ (P::Def_Color_Gr.load(), 0.88);
    EXPECT_EQ ((juce::String) writtenOptions()["Graph_Color_GR"], "0.88");

    // The lock tab clicked.
    ASSERT_TRUE (optionsFile().deleteFile());
    editor->Main_Content->Lock_Clicked = true;
    drawn (*editor);
    EXPECT_FALSE (editor->Main_Content->Lock_Clicked);
    EXPECT_TRUE (optionsFile().existsAsFile());
}

// A reset puts the options back and fits the window to the monitor, dropping the saved scale of
// 1.5. The knob weight and meter floor are first moved off their defaults of 1.0 and -30, so the
// checks cannot pass by doing nothing.
TEST_F (EditorWindow, ResetOfTheOptionsRefitsTheWindow)
{
    using P = QN_Plugin_Template;
    useLargeMonitor();
    EditorTest::writeOptions (optionsWith (1.5f));
    auto editor = open();
    startUp (*editor);
    drawn (*editor);

    P::Knob_Weight = 1.8;
    P::Meter_Scale_Change = -20.0f;
    editor->Main_Content->Menu_Panel->Reset_Requested = true;
    drawn (*editor);

    const auto fit = EditorGeometry::fitMonitor (2560, 1415).scale;
    EXPECT_EQ (processor->Current_UI_Scale.load(), fit);
    EXPECT_EQ (processor->Saved_UI_Scale.load(), fit);
    EXPECT_EQ (editor->getWidth(), EditorGeometry::windowArea (fit, false).getWidth());
    EXPECT_EQ (P::Knob_Weight.load(), 1.0);
    EXPECT_EQ (P::Meter_Scale_Change.load(), -30.0f);
    // Stays set after the refit, so that one reset refits once; the paint that handles the
    // resulting re-layout clears it.
    EXPECT_TRUE (editor->Scale_Reset_Done);

    // The re-layout that the refit caused allows the next reset to refit again.
    drawn (*editor);
    EXPECT_FALSE (editor->Scale_Reset_Done);
}

// The resize raises Hide_Displays at once, the first paint after it hides the displays, and the
// second brings them back. The editor must have painted before the resize, or no notice comes up.
TEST_F (EditorWindow, ARelayoutHidesTheDisplaysUntilTheNoticeHasShown)
{
    useLargeMonitor();
    EditorTest::writeOptions (optionsWith (1.0f));
    auto editor = open();
    startUp (*editor);
    drawn (*editor);

    editor->setBoundsConstrained ({ 0, 0, 1000, 100 });
    EXPECT_TRUE (processor->Hide_Displays.load());
    drawn (*editor);
    EXPECT_FALSE (editor->Backdrop_Image->isVisible());
    EXPECT_FALSE (editor->Graph_Group->isVisible());
    EXPECT_FALSE (editor->Main_Content->Knob_Panel->isVisible());

    drawn (*editor);
    EXPECT_TRUE (editor->Backdrop_Image->isVisible());
    EXPECT_TRUE (editor->Graph_Group->isVisible());
    EXPECT_TRUE (editor->Meter_Group->isVisible());
    EXPECT_TRUE (editor->Main_Content->Knob_Panel->isVisible());
}

TEST_F (EditorWindow, AMeterFloorTurnedInTheMenuReachesTheMetersAndTheGraph)
{
    useLargeMonitor();
    EditorTest::writeOptions (optionsWith (1.0f));
    auto editor = open();
    startUp (*editor);
    drawn (*editor);
    auto& floorKnob = *editor->Main_Content->Menu_Panel->Meter_Scale_Knob->Inner_Slider;
    auto& meters = *editor->Meter_Group;

    for (const bool alternative : { false, true })
    {
        processor->Alt_Layout = alternative;
        processor->Alt_Layout_Changed = true;
        drawn (*editor);

        // Neighbouring values differ, also from the default of -30 to the first and from the last
        // to the first of the second round. JUCE sends no notification for an unchanged value, so
        // a repeated floor would test nothing.
        for (const double floor : { -50.0, -10.0, -60.0, -20.0, -40.0, -30.0 })
        {
            SCOPED_TRACE (testing::Message() << floor << " dB" << (alternative ? ", alternative" : ""));
            floorKnob.setValue (floor, juce::sendNotificationSync);
            drawn (*editor);

            // Half the floor sits half-way along each meter (up a vertical one,
            // along a horizontal one); 0 dB at its far end.
            const auto half = juce::Decibels::decibelsToGain (floor / 2.0);
            // For a floor of -50 dB, half is -25 dB, a gain of about 0.056, and position() must
            // return half the meter's length in pixels. The length is the width in the alternative
            // layout, where the meters lie flat.
            const auto middle = [alternative] (const juce::Component& meter)
            { return 0.5f * (float) (alternative ? meter.getWidth() : meter.getHeight()); };
            EXPECT_NEAR (meters.In_Meter->position (half), middle (*meters.In_Meter), 0.01f);
            EXPECT_NEAR (meters.Out_Meter->position (half), middle (*meters.Out_Meter), 0.01f);
            EXPECT_NEAR (meters.GR_Meter->position (half), middle (*meters.GR_Meter), 0.01f);
            EXPECT_EQ (editor->Graph_Group->Floor_dB, floor);
        }
    }
}

// Nothing announces the new monitor: the paint itself notices the changed work area, then refits
// the scale, the window and the limits.
TEST_F (EditorWindow, MovingToAnotherMonitorRefitsAtTheNextPaint)
{
    EditorTest::writeOptions (optionsWith (1.0f));
    auto editor = open();
    startUp (*editor);
    drawn (*editor);

    monitor.area = { 0, 0, 2560, 1415 };
    drawn (*editor);

    const auto fit = EditorGeometry::fitMonitor (2560, 1415).scale;
    EXPECT_EQ (editor->Monitor_Class, "WQHD Over");
    // The window's width is cut to whole pixels, so width / 870 can differ from the fitted scale:
    // 0.905172 gives 787 pixels, which would read back as 0.904598. The exact comparison shows
    // that the refit's own resize did not overwrite the scale.
    EXPECT_EQ (processor->Current_UI_Scale.load(), fit) << "the resize that followed kept the fitted scale";
    EXPECT_EQ (editor->getWidth(), EditorGeometry::windowArea (fit, false).getWidth());
    // Again 0.7 of the monitor's width: 0.7 x 2560 = 1792, so the limits moved along with the
    // monitor.
    EXPECT_EQ (editor->getConstrainer()->getMaximumWidth(), 1792);
}

} // namespace
