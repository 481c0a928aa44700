/*
 * Builds and runs the options panel that lies over the plug-in's editor: switches, two knobs, a dB
 * range choice and the state of the update check. Places come from one table in base units, which
 * boundsOf turns into pixels and All_setTransform hands to the children. Clicks and knob moves
 * that alter an option write the static settings of the plug-in class and raise a flag naming what
 * changed. Opening and closing run through triggerAnimation, which reads Is_Open, so that flag
 * must be set first; after an animated close the timer hides the panel. Update_Status_Step turns
 * the process-wide checker's outcome into text, and painting, the timer, the change message and
 * the check button call it.
 */
#include "editor/Menu_Section.h"

#include "controls/FadeEnd.h"
#include "controls/PictureLoader.h"
#include "controls/PointerSeam.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "editor/DesktopOpener.h"
#include "editor/LatestVersionCheckerAndUpdater.h"
#include "presets/FileManager.h"

// The label is built with this text and keeps it until Update_Status_Step has something else to
// show.
const juce::String Menu_Section::No_Check_Text { "No Check" };
const juce::String Menu_Section::Checking_Text { "Checking..." };
const juce::String Menu_Section::No_Connection_Text { "No Internet Connect" };
const juce::String Menu_Section::Up_To_Date_Text { "No New Update" };
const juce::Colour Menu_Section::Status_Grey { (juce::uint8) 128, (juce::uint8) 128, (juce::uint8) 128 };
const juce::Colour Menu_Section::Status_Orange { (juce::uint8) 255, (juce::uint8) 165, (juce::uint8) 0 };

namespace
{
using P = QN_Plugin_Template;
using Checker = LatestVersionCheckerAndUpdater;

/** The web-site line: opens its address through the desktop's opener, never
    through a shell. */
class Site_Link_Button : public juce::HyperlinkButton
{
public:
    // createWithoutParsing keeps the address as one unsplit text, so clicked gets the same text
    // back from toString (false), even if it holds a query.
    Site_Link_Button() : juce::HyperlinkButton ({}, juce::URL::createWithoutParsing (Menu_Section::Site_Address)) {}

protected:
    void clicked() override { DesktopOpener::open (getURL().toString (false)); }
};

//==============================================================================
// Layout in base units. Picture-sized parts take half (or a quarter of) the
// picture's pixel size, from the picture table.

enum class Rounding
{
    truncate,   // every number times the scale, truncated
    weightKnob, // rounded, double precision
    floorKnob   // x rounded in single precision, the rest as the weight knob
};

// One part's place in base units, before the scale. The y leaves out the panel's vertical offset,
// which boundsOf adds before scaling.
struct LayoutRow
{
    Menu_Section::Area area;
    double x, y, w, h;
    Rounding rounding = Rounding::truncate;
};

// The member must be in the picture table: the pointer that findMember returns is dereferenced
// without a test.
constexpr const Artwork::Picture& browserPicture (int member)
{
    return *Artwork::findMember (Artwork::Bank::Browser, member);
}

constexpr double pictureWidth (int member, double fraction) { return browserPicture (member).width * fraction; }
constexpr double pictureHeight (int member, double fraction) { return browserPicture (member).height * fraction; }

// Being constexpr, this makes a missing table entry a compile error instead of a null pointer at
// run time.
constexpr const Artwork::Picture& panelPicture = *Artwork::findEmbedded (Embedded_Pic::Options_Panel);

using M = Menu_Section::Area;
using B = Browser_Pic::Member;

// boundsOf takes the first row with a matching area, so a second row for the same area would have
// no effect. A new Area value needs a row here before it can be placed. Close_Cross has no
// component of its own; mouseUp uses its row for a hit test.
const LayoutRow layoutRows[] = {
    { M::Shield_Top, 397, 18, 480, 178 },
    { M::Shield_Bottom, 55, 194, 750, 230 },
    { M::Guide_Button, 510, 42, 105, 20 },
    { M::Site_Link, 454, 81, 110, 20 },
    { M::Update_Toggle, 761, 43, pictureWidth (B::Update_Auto, 0.5), pictureHeight (B::Update_Auto, 0.5) },
    { M::Check_Now_Button, 652, 79, pictureWidth (B::Check_Now, 0.5), pictureHeight (B::Check_Now, 0.5) },
    { M::Version_Label, 671, 135, 70, 17 },
    { M::Update_Status, 750, 135, 110, 17 },
    { M::Download_Button, 652, 166, pictureWidth (B::Check_Now, 0.5), pictureHeight (B::Check_Now, 0.5) },
    { M::Weight_Knob, 133.2, 233.5, pictureWidth (B::Ring_Knob, 0.5), pictureHeight (B::Ring_Knob, 0.5),
      Rounding::weightKnob },
    { M::Meter_Scale_Knob, 337, 233.5, pictureWidth (B::Ring_Knob, 0.5), pictureHeight (B::Ring_Knob, 0.5),
      Rounding::floorKnob },
    { M::Click_Mode_Button, 516, 250, pictureWidth (B::Click_Single, 0.25), pictureHeight (B::Click_Single, 0.25) },
    { M::Anime_Button, 695, 250, pictureWidth (B::Anime_Off, 0.25), pictureHeight (B::Anime_Off, 0.25) },
    { M::Range_Picture, 80, 368, pictureWidth (B::Range_5dB, 0.5), pictureHeight (B::Range_5dB, 0.5) },
    { M::Range_Area_5, 81, 367, 48, 20 },
    { M::Range_Area_10, 133, 367, 53, 20 },
    { M::Range_Area_30, 190, 367, 97, 20 },
    { M::Reset_Button, 539, 354, pictureWidth (B::Reset_Icon, 0.5), pictureHeight (B::Reset_Icon, 0.5) },
    { M::Back_Image, 0, 0, panelPicture.width * 0.5, panelPicture.height * 0.5 },
    { M::Debug_Button, 307, 107, 52, 17 },
    // Around the close cross drawn in the corner of the settings area, which
    // lies inside the bottom shield: a release there closes the menu as well.
    { M::Close_Cross, 770, 200, 24, 24 },
};

/** The picture a two-state option shows. */
int updatePicture() { return P::Update_Check ? B::Update_Auto : B::Update_Manual; }
int clickModePicture() { return P::Diruvedo_VuvoraZozar ? B::Click_Single : B::Click_Double; }
// The setting is stored the other way round: true means that animations are off.
int animePicture() { return P::Def_Anime_Off ? B::Anime_Off : B::Anime_On; }

// The stored codes run against the size of the range: 3 is 5 dB, 2 is 10 dB, and 1 is 30 dB. Any
// other stored number also shows as 30 dB. buttonClicked writes the same codes, so both places
// must change together.
int rangePicture()
{
    switch (P::Change_Range.load())
    {
        case 2: return B::Range_10dB;
        case 3: return B::Range_5dB;
        default: return B::Range_30dB;
    }
}

// The button stays a working click target while drawing no fill and no text. Refusing the keyboard
// focus keeps a click here from taking it away from the panel, which needs it for Escape.
void makeClickArea (juce::TextButton& button)
{
    button.setWantsKeyboardFocus (false);
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        button.setColour (id, juce::Colours::transparentBlack);
}

// Hovering shows the normal picture under a thin white tint whose strength is hoverAlpha out of
// 255; pressing swaps in the second picture. setImages also sizes the button to the picture's
// pixels at once, and that size lasts until the layout sets the real bounds.
void setImages (juce::ImageButton& button, const juce::Image& normal, const juce::Image& pressed, juce::uint8 hoverAlpha)
{
    button.setWantsKeyboardFocus (false);
    button.setImages (true, true, true,
                      normal, 1.0f, juce::Colours::transparentBlack,
                      normal, 1.0f, juce::Colours::white.withAlpha (hoverAlpha),
                      pressed, 1.0f, juce::Colours::transparentBlack);
}
} // namespace

//==============================================================================
juce::Rectangle<int> Menu_Section::boundsOf (Area area, float uiScale, int yOffset, float roundHalf)
{
    // A linear search is enough for a table this small, and it keeps the rows free to stand in any
    // order.
    for (const auto& row : layoutRows)
    {
        if (row.area != area)
            continue;

        // Most parts: single precision, truncated.
        const auto s = uiScale;
        // The cast cuts off the fraction. Shield_Top at scale 1.5 with an offset of 10 gives x =
        // 397 * 1.5 = 595.5, so 595, and y = (10 + 18) * 1.5 = 42.
        const auto f = [s] (double v) { return (int) ((float) v * s); };

        if (row.rounding == Rounding::truncate)
            return { f (row.x), f (yOffset + row.y), f (row.w), f (row.h) };

        // The knobs: rounded, in double precision but for the floor knob's x.
        const auto d = [s] (double v) { return (int) (v * (double) s + 0.5); };
        // The weight knob at scale 1.5 gets x = 133.2 * 1.5 + 0.5 = 200.3, so 200, where
        // truncation would give 199. The floor knob's x adds the caller's roundHalf in place of
        // the fixed 0.5.
        const auto x = row.rounding == Rounding::weightKnob ? d (row.x) : (int) ((float) row.x * s + roundHalf);
        return { x, d (yOffset + row.y), d (row.w), d (row.h) };
    }

    // An area without a row stops a debug build here; a release build gets an empty rectangle,
    // which leaves the part without a size.
    jassertfalse;
    return {};
}

//==============================================================================
Menu_Section::Menu_Section (QN_Plugin_Template& processor)
    : Processor (processor)
{
    // The owner gives the open menu the keyboard focus, so that Escape
    // reaches the owner's key handling through it.
    setWantsKeyboardFocus (true);
    // With true the panel also hears the mouse events of nested children. mouseUp depends on this,
    // because the backdrop and the shield it tests are child components.
    addMouseListener (this, true);

    // Children added later lie in front, so the order of creation matters here: the backdrop goes
    // to the very back, the shields come next, and the controls end up above both.
    Back_Screen = std::make_unique<juce::Label>();
    Back_Screen->setColour (juce::Label::backgroundColourId,
                            juce::Colour ((juce::uint8) 0, (juce::uint8) 16, (juce::uint8) 22, (juce::uint8) 245));
    addAndMakeVisible (*Back_Screen);

    // The shields draw nothing but still take clicks. They cover the two panel regions, so a click
    // between the controls lands on a shield and not on the backdrop, where it would close the
    // menu.
    Shield_Top = std::make_unique<juce::Label>();
    Shield_Bottom = std::make_unique<juce::Label>();
    for (auto* shield : { Shield_Top.get(), Shield_Bottom.get() })
    {
        shield->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (*shield);
    }

    Back_Image = std::make_unique<juce::ImageComponent>();
    // The picture lies in front of the shields and the backdrop. If it took clicks, mouseUp would
    // see it as the event's component and neither the backdrop nor the close cross would work.
    Back_Image->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*Back_Image);

    Guide_Button = std::make_unique<juce::TextButton> ("PDF");
    makeClickArea (*Guide_Button);
    Guide_Button->addListener (this);
    addAndMakeVisible (*Guide_Button);

    Site_Link = std::make_unique<Site_Link_Button>();
    Site_Link->setWantsKeyboardFocus (false);
    addAndMakeVisible (*Site_Link);

    Debug_Button = std::make_unique<juce::TextButton>();
    makeClickArea (*Debug_Button);
    Debug_Button->addListener (this);
    addAndMakeVisible (*Debug_Button);

    Update_Toggle = std::make_unique<On_Off_Push_Image_Button> (0);
    {
        // Two pictures that a click swaps; the first layout shows the setting.
        auto& inner = *Update_Toggle->Inner_Button;
        inner.Image_Mode = 1;
        inner.Toggle_On_Image = Browser_Images[B::Update_Manual];
        inner.Toggle_Off_Image = Browser_Images[B::Update_Auto];
        inner.Current_Image = inner.getToggleState() ? inner.Toggle_On_Image : inner.Toggle_Off_Image;
        // A picture that could not be loaded leaves the strip with zero cells, not with one cell
        // of no size.
        inner.Cell_Count = inner.Current_Image.isValid() ? 1 : 0;
        inner.Horizontal_Strip = false;
        inner.Fit_To_Button = true;
        inner.Button_Cell_Width = inner.Current_Image.getWidth();
        inner.Button_Cell_Height = inner.Current_Image.getHeight();
        inner.addListener (this);
    }
    // Added hidden: the part becomes visible when triggerAnimation fades it in or
    // showContentAtOnce shows it.
    addChildComponent (*Update_Toggle);

    Check_Now_Button = std::make_unique<juce::ImageButton>();
    setImages (*Check_Now_Button, Browser_Images[B::Check_Now], Browser_Images[B::Check_Now_Pressed], 15);
    Check_Now_Button->addListener (this);
    addChildComponent (*Check_Now_Button);

    Version_Label = std::make_unique<juce::Label>();
    Version_Label->setColour (juce::Label::textColourId, Status_Grey);
    Version_Label->setText ("v " + Plugin_Version, juce::dontSendNotification);
    Version_Label->setJustificationType (juce::Justification::centred);
    Version_Label->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*Version_Label);

    Update_Status = std::make_unique<juce::Label>();
    Update_Status->setColour (juce::Label::textColourId, Status_Grey);
    Update_Status->setText (No_Check_Text, juce::dontSendNotification);
    Update_Status->setJustificationType (juce::Justification::centred);
    Update_Status->setInterceptsMouseClicks (false, false);
    addChildComponent (*Update_Status);

    Download_Button = std::make_unique<juce::ImageButton>();
    setImages (*Download_Button, Browser_Images[B::Download], Browser_Images[B::Download_Pressed], 26);
    Download_Button->addListener (this);
    addChildComponent (*Download_Button);

    const auto setUpKnob = [this] (Knob_QN_Simple_Single& knob, float resetValue)
    {
        // The picture is set on both the knob and its inner slider.
        knob.Knob_Image = Browser_Images[B::Ring_Knob];
        knob.Inner_Slider->Rotor_Image = knob.Knob_Image;
        knob.Strip_X = 0;
        knob.Strip_Y = 0;
        knob.Image_Scale = 0.49f;
        knob.Reset_Value = resetValue;
        knob.Reset_Armed = true;
    };

    const auto turnKnob = [this] (Knob_QN_Simple_Single& knob, double value)
    {
        auto& slider = *knob.Inner_Slider;
        // The range must be set before this call, since setValue clamps to it and snaps to its
        // step. A stored floor of -34 becomes -30 on the knob with steps of 10; that differs from
        // the setting, so the check at the end writes -30 back through sliderValueChanged.
        slider.setValue (value, juce::sendNotificationAsync);
        slider.Start_Degrees = -(double) Knob_Start_Degrees;
        slider.update_Knob_Rad ((double) Knob_Span_Degrees);
        slider.addListener (this);

        // A setting the knob cannot show (outside its range, between its
        // steps) becomes the value the knob shows, so that the setting, the
        // knob and the saved options agree.
        if (slider.getValue() != value)
            sliderValueChanged (&slider);
    };

    Weight_Knob = std::make_unique<Knob_QN_Simple_Single> (Processor, juce::String(), Knob_Drag_Pixels, 0);
    setUpKnob (*Weight_Knob, 1.0f);
    {
        // 1.0 (the normal weight) at the middle of the travel, for dragging and drawing alike.
        auto& slider = *Weight_Knob->Inner_Slider;
        slider.setRange (0.8, 2.0, 0.0);
        // This has to follow setRange, because the skew is worked out from the current limits.
        // Without it the middle of the travel would be 1.4, halfway between 0.8 and 2.0.
        slider.setSkewFactorFromMidPoint (1.0);
        slider.Centre_On = true;
        slider.Centre_Value = 1.0;
    }
    turnKnob (*Weight_Knob, P::Knob_Weight.load());
    addAndMakeVisible (*Weight_Knob);

    Reset_Button = std::make_unique<On_Off_Push_Image_Button> (0);
    {
        const auto& light = Browser_Images[B::Reset_Icon];
        const auto& dark = Browser_Images[B::Reset_Icon_Dark];
        Reset_Button->Inner_Button->setImage (light, light, dark, true);
        Reset_Button->On_Image = light;
        Reset_Button->Off_Image = light;
        Reset_Button->Pressed_Image = dark;
        Reset_Button->Inner_Button->addListener (this);
    }
    addChildComponent (*Reset_Button);

    Meter_Scale_Knob = std::make_unique<Knob_QN_Simple_Single> (Processor, juce::String(), Knob_Drag_Pixels, 0);
    setUpKnob (*Meter_Scale_Knob, -30.0f);
    // Steps of 10 leave six positions, from -60 to -10.
    Meter_Scale_Knob->Inner_Slider->setRange (-60.0, -10.0, 10.0);
    turnKnob (*Meter_Scale_Knob, (double) P::Meter_Scale_Change.load());
    addAndMakeVisible (*Meter_Scale_Knob);

    Click_Mode_Button = std::make_unique<On_Off_Push_Image_Button> (0);
    Anime_Button = std::make_unique<On_Off_Push_Image_Button> (0);
    Range_Picture = std::make_unique<On_Off_Push_Image_Button> (0);
    // These three are built without pictures. All_setTransform supplies them through the functions
    // that read the settings, so a layout has to run before they can show anything.
    for (auto* button : { Click_Mode_Button.get(), Anime_Button.get(), Range_Picture.get() })
    {
        button->Inner_Button->addListener (this);
        addChildComponent (*button);
    }

    // Range_Picture is a single picture showing the choice, so three separate buttons divide it
    // into click targets. They are added after it and so lie in front of it and receive the
    // clicks.
    Range_Area_5 = std::make_unique<juce::TextButton>();
    Range_Area_10 = std::make_unique<juce::TextButton>();
    Range_Area_30 = std::make_unique<juce::TextButton>();
    for (auto* area : { Range_Area_5.get(), Range_Area_10.get(), Range_Area_30.get() })
    {
        area->setWantsKeyboardFocus (false);
        area->addListener (this);
        addAndMakeVisible (*area);
    }

    // Invisible but clickable whenever the menu shows.
    for (auto* area : { Range_Area_5.get(), Range_Area_10.get(), Range_Area_30.get(), Debug_Button.get(),
                        Guide_Button.get() })
        area->setAlpha (0.0f);

    // With animations on, the fading parts start at alpha 0 and wait for triggerAnimation,
    // including those already made visible above.
    if (P::Def_Anime_Off)
        showContentAtOnce();
    else
        for (auto* child : contentInFadeOrder())
            child->setAlpha (0.0f);

    // getInstance creates the checker if there is none yet, so opening the panel may be what
    // brings it to life. No check starts here.
    Checker::getInstance()->addChangeListener (this);
}

Menu_Section::~Menu_Section()
{
    // Timer and animations stop before the children are destroyed. Passing false leaves the
    // children where they are instead of moving them to the end of their animation.
    stopTimer();
    Animator.cancelAllAnimations (false);

    // The checker may already have been deleted at shutdown. Asking without creating keeps this
    // from making a new one just to leave its listener list.
    if (auto* checker = Checker::getInstanceWithoutCreating())
        checker->removeChangeListener (this);

    removeMouseListener (this);
}

//==============================================================================
std::vector<juce::Component*> Menu_Section::contentInFadeOrder() const
{
    // The one list of parts that fade. Opening, showing at once and ending fades on a resize all
    // go through it, so a new fading part belongs here and also in the closing table of
    // triggerAnimation. The shields and the invisible click areas are left out because they do not
    // fade.
    return { Back_Screen.get(), Back_Image.get(), Weight_Knob.get(), Reset_Button.get(), Update_Toggle.get(),
             Version_Label.get(), Check_Now_Button.get(), Meter_Scale_Knob.get(), Click_Mode_Button.get(),
             Anime_Button.get(), Range_Picture.get(), Update_Status.get(), Download_Button.get() };
}

void Menu_Section::showContentAtOnce()
{
    for (auto* child : contentInFadeOrder())
    {
        // With no address to open, the download button stays hidden.
        if (child == Download_Button.get() && Download_Link.isEmpty())
            continue;

        child->setAlpha (1.0f);
        child->setVisible (true);
    }
}

void Menu_Section::fadeIn (juce::Component& child, int milliseconds)
{
    // The animator makes a hidden child visible before fading it, so this works for the children
    // that were added hidden.
    Animator.fadeIn (&child, milliseconds);
}

void Menu_Section::fadeOut (juce::Component& child, int milliseconds)
{
    // A fade-in still running must not bring the child back. A child that is
    // not on the screen (a closed or minimised window) is hidden at once.
    // Either way it ends at alpha 0, which tells the timer the fade is over.
    Animator.cancelAnimation (&child, false);
    Animator.fadeOut (&child, milliseconds);
    child.setAlpha (0.0f);
}

// Moves the panel towards the state that Is_Open names. It does not change Is_Open itself, and
// calling it for a panel that is already closed and hidden shows nothing new.
void Menu_Section::triggerAnimation()
{
    if (P::Def_Anime_Off)
    {
        if (Is_Open)
        {
            // The content may have faded out while animations were on.
            showContentAtOnce();
        }
        else if (isVisible())
        {
            // Hiding also runs visibilityChanged, which clears Overlay_Open, so a close without
            // animation ends in the same state as one that the timer finishes.
            setVisible (false);
            stopTimer();
        }

        return;
    }

    if (Is_Open)
    {
        // A known newer version comes in slower, with its download button.
        const auto hasLink = ! Download_Link.isEmpty();

        for (auto* child : contentInFadeOrder())
        {
            if (child == Update_Status.get())
                fadeIn (*child, hasLink ? 350 : 70);
            else if (child != Download_Button.get())
                fadeIn (*child, 70);
            else if (hasLink)
                fadeIn (*child, 350);
        }

        return;
    }

    // The backdrop, the panel picture and the two texts take 120 ms and the controls 70 ms, so the
    // controls are gone before the panel behind them.
    const std::pair<juce::Component*, int> fades[] = {
        { Back_Screen.get(), 120 },     { Weight_Knob.get(), 70 },       { Reset_Button.get(), 70 },
        { Update_Toggle.get(), 70 },    { Check_Now_Button.get(), 70 },  { Version_Label.get(), 120 },
        { Update_Status.get(), 120 },   { Download_Button.get(), 70 },   { Meter_Scale_Knob.get(), 70 },
        { Click_Mode_Button.get(), 70 }, { Anime_Button.get(), 70 },     { Range_Picture.get(), 70 },
        { Back_Image.get(), 120 },
    };

    for (const auto& [child, milliseconds] : fades)
        fadeOut (*child, milliseconds);

    // The panel hides itself once the fade is over; its timer sees to that
    // even when the owner stopped it on closing.
    if (isVisible() && ! isTimerRunning())
        startTimer (100);
}

void Menu_Section::timerCallback()
{
    // This comes before the animation test so that the status text keeps following a check while
    // parts are still fading.
    if (Awaiting_Check)
        Update_Status_Step();

    // fadeOut sets the backdrop's alpha to 0 as soon as the fade starts. Without this return the
    // test below would hide the whole panel in the middle of the fade.
    if (Animator.isAnimating())
        return;

    // The panel may have been hidden by other means than this timer, in which case there is
    // nothing left to wait for.
    if (! isVisible())
    {
        stopTimer();
        return;
    }

    // Both conditions are needed: a panel reopened during its fade has Is_Open set again and must
    // stay.
    if (! Is_Open && Back_Screen->getAlpha() == 0.0f)
    {
        setVisible (false);
        stopTimer();
    }
}

//==============================================================================
void Menu_Section::All_setTransform()
{
    // The scale is atomic and read once, so the parts placed below share one value even if it
    // changes during the layout. Y_Offset is in base units and is scaled together with the y of
    // the row.
    const auto s = Processor.Current_UI_Scale.load();
    const auto o = Y_Offset;
    const auto place = [s, o, this] (juce::Component& child, Area area)
    { child.setBounds (boundsOf (area, s, o, Round_Half)); };

    place (*Shield_Top, Area::Shield_Top);
    place (*Shield_Bottom, Area::Shield_Bottom);
    place (*Guide_Button, Area::Guide_Button);
    place (*Site_Link, Area::Site_Link);
    place (*Update_Toggle, Area::Update_Toggle);
    place (*Check_Now_Button, Area::Check_Now_Button);

    const auto font = QN_Font::Balo_Semi.withHeight (textHeight (s));
    for (auto* label : { Version_Label.get(), Update_Status.get() })
        if (label->getFont() != font)
            label->setFont (font);

    place (*Version_Label, Area::Version_Label);
    place (*Update_Status, Area::Update_Status);
    place (*Download_Button, Area::Download_Button);

    place (*Weight_Knob, Area::Weight_Knob);
    Weight_Knob->Resize (s);
    place (*Meter_Scale_Knob, Area::Meter_Scale_Knob);
    Meter_Scale_Knob->Resize (s);

    place (*Click_Mode_Button, Area::Click_Mode_Button);
    place (*Anime_Button, Area::Anime_Button);
    // A Base_Bleed of 8 at scale 1.5 gives a Draw_Bleed of 8 * 1.5 * 0.5 = 6.
    for (auto* button : { Click_Mode_Button.get(), Anime_Button.get() })
        button->Inner_Button->Draw_Bleed = (float) button->Inner_Button->Base_Bleed * s * 0.5f;

    place (*Range_Picture, Area::Range_Picture);
    place (*Range_Area_5, Area::Range_Area_5);
    place (*Range_Area_10, Area::Range_Area_10);
    place (*Range_Area_30, Area::Range_Area_30);

    // Choosing the pictures again at each layout makes the switches follow settings that were
    // changed outside this panel.
    showStatePicture (*Update_Toggle, updatePicture());
    Single_or_Double();
    Anime_On_or_Off();
    P_Range_On_or_Off();

    place (*Reset_Button, Area::Reset_Button);
    placeBackImage();
}

// Called by the full layout and again when the panel becomes visible, so the picture and the debug
// area match the current scale and offset even if no layout ran in between.
void Menu_Section::placeBackImage()
{
    const auto s = Processor.Current_UI_Scale.load();
    Back_Image->setImage (Artwork::loadEmbedded (Embedded_Pic::Options_Panel), juce::RectanglePlacement::stretchToFit);
    Back_Image->setBounds (boundsOf (Area::Back_Image, s, Y_Offset, Round_Half));
    Debug_Button->setBounds (boundsOf (Area::Debug_Button, s, Y_Offset, Round_Half));
}

void Menu_Section::showStatePicture (On_Off_Push_Image_Button& button, int member)
{
    button.Inner_Button->setImage (Browser_Images[member], 1, false, true);
    button.Inner_Button->repaint();
}

void Menu_Section::P_Range_On_or_Off() { showStatePicture (*Range_Picture, rangePicture()); }

void Menu_Section::Single_or_Double() { showStatePicture (*Click_Mode_Button, clickModePicture()); }

void Menu_Section::Anime_On_or_Off() { showStatePicture (*Anime_Button, animePicture()); }

void Menu_Section::resized()
{
    // A new size comes with a new layout: a fade still running ends now, not
    // later at the places of the old layout.
    FadeEnd::endInPlace (Animator, contentInFadeOrder());
    // The backdrop alone follows the panel's own size. The other parts get their places from the
    // scale in All_setTransform.
    Back_Screen->setBounds (getLocalBounds());
}

void Menu_Section::visibilityChanged()
{
    // Clearing the flag here covers each way of hiding the panel, whether by the timer, by
    // triggerAnimation or by the owner.
    if (isVisible())
        placeBackImage();
    else
        Processor.Overlay_Open = false;
}

//==============================================================================
void Menu_Section::buttonClicked (juce::Button* button)
{
    if (button == Guide_Button.get())
    {
        FileManager::Open_User_Guide();
    }
    else if (button == Click_Mode_Button->Inner_Button.get())
    {
        P::Diruvedo_VuvoraZozar = ! P::Diruvedo_VuvoraZozar;
        // The setting is flipped first, because this picks the picture from its new value. The
        // other switches keep the same order.
        Single_or_Double();
        Click_Mode_Changed = true;
    }
    else if (button == Anime_Button->Inner_Button.get())
    {
        P::Def_Anime_Off = ! P::Def_Anime_Off;
        Anime_On_or_Off();
        Anime_Changed = true;
    }
    else if (button == Range_Area_5.get() || button == Range_Area_10.get() || button == Range_Area_30.get())
    {
        // The codes must match rangePicture: 3 for 5 dB, 2 for 10 dB, 1 for 30 dB.
        P::Change_Range = button == Range_Area_5.get() ? 3 : button == Range_Area_10.get() ? 2 : 1;
        P_Range_On_or_Off();
        Range_Changed = true;
    }
    else if (button == Update_Toggle->Inner_Button.get())
    {
        P::Update_Check = ! P::Update_Check;
        showStatePicture (*Update_Toggle, updatePicture());
        Update_Check_Changed = true;
    }
    else if (button == Check_Now_Button.get())
    {
        // The check runs on the checker's thread; its change message (or the
        // next repaint or timer tick) brings the outcome here. The automatic
        // check is not started any more in this process.
        P::Updater_Init = true;
        auto& checker = *Checker::getInstance();
        checker.startCheck();
        // If no thread is running at this point, there is nothing to wait for, and the step below
        // shows the stored outcome instead of staying at the checking text.
        Awaiting_Check = checker.isChecking();
        Update_Status_Step();
    }
    else if (button == Download_Button.get())
    {
        openDownloadLink();
    }
    else if (button == Reset_Button->Inner_Button.get())
    {
        // The window scale, the knob weight and the floor follow at the
        // editor's next repaint; the update-check switch keeps its value.
        P::Diruvedo_VuvoraZozar = false;
        P::Def_Anime_Off = false;
        P::Change_Range = 1;
        // The pictures are refreshed here, so the three switches show their defaults at once.
        Single_or_Double();
        Anime_On_or_Off();
        P_Range_On_or_Off();
        Reset_Requested = true;
    }
    else if (button == Debug_Button.get())
    {
        // Outside bypass a click on this area has no effect.
        if (Processor.Bypass_On)
            Processor.Debug_View = true;
    }
}

void Menu_Section::openDownloadLink()
{
    // The link is empty until a newer version with an accepted address was found, and then nothing
    // opens. The address is tested again right before it goes to the desktop's opener.
    const auto address = Download_Link.toString (false);

    if (address.isNotEmpty() && Checker::isSafeDownloadAddress (address))
        DesktopOpener::open (address);
}

void Menu_Section::sliderValueChanged (juce::Slider* slider)
{
    // Also called while the knobs are being built, the second not there yet.
    const auto isKnob = [slider] (const std::unique_ptr<Knob_QN_Simple_Single>& knob)
    { return knob != nullptr && slider == knob->Inner_Slider.get(); };

    if (isKnob (Weight_Knob))
    {
        // turnKnob can call this during construction to correct a stored value, so the flag may
        // already be set before the user has touched the knob.
        P::Knob_Weight = slider->getValue();
        Weight_Changed = true;
    }

    if (isKnob (Meter_Scale_Knob))
    {
        P::Meter_Scale_Change = (float) slider->getValue();
        Meter_Scale_Changed = true;
    }
}

void Menu_Section::buttonStateChanged (juce::Button*) {}
void Menu_Section::sliderDragStarted (juce::Slider*) {}
void Menu_Section::sliderDragEnded (juce::Slider*) {}
void Menu_Section::mouseDown (const juce::MouseEvent&) {}
void Menu_Section::paintOverChildren (juce::Graphics&) {}

void Menu_Section::mouseUp (const juce::MouseEvent& e)
{
    // This hears the releases of every child. A press and release on the
    // backdrop closes the menu, and so does one on the close cross; the
    // shields keep every other click inside the panels from closing it.
    const auto& seam = PointerSeam::get();
    // The event's component is where the press began, and isOver tells where the pointer is at the
    // release. Testing both keeps a drag that starts on a knob and ends over the backdrop from
    // closing the menu.
    const auto onBackdrop = e.eventComponent == Back_Screen.get() && seam.isOver (*Back_Screen);
    // The event is given in the shield's coordinates but boundsOf works in the panel's, so the
    // position is converted first. At scale 1 with no offset the cross spans x 770 to 794 and y
    // 200 to 224.
    const auto onCross = e.eventComponent == Shield_Bottom.get() && seam.isOver (*Shield_Bottom)
                         && boundsOf (Area::Close_Cross, Processor.Current_UI_Scale.load(), Y_Offset, Round_Half)
                                .contains (e.getEventRelativeTo (this).getPosition());

    if (onBackdrop || onCross)
    {
        // triggerAnimation picks its direction from this flag, so it must be cleared before the
        // call.
        Is_Open = false;
        triggerAnimation();
    }
}

//==============================================================================
void Menu_Section::paint (juce::Graphics&)
{
    // Nothing to draw: the children show everything. The status follows the
    // checker whenever anything in the panel repaints.
    Update_Status_Step();
}

// The checker is shared by the whole process, so this also arrives for a check that was not
// started from this panel.
void Menu_Section::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A check has finished.
    Awaiting_Check = false;
    Update_Status_Step();
}

void Menu_Section::setStatus (const juce::String& text, juce::Colour colour)
{
    // This runs from paint. Setting the same colour and text again changes nothing in JUCE and
    // asks for no repaint, so the panel does not keep repainting itself.
    Update_Status->setColour (juce::Label::textColourId, colour);
    Update_Status->setText (text, juce::dontSendNotification);
}

void Menu_Section::Update_Status_Step()
{
    // Once a newer version is on show it stays for the life of this panel, and a later failed
    // check does not replace it. Until Updater_Init is set the label keeps its first text.
    if (Newer_Shown || ! P::Updater_Init)
        return;

    auto& checker = *Checker::getInstance();

    // A check asked for here that ended before its message could tell.
    if (Awaiting_Check && ! checker.isChecking())
        Awaiting_Check = false;

    if (Awaiting_Check)
    {
        // NewVersion_Check still holds the previous outcome while a new check runs, so returning
        // here keeps an old result from being shown as the new one.
        setStatus (Checking_Text, Status_Grey);
        return;
    }

    // The checker writes its texts before this value, so once newerVersion is read here, the
    // version and address fetched below are ready.
    switch (Checker::NewVersion_Check.load())
    {
        case Checker::newerVersion:
        {
            // Set before anything is shown, so that the repaints caused by the fade do not come
            // back here and start it again.
            Newer_Shown = true;

            // Only a safe https:// address is ever kept; without one the new
            // version is shown and no download is offered.
            const auto address = checker.getDownloadUrl();
            if (Checker::isSafeDownloadAddress (address))
                Download_Link = juce::URL::createWithoutParsing (address);

            // The label goes to alpha 0 before its text changes; otherwise the new version would
            // appear at full strength for a moment and then fade in.
            Update_Status->setAlpha (0.0f);
            setStatus ("v " + checker.getLatestVersion(), Status_Orange);

            const auto hasLink = ! Download_Link.isEmpty();

            if (P::Def_Anime_Off)
            {
                Update_Status->setAlpha (1.0f);
                Update_Status->setVisible (true);

                if (hasLink)
                {
                    Download_Button->setAlpha (1.0f);
                    Download_Button->setVisible (true);
                }
            }
            else
            {
                fadeIn (*Update_Status, 350);

                if (hasLink)
                    fadeIn (*Download_Button, 350);
            }

            P::Update_Notification = true;
            break;
        }

        case Checker::noUsableAnswer:
            setStatus (No_Connection_Text, Status_Orange);
            break;

        case Checker::upToDate:
            setStatus (Up_To_Date_Text, Status_Grey);
            break;

        // With no finished check the text stays as it is.
        default:
            break;
    }
}
