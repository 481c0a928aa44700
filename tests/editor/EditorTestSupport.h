#pragma once

// What the editor tests share: the user's folders in a scratch folder, the
// process-wide options put back after each test, a monitor and a pointer whose
// answers the test sets, a clock the test moves, and an editor made the way a
// host makes it.

#include "controls/ControlTestSupport.h"
#include "core/PluginProcessor.h"
#include "editor/MonitorProvider.h"
#include "editor/OptionsFile.h"
#include "editor/PluginEditor.h"
#include "support/TempUserFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace EditorTest
{
/** A monitor of the size the test chooses (full HD less a panel unless it says). */
struct FakeMonitor : MonitorProvider
{
    juce::Rectangle<int> area { 0, 0, 1920, 1050 };

    juce::Rectangle<int> workArea (const juce::Component&) const override { return area; }
    juce::Array<juce::Rectangle<int>> workAreas() const override { return { area }; }
};

/** The control tests' pointer, also answering whether a button is held anywhere in a window. */
struct FakeHoldPointer : FakePointer
{
    std::set<const juce::Component*> heldWithin;

    bool isButtonDownWithin (const juce::Component& c) const override { return heldWithin.count (&c) > 0; }
};

/** The process-wide options as they were, put back when the test ends. The
    automatic update check counts as done, so no editor asks the network. */
class ProcessOptionsGuard
{
public:
    ProcessOptionsGuard() : saved (OptionsFile::current (scratch)), updaterInit (QN_Plugin_Template::Updater_Init.load())
    {
        QN_Plugin_Template::Updater_Init = true;
    }

    ~ProcessOptionsGuard()
    {
        OptionsFile::apply (saved, scratch);
        QN_Plugin_Template::Updater_Init = updaterInit;
    }

private:
    QN_Plugin_Template scratch;
    OptionValues saved;
    bool updaterInit;
};

/** Runs the message loop for a while, as the host's would (for tests with a
    real window on the display). */
inline void runMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

/** How many times longer the message loop may take to get somewhere in a
    sanitizer build: under the thread sanitizer the first frame after a resize
    to a new scale, which draws every picture anew, takes several seconds. */
constexpr int sanitizerSlowness =
#if defined(__SANITIZE_THREAD__)
    6;
#elif defined(__SANITIZE_ADDRESS__)
    2;
#else
    1;
#endif

/** Runs the message loop until a condition holds, for at most a few seconds
    (a loaded machine paints late); tells whether it came to hold. */
template <typename Done>
bool runMessagesUntil (Done&& done, int maxMilliseconds = 5000)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + maxMilliseconds * sanitizerSlowness;

    while (! done() && juce::Time::getMillisecondCounterHiRes() < end)
        runMessagesFor (5);

    return done();
}

/** Every parameter's normalised value, by ID. */
inline std::map<juce::String, float> parameterValues (const QN_Plugin_Template& processor)
{
    std::map<juce::String, float> v;
    for (auto* p : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            v[withId->paramID] = p->getValue();
    return v;
}

/** The same parameters with the same values, but for rounding. */
inline bool sameValues (const std::map<juce::String, float>& a, const std::map<juce::String, float>& b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& [id, v] : a)
        if (b.count (id) == 0 || std::abs (b.at (id) - v) > 1.0e-5f)
            return false;
    return true;
}

/** Writes an options file with the given values, as an earlier session left it. */
inline void writeOptions (const OptionValues& values)
{
    ASSERT_TRUE (OptionsFile::write (values));
}

/** Options that differ from the defaults in every member, so a test can tell
    "nothing changed" from "took the default". */
inline OptionValues sentinel()
{
    OptionValues v;
    v.Def_Color_Back = 0.1;
    v.Def_Color_Gr = 0.2;
    v.Def_Bri_Wave = 0.3;
    v.Def_Bri_VuduC = 0.4;
    v.Saved_UI_Scale = 0.9f;
    v.Knob_Weight = 1.5;
    v.Meter_Scale_Change = -50.0f;
    v.Diruvedo_VuvoraZozar = true;
    v.Def_Anime_Off = true;
    v.Update_Check = false;
    v.Alt_Layout = true;
    v.Change_Range = 3;
    v.Lock_State.fill (true);
    v.Lock_Check = true;
    return v;
}

/** The default options with a saved scale and a layout. */
inline OptionValues optionsWith (float scale, bool alternative = false)
{
    auto v = OptionsFile::defaults (1.2f);
    v.Saved_UI_Scale = scale;
    v.Alt_Layout = alternative;
    v.Update_Check = false;
    return v;
}

/** A fresh processor, scratch user folders, a fake monitor, pointer and clock. */
struct EditorFixture : ::testing::Test
{
    TempUserFolders folders;
    ProcessOptionsGuard options;
    FakeMonitor monitor;
    MonitorProvider::Scoped monitorScope { monitor };
    FakeHoldPointer pointer;
    PointerSeam::Scoped pointerScope { pointer };
    double now = 1000.0;
    std::unique_ptr<QN_Plugin_Template> processor = std::make_unique<QN_Plugin_Template>();

    /** An editor as the host gets it, on the test's clock: the fixture's
        processor's, or another instance's. */
    std::unique_ptr<QN_Plugin_Template_Editor> open (QN_Plugin_Template* of = nullptr)
    {
        std::unique_ptr<QN_Plugin_Template_Editor> editor (
            dynamic_cast<QN_Plugin_Template_Editor*> ((of != nullptr ? of : processor.get())->createEditor()));
        editor->Now_Ms = [this] { return now; };
        return editor;
    }

    /** Shows an editor in a window of its own at a place on the (virtual)
        display, on the framework's own clock, and waits until it has started
        up and painted once: only then does a resize bring up the re-layout
        notice, and a loaded machine may take a while to paint. */
    static void putOnScreen (QN_Plugin_Template_Editor& editor, const QN_Plugin_Template& p,
                             juce::Point<int> at = { 60, 60 })
    {
        editor.Now_Ms = [] { return juce::Time::getMillisecondCounterHiRes(); };
        // Tests that work the real pointer run beside this one on the same
        // display; their pointer would light up what it passes over here and
        // so repaint the window while a pop-up is open.
        editor.setInterceptsMouseClicks (false, false);
        editor.setTopLeftPosition (at);
        editor.addToDesktop (0);
        editor.setVisible (true);
        EXPECT_TRUE (runMessagesUntil ([&] { return editor.Startup_Done && p.Editor_Open.load() == 1
                                                    && editor.Main_Content->First_Paint_Done > 0; }));
    }

    /** The editor's start-up timer has run. */
    static void startUp (QN_Plugin_Template_Editor& editor) { editor.timerCallback(); }

    /** Moves the clock past the settling of size changes. */
    void settle() { now += QN_Plugin_Template_Editor::Options_Settle_Ms + 1.0; }

    juce::File optionsFile() const { return OptionsFile::writeLocation(); }
};
} // namespace EditorTest
