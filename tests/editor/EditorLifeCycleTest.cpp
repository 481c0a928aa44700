// The editor in a real window on the (virtual) display, as hosts and users
// treat it: closed in the middle of each of its animations (its processor
// destroyed right after, or the window opened again at once), laid out anew
// while its panels and value labels fade, and closed while a file chooser or
// a question of its own is open.
#include "editor/EditorTestSupport.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using EditorTest::runMessagesFor;
using EditorTest::runMessagesUntil;

// Supplies the user's and the host's doings as values that can be stored in a table. An action
// receives the fixture and the editor when it runs and holds on to neither, so a row can be
// replayed on a second editor after the first has been destroyed.
struct EditorLifeCycle : EditorTest::EditorFixture
{
    /** An editor in a window, started up, on the framework's own clock. */
    std::unique_ptr<QN_Plugin_Template_Editor> openOnScreen()
    {
        auto editor = open();
        putOnScreen (*editor, *processor);
        // Gives the timers and posted messages of the start-up a chance to run before a test acts.
        runMessagesFor (50);
        return editor;
    }

    /** What a user or the host starts in an open editor. */
    using Action = std::function<void (EditorLifeCycle&, QN_Plugin_Template_Editor&)>;

    // Calls the content's handler directly, so the effect has begun when this returns; no mouse
    // event or message loop is involved.
    static void click (QN_Plugin_Template_Editor& e, juce::Button* b) { e.Main_Content->buttonClicked (b); }

    static void clickPanel (QN_Plugin_Template_Editor& e, On_Off_Push_Image_Button& b)
    {
        e.Main_Content->Knob_Panel->buttonClicked (b.Inner_Button.get());
    }

    // The index means the same selector in Open_Buttons() and in Selectors(); closeSelector()
    // relies on that when it opens by one and waits on the other.
    static Action openSelector (size_t i)
    {
        return [i] (EditorLifeCycle&, QN_Plugin_Template_Editor& e)
        { clickPanel (e, *e.Main_Content->Knob_Panel->Open_Buttons()[i]); };
    }

    static Action closeSelector (size_t i)
    {
        return [i] (EditorLifeCycle&, QN_Plugin_Template_Editor& e)
        {
            auto& panel = *e.Main_Content->Knob_Panel;
            clickPanel (e, *panel.Open_Buttons()[i]);
            // Escape is sent once the opening animation has ended, so that the animation running
            // when the action returns is the closing one.
            runMessagesUntil ([&] { return ! panel.Selectors()[i]->Animator.isAnimating(); });
            panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &panel);
        };
    }

    /** A top-bar button pressed once, or twice with a pause between (open, then close). */
    static Action press (std::function<juce::Button* (QN_Plugin_Template_Editor&)> button, bool twice)
    {
        // The button is looked up when the action runs, not when the table is built, because each
        // run has a new editor with new buttons.
        return [button, twice] (EditorLifeCycle&, QN_Plugin_Template_Editor& e)
        {
            click (e, button (e));
            if (! twice)
                return;
            runMessagesFor (150);
            click (e, button (e));
        };
    }

    // The value is the normalised one from 0 to 1, not in the parameter's own unit: 0.3 is a
    // position in the range, whatever the threshold reads there.
    static Action hostSets (const char* id, float value)
    {
        return [id, value] (EditorLifeCycle& t, QN_Plugin_Template_Editor&)
        { t.processor->Param_State.getParameter (id)->setValueNotifyingHost (value); };
    }
};

// These three fit both uses below: as the lookup passed to press() and as the plain function
// pointers of the fade test's table.
juce::Button* saveButton (QN_Plugin_Template_Editor& e) { return e.Main_Content->Knob_Panel->Save_Button.get(); }
juce::Button* menuButton (QN_Plugin_Template_Editor& e) { return e.Main_Content->Knob_Panel->Menu_Button.get(); }
juce::Button* presetName (QN_Plugin_Template_Editor& e) { return e.Main_Content->Name_Area.get(); }

// Each row is run twice on one processor. The first time only the editor is closed and a new one
// opened, which shows that nothing half finished carries over; the second time the processor goes
// as well, which shows that no late callback reaches either.
TEST_F (EditorLifeCycle, ClosedInTheMiddleOfEachAnimationAndOpenedAgain)
{
    SKIP_WITHOUT_DISPLAY();
    Watchdog watchdog ("closing the editor during its animations", 300);
    // With animations off the rows would have nothing to interrupt, and the test would pass
    // without testing anything.
    ASSERT_FALSE (QN_Plugin_Template::Def_Anime_Off.load()) << "animations on";

    const struct
    {
        const char* name;
        Action action;
    } rows[] = {
        { "\"Vudu Mode\" opening", openSelector (0) },
        { "\"Preamp Spice\" opening", openSelector (1) },
        { "\"Analog Flavor\" opening", openSelector (2) },
        { "\"Glue Magic\" opening", openSelector (3) },
        { "\"Vudu Mode\" closing", closeSelector (0) },
        { "\"Preamp Spice\" closing", closeSelector (1) },
        { "\"Analog Flavor\" closing", closeSelector (2) },
        { "\"Glue Magic\" closing", closeSelector (3) },
        { "save panel opening", press (saveButton, false) },
        { "save panel closing", press (saveButton, true) },
        { "options menu opening", press (menuButton, false) },
        { "options menu closing", press (menuButton, true) },
        { "preset list opening", press (presetName, false) },
        { "preset list closing", press (presetName, true) },
        { "value label held after a host change", hostSets ("Threshold", 0.3f) },
        { "curve easing", [] (EditorLifeCycle& t, QN_Plugin_Template_Editor& e)
          {
              hostSets ("Threshold", 0.1f) (t, e);
              hostSets ("Ratio", 0.9f) (t, e);
          } },
        { "re-layout notice after a resize", [] (EditorLifeCycle&, QN_Plugin_Template_Editor& e)
          { e.setSize (e.getWidth() * 5 / 4, e.getHeight() * 5 / 4); } },
        { "layout switched", [] (EditorLifeCycle&, QN_Plugin_Template_Editor& e)
          {
              auto& panel = *e.Main_Content->Knob_Panel;
              panel.buttonClicked (panel.Layout_Switch->Inner_Button.get());
          } },
        { "value typed into a label", [] (EditorLifeCycle& t, QN_Plugin_Template_Editor& e)
          {
              auto& knob = *e.Main_Content->Knob_Panel->Threshold_Knob;
              t.pointer.pointAt (knob.Inner_Slider);
              knob.mouseDoubleClick (mouseEventOn (*knob.Inner_Slider, {}, {}, {}, 2));
              ASSERT_TRUE (knob.Value_Label.isBeingEdited());
              // The text is put in without being committed, so the editor closes while the label
              // still has its text editor open.
              knob.Value_Label.getCurrentTextEditor()->setText ("-12", false);
          } },
        { "search typed into the preset list", [] (EditorLifeCycle&, QN_Plugin_Template_Editor& e)
          {
              click (e, presetName (e));
              auto& search = *e.Main_Content->FactoryA->Search_Box;
              search.grabKeyboardFocus();
              search.insertTextAtCaret ("Vo");
          } },
        { "mono bus layout with a selector opening", [] (EditorLifeCycle& t, QN_Plugin_Template_Editor& e)
          {
              openSelector (0) (t, e);
              auto layout = t.processor->getBusesLayout();
              layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
              layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
              ASSERT_TRUE (t.processor->setBusesLayout (layout));
              t.processor->prepareToPlay (48000.0, 256);
          } },
        { "state restored with a selector and the menu opening", [] (EditorLifeCycle& t, QN_Plugin_Template_Editor& e)
          {
              juce::MemoryBlock state;
              // The state is taken before the selector and the menu open and restored while both
              // are opening, so the restore meets running animations.
              t.processor->getStateInformation (state);
              openSelector (3) (t, e);
              click (e, menuButton (e));
              t.processor->setStateInformation (state.getData(), (int) state.getSize());
          } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // A row that resizes or switches the layout leaves it in the options file.
        EditorTest::writeOptions (EditorTest::optionsWith (1.0f));
        // A fresh processor for each row keeps parameter values, flags and bus layouts set by one
        // row out of the next.
        processor = std::make_unique<QN_Plugin_Template>();

        // Closed while the animation runs, and opened again at once.
        auto editor = openOnScreen();
        row.action (*this, *editor);
        // One row leaves the test's pointer on a knob's slider. It is taken away before the slider
        // is destroyed with the editor.
        pointer.pointAt (nullptr);
        // Short enough to close in the middle of an animation, yet long enough for timers to have
        // started working on it.
        runMessagesFor (40);
        editor.reset();
        editor = openOnScreen();

        // The count is compared with its value at this moment, so the six repaints must happen
        // from now on and those of the start-up do not count.
        const auto before = editor->getRepaintCount();
        EXPECT_TRUE (runMessagesUntil ([&] { return editor->getRepaintCount() - before >= 6; })) << "the repaint cycle runs";
        // Both flags live in the processor and so outlast the editor that set them. Left set, they
        // would tell the new editor that something is open which it has never shown.
        EXPECT_FALSE (processor->Selector_Open.load());
        EXPECT_FALSE (processor->Overlay_Open.load());
        for (const auto* selector : editor->Main_Content->Knob_Panel->Selectors())
            EXPECT_FALSE (selector->isVisible());
        EXPECT_TRUE (runMessagesUntil ([&] { return ! editor->Main_Content->isTimerRunning(); }));
        EXPECT_TRUE (runMessagesUntil ([&] { return editor->Backdrop_Image->isVisible() && editor->Main_Content->Knob_Panel->isVisible(); }))
            << "the displays show";

        // Closed again at once, and the processor destroyed right after, as a
        // host removing the plug-in does; nothing left may answer to either.
        row.action (*this, *editor);
        pointer.pointAt (nullptr);
        // The order matters: a JUCE editor refers to its processor and must be deleted before it.
        editor.reset();
        processor.reset();
        // Messages and timers that were still pending get their turn now, with both objects gone;
        // a callback that was not cancelled would run into freed memory here.
        runMessagesFor (200);
    }
}

TEST_F (EditorLifeCycle, ANewLayoutDuringAFadeLeavesEveryPartAtItsNewPlace)
{
    SKIP_WITHOUT_DISPLAY();
    Watchdog watchdog ("fades and new sizes", 120);
    EditorTest::writeOptions (EditorTest::optionsWith (1.0f));

    using Toggle = juce::Button* (*) (QN_Plugin_Template_Editor&);
    using Panel = juce::Component& (*) (QN_Plugin_Template_Editor&);
    using Relayout = void (*) (juce::Component&);

    // The lambdas capture nothing, so they convert to the plain function pointers. Each re-layout
    // casts the panel to its class by reference, which throws if a row pairs the wrong two.
    const struct
    {
        const char* name;
        Toggle toggle;
        Panel panel;
        Relayout layOutAgain;
        bool closing;
    } rows[] = {
        { "save panel fading in", saveButton, [] (QN_Plugin_Template_Editor& e) -> juce::Component& { return *e.Main_Content->Save_Panel; },
          [] (juce::Component& c) { dynamic_cast<PresetDialog&> (c).Image_Load(); }, false },
        { "save panel fading out, opened again", saveButton,
          [] (QN_Plugin_Template_Editor& e) -> juce::Component& { return *e.Main_Content->Save_Panel; },
          [] (juce::Component& c) { dynamic_cast<PresetDialog&> (c).Image_Load(); }, true },
        { "options menu fading in", menuButton, [] (QN_Plugin_Template_Editor& e) -> juce::Component& { return *e.Main_Content->Menu_Panel; },
          [] (juce::Component& c) { dynamic_cast<Menu_Section&> (c).All_setTransform(); }, false },
        { "options menu fading out, opened again", menuButton,
          [] (QN_Plugin_Template_Editor& e) -> juce::Component& { return *e.Main_Content->Menu_Panel; },
          [] (juce::Component& c) { dynamic_cast<Menu_Section&> (c).All_setTransform(); }, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        processor = std::make_unique<QN_Plugin_Template>();
        auto editor = openOnScreen();
        auto& panel = row.panel (*editor);

        // Opened and closed once before: from then on the panel fades in.
        click (*editor, row.toggle (*editor));
        runMessagesFor (200);
        click (*editor, row.toggle (*editor));
        ASSERT_TRUE (runMessagesUntil ([&] { return ! panel.isVisible(); }));

        click (*editor, row.toggle (*editor));
        // Rows that close let the panel stand open first, so the resize below meets a fade out; in
        // the others it meets the fade in.
        if (row.closing)
        {
            runMessagesFor (400);
            click (*editor, row.toggle (*editor));
        }

        // The window dragged larger while the fade runs.
        editor->setSize (editor->getWidth() * 5 / 4, editor->getHeight() * 5 / 4);
        runMessagesFor (600);
        if (row.closing)
        {
            // The resize must not bring back a panel that was fading out. It is then opened once
            // more, because its parts are to be checked as the user would next see them.
            ASSERT_FALSE (panel.isVisible());
            click (*editor, row.toggle (*editor));
            runMessagesFor (600);
        }
        ASSERT_TRUE (panel.isVisible());

        // Every part is where a layout at the new size puts it, the dimmed
        // screen over the whole panel.
        std::vector<juce::Rectangle<int>> places;
        // The places are recorded before the second layout, which runs at the same size with no
        // fade. If the fade had put a part back at its old place, the second layout would move it
        // and the comparison would fail.
        for (const auto* child : panel.getChildren())
            places.push_back (child->getBounds());
        row.layOutAgain (panel);
        for (size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ (panel.getChildComponent ((int) i)->getBounds(), places[i]) << "part " << i;
        // Child 0 is the rearmost in JUCE's drawing order, which puts the dimmed screen behind the
        // panel's other parts.
        const auto* dimmed = panel.getChildComponent (0);
        EXPECT_EQ (dimmed->getBounds(), panel.getLocalBounds());
        EXPECT_TRUE (dimmed->isVisible() && dimmed->getAlpha() == 1.0f);

        editor.reset();
        processor.reset();
    }
}

TEST_F (EditorLifeCycle, AValueLabelFadingInDuringANewLayoutShowsAtItsNewPlace)
{
    SKIP_WITHOUT_DISPLAY();
    EditorTest::writeOptions (EditorTest::optionsWith (1.0f));
    auto editor = openOnScreen();
    auto& panel = *editor->Main_Content->Knob_Panel;

    // The two members are cast to their common base, so one loop covers both. The element type is
    // spelled out because a braced list of differing pointer types would not be deduced.
    for (Knob_QN_Labelled* knob : std::initializer_list<Knob_QN_Labelled*> { panel.Threshold_Knob.get(), panel.Knee_Slider.get() })
    {
        SCOPED_TRACE (knob->Param_ID);

        // The host moves the parameter: its label fades in and is held.
        auto& parameter = *processor->Param_State.getParameter (knob->Param_ID);
        // The target is chosen on the other side of the middle: a value of 0.5 or more goes to
        // 0.3, a smaller one to 0.7. The parameter therefore always moves by at least 0.2,
        // whatever its default.
        parameter.setValueNotifyingHost (parameter.getValue() < 0.5f ? 0.7f : 0.3f);
        ASSERT_TRUE (knob->Label_Animator.isAnimating());

        // 87 x 59 is a tenth of the base size 870 x 590, so the window grows without changing the
        // ratio of the standard layout.
        editor->setSize (editor->getWidth() + 87, editor->getHeight() + 59);
        runMessagesFor (150);
        ASSERT_TRUE (knob->Value_Label.isVisible());
        EXPECT_EQ (knob->Value_Label.getAlpha(), 1.0f);

        const auto label = knob->Value_Label.getBounds();
        const auto background = knob->Label_Background.getBounds();
        // A further layout at the unchanged size must move nothing; if it does, the label was
        // still placed for the size at which its fade began.
        panel.All_setResize();
        EXPECT_EQ (knob->Value_Label.getBounds(), label);
        EXPECT_EQ (knob->Label_Background.getBounds(), background);
    }
}

TEST_F (EditorLifeCycle, TheFileChooserOrQuestionOfAClosingEditorGoesWithIt)
{
    SKIP_WITHOUT_DISPLAY();
    Watchdog watchdog ("dialogs of a closing editor");
    EditorTest::writeOptions (EditorTest::optionsWith (1.0f));
    auto& desktop = juce::Desktop::getInstance();
    auto& modal = *juce::ModalComponentManager::getInstance();
    // Counts answers over all rows. It belongs to the test and not to a panel, so a late answer
    // could still be counted after the editor has gone.
    int answers = 0;

    const struct
    {
        const char* name;
        std::function<void (QN_Plugin_Template_Editor&)> show;
    } rows[] = {
        { "import chooser", [] (QN_Plugin_Template_Editor& e) { click (e, e.Main_Content->Import_Area.get()); } },
        { "export chooser", [] (QN_Plugin_Template_Editor& e) { e.Main_Content->Save_Panel->exportToFile(); } },
        { "question before replacing an exported file", [&answers] (QN_Plugin_Template_Editor& e)
          {
              e.Main_Content->Save_Panel->Export_Dialogs.ask ("Export Preset", "\"A.ReravidiRadora\" already exists.",
                                                              "Replace", [&answers] (bool) { ++answers; });
          } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Taken before the editor opens, so the two extra windows expected below are the editor's
        // and the dialog's, and the count must return to this value once both are closed.
        const auto windowsBefore = desktop.getNumComponents();
        processor = std::make_unique<QN_Plugin_Template>();
        auto editor = openOnScreen();
        row.show (*editor);
        // The dialog may appear only after some messages have run, so the test waits for it;
        // closing the editor earlier would test nothing.
        ASSERT_TRUE (runMessagesUntil ([&] { return modal.getNumModalComponents() == 1; }));
        ASSERT_EQ (desktop.getNumComponents(), windowsBefore + 2);

        editor.reset();
        processor.reset();
        EXPECT_TRUE (runMessagesUntil ([&] { return modal.getNumModalComponents() == 0 && desktop.getNumComponents() == windowsBefore; }))
            << "still open: " << modal.getNumModalComponents();

        // Whatever is left is dismissed, so the next row starts clean.
        while (auto* left = modal.getModalComponent (0))
        {
            left->exitModalState (1);
            // JUCE finishes a modal state through the message loop, so messages have to run before
            // the next one is looked for. The loop ends when no modal component is left and the
            // lookup gives null.
            runMessagesFor (50);
        }
    }

    EXPECT_EQ (answers, 0) << "no answer reaches a panel that has gone";
}
} // namespace
