// The control panel with a mono main input: "MS Mode" and "Stereo Link" are
// hidden, and whatever turns them on (automation, a preset, an A/B switch,
// undo and redo) must not light their glows, which would sit over
// "FeedBack" and "OverSampling".
#include "MainContentFixture.h"

#include "panel/PanelTestSupport.h"

#include <functional>
#include <utility>

namespace
{
struct MonoFace : MainContentFixture
{
    /** A fresh processor and main content with the main buses in mono or stereo. */
    void layOut (int channels)
    {
        content.reset();
        processor = std::make_unique<QN_Plugin_Template>();

        setMainChannels (*processor, channels);
        content = build();
        frame();
    }

    void set (float msMode, float stereoLink)
    {
        for (auto [id, v] : { std::pair { "MS Mode", msMode }, std::pair { "Stereo Link", stereoLink } })
        {
            auto& p = *processor->Param_State.getParameter (id);
            p.setValueNotifyingHost (p.convertTo0to1 (v));
        }
    }

    /** A user preset with both stereo switches on, chosen in slot A's user list. */
    void loadStereoPreset()
    {
        QN_Plugin_Template source;
        for (auto* id : { "MS Mode", "Stereo Link" })
            source.Param_State.getParameter (id)->setValueNotifyingHost (1.0f);
        const auto file = LoadSave::getUserDirectory().getChildFile ("Wide." + juce::String (PATCH_EXTENSION));
        ASSERT_TRUE (PresetFile::write (file, "Wide", source).wasOk());

        click (content->Name_Area);
        click (content->User_Tab_Area);
        content->UserA->scanPatches();
        pick (*content->UserA, 0);
    }
};

TEST_F (MonoFace, HiddenStereoTogglesNeverLightTheirGlows)
{
    struct Step
    {
        const char* what;
        std::function<void (MonoFace&)> action;
        bool msMode, stereoLink;   // afterwards
    };

    // Each way of turning the switches on, from off.
    const Step steps[] = {
        { "automation off", [] (MonoFace& t) { t.set (0.0f, 0.0f); }, false, false },
        { "automation on", [] (MonoFace& t) { t.set (1.0f, 1.0f); }, true, true },
        { "automation off again", [] (MonoFace& t) { t.set (0.0f, 0.0f); }, false, false },
        { "a preset load", [] (MonoFace& t) { t.loadStereoPreset(); }, true, true },
        { "switch to slot B", [] (MonoFace& t) { t.click (t.panel().B_Button); }, false, true },
        { "automation in slot B", [] (MonoFace& t) { t.set (0.0f, 0.0f); }, false, false },
        { "switch back to slot A", [] (MonoFace& t) { t.click (t.panel().A_Button); }, true, true },
        { "undo", [] (MonoFace& t) { t.click (t.panel().Undo_Button); }, false, false },
        { "redo", [] (MonoFace& t) { t.click (t.panel().Redo_Button); }, true, true },
    };

    for (const int channels : { 2, 1 })
    {
        SCOPED_TRACE (channels == 1 ? "mono" : "stereo");
        layOut (channels);
        auto& p = panel();
        const bool mono = channels == 1;
        ASSERT_EQ (p.MS_Mode_Button->isVisible(), ! mono);

        // The pointer left both toggles some time before (in a stereo session,
        // say): their glows come back at the next paint once they are on.
        pointer.pointAt (nullptr);
        for (auto* toggle : { p.MS_Mode_Button.get(), p.Stereo_Link_Button.get() })
            toggle->mouseExit (mouseEventOn (*toggle->Inner_Button, { 2, 2 }));

        for (const auto& s : steps)
        {
            SCOPED_TRACE (s.what);
            s.action (*this);
            frame();
            frame();

            // The change reached the toggles, hidden or not.
            ASSERT_EQ (p.MS_Mode_Button->Inner_Button->getToggleState(), s.msMode);
            ASSERT_EQ (p.Stereo_Link_Button->Inner_Button->getToggleState(), s.stereoLink);

            EXPECT_EQ (p.MS_Mode_Glow->isVisible(), s.msMode && ! mono);
            EXPECT_EQ (p.Stereo_Link_Glow->isVisible(), s.stereoLink && ! mono);
            EXPECT_FALSE (p.FeedBack_Glow->isVisible());
            EXPECT_FALSE (p.OverSampling_Glow->isVisible());
        }
    }
}
} // namespace

