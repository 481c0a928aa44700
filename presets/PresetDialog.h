#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class QN_Plugin_Template;

/** The common frame of the save and delete panels: a dimmed screen over the
    whole main content with a small dialog on it (a picture, a name part, a
    Cancel button on the left and the panel's own button on the right), and
    a line for a short message when something failed.

    The panel fades its parts in and out on its own animator, or shows and
    hides them at once while animations are off; after a fade-out its timer
    hides the panel. Becoming hidden clears the processor's Overlay_Open. The
    pictures are decoded at the first Image_Load, not at construction.
    Message thread only. */
class PresetDialog : public juce::Component,
                     public juce::Button::Listener,
                     public juce::Timer
{
public:
    ~PresetDialog() override;

    /** Builds the panel at its first call; every call lays the dialog out for
        the processor's Current_UI_Scale over the panel's size. */
    void Image_Load();

    /** Moves the panel towards Is_Open: fades its parts in or out (or shows
        and hides it at once while animations are off). */
    void triggerAnimation();

    /** Is_Open = false, then triggerAnimation(). */
    void Close();

    /** The parts that fade, in the order they fade: the screen, the dialog
        picture, Cancel, the panel's own button, the name part. */
    std::array<juce::Component*, 5> Faded_Children();

    /** Keeps the faded parts in step with the animation option: shown at
        full opacity while animations are off (the panel then opens without a
        fade), transparent while they are on (the fade brings them up). */
    void Set_Anime_OnOff();

    /** Shows a short message on the dialog; an empty text hides it. */
    void Show_Message (const juce::String& text);

    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}

    bool Images_Loaded = false;
    /** Set once by the main content after making Back_Image cache its rendering. */
    bool Background_Cached = false;
    /** What triggerAnimation moves the panel to: shown (true) or hidden. */
    bool Is_Open = false;
    /** Raised when the panel becomes visible; the next timer tick gives the
        keyboard focus to the dialog and clears it. */
    bool Focus_Request = false;
    QN_Plugin_Template& processor;

    std::unique_ptr<juce::ImageButton> Cancel_Button;
    /** The panel's own button (Save or Delete). */
    std::unique_ptr<juce::ImageButton> Action_Button;
    std::unique_ptr<juce::ImageComponent> Back_Image;
    /** The dimmed screen over the whole panel; a click on it closes the panel. */
    std::unique_ptr<juce::Label> Back_Screen;
    /** A short text under the name when saving or deleting failed. */
    std::unique_ptr<juce::Label> Message_Label;
    juce::ComponentAnimator Animator;
    /** Pixel sizes of the pictures as loaded (background, the panel's own button, Cancel). */
    std::array<int, 2> Background_Size { 30, 100 }, Action_Size { 30, 100 }, Cancel_Size { 30, 100 };

protected:
    /** The general-bank pictures of the dialog and where its name part sits
        on the picture (base units before the dialog's 0.9 scale). */
    struct Design
    {
        int background, action, actionHover;
        int nameX;
    };

    PresetDialog (QN_Plugin_Template& processor, Design design);

    /** Shows the panel the way the main content opens it: Overlay_Open,
        Image_Load, the timer at 30 ms, visible, then prepare, then Is_Open
        and the fade-in. */
    void openWith (const std::function<void()>& prepare);

    /** The name part of the dialog (the name entry or the preset's name). */
    virtual juce::Component& Name_Component() = 0;
    virtual void setNameFont (const juce::Font&) = 0;
    /** What keeps the keyboard focus while the panel is open. */
    virtual juce::Component& Focus_Component() = 0;
    /** Run once at the first build, after the children are added. */
    virtual void firstBuild() {}
    /** Run whenever the panel closes, after the fade-out has taken its picture. */
    virtual void closed() {}
    /** The panel's own button was clicked. */
    virtual void actionClicked() = 0;

private:
    const Design design;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDialog)
};
