// The control panel built on a processor, headless: what it shows after
// construction, how its labels read, where its children go, the knob options,
// and the values it pushes into the processor.

#include "PanelTestSupport.h"

#include "panel/KnobPanelGeometry.h"

#include <functional>

namespace
{
using Labelled = KnobPanelLayout::Labelled;
} // namespace

TEST_F (PanelFixture, WhatShowsAfterConstructionFollowsTheParametersAndOptions)
{
    // One start-up situation. The parameters and options are set before the panel is built, so the
    // check shows what construction reads from them and not what later changes do.
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, float>> parameters;
        bool alternative, update;
        std::function<void (KnobMaster&)> check;
    };

    // Gathers the glows in a fixed order: auto attack, auto release, auto gain, feedback,
    // mid-side, stereo link, oversampling. The expected lists below follow it, so a glow added
    // here needs a place in each of them.
    const auto glowsOf = [] (KnobMaster& p)
    {
        return std::vector<bool> { p.Auto_Attack_Glow->isVisible(), p.Auto_Release_Glow->isVisible(),
                                   p.AutoGain_Glow->isVisible(),    p.FeedBack_Glow->isVisible(),
                                   p.MS_Mode_Glow->isVisible(),     p.Stereo_Link_Glow->isVisible(),
                                   p.OverSampling_Glow->isVisible() };
    };

    const Case cases[] = {
        { "defaults", {}, false, false, [&] (KnobMaster& p)
          {
              EXPECT_TRUE (p.Attack_Knob->isVisible());
              EXPECT_FALSE (p.Attack_Grey->isVisible());
              EXPECT_TRUE (p.Release_Knob->isVisible());
              EXPECT_FALSE (p.Release_Grey->isVisible());
              // "Stereo Link" is on by default.
              EXPECT_EQ (glowsOf (p), (std::vector<bool> { false, false, false, false, false, true, false }));
              EXPECT_TRUE (p.EXT1_Button->Inner_Button->getToggleState());
              EXPECT_FALSE (p.EXT2_Button->Inner_Button->getToggleState());
              EXPECT_EQ (p.EXT1_Button->Inner_Button->Current_Image, p.Knob_Images[Knob_Pic::SC_Internal_On]);
              EXPECT_EQ (processor->Ext_SideChain_On.load(), 0);
              EXPECT_FALSE (p.Layout_Switch->isVisible());
              EXPECT_FALSE (p.Update_Marker->isVisible());
              // Without a newer version the button is not even a child of the panel, so it can
              // take no clicks.
              EXPECT_EQ (p.Update_Button->getParentComponent(), nullptr);
              EXPECT_FALSE (p.Colour_Open_Button->isVisible());
              for (auto* c : { (juce::Component*) p.Colour_Backdrop.get(), (juce::Component*) p.Colour_Back_Knob.get(),
                               (juce::Component*) p.Bri_VuduC_Knob.get(), (juce::Component*) p.Colour_Reset_Button.get() })
                  EXPECT_FALSE (c->isVisible());
              for (auto* s : p.Selectors())
              {
                  EXPECT_FALSE (s->isVisible());
                  EXPECT_FALSE (s->Is_Open);
                  EXPECT_EQ (s->getParentComponent(), &p);
              }
              // The slider exists to carry the side-chain parameter and has no parent, so it is
              // not drawn.
              EXPECT_EQ (p.EXT_Slider->getParentComponent(), nullptr);
              // The selectors lie on top of everything but the colour panel's reset
              // button (always on top), the background under everything.
              const auto n = p.getNumChildComponents();
              // JUCE keeps children from back to front, so index 0 is painted first and n - 1 lies
              // on top. The selectors fill the four places under the reset button, from n - 5 up
              // to n - 2.
              EXPECT_EQ (p.getChildComponent (n - 1), p.Colour_Reset_Button.get());
              EXPECT_EQ (p.getChildComponent (n - 2), p.Glue_Selector.get());
              EXPECT_EQ (p.getChildComponent (n - 5), p.Vudu_Selector.get());
              EXPECT_EQ (p.getChildComponent (0), p.Background_Label.get());

              // The editor's start-up step caches the pictures once.
              EXPECT_FALSE (p.Images_Cached);
              // Caching is a separate step from construction, so a component has no cached image
              // until this call.
              p.Cache_Images();
              EXPECT_TRUE (p.Images_Cached);
              EXPECT_NE (p.Threshold_Knob->Inner_Slider->getCachedComponentImage(), nullptr);
              EXPECT_NE (p.OverSampling_Glow->getCachedComponentImage(), nullptr);
              EXPECT_NE (p.Menu_Image->getCachedComponentImage(), nullptr);
          } },
        { "automatic times", { { "Auto Attack", 1 }, { "Auto Release", 1 } }, false, false, [&] (KnobMaster& p)
          {
              EXPECT_FALSE (p.Attack_Knob->isVisible());
              // The grey picture stands in for a knob that no longer sets the time, so exactly one
              // of the two is visible.
              EXPECT_TRUE (p.Attack_Grey->isVisible());
              EXPECT_FALSE (p.Release_Knob->isVisible());
              EXPECT_TRUE (p.Release_Grey->isVisible());
              EXPECT_TRUE (p.Auto_Attack_Glow->isVisible() && p.Auto_Release_Glow->isVisible());
          } },
        { "every toggle on", { { "AutoGain", 1 }, { "FeedBack", 1 }, { "MS Mode", 1 }, { "Stereo Link", 1 }, { "OverSampling", 1 } },
          false, false, [&] (KnobMaster& p)
          { EXPECT_EQ (glowsOf (p), (std::vector<bool> { false, false, true, true, true, true, true })); } },
        { "external side chain, alternative layout, newer version", { { "EXT SideChain", 1 }, { "Stereo Link", 0 } }, true, true,
          [&] (KnobMaster& p)
          {
              EXPECT_FALSE (p.EXT1_Button->Inner_Button->getToggleState());
              EXPECT_TRUE (p.EXT2_Button->Inner_Button->getToggleState());
              // The alternative layout has pictures of its own, so the button has to choose from
              // the other set and not merely move.
              EXPECT_EQ (p.EXT2_Button->Inner_Button->Current_Image, p.Knob_Images[Knob_Pic::Alt_SC_External_On]);
              EXPECT_EQ (processor->Ext_SideChain_On.load(), 1);
              EXPECT_TRUE (p.Layout_Switch->isVisible());
              EXPECT_TRUE (p.Update_Marker->isVisible());
              EXPECT_TRUE (p.Update_Button->isVisible());
              EXPECT_EQ (p.Update_Button->getParentComponent(), &p);
              // The notice was already there when the panel was built, so construction adds the
              // button itself and leaves nothing for a later poll.
              EXPECT_FALSE (p.Update_Marker_Pending);
              // Stereo link is on by default and was switched off for this case, so all seven
              // glows are dark.
              EXPECT_EQ (glowsOf (p), std::vector<bool> (7, false));
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The panel works on the processor, so it has to go before the processor is replaced.
        panel.reset();
        // A new processor brings each case back to the defaults, so a parameter set by one case
        // does not reach the next.
        processor = std::make_unique<QN_Plugin_Template>();
        for (const auto& [id, value] : c.parameters)
            setParameter (id, value);
        // Static, so a new processor does not reset it; each case therefore sets it, to false as
        // well as to true.
        QN_Plugin_Template::Update_Notification = c.update;
        c.check (build (1.0f, c.alternative));
    }
}

TEST_F (PanelFixture, TheUpdateBellAppearsOnceANewerVersionIsReported)
{
    auto& p = build();
    p.Poll_Panel_State();
    EXPECT_FALSE (p.Update_Marker->isVisible());

    // Set after the panel is built, as when the answer arrives while the editor is open; the poll
    // has to notice it.
    QN_Plugin_Template::Update_Notification = true;
    p.Poll_Panel_State();
    EXPECT_TRUE (p.Update_Marker->isVisible());
    EXPECT_EQ (p.Update_Button->getParentComponent(), &p);
    // Lowered once the bell is up, so later polls do not add the button again.
    EXPECT_FALSE (p.Update_Marker_Pending);
}

TEST_F (PanelFixture, ValueLabelsReadAsEachParameterAndModelSay)
{
    auto& p = build();
    p.Poll_Panel_State();

    struct Case
    {
        Labelled control;
        double value;
        const char* text;
    };

    // The ends of a range often read as words: 0 is "Off" for Punch but "Dry" for the master mix
    // and "Hard" for the knee. The side-chain filter is off at 19, the bottom of its travel, not
    // at 0. Look-ahead and filter show no decimal, the others one.
    const Case cases[] = {
        { Labelled::Threshold, -18.0, "-18.0dB" }, { Labelled::Ratio, 4.0, "4.0:1" },
        { Labelled::Attack, 10.0, "10.0ms" },      { Labelled::Release, 30.0, "30.0ms" },
        { Labelled::Punch, 0.0, "Off" },           { Labelled::Punch, 100.0, "100.0%" },
        { Labelled::Groove, 0.0, "Off" },          { Labelled::Imager, 42.5, "42.5%" },
        { Labelled::Output, 2.0, "2.0dB" },        { Labelled::Input, -30.0, "-30.0dB" },
        { Labelled::Preamp_Mix, 0.0, "Off" },      { Labelled::Glue_Mix, 100.0, "100.0%" },
        { Labelled::Master_Mix, 0.0, "Dry" },      { Labelled::Master_Mix, 100.0, "Wet" },
        { Labelled::Master_Mix, 50.0, "50.0%" },   { Labelled::SC_Filter, 19.0, "Off" },
        { Labelled::SC_Filter, 120.0, "120Hz" },   { Labelled::SC_Filter, 800.0, "800Hz" },
        { Labelled::LookAhead, 0.0, "Off" },       { Labelled::LookAhead, 5.0, "5ms" },
        { Labelled::LookAhead, 20.0, "20ms" },     { Labelled::Knee, 0.0, "Hard" },
        { Labelled::Knee, 25.0, "25.0%" },         { Labelled::Knee, 100.0, "Soft" },
        { Labelled::Peak_RMS, 0.0, "Peak" },       { Labelled::Peak_RMS, 100.0, "RMS" },
        { Labelled::Range, -60.0, "-60.0dB" },     { Labelled::Noise, 0.0, "Off" },
        { Labelled::Noise, 100.0, "100.0%" },
    };

    // Label_Text is asked directly with a value, so no slider has to move and rounding in a
    // parameter's range cannot blur the wording.
    for (const auto& c : cases)
        EXPECT_EQ (p.Labelled_Control (c.control).Label_Text (c.value), c.text) << (int) c.control << " at " << c.value;

    // "60s FET": the knobs' travel reads over the model's own times, and a typed
    // time maps back into the parameter's range.
    setParameter ("Vudu Mode", 1.0f);
    // The parameter alone does not change the labels; the poll gives the two knobs the times of
    // the new model.
    p.Poll_Panel_State();
    auto& attack = *p.Attack_Knob;
    auto& release = *p.Release_Knob;
    // The ends of the knob's travel, 0.1 and 250, read as the ends of the model's own times, 0.02
    // and 0.80 ms. Release does the same, from 1 to 500 onto 50 to 1000 ms.
    EXPECT_EQ (attack.Label_Text (0.1), "0.02ms");
    EXPECT_EQ (attack.Label_Text (250.0), "0.80ms");
    EXPECT_EQ (release.Label_Text (1.0), "50.0ms");
    EXPECT_EQ (release.Label_Text (500.0), "1000.0ms");
    // 0.41 lies halfway between 0.02 and 0.80, since 0.39 / 0.78 = 0.5, so it maps to the middle
    // of the travel: 0.1 + 124.95 = 125.05.
    EXPECT_NEAR (attack.Typed_Value ("0.41"), 0.1 + 249.9 * 0.5, 1e-3);
    // Likewise 475 / 950 = 0.5, which gives 1 + 249.5 = 250.5. The unit typed after the number
    // does not disturb the reading.
    EXPECT_NEAR (release.Typed_Value ("525ms"), 1.0 + 499.0 * 0.5, 1e-3);

    // Typed into the label, the remapped time reaches the parameter.
    attack.Value_Label.setText ("0.41", juce::sendNotificationSync);
    deliverPendingMessages();
    EXPECT_NEAR (parameter ("Attack"), 125.05f, 0.01f);

    // Another model: plain one-decimal times again.
    setParameter ("Vudu Mode", 4.0f);
    p.Poll_Panel_State();
    EXPECT_EQ (attack.Label_Text (10.0), "10.0ms");
    EXPECT_EQ (release.Label_Text (500.0), "500.0ms");
    // With no model range in force a typed time is taken as it stands, where the same text gave
    // 125.05 before.
    EXPECT_NEAR (attack.Typed_Value ("0.41"), 0.41, 1e-6);
}

TEST_F (PanelFixture, ResetValuesAndMidPoints)
{
    auto& p = build();
    p.Poll_Panel_State();

    const std::pair<Labelled, float> resets[] = {
        { Labelled::Knee, 25.0f },      { Labelled::SC_Filter, 19.0f }, { Labelled::Range, -60.0f },
        { Labelled::Ratio, 4.0f },      { Labelled::Master_Mix, 100.0f }, { Labelled::Threshold, 0.0f },
        { Labelled::Input, 0.0f },      { Labelled::Output, 0.0f },     { Labelled::Punch, 0.0f },
        { Labelled::LookAhead, 0.0f },  { Labelled::Peak_RMS, 0.0f },   { Labelled::Noise, 0.0f },
        { Labelled::Attack, 10.0f },    { Labelled::Release, 30.0f },
    };
    for (const auto& [control, reset] : resets)
    {
        EXPECT_EQ (p.Labelled_Control (control).Reset_Value, reset) << (int) control;
        // A control may have the right value and still not use it, so the reset is also checked to
        // be armed.
        EXPECT_TRUE (p.Labelled_Control (control).Reset_Armed) << (int) control;
        EXPECT_TRUE (p.Labelled_Control (control).Anime) << (int) control;
    }

    const std::pair<Knob_QN_Simple_Single*, float> colourResets[] = {
        { p.Colour_Back_Knob.get(), 1.0f }, { p.Colour_GR_Knob.get(), 0.88f },
        { p.Bri_Wave_Knob.get(), 1.0f },    { p.Bri_VuduC_Knob.get(), 2.0f },
    };
    for (const auto& [knob, reset] : colourResets)
        EXPECT_EQ (knob->Reset_Value, reset);

    // The middle frame of 137 stands for the mid-point of each skewed knob.
    const std::pair<Knob_QN_Mod*, const char*> skewed[] = {
        { p.Ratio_Knob.get(), "Ratio" }, { p.Attack_Knob.get(), "Attack" }, { p.Release_Knob.get(), "Release" } };
    // The frames run from 0 to 136, so the middle one is 68. The skew is what puts these values
    // there: on a straight scale from 0.1 to 250, an attack of 50 would be at a fifth of the
    // travel, near frame 27.
    const float mids[] = { 6.0f, 50.0f, 80.0f };
    for (size_t i = 0; i < 3; ++i)
    {
        setParameter (skewed[i].second, mids[i]);
        EXPECT_EQ (skewed[i].first->Inner_Slider->Current_Frame, 68) << skewed[i].second;
    }
}

TEST_F (PanelFixture, TheColourKnobsOpenAtTheOptionsAndReportTheirChanges)
{
    // These options are static and are read while the panel is built, so they have to be set
    // first.
    QN_Plugin_Template::Def_Color_Back = 0.25;
    QN_Plugin_Template::Def_Bri_VuduC = 3.0;
    auto& p = build();
    EXPECT_DOUBLE_EQ (p.Colour_Back_Knob->Inner_Slider->getValue(), 0.25);
    EXPECT_DOUBLE_EQ (p.Bri_VuduC_Knob->Inner_Slider->getValue(), 3.0);
    EXPECT_DOUBLE_EQ (p.Bri_Wave_Knob->Inner_Slider->getMaximum(), 2.0);

    // The values arrive as one asynchronous notification per knob.
    EXPECT_EQ (p.Graph_Colour_Changed, (std::array<bool, 4> { false, false, false, false }));
    deliverPendingMessages();
    EXPECT_EQ (p.Graph_Colour_Changed, (std::array<bool, 4> { true, true, true, true }));

    // Lowered by hand, so the next check can tell which knob reported.
    p.Graph_Colour_Changed = {};
    // JUCE's setValue notifies asynchronously by default, so the queue has to run again. The
    // second place in the array is this knob's, and the other three have to stay false.
    p.Colour_GR_Knob->Inner_Slider->setValue (0.5);
    deliverPendingMessages();
    EXPECT_EQ (p.Graph_Colour_Changed, (std::array<bool, 4> { false, true, false, false }));
}

//==============================================================================
TEST_F (PanelFixture, ChildrenGoWhereTheLayoutSaysAtEveryScaleAndLayout)
{
    struct Case
    {
        float scale;
        bool alternative;
        int channels;
    };

    // Each layout meets all three scales, and each has one mono case, at a different scale, so a
    // mistake in how scale, shift and mono combine has little room to hide.
    const Case cases[] = {
        { 1.0f, false, 2 }, { 1.1f, false, 2 }, { 1.25f, false, 1 }, { 1.0f, true, 1 }, { 1.1f, true, 2 }, { 1.25f, true, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + (c.alternative ? " alternative " : " normal ") + juce::String (c.channels));
        panel.reset();
        processor = std::make_unique<QN_Plugin_Template>();
        // The channel count is set before the build, so the panel has to read it from the bus
        // while it is constructed.
        setMainChannels (*processor, c.channels);
        auto& p = build (c.scale, c.alternative);

        // The input is put together by hand from the case instead of being taken from the panel.
        // This checks that the panel works out the same input and puts each child where the answer
        // says; the numbers themselves are not judged here.
        KnobPanelLayout::Input in;
        in.scale = c.scale;
        in.shift = c.alternative ? 145 : 0;
        in.alternative = c.alternative;
        in.mono = c.channels == 1;
        // Read after the build, so it is the scale the processor holds at the time the children
        // are compared.
        in.savedScale = processor->Saved_UI_Scale.load();
        const auto places = KnobPanelLayout::compute (in);

        for (int i = 0; i < (int) KnobPanelLayout::Part::Count; ++i)
        {
            const auto part = (KnobPanelLayout::Part) i;
            EXPECT_EQ (p.Child_For (part)->getBounds(), places[part]) << "part " << i;
        }
        // The grey picture is no part of its own in the layout, so it has to share the rectangle
        // of the knob it replaces.
        EXPECT_EQ (p.Attack_Grey->getBounds(), places[KnobPanelLayout::Part::Attack_Knob]);
        for (auto* s : p.Selectors())
        {
            // A selector covers the whole panel in both layouts, so its bounds do not move; it
            // gets the shift as a number instead.
            EXPECT_EQ (s->getBounds(), p.getLocalBounds());
            EXPECT_EQ (s->Layout_Shift, in.shift);
        }

        const bool mono = c.channels == 1;
        EXPECT_EQ (p.Imager_Knob->isVisible(), ! mono);
        EXPECT_EQ (p.MS_Mode_Button->isVisible(), ! mono);
        EXPECT_EQ (p.Stereo_Link_Button->isVisible(), ! mono);
        // The glow is visible here because stereo link is on by default. In mono it has to go
        // along with its button, even though the parameter is still on.
        EXPECT_EQ (p.Stereo_Link_Glow->isVisible(), ! mono);
        EXPECT_FALSE (processor->Layout_Refresh.load());
        EXPECT_EQ (p.Label_Band_Offsets[2], places.corrections.big);
        EXPECT_EQ (p.Input_Knob->Inner_Slider->Bleed, c.alternative ? 0 : -1);
    }
}

TEST_F (PanelFixture, EveryKnobIsDrawnOnItsShadowOnTheFace)
{
    // At scale 1 each filmstrip is drawn exactly where the face's shadow for it
    // lies, so pictures and controls cannot drift apart.
    namespace G = KnobPanelGeometry;

    // Normal, mono and alternative faces are each tried; mono and alternative together are not.
    for (const auto face : { G::Face_Kind { false, false }, G::Face_Kind { true, false }, G::Face_Kind { false, true } })
    {
        panel.reset();
        processor = std::make_unique<QN_Plugin_Template>();
        setMainChannels (*processor, face.mono ? 1 : 2);
        auto& p = build (1.0f, face.alternative);

        // The knobs are paired with the face's shadows by index, so this order has to match that
        // of placedKnobs. A mono face has no Imager, which is why it is left out there, and the
        // two trim knobs follow at the end of both lists.
        std::vector<const Knob_QN_Mod*> knobs { p.Threshold_Knob.get(), p.Ratio_Knob.get(), p.Attack_Knob.get(),
                                                p.Release_Knob.get(), p.Punch_Knob.get(), p.Groove_Knob.get() };
        if (! face.mono)
            knobs.push_back (p.Imager_Knob.get());
        for (auto* k : { p.Output_Knob.get(), p.Preamp_Mix_Knob.get(), p.Glue_Mix_Knob.get(), p.Master_Mix_Knob.get() })
            knobs.push_back (k);

        auto placed = G::placedKnobs (face);
        for (const auto& trim : G::trimKnobs (face.alternative))
            placed.push_back (trim);
        knobs.push_back (p.Input_Knob.get());
        knobs.push_back (p.SC_Filter_Knob.get());
        // Stops the test when the lists differ in length, because the loop would otherwise index
        // past the shorter one.
        ASSERT_EQ (placed.size(), knobs.size());

        for (size_t i = 0; i < knobs.size(); ++i)
        {
            const auto& inner = *knobs[i]->Inner_Slider;
            // The inner slider's bounds are relative to its knob, so the knob's position is added
            // to reach panel coordinates. The size is then replaced with that of the drawn
            // picture, keeping the top left corner, because the centre of the picture is compared
            // and not that of the component.
            const auto drawn = inner.getBounds().translated (knobs[i]->getX(), knobs[i]->getY()).toFloat()
                                   .withSize ((float) inner.Draw_Width, (float) inner.Draw_Height);
            // Within the pixel the layout's rounding moves a control (Glue MIX and
            // Master Mix round their x up).
            const auto shadow = G::shadowOf (placed[i]);
            EXPECT_NEAR (drawn.getCentreX(), shadow.centre.x, 1.5f) << placed[i].knob->caption;
            EXPECT_NEAR (drawn.getCentreY(), shadow.centre.y, 1.0f) << placed[i].knob->caption;
        }
    }
}

TEST_F (PanelFixture, MonoStereoFollowsTheBusAndClearsTheRefresh)
{
    auto& p = build();
    EXPECT_TRUE (p.Imager_Knob->isVisible());

    // The bus changes under a panel that was built for stereo, so nothing on it is right until the
    // layout is asked for again.
    setMainChannels (*processor, 1);
    // Raised by hand to see that the call lowers it; left up, it would ask for the same layout
    // again.
    processor->Layout_Refresh = true;
    p.Mono_Stereo_Bounds();
    EXPECT_FALSE (processor->Layout_Refresh.load());
    EXPECT_FALSE (p.Imager_Knob->isVisible());
    EXPECT_FALSE (p.Stereo_Link_Glow->isVisible());
    // Written out as numbers, not computed, so a change in the mono arrangement itself shows up
    // here.
    EXPECT_EQ (p.Output_Knob->getBounds(), juce::Rectangle<int> (656, 363, 84, 108));
    EXPECT_EQ (p.AutoGain_Button->getBounds(), juce::Rectangle<int> (763, 363, 104, 22));
}

//==============================================================================
TEST_F (PanelFixture, DragExtentsFollowKnobWeightDragFactorAndDisplayRange)
{
    struct Case
    {
        double weight;
        float factor;
        int range;
        int threshold, output, input, preampMix, slider;
    };

    // Each extent is a base times weight times factor: 320 x 0.5 x 1.02 = 163.2 gives 163. The
    // display range counts for Input and Output alone, by 3 at range 2 and by 6 at range 3, so the
    // last row has 1920 x 0.51 = 979.2, expected as 979.
    const Case cases[] = {
        { 1.0, 1.0f, 1, 320, 320, 320, 350, 220 },
        { 2.0, 1.0f, 1, 640, 640, 640, 700, 440 },
        { 1.0, 1.0f, 2, 320, 960, 960, 350, 220 },
        { 1.0, 1.0f, 3, 320, 1920, 1920, 350, 220 },
        { 0.5, 1.02f, 3, 163, 979, 979, 178, 112 },
    };

    auto& p = build();
    for (const auto& c : cases)
    {
        QN_Plugin_Template::Knob_Weight = c.weight;
        QN_Plugin_Template::Change_Range = c.range;
        processor->Knob_Drag_Factor = c.factor;
        // The panel was built before these options changed, so it has to be told to work the
        // extents out again.
        p.KnobWeight_Change();

        // JUCE's measure of how many pixels of dragging cover the whole range, so a larger number
        // means a slower, finer knob.
        const auto extent = [] (const Knob_QN_Labelled& k) { return k.Owned_Slider->getMouseDragSensitivity(); };
        EXPECT_EQ (extent (*p.Threshold_Knob), c.threshold) << c.weight << " " << c.range;
        EXPECT_EQ (extent (*p.Output_Knob), c.output) << c.weight << " " << c.range;
        EXPECT_EQ (extent (*p.Input_Knob), c.input) << c.weight << " " << c.range;
        EXPECT_EQ (extent (*p.Preamp_Mix_Knob), c.preampMix) << c.weight << " " << c.range;
        EXPECT_EQ (extent (*p.Noise_Slider), c.slider) << c.weight << " " << c.range;
    }
}

TEST_F (PanelFixture, TheDisplayRangeWindowsInputAndOutputButKeepsTheirWholeRange)
{
    auto& p = build();

    struct Case
    {
        int range;
        float dB;
        int inputFrame, outputFrame;   // of 91 and 137
    };

    // The picture spans 30 dB either side of zero at range 1, 10 dB at range 2 and 5 dB at range
    // 3. At range 1, 12 dB is 42 / 60 = 0.7 of the way: frame 63 of 0 to 90 and 95 of 0 to 136. At
    // range 2, 5 dB is 15 / 20, so 67.5 becomes 68, and 102. Values beyond the window stop at the
    // first or last frame.
    const Case cases[] = {
        { 1, -30.0f, 0, 0 }, { 1, 0.0f, 45, 68 }, { 1, 12.0f, 63, 95 }, { 1, 30.0f, 90, 136 },
        { 2, -10.0f, 0, 0 }, { 2, 5.0f, 68, 102 }, { 2, -20.0f, 0, 0 },
        { 3, -5.0f, 0, 0 },  { 3, 0.0f, 45, 68 }, { 3, 12.0f, 90, 136 }, { 3, -30.0f, 0, 0 },
    };

    for (const auto& c : cases)
    {
        // Changes the range on the panel already built, so one panel goes through all three
        // windows and has to drop the previous one each time.
        p.Update_Change_Range (c.range);
        setParameter ("Input", c.dB);
        setParameter ("Output", c.dB);
        EXPECT_EQ (p.Input_Knob->Inner_Slider->Current_Frame, c.inputFrame) << c.range << " at " << c.dB;
        EXPECT_EQ (p.Output_Knob->Inner_Slider->Current_Frame, c.outputFrame) << c.range << " at " << c.dB;
        // The window limits the picture and not the value: -30 dB at range 3 shows frame 0, yet
        // the parameter keeps -30.
        EXPECT_FLOAT_EQ (parameter ("Output"), c.dB);
    }
    // Cache_Images is not called in this test, so the cached picture found here comes from the
    // panel's own work.
    EXPECT_NE (p.Input_Knob->Inner_Slider->getCachedComponentImage(), nullptr);
}
