#pragma once

#include "controls/Knob_QN_Simple_Single.h"
#include "controls/On_Off_Push_Image_Button.h"
#include "controls/QN_BrowserImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class QN_Plugin_Template;

/** The options menu: a pop-up over the whole main content that shows the
    options panel picture and places its controls on it (knob drag weight,
    meter and graph floor, selector click mode, animations, the Input/Output
    display range, the automatic update check, a check-now button with the
    installed version and the check's status, a download button once a newer
    version is known, the user guide, the maker's web site and a reset).

    Each option is a process-wide setting of the processor class. The menu
    writes the setting at once and raises a changed flag of its own; the
    editor's repaint step reads and clears the flags, applies the change to the
    other panels and saves the options.

    The owner adds the menu hidden and on top, gives it its whole area, calls
    All_setTransform before opening it, and opens it by starting its timer
    (100 ms), setting the processor's Overlay_Open, making it visible, setting
    Is_Open and calling triggerAnimation; closing is Is_Open = false and
    triggerAnimation. A click on the dimmed backdrop or on the close cross
    closes it too. Message thread only. */
class Menu_Section : public juce::Component,
                     public juce::Timer,
                     public juce::Slider::Listener,
                     public juce::Button::Listener,
                     private juce::ChangeListener
{
public:
    explicit Menu_Section (QN_Plugin_Template& processor);
    ~Menu_Section() override;

    //==============================================================================
    /** Set once the owner has switched Back_Image to cached rendering. */
    bool Images_Cached = false;
    /** Whether triggerAnimation shows (true) or hides (false) the content. */
    bool Is_Open = false;
    /** Hidden click spot: switches the developer overlay on while bypassed. */
    std::unique_ptr<juce::TextButton> Debug_Button;
    /** Vertical offset of the content in base units: 82 in the normal layout, 0 in the alternative one. */
    int Y_Offset = 0;
    float Knob_Start_Degrees = 135.0f;
    float Knob_Span_Degrees = 270.0f;
    int Knob_Drag_Pixels = 270;
    float Round_Half = 0.5f;

    std::unique_ptr<Knob_QN_Simple_Single> Weight_Knob;
    bool Weight_Changed = false;
    std::unique_ptr<On_Off_Push_Image_Button> Update_Toggle;
    bool Update_Check_Changed = false;
    std::unique_ptr<juce::ImageButton> Check_Now_Button;
    std::unique_ptr<juce::Label> Version_Label;
    std::unique_ptr<juce::Label> Update_Status;
    std::unique_ptr<juce::ImageButton> Download_Button;
    /** Where the newer version is downloaded; empty until a check found one with a safe address. */
    juce::URL Download_Link;
    std::unique_ptr<On_Off_Push_Image_Button> Reset_Button;
    bool Reset_Requested = false;
    std::unique_ptr<Knob_QN_Simple_Single> Meter_Scale_Knob;
    bool Meter_Scale_Changed = false;
    std::unique_ptr<On_Off_Push_Image_Button> Range_Picture;
    std::unique_ptr<juce::TextButton> Range_Area_5;
    std::unique_ptr<juce::TextButton> Range_Area_10;
    std::unique_ptr<juce::TextButton> Range_Area_30;
    bool Range_Changed = false;
    std::unique_ptr<On_Off_Push_Image_Button> Click_Mode_Button;
    bool Click_Mode_Changed = false;
    std::unique_ptr<On_Off_Push_Image_Button> Anime_Button;
    bool Anime_Changed = false;

    QN_Plugin_Template& Processor;
    QN_BrowserImage Browser_Images;
    juce::ComponentAnimator Animator;

    /** Nearly opaque blue-black over the whole panel; a click on it closes the menu. */
    std::unique_ptr<juce::Label> Back_Screen;
    /** Areas where a click does not close the menu. */
    std::unique_ptr<juce::Label> Shield_Top;
    std::unique_ptr<juce::Label> Shield_Bottom;
    std::unique_ptr<juce::ImageComponent> Back_Image;
    std::unique_ptr<juce::TextButton> Guide_Button;
    std::unique_ptr<juce::HyperlinkButton> Site_Link;

    //==============================================================================
    /** Shows or hides the content as Is_Open says, with fades unless animations are off. */
    void triggerAnimation();

    /** Lays every child out for the processor's Current_UI_Scale and Y_Offset and
        shows each option's current state. */
    void All_setTransform();

    /** Show the current display range, click mode and animation setting. */
    void P_Range_On_or_Off();
    void Single_or_Double();
    void Anime_On_or_Off();

    /** Brings the update status up to date with the checker: "No Check" before
        any check, "Checking..." while one asked for here runs, then the outcome;
        a newer version also shows the download button. Paint runs it. */
    void Update_Status_Step();

    //==============================================================================
    /** The children the layout places, and the close cross of the panel picture. */
    enum class Area
    {
        Shield_Top,
        Shield_Bottom,
        Guide_Button,
        Site_Link,
        Update_Toggle,
        Check_Now_Button,
        Version_Label,
        Update_Status,
        Download_Button,
        Weight_Knob,
        Meter_Scale_Knob,
        Click_Mode_Button,
        Anime_Button,
        Range_Picture,
        Range_Area_5,
        Range_Area_10,
        Range_Area_30,
        Reset_Button,
        Back_Image,
        Debug_Button,
        Close_Cross
    };

    /** Where an area goes for a UI scale and a vertical offset in base units.
        roundHalf is what the floor knob's layout adds before truncating. */
    static juce::Rectangle<int> boundsOf (Area area, float uiScale, int yOffset, float roundHalf = 0.5f);

    /** Font height of the version and status texts. */
    static float textHeight (float uiScale) noexcept { return 12.0f * uiScale; }

    /** The maker's web site, opened by Site_Link. */
    static constexpr const char* Site_Address = "https://ridurer.example/";

    /** The status texts. */
    static const juce::String No_Check_Text, Checking_Text, No_Connection_Text, Up_To_Date_Text;
    static const juce::Colour Status_Grey, Status_Orange;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** The children that fade together, in the order they fade in. */
    std::vector<juce::Component*> contentInFadeOrder() const;
    void fadeIn (juce::Component& child, int milliseconds);
    void fadeOut (juce::Component& child, int milliseconds);
    void showContentAtOnce();
    void placeBackImage();
    void showStatePicture (On_Off_Push_Image_Button& button, int member);
    void setStatus (const juce::String& text, juce::Colour colour);
    void openDownloadLink();

    /** A check asked for here has not reported yet. */
    bool Awaiting_Check = false;
    /** The newer version has been shown; the status stays as it is. */
    bool Newer_Shown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Menu_Section)
};
