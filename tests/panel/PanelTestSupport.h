#pragma once

// Shared pieces of the control-panel tests: the panel built and sized as the
// main content does, the process-wide options put back after each test, and
// clicks delivered to the listeners in the order the framework delivers them.

#include "../controls/ControlTestSupport.h"

#include "panel/KnobMaster.h"

/** Saves the process-wide options a panel test may change and puts them back. */
struct SavedOptions
{
    using P = QN_Plugin_Template;

    SavedOptions()
        : animeOff (P::Def_Anime_Off), singleClick (P::Diruvedo_VuvoraZozar), weight (P::Knob_Weight),
          range (P::Change_Range), update (P::Update_Notification), back (P::Def_Color_Back), gr (P::Def_Color_Gr),
          wave (P::Def_Bri_Wave), curve (P::Def_Bri_VuduC)
    {
    }

    ~SavedOptions()
    {
        P::Def_Anime_Off = animeOff;
        P::Diruvedo_VuvoraZozar = singleClick;
        P::Knob_Weight = weight;
        P::Change_Range = range;
        P::Update_Notification = update;
        P::Def_Color_Back = back;
        P::Def_Color_Gr = gr;
        P::Def_Bri_Wave = wave;
        P::Def_Bri_VuduC = curve;
    }

    bool animeOff, singleClick;
    double weight;
    int range;
    bool update;
    double back, gr, wave, curve;
};

/** The main content's size for a scale and layout: the editor's base size, truncated. */
inline juce::Rectangle<int> contentBounds (float scale, bool alternative)
{
    return { 0, 0, (int) (870.0f * scale), (int) ((alternative ? 445.0f : 590.0f) * scale) };
}

/** Lays a processor's main buses out as mono or stereo. */
inline void setMainChannels (QN_Plugin_Template& processor, int channels)
{
    juce::AudioProcessor::BusesLayout layout;
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    layout.inputBuses.add (set);
    layout.inputBuses.add (juce::AudioChannelSet::disabled());
    layout.outputBuses.add (set);
    EXPECT_TRUE (processor.setBusesLayout (layout));
}

/** A processor, a fake pointer, and a panel built and laid out the way the
    main content builds it. Animations are off unless a test turns them on:
    they need a display. */
struct PanelFixture : ControlFixture
{
    SavedOptions options;
    std::unique_ptr<KnobMaster> panel;

    PanelFixture() { QN_Plugin_Template::Def_Anime_Off = true; }

    KnobMaster& build (float scale = 1.0f, bool alternative = false)
    {
        processor->Current_UI_Scale = scale;
        processor->Alt_Layout = alternative;
        panel = std::make_unique<KnobMaster> (*processor);
        panel->Set_UI_Type (alternative ? 3 : 1, alternative ? 145 : 0);
        panel->Undo_Redo_Image->setImage (panel->Knob_Images[Knob_Pic::Undo_Redo_Greyed]);
        panel->AB_Image->setImage (panel->Knob_Images[Knob_Pic::AB_A_Lit]);
        panel->setBounds (contentBounds (scale, alternative));
        panel->setVisible (true);
        return *panel;
    }

    /** Delivers a user's click on a button: the press to the listeners, the
        click (as the framework makes it on release), then the release and,
        for a second click, the double click. */
    void click (juce::Button& button, std::vector<juce::MouseListener*> listeners, int clicks = 1)
    {
        for (int n = 1; n <= clicks; ++n)
        {
            pointer.pointAt (&button);
            pointer.down.insert (&button);
            const auto down = mouseEventOn (button, { 2, 2 }, juce::ModifierKeys::leftButtonModifier, { 2, 2 }, n);
            for (auto* l : listeners)
                l->mouseDown (down);

            pointer.down.erase (&button);
            button.triggerClick();
            deliverPendingMessages();

            const auto up = mouseEventOn (button, { 2, 2 }, {}, { 2, 2 }, n);
            for (auto* l : listeners)
                l->mouseUp (up);
            if (n == 2)
                for (auto* l : listeners)
                    l->mouseDoubleClick (up);
        }
    }

    /** A click on one of the panel's own toggles, heard by the toggle's wrapper and the panel. */
    void clickToggle (On_Off_Push_Image_Button& toggle) { click (*toggle.Inner_Button, { &toggle, panel.get() }); }

    /** A click on a selector's tile or badge, heard by the wrapper, the selector and the panel. */
    void clickOn (Model_Selector& selector, On_Off_Push_Image_Button& b, int clicks = 1)
    {
        click (*b.Inner_Button, { &b, &selector, panel.get() }, clicks);
    }

    void TearDown() override { panel.reset(); }
};
