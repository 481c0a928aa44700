/*
 * Drives a dialog panel through opening, fading and closing, with Is_Open as the target state and
 * the component's own visibility following it later. openWith builds and shows the panel, then
 * sets Is_Open and calls triggerAnimation; Close clears Is_Open and takes the same path. With
 * animations on, the fade-out only hides the parts, and timerCallback polls until it is over
 * before hiding the panel itself. Hiding the panel runs visibilityChanged, which releases the
 * processor's Overlay_Open, so each way of closing has to end in setVisible (false).
 */
#include "presets/PresetDialog.h"

#include "controls/FadeEnd.h"
#include "controls/PictureLoader.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "presets/PresetPanelGeometry.h"

namespace
{
constexpr int fadeInMs = 70;
constexpr int fadeOutMs = 120;

juce::Image browserPicture (int member)
{
    return Artwork::loadMember (Artwork::Bank::Browser, member);
}

std::array<int, 2> sizeOf (const juce::Image& image)
{
    return { image.getWidth(), image.getHeight() };
}

juce::Point<int> pointOf (const std::array<int, 2>& size)
{
    return { size[0], size[1] };
}

// The hover picture also serves as the pressed one. The button takes its size from the normal
// picture here, and Image_Load later sets scaled bounds to which the pictures are rescaled.
void setPictures (juce::ImageButton& button, const juce::Image& normal, const juce::Image& hover)
{
    button.setSize (normal.getWidth(), normal.getHeight());
    button.setImages (false, true, true, normal, 1.0f, juce::Colours::transparentBlack, hover, 1.0f,
                      juce::Colours::transparentBlack, hover, 1.0f, juce::Colours::transparentBlack, 0.0f);
}
} // namespace

// Creates bare children only. Name_Component() is pure virtual at this level, so adding and wiring
// the parts has to wait for Image_Load, when the derived object is complete.
PresetDialog::PresetDialog (QN_Plugin_Template& p, Design d)
    : processor (p), design (d)
{
    Cancel_Button = std::make_unique<juce::ImageButton>();
    Action_Button = std::make_unique<juce::ImageButton>();
    Back_Image = std::make_unique<juce::ImageComponent>();
    Back_Screen = std::make_unique<juce::Label>();
    Message_Label = std::make_unique<juce::Label>();
}

PresetDialog::~PresetDialog()
{
    // Ends running fades without moving the parts to their final state. Image_Load may never have
    // run, in which case there is no mouse listener to remove and the next call does nothing.
    Animator.cancelAllAnimations (false);
    Back_Screen->removeMouseListener (this);
}

void PresetDialog::Image_Load()
{
    if (! Images_Loaded)
    {
        Back_Screen->setColour (juce::Label::backgroundColourId, QN_Color::ComboBox_Back_Screen);
        Back_Screen->addMouseListener (this, true);
        addAndMakeVisible (*Back_Screen);

        // Children added later lie on top, so the picture covers the screen and takes the clicks
        // made on it; they never reach the listener on Back_Screen and cannot close the panel.
        Back_Image->setInterceptsMouseClicks (true, false);
        addAndMakeVisible (*Back_Image);

        addAndMakeVisible (Name_Component());

        for (auto* button : { Cancel_Button.get(), Action_Button.get() })
        {
            button->addListener (this);
            button->setWantsKeyboardFocus (false);
            addAndMakeVisible (button);
        }

        Message_Label->setColour (juce::Label::textColourId, QN_Color::TextEditor_Color);
        Message_Label->setJustificationType (juce::Justification::centred);
        Message_Label->setInterceptsMouseClicks (false, false);
        // Added without being made visible: the label appears only when Show_Message is given a
        // text.
        addChildComponent (*Message_Label);

        firstBuild();

        const auto background = browserPicture (design.background);
        const auto cancel = browserPicture (Browser_Pic::Cancel_Button);
        const auto action = browserPicture (design.action);
        // The unscaled pixel sizes are kept because the layout below is worked out from them again
        // at every call, while the pictures are loaded once.
        Background_Size = sizeOf (background);
        Action_Size = sizeOf (action);
        Cancel_Size = sizeOf (cancel);

        Back_Image->setImage (background, juce::RectanglePlacement::stretchToFit);
        setPictures (*Cancel_Button, cancel, browserPicture (Browser_Pic::Cancel_Button_Hover));
        setPictures (*Action_Button, action, browserPicture (design.actionHover));

        Images_Loaded = true;
    }

    const auto scale = processor.Current_UI_Scale.load();
    const auto layout = PresetPanelGeometry::dialog (scale, { getWidth(), getHeight() }, design.nameX,
                                                     pointOf (Background_Size), pointOf (Cancel_Size),
                                                     pointOf (Action_Size));
    Back_Image->setBounds (layout.back);
    Name_Component().setBounds (layout.name);
    Message_Label->setBounds (layout.message);
    Cancel_Button->setBounds (layout.cancel);
    Action_Button->setBounds (layout.action);

    setNameFont (QN_Font::QN_MonoSpace.get().withPointHeight (layout.fontHeight));
    Message_Label->setFont (QN_Font::Balo_Semi.get().withPointHeight (layout.messageFontHeight));
}

// Fades or switches the parts according to Is_Open, so the caller has to set that flag first. A
// repeated fade-in does no harm, as the animator skips a part that is already visible at full
// opacity.
void PresetDialog::triggerAnimation()
{
    if (QN_Plugin_Template::Def_Anime_Off)
    {
        if (Is_Open)
        {
            // The owner has already made the panel visible; its parts show at once.
            for (auto* child : Faded_Children())
            {
                child->setAlpha (1.0f);
                child->setVisible (true);
            }
        }
        else if (isVisible())
        {
            // Only the panel is hidden; its parts stay visible inside it. No fade is pending in
            // this mode, so the timer has nothing left to wait for.
            setVisible (false);
            stopTimer();
        }
    }
    else
    {
        for (auto* child : Faded_Children())
        {
            if (Is_Open)
                Animator.fadeIn (child, fadeInMs);
            else
                Animator.fadeOut (child, fadeOutMs);
        }
    }

    // Must stay after the fades have started: JUCE fades out a snapshot of each part, so clearing
    // the message and whatever closed() changes does not show in the fading picture.
    if (! Is_Open)
    {
        Show_Message ({});
        closed();
    }
}

void PresetDialog::Close()
{
    Is_Open = false;
    triggerAnimation();
}

// Message_Label is left out on purpose of the fades: its visibility depends on its text alone,
// through Show_Message.
std::array<juce::Component*, 5> PresetDialog::Faded_Children()
{
    return { Back_Screen.get(), Back_Image.get(), Cancel_Button.get(), Action_Button.get(), &Name_Component() };
}

// For a part that is already a child, addAndMakeVisible only makes it visible and keeps its place
// in the stacking order.
void PresetDialog::Set_Anime_OnOff()
{
    const bool animationsOff = QN_Plugin_Template::Def_Anime_Off;

    for (auto* child : Faded_Children())
    {
        child->setAlpha (animationsOff ? 1.0f : 0.0f);
        if (animationsOff)
            addAndMakeVisible (child);
    }
}

void PresetDialog::Show_Message (const juce::String& text)
{
    Message_Label->setText (text, juce::dontSendNotification);
    Message_Label->setVisible (text.isNotEmpty());
}

// JUCE sends the release to the component that was pressed, so a drag from the screen onto the
// picture still arrives here. That is why the position is tested, converted to panel coordinates,
// and not the component.
void PresetDialog::mouseUp (const juce::MouseEvent& e)
{
    // Only the screen and the panel itself report here: a release outside
    // the dialog picture closes the panel, one that ends on it does not.
    if (! Back_Image->getBounds().contains (e.getEventRelativeTo (this).getPosition()))
        Close();
}

// The focus is only requested here, not taken: openWith makes the panel visible before its parts
// are faded in, and a component that is not showing cannot take the keyboard focus.
void PresetDialog::visibilityChanged()
{
    if (isVisible())
        Focus_Request = true;
    else
        processor.Overlay_Open = false;
}

void PresetDialog::paint (juce::Graphics&)
{
}

void PresetDialog::resized()
{
    // A new size comes with a new layout: a fade still running ends now, not
    // later at the places of the old layout.
    FadeEnd::endInPlace (Animator, Faded_Children());
    // Only the screen follows the panel's size directly. The dialog parts need the UI scale as
    // well and move at the next Image_Load.
    Back_Screen->setBounds (getLocalBounds());
}

void PresetDialog::timerCallback()
{
    // A fade-out leaves the screen transparent; a close while the panel was
    // not on screen leaves it hidden without a fade. Either way it is over.
    const bool faded = Back_Screen->getAlpha() == 0.0f || ! Back_Screen->isVisible();
    // All conditions are needed: a panel reopened during its fade-out has Is_Open set again and
    // must stay, and a running animation still needs the panel visible to be seen.
    if (! Is_Open && ! Animator.isAnimating() && faded && isVisible())
    {
        setVisible (false);
        stopTimer();
    }

    if (Focus_Request)
    {
        // Cleared before the attempt, so one opening makes one attempt even if the focus cannot be
        // taken. A panel hidden just above fails isShowing() and takes no focus.
        Focus_Request = false;
        if (isShowing() && Focus_Component().isShowing())
            Focus_Component().grabKeyboardFocus();
    }
}

void PresetDialog::buttonClicked (juce::Button* button)
{
    if (button == Cancel_Button.get())
        Close();
    else if (button == Action_Button.get())
        actionClicked();
}

// The order matters: Overlay_Open is raised by hand because visibilityChanged only clears it, the
// parts are built before the panel shows, and prepare can fill them in before the fade-in begins.
// The timer is restarted each time since hiding the panel stops it.
void PresetDialog::openWith (const std::function<void()>& prepare)
{
    processor.Overlay_Open = true;
    Image_Load();
    startTimer (30);
    setVisible (true);

    // Calling an empty std::function would throw, so prepare is optional.
    if (prepare)
        prepare();

    Is_Open = true;
    triggerAnimation();
}
