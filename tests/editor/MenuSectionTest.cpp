// The options menu: its layout, knobs, option buttons, resets, the update
// check's status, the links it opens, and opening and closing.

#include "MenuFixture.h"

#include "controls/KnobDrag.h"
#include "core/Constants.h"
#include "editor/DesktopTestSupport.h"

#include <functional>

namespace
{
using Area = Menu_Section::Area;
using P = QN_Plugin_Template;

// Image equality in JUCE compares the shared pixel data, not the pixels, so this holds only when
// the button has the very picture kept in the menu's list. The validity test comes first because
// two null images would also compare equal, and a picture that failed to load would then pass.
bool showsPicture (const On_Off_Push_Image_Button& button, const juce::Image& picture)
{
    return picture.isValid() && button.Inner_Button->Current_Image == picture;
}

// Looks at the component's own flag and alpha only. isVisible stays true under a hidden parent, so
// a test that cares about the whole panel has to check the menu as well.
bool shown (const juce::Component& c) { return c.isVisible() && c.getAlpha() == 1.0f; }

using Components = std::initializer_list<juce::Component*>;

// Uses expectations that don't stop the test, so one run names every child that is still hidden or
// half faded.
void expectShown (Components children)
{
    for (auto* c : children)
        EXPECT_TRUE (shown (*c)) << c->getName();
}

/** The menu has hidden itself, stopped its timer and let the displays run again. */
void expectHidden (const Menu_Section& m, const QN_Plugin_Template& processor)
{
    EXPECT_FALSE (m.isVisible());
    EXPECT_FALSE (m.isTimerRunning());
    EXPECT_FALSE (processor.Overlay_Open);
}

using MenuSection = MenuFixture;
} // namespace

//==============================================================================
TEST (MenuLayout, AreasAtScaleAndOffset)
{
    struct Row
    {
        Area area;
        float scale;
        // Given in unscaled pixels and multiplied by the scale with the rest: an offset of 82 puts
        // the top of Back_Image at 82 at scale 1 and at 123 at scale 1.5.
        int offset;
        juce::Rectangle<int> expected;
    };

    // The whole-pixel results are pinned, not just the proportions. Update_Toggle starts at x 761
    // at scale 1, and 761 times 1.5 is 1141.5, which must come out as 1141; the weight knob goes
    // from 133 to 200 because knobs are rounded. Changing how a position is converted shows up
    // here as a difference of one pixel.
    const Row rows[] = {
        { Area::Shield_Top, 1.0f, 82, { 397, 100, 480, 178 } },
        { Area::Shield_Bottom, 1.0f, 0, { 55, 194, 750, 230 } },
        { Area::Update_Toggle, 1.0f, 82, { 761, 125, 96, 18 } },
        { Area::Update_Toggle, 1.5f, 82, { 1141, 187, 144, 27 } },
        { Area::Check_Now_Button, 1.0f, 82, { 652, 161, 205, 18 } },
        { Area::Download_Button, 1.0f, 0, { 652, 166, 205, 18 } },
        { Area::Version_Label, 1.0f, 0, { 671, 135, 70, 17 } },
        { Area::Update_Status, 1.5f, 0, { 1125, 202, 165, 25 } },
        // The knobs are rounded, the weight knob in double precision.
        { Area::Weight_Knob, 1.0f, 82, { 133, 316, 48, 48 } },
        { Area::Weight_Knob, 1.5f, 82, { 200, 473, 72, 72 } },
        { Area::Weight_Knob, 1.25f, 0, { 167, 292, 60, 60 } },
        { Area::Meter_Scale_Knob, 1.0f, 82, { 337, 316, 48, 48 } },
        { Area::Meter_Scale_Knob, 1.5f, 82, { 506, 473, 72, 72 } },
        { Area::Meter_Scale_Knob, 1.25f, 0, { 421, 292, 60, 60 } },
        // Quarter-size pictures.
        { Area::Click_Mode_Button, 1.0f, 82, { 516, 332, 82, 18 } },
        { Area::Click_Mode_Button, 1.5f, 82, { 774, 498, 123, 27 } },
        { Area::Anime_Button, 1.0f, 0, { 695, 250, 66, 18 } },
        { Area::Range_Picture, 1.0f, 82, { 80, 450, 209, 19 } },
        { Area::Range_Area_5, 1.0f, 0, { 81, 367, 48, 20 } },
        { Area::Range_Area_10, 1.0f, 0, { 133, 367, 53, 20 } },
        { Area::Range_Area_30, 1.0f, 0, { 190, 367, 97, 20 } },
        { Area::Reset_Button, 1.0f, 82, { 539, 436, 29, 30 } },
        { Area::Back_Image, 1.0f, 82, { 0, 82, 870, 421 } },
        { Area::Back_Image, 1.5f, 82, { 0, 123, 1305, 631 } },
        { Area::Debug_Button, 1.0f, 0, { 307, 107, 52, 17 } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (Menu_Section::boundsOf (row.area, row.scale, row.offset), row.expected)
            << (int) row.area << " at " << row.scale << ", offset " << row.offset;
}

TEST (MenuLayout, ControlsLieOnThePanelPicture)
{
    // Everything but the shields sits on the picture at every scale, so
    // nothing is cut off by the panel's edges.
    for (const auto scale : { 0.75f, 1.0f, 1.5f, 2.0f })
        for (const auto offset : { 0, 82 })
        {
            // The picture is computed with the same scale and offset as the controls, so its own
            // rounding is part of the check: a control that reaches one pixel past the rounded
            // edge fails.
            const auto picture = Menu_Section::boundsOf (Area::Back_Image, scale, offset);
            // Walks the enumerators by number, both ends included. An area is covered only if its
            // value lies between Guide_Button and Close_Cross, so a new control has to be added
            // inside that span to be checked, and a shield has to stay outside it.
            for (auto a = (int) Area::Guide_Button; a <= (int) Area::Close_Cross; ++a)
                EXPECT_TRUE (picture.contains (Menu_Section::boundsOf ((Area) a, scale, offset)))
                    << a << " at " << scale << ", offset " << offset;
        }
}

//==============================================================================
TEST_F (MenuSection, BuildsItsRowsHiddenUntilOpened)
{
    auto& m = build();

    EXPECT_EQ (m.Version_Label->getText(), "v " + Plugin_Version);
    EXPECT_EQ (m.Update_Status->getText(), "No Check");
    EXPECT_FALSE (m.Update_Status->isVisible());
    EXPECT_FALSE (m.Download_Button->isVisible());
    EXPECT_TRUE (m.Download_Link.isEmpty());
    EXPECT_TRUE (m.getWantsKeyboardFocus()) << "the owner gives the open menu the focus";

    // Ready for the first fade-in: the content waits at alpha 0.
    for (auto* c : Components { m.Back_Screen.get(), m.Back_Image.get(), m.Weight_Knob.get(),
                                                              m.Meter_Scale_Knob.get(), m.Check_Now_Button.get() })
        EXPECT_EQ (c->getAlpha(), 0.0f);

    // The click spots take clicks but draw nothing.
    for (auto* area : { m.Range_Area_5.get(), m.Range_Area_10.get(), m.Range_Area_30.get(), m.Debug_Button.get(),
                        m.Guide_Button.get() })
    {
        // Visibility and alpha are checked separately because they act differently: JUCE sends no
        // clicks to an invisible component, while one at alpha 0 still receives them.
        EXPECT_TRUE (area->isVisible());
        EXPECT_EQ (area->getAlpha(), 0.0f);
        EXPECT_FALSE (area->getWantsKeyboardFocus());
    }

    // Both start as true, the opposite of what is expected, so the test can pass only if the call
    // really writes false into them.
    bool clicksOnPicture = true, clicksOnChildren = true;
    m.Back_Image->getInterceptsMouseClicks (clicksOnPicture, clicksOnChildren);
    EXPECT_FALSE (clicksOnPicture || clicksOnChildren) << "the picture lets clicks through";
    EXPECT_TRUE (m.Back_Image->getImage().isValid());

    // The knobs sit inside their seats: a 47-pixel ring in a 48-pixel knob at scale 1.
    EXPECT_EQ (m.Weight_Knob->Inner_Slider->getBounds(), juce::Rectangle<int> (0, 0, 47, 47));
    // The expected distance comes from the shared helper, so the test holds the knob to the same
    // drag length as that helper gives and doesn't repeat a pixel count.
    EXPECT_EQ (m.Weight_Knob->Inner_Slider->getMouseDragSensitivity(), KnobDrag::fullDragPixels (*processor, 270));
}

TEST_F (MenuSection, KnobRangesAndTheirMiddle)
{
    auto& m = build();
    auto& weight = *m.Weight_Knob->Inner_Slider;
    auto& floor = *m.Meter_Scale_Knob->Inner_Slider;

    EXPECT_EQ (weight.getMinimum(), 0.8);
    EXPECT_EQ (weight.getMaximum(), 2.0);
    // An interval of 0 means the slider doesn't snap, so the weight can take any value in its
    // range, unlike the floor knob below.
    EXPECT_EQ (weight.getInterval(), 0.0);
    EXPECT_NEAR (weight.valueToProportionOfLength (1.0), 0.5, 1e-9);
    // The skew follows from putting 1.0 in the middle: 1.0 lies (1.0 - 0.8) / (2.0 - 0.8) = 1/6 of
    // the way along the range, and ln 0.5 / ln (1/6) is 0.3868528. Changing either end of the
    // range or the middle value changes this number too.
    EXPECT_NEAR (weight.getSkewFactor(), 0.3868528, 1e-6);

    // Drawn as dragged: 1.0 points straight up.
    weight.setValue (1.0, juce::sendNotificationSync);
    EXPECT_NEAR (weight.Current_Angle, 0.0, 1e-9);
    weight.setValue (2.0, juce::sendNotificationSync);
    // The angle is held in radians with 0 pointing straight up, so the top of the range lies 135
    // degrees clockwise from there.
    EXPECT_NEAR (juce::radiansToDegrees (weight.Current_Angle), 135.0, 1e-3);

    // Six floors, -60 to -10; anything between snaps to the nearest.
    struct Row
    {
        double set, shown;
    };
    // The first and last rows lie outside the range and are held at its ends; the others fall
    // clearly nearer to one step, for example -52 is 2 away from -50 and 8 away from -60. No row
    // sits halfway between two steps.
    for (const auto& row : { Row { -75, -60 }, Row { -60, -60 }, Row { -52, -50 }, Row { -41, -40 },
                             Row { -29, -30 }, Row { -18, -20 }, Row { -10, -10 }, Row { 0, -10 } })
    {
        // The synchronous notification runs the knob's listeners before setValue returns, so the
        // setting can be read on the following lines without running the message loop.
        floor.setValue (row.set, juce::sendNotificationSync);
        EXPECT_EQ (floor.getValue(), row.shown) << row.set;
        EXPECT_EQ (P::Meter_Scale_Change.load(), (float) row.shown) << row.set;
    }
}

TEST_F (MenuSection, KnobsShowTheSettingsAndBringStrayOnesOntoTheKnob)
{
    struct Row
    {
        const char* what;
        double weight;
        float floor;
        double shownWeight;
        float shownFloor;
        // Whether building the menu moved the knob, not whether the setting was out of range. A
        // new knob starts at 0.8 or -10, so even the valid defaults 1.0 and -30 count as a change,
        // and only settings equal to the start values leave the flags false.
        bool weightChanged, floorChanged;
    };

    const Row rows[] = {
        { "defaults", 1.0, -30.0f, 1.0, -30.0f, true, true },
        { "the knobs' start values", 0.8, -10.0f, 0.8, -10.0f, false, false },
        { "heavier than the knob turns", 2.2, -30.0f, 2.0, -30.0f, true, true },
        { "lighter than the knob turns", 0.4, -30.0f, 0.8, -30.0f, true, true },
        { "floor above the knob", 1.5, -5.0f, 1.5, -10.0f, true, true },
        { "floor between steps", 1.5, -44.0f, 1.5, -40.0f, true, true },
    };

    for (const auto& row : rows)
    {
        // The settings have to be in place before build(), which makes a new menu with knobs at
        // their start values and then brings them to the settings.
        P::Knob_Weight = row.weight;
        P::Meter_Scale_Change = row.floor;
        auto& m = build();
        // Change notices that the build left in the message queue must arrive before the settings
        // and flags are read.
        deliverPendingMessages();

        EXPECT_EQ (m.Weight_Knob->Inner_Slider->getValue(), row.shownWeight) << row.what;
        EXPECT_EQ (m.Meter_Scale_Knob->Inner_Slider->getValue(), (double) row.shownFloor) << row.what;
        // The correction goes back into the process-wide setting as well: a weight of 2.2 is shown
        // as 2.0 and is also stored as 2.0, so knob and setting never disagree after the build.
        EXPECT_EQ (P::Knob_Weight.load(), row.shownWeight) << row.what;
        EXPECT_EQ (P::Meter_Scale_Change.load(), row.shownFloor) << row.what;
        EXPECT_EQ (m.Weight_Changed, row.weightChanged) << row.what;
        EXPECT_EQ (m.Meter_Scale_Changed, row.floorChanged) << row.what;
    }
}

TEST_F (MenuSection, ModifierClickReturnsEachKnobToItsDefault)
{
    auto& m = build();

    struct Row
    {
        Knob_QN_Simple_Single* knob;
        double moved, reset;
        // A function rather than a value, because the setting is read twice, after the move and
        // after the reset. It also lets the float floor and the double weight share one row type.
        std::function<double()> setting;
    };

    const Row rows[] = {
        { m.Weight_Knob.get(), 1.7, 1.0, [] { return P::Knob_Weight.load(); } },
        { m.Meter_Scale_Knob.get(), -50.0, -30.0, [] { return (double) P::Meter_Scale_Change.load(); } },
    };

    for (const auto& row : rows)
    {
        auto& slider = *row.knob->Inner_Slider;
        slider.setValue (row.moved, juce::sendNotificationSync);
        EXPECT_EQ (row.setting(), row.moved);
        // Moving the knob has already set a flag, so both are cleared here; a flag found set at
        // the end can only come from the reset.
        m.Weight_Changed = m.Meter_Scale_Changed = false;

        Mouse mouse { pointer, { &row.knob->Drag_Pointer, row.knob, &m } };
        // Shift is held for both press and release. The point (20, 20) lies inside the 47-pixel
        // ring, and the release is at the same place, so no drag adds to the change.
        mouse.down (slider, { 20, 20 }, juce::ModifierKeys::shiftModifier);
        mouse.up (slider, { 20, 20 }, juce::ModifierKeys::shiftModifier);
        deliverPendingMessages();

        EXPECT_EQ (slider.getValue(), row.reset);
        EXPECT_EQ (row.setting(), row.reset);
        EXPECT_TRUE (m.Weight_Changed || m.Meter_Scale_Changed);
    }
}

//==============================================================================
TEST_F (MenuSection, OptionButtonsSetTheirSettingAndPicture)
{
    auto& m = build();
    const auto& pic = m.Browser_Images;

    struct Row
    {
        const char* what;
        juce::Button* button;
        std::function<int()> setting;
        int before, after;
        // The button whose picture is checked, which is not always the one clicked: the three
        // range areas draw nothing themselves and change the picture of Range_Picture.
        On_Off_Push_Image_Button* shows;
        int pictureBefore, pictureAfter;
        bool* changed;
    };

    // Returns a reader that keeps a reference to the setting and loads it at every call, so one
    // reader serves both before and after the click. It must be given something that outlives the
    // rows, as the static options do; a local or temporary would leave the reference dangling.
    const auto flag = [] (const auto& b) { return [&b] { return (int) b.load(); }; };

    // The order of the range rows matters, since each starts from what the one before left: 1 to 3
    // for 5 dB, 3 to 2 for 10 dB, then 2 to 1 for 30 dB. The stored number is a code, not the
    // range in dB. A row put in between must keep this chain unbroken.
    const Row rows[] = {
        { "click mode", m.Click_Mode_Button->Inner_Button.get(), flag (P::Diruvedo_VuvoraZozar), 0, 1,
          m.Click_Mode_Button.get(), Browser_Pic::Click_Double, Browser_Pic::Click_Single, &m.Click_Mode_Changed },
        { "animations", m.Anime_Button->Inner_Button.get(), flag (P::Def_Anime_Off), 0, 1, m.Anime_Button.get(),
          Browser_Pic::Anime_On, Browser_Pic::Anime_Off, &m.Anime_Changed },
        { "automatic update check", m.Update_Toggle->Inner_Button.get(), flag (P::Update_Check), 1, 0,
          m.Update_Toggle.get(), Browser_Pic::Update_Auto, Browser_Pic::Update_Manual, &m.Update_Check_Changed },
        { "range 5 dB", m.Range_Area_5.get(), flag (P::Change_Range), 1, 3, m.Range_Picture.get(),
          Browser_Pic::Range_30dB, Browser_Pic::Range_5dB, &m.Range_Changed },
        { "range 10 dB", m.Range_Area_10.get(), flag (P::Change_Range), 3, 2, m.Range_Picture.get(),
          Browser_Pic::Range_5dB, Browser_Pic::Range_10dB, &m.Range_Changed },
        { "range 30 dB", m.Range_Area_30.get(), flag (P::Change_Range), 2, 1, m.Range_Picture.get(),
          Browser_Pic::Range_10dB, Browser_Pic::Range_30dB, &m.Range_Changed },
    };

    for (const auto& row : rows)
    {
        // Checks the starting state first, so a click that does nothing can't pass because the
        // setting already had the expected value.
        EXPECT_EQ (row.setting(), row.before) << row.what;
        EXPECT_TRUE (showsPicture (*row.shows, pic[row.pictureBefore])) << row.what;
        *row.changed = false;

        click (*row.button);

        EXPECT_EQ (row.setting(), row.after) << row.what;
        EXPECT_TRUE (showsPicture (*row.shows, pic[row.pictureAfter])) << row.what;
        EXPECT_TRUE (*row.changed) << row.what;
    }

    // The two-state options flip back on a second click.
    click (*m.Click_Mode_Button->Inner_Button);
    EXPECT_FALSE (P::Diruvedo_VuvoraZozar);
    EXPECT_TRUE (showsPicture (*m.Click_Mode_Button, pic[Browser_Pic::Click_Double]));
    click (*m.Update_Toggle->Inner_Button);
    EXPECT_TRUE (P::Update_Check);
    EXPECT_TRUE (showsPicture (*m.Update_Toggle, pic[Browser_Pic::Update_Auto]));

    // The range picture outside its three areas does nothing.
    m.Range_Changed = false;
    click (*m.Range_Picture->Inner_Button);
    EXPECT_EQ (P::Change_Range.load(), 1);
    EXPECT_FALSE (m.Range_Changed);
    EXPECT_TRUE (showsPicture (*m.Range_Picture, pic[Browser_Pic::Range_30dB]));
}

TEST_F (MenuSection, LayoutShowsTheSettingsOfTheProcess)
{
    // Another editor changed the options: the next layout shows them.
    auto& m = build();
    // Written straight to the process-wide options, past this menu's buttons, so its pictures
    // still show the old state until the layout runs.
    P::Diruvedo_VuvoraZozar = true;
    P::Def_Anime_Off = true;
    P::Update_Check = false;
    P::Change_Range = 7; // not a range: shown as the default

    // The layout call does more than place the children: it also chooses their pictures from the
    // current options. The menu depends on this to catch up with changes made elsewhere.
    m.All_setTransform();

    const auto& pic = m.Browser_Images;
    EXPECT_TRUE (showsPicture (*m.Click_Mode_Button, pic[Browser_Pic::Click_Single]));
    EXPECT_TRUE (showsPicture (*m.Anime_Button, pic[Browser_Pic::Anime_Off]));
    EXPECT_TRUE (showsPicture (*m.Update_Toggle, pic[Browser_Pic::Update_Manual]));
    EXPECT_TRUE (showsPicture (*m.Range_Picture, pic[Browser_Pic::Range_30dB]));
}

TEST_F (MenuSection, ResetRestoresTheMenuOptionsAndLeavesTheRestToTheEditor)
{
    auto& m = build();
    P::Diruvedo_VuvoraZozar = true;
    P::Def_Anime_Off = true;
    P::Change_Range = 3;
    P::Update_Check = false;
    // Set through the slider, so that Knob_Weight follows to 1.6 and differs from the default;
    // otherwise the later check that the reset left it alone would prove nothing.
    m.Weight_Knob->Inner_Slider->setValue (1.6, juce::sendNotificationSync);
    m.All_setTransform();

    click (*m.Reset_Button->Inner_Button);

    const auto& pic = m.Browser_Images;
    // The menu restores its own button options directly, but for the rest it only raises this
    // flag, which the editor is expected to act on.
    EXPECT_TRUE (m.Reset_Requested);
    EXPECT_FALSE (P::Diruvedo_VuvoraZozar);
    EXPECT_FALSE (P::Def_Anime_Off);
    EXPECT_EQ (P::Change_Range.load(), 1);
    EXPECT_TRUE (showsPicture (*m.Click_Mode_Button, pic[Browser_Pic::Click_Double]));
    EXPECT_TRUE (showsPicture (*m.Anime_Button, pic[Browser_Pic::Anime_On]));
    EXPECT_TRUE (showsPicture (*m.Range_Picture, pic[Browser_Pic::Range_30dB]));

    // The update-check switch keeps its value; the knobs wait for the editor.
    EXPECT_FALSE (P::Update_Check);
    EXPECT_EQ (P::Knob_Weight.load(), 1.6);

    // The editor's refresh sets the knobs, which carry the settings along.
    m.Weight_Knob->Inner_Slider->setValue (1.0, juce::sendNotificationAsync);
    m.Meter_Scale_Knob->Inner_Slider->setValue (-30.0, juce::sendNotificationAsync);
    deliverPendingMessages();
    EXPECT_EQ (P::Knob_Weight.load(), 1.0);
    EXPECT_EQ (P::Meter_Scale_Change.load(), -30.0f);
}

TEST_F (MenuSection, DeveloperSpotWorksOnlyWhileBypassed)
{
    auto& m = build();

    click (*m.Debug_Button);
    EXPECT_FALSE (processor->Debug_View);

    processor->Bypass_On = true;
    click (*m.Debug_Button);
    EXPECT_TRUE (processor->Debug_View);

    // With the bypass off again the click is ignored, not taken as a request to turn the view off,
    // so the flag set by the second click stays.
    processor->Bypass_On = false;
    click (*m.Debug_Button);
    EXPECT_TRUE (processor->Debug_View) << "nothing here switches it off";
}

TEST_F (MenuSection, GuideAndSiteOpenThroughTheDesktopOpener)
{
    auto& m = build();
    OpenerRecorder recorder;
    // The guide's language depends on the locale, so it is fixed here; otherwise the file expected
    // below would vary with the machine running the test.
    LocaleScope locale (std::map<std::string, std::string> { { "LANG", "en_GB.UTF-8" } });

    click (*m.Guide_Button);
    click (*m.Site_Link);

    // Stops the test here if the count is wrong, because the checks below take the entries by
    // position: the guide first, then the site.
    ASSERT_EQ (recorder.opened.size(), 2);
    EXPECT_EQ (juce::File (recorder.opened[0]), folders.documents.getChildFile (MAC_PDF_Eng));
    EXPECT_TRUE (juce::File (recorder.opened[0]).existsAsFile());
    EXPECT_EQ (recorder.opened[1], Menu_Section::Site_Address);
}

//==============================================================================
TEST_F (MenuSection, UpdateStatusForEachOutcome)
{
    const juce::String safe = "https://ridurer.example/download/Veduvizu_Vudu_1_8_0.zip";

    struct Row
    {
        const char* what;
        juce::String answer; // empty: no route, so both addresses answer 404
        juce::String status;
        juce::Colour colour;
        // The link the menu should offer, or empty when it should offer none; an empty one also
        // means a hidden download button and no opened address.
        juce::String download;
    };

    // Version and address are judged apart. In the second row 1.8.0 is still announced as newer
    // although its address is dropped, and in the third a good address comes with 1.7.13, which is
    // not newer, so no download is offered.
    const Row rows[] = {
        { "newer", MenuFixture::versionAnswer ("1.8.0", safe), "v 1.8.0", Menu_Section::Status_Orange, safe },
        { "newer, address that would run a command",
          MenuFixture::versionAnswer ("1.8.0", "https://ridurer.example/$(touch pwned)"), "v 1.8.0",
          Menu_Section::Status_Orange, {} },
        { "up to date", MenuFixture::versionAnswer ("1.7.13", safe), "No New Update", Menu_Section::Status_Grey, {} },
        { "no usable answer", {}, "No Internet Connect", Menu_Section::Status_Orange, {} },
    };

    for (const auto& row : rows)
    {
        // The checker's result and the update flags are static and outlive both menu and checker,
        // so they are put back for each row; otherwise the outcome of one row would show in the
        // next.
        Checker::deleteInstance();
        Checker::NewVersion_Check = Checker::noResult;
        P::Updater_Init = false;
        P::Update_Notification = false;
        P::Def_Anime_Off = true;

        if (row.answer.isNotEmpty())
            answerWith (row.answer);
        else
            server.setRoute (Checker::mainPath, { 404, "gone", {}, false, false });

        auto& m = build();
        open();
        OpenerRecorder recorder;

        click (*m.Check_Now_Button);
        EXPECT_TRUE (P::Updater_Init) << row.what;

        // The change message brings the outcome; no repaint is needed.
        EXPECT_EQ (awaitStatus(), row.status) << row.what;
        // The colour doesn't identify the outcome by itself, since a newer version and a failed
        // check are both orange; it is checked together with the text.
        EXPECT_EQ (statusColour(), row.colour) << row.what;
        EXPECT_EQ (m.Download_Link.toString (false), row.download) << row.what;
        EXPECT_EQ (m.Download_Button->isVisible(), row.download.isNotEmpty()) << row.what;
        // The notification belongs to the two rows with a newer version, recognised by the "v "
        // their status starts with. It is set even when the address was refused.
        EXPECT_EQ ((bool) P::Update_Notification, row.status.startsWith ("v ")) << row.what;

        // Later repaints leave the shown outcome alone.
        const auto alpha = m.Update_Status->getAlpha();
        // Alpha is compared along with the text, because a repaint that set the label's fade going
        // again would leave the text unchanged.
        drawn (m);
        drawn (m);
        EXPECT_EQ (m.Update_Status->getAlpha(), alpha) << row.what;
        EXPECT_EQ (m.Update_Status->getText(), row.status) << row.what;

        // triggerClick works on a hidden button too, so this runs for the rows without a link as
        // well and shows that the click itself opens nothing when the link is empty.
        click (*m.Download_Button);
        EXPECT_EQ (recorder.opened, row.download.isNotEmpty() ? juce::StringArray (row.download) : juce::StringArray())
            << row.what;
    }
}

TEST_F (MenuSection, CheckNowReturnsAtOnceAndShowsTheOutcomeWhenItArrives)
{
    // Only the release may bring the outcome, however long a slow machine
    // takes to get there: no time-out may end the held request first.
    auto patient = Checker::getSettings();
    // Both limits are raised, since either one could end the request and bring a "no connection"
    // outcome before the release. The fixture puts the saved settings back afterwards.
    patient.timeoutMs = patient.requestLimitMs = 120000;
    Checker::setSettings (patient);

    answerWith (versionAnswer ("1.7.13", {}), true);
    auto& m = build();
    open();

    click (*m.Check_Now_Button);

    // The server holds its answer: the click has returned without it.
    EXPECT_TRUE (Checker::getInstance()->isChecking());
    EXPECT_EQ (m.Update_Status->getText(), Menu_Section::Checking_Text);
    // A repaint during the check must not replace the waiting text with a result, as none has
    // arrived yet.
    drawn (m);
    EXPECT_EQ (m.Update_Status->getText(), Menu_Section::Checking_Text);

    server.release();
    // awaitStatus passes over both waiting texts and gives up after 8 seconds. It then returns
    // whatever is shown, so a lost outcome fails here with the waiting text in the message.
    EXPECT_EQ (awaitStatus(), Menu_Section::Up_To_Date_Text);
}

TEST_F (MenuSection, StatusFollowsTheAutomaticCheckOnlyOnceItStarted)
{
    auto& m = build();

    // An outcome left from before counts only once this process checked.
    Checker::NewVersion_Check = Checker::upToDate;
    // The fixture cleared Updater_Init, so the repaint finds a result but no check begun in this
    // process, and must leave the status as it was.
    drawn (m);
    EXPECT_EQ (m.Update_Status->getText(), Menu_Section::No_Check_Text);

    // The editor starts the automatic check; the open menu hears its outcome.
    Checker::NewVersion_Check = Checker::noResult;
    answerWith (versionAnswer ("1.7.13", {}));
    // Opened before the check starts, so the outcome has to reach a menu that is already on show,
    // not one that reads it while opening.
    open();
    LatestVersionCheckerAndUpdater::autoCheckStep (1);
    EXPECT_EQ (awaitStatus(), Menu_Section::Up_To_Date_Text);
}

//==============================================================================
TEST_F (MenuSection, WithoutAnimationsItOpensAndClosesAtOnce)
{
    P::Def_Anime_Off = true;
    auto& m = build();
    open();

    // Checked straight after open(), without running the message loop: with animations off,
    // nothing may be left to a timer or a later message.
    expectShown ({ m.Back_Screen.get(), m.Back_Image.get(), m.Update_Status.get(), m.Check_Now_Button.get(),
                   m.Range_Picture.get() });
    EXPECT_FALSE (m.Download_Button->isVisible());

    pressAndRelease (*m.Back_Screen, { 20, 20 });

    EXPECT_FALSE (m.Is_Open);
    expectHidden (m, *processor);
}

TEST_F (MenuSection, WithAnimationsItFadesAndHidesAtTheTimerAfterTheFade)
{
    auto& m = build();
    open();
    // Alpha reaches 1 only at the end of the fade, and the fade moves on only while messages run,
    // so the children can't be checked before this.
    HostDrive::runMessageThreadUntil ([&m] { return ! m.Animator.isAnimating(); });

    expectShown ({ m.Back_Screen.get(), m.Back_Image.get(), m.Weight_Knob.get(), m.Update_Status.get(),
                   m.Anime_Button.get() });

    // The owner's close stops the timer first; the fade still ends in a hidden panel.
    m.stopTimer();
    m.Is_Open = false;
    m.triggerAnimation();

    EXPECT_TRUE (m.isVisible()) << "until the timer sees the fade is over";
    EXPECT_FALSE (m.Back_Screen->isVisible());
    // The timer was stopped above, so closing has to start it again. Without it nothing would hide
    // the faded panel or clear Overlay_Open, and the displays would stay stopped.
    EXPECT_TRUE (m.isTimerRunning());

    // Called by hand in place of waiting for the 100 ms interval; with no fade running any more,
    // this one call must finish the closing.
    m.timerCallback();
    expectHidden (m, *processor);
}

TEST_F (MenuSection, OpensWholeWhenAnimationsWereSwitchedOffAfterAFade)
{
    auto& m = build();
    open();
    // Closing with a fade leaves the children faded out or hidden. The next opening runs no fade
    // to bring them back, so it has to restore both alpha and visibility itself.
    m.Is_Open = false;
    m.triggerAnimation();
    m.timerCallback();
    // The second half means something only if the fade really ended in a hidden menu, so the test
    // stops here if it didn't.
    ASSERT_FALSE (m.isVisible());

    // Another editor switches animations off; this menu opens at once, whole.
    P::Def_Anime_Off = true;
    open();

    expectShown ({ m.Back_Screen.get(), m.Back_Image.get(), m.Weight_Knob.get(), m.Version_Label.get(),
                   m.Update_Status.get(), m.Click_Mode_Button.get() });
}

TEST_F (MenuSection, ClicksCloseItOnlyOnTheBackdropAndTheCloseCross)
{
    P::Def_Anime_Off = true;
    auto& m = build();

    // Turns the centre of an area from the menu's coordinates into those of the child that
    // receives the click. The scale of 1 has to match the one build() used, or the point would
    // miss the cross.
    const auto localTo = [&m] (juce::Component& c, Area area)
    {
        const auto centre = Menu_Section::boundsOf (area, 1.0f, m.Y_Offset).getCentre();
        return c.getLocalPoint (&m, centre).toFloat();
    };

    struct Row
    {
        const char* what;
        std::function<void()> gesture;
        bool closes;
    };

    // Used by the last gesture alone, which needs press and release at different places; the other
    // rows go through pressAndRelease, which makes its own. It is declared before the rows because
    // their functions keep a reference to it.
    Mouse mouse { pointer, { &m } };

    const Row rows[] = {
        { "backdrop", [&] { pressAndRelease (*m.Back_Screen, { 10, 10 }); }, true },
        { "close cross", [&] { pressAndRelease (*m.Shield_Bottom, localTo (*m.Shield_Bottom, Area::Close_Cross)); },
          true },
        { "between the knobs", [&] { pressAndRelease (*m.Shield_Bottom, { 150, 40 }); }, false },
        { "about column", [&] { pressAndRelease (*m.Shield_Top, { 30, 120 }); }, false },
        { "a control", [&] { pressAndRelease (*m.Version_Label, { 5, 5 }); }, false },
        { "pressed on a shield, released over the backdrop",
          [&]
          {
              mouse.down (*m.Shield_Bottom, { 150, 40 });
              pointer.pointAt (m.Back_Screen.get());
              // The release goes to the component that was pressed, as the framework delivers it,
              // with a y of -60 that lies above the shield's top edge. Having the pointer over the
              // backdrop at release must not count as a click on it.
              mouse.up (*m.Shield_Bottom, { 150, -60 });
          },
          false },
    };

    for (const auto& row : rows)
    {
        open();
        row.gesture();
        // With animations off, a closing click hides the menu within the gesture, so visibility
        // can be read at once.
        EXPECT_EQ (! m.isVisible(), row.closes) << row.what;
        // Puts the menu away after the rows that leave it open, so that the next open() starts
        // from a hidden menu.
        m.setVisible (false);
    }
}

TEST_F (MenuSection, FadesOutOnScreenBeforeItHides)
{
    // Needs a real window: JUCE fades out only a component that is showing on screen and otherwise
    // just hides it, which is the case the tests above cover.
    SKIP_WITHOUT_DISPLAY();

    auto& m = build();
    OnScreen screen (m, { 40, 40 });
    open();
    HostDrive::runMessageThreadUntil ([&m] { return ! m.Animator.isAnimating(); });
    ASSERT_TRUE (shown (*m.Back_Screen));

    pressAndRelease (*m.Back_Screen, { 10, 10 });

    // The backdrop fades as a picture of itself while the panel still covers the content.
    EXPECT_TRUE (m.isVisible());
    // The running fade must keep the panel visible, since hiding it now would cut the fade off.
    EXPECT_TRUE (m.Animator.isAnimating());
    // Here the menu's own timer does the hiding, with no call by hand. If it hasn't done so within
    // 2 seconds the wait ends and the next check fails.
    HostDrive::runMessageThreadUntil ([&m] { return ! m.isVisible(); }, 2000);
    EXPECT_FALSE (m.isVisible());
    EXPECT_FALSE (processor->Overlay_Open);
}
