#pragma once

#include "controls/On_Off_Push_Image_Button.h"
#include "controls/QN_BrowserImage.h"
#include "panel/SelectorLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

class QN_Plugin_Template;

/** The pop-up that picks the model of one choice parameter: a transparent
    component over the whole control panel, hidden until the panel's open button
    shows it. Opening fades a dark band and a glow ring in behind the selected
    model's badge and flies one tile per model out of a small square beside it;
    a tile lights while the pointer is on it and a click on it selects its model.
    Closing (double click, or any click in single-click mode; a click on the
    badge; a press between the tiles; the pointer entering the panel around the
    pop-up; Escape in the panel) fades out and shrinks the tiles back, after
    which the selector hides itself at its next paint. A new size ends the
    animations: an opening or open selector shows at once open at its new
    places, a closing one hides.

    The four selectors differ only in their row of SelectorLayout::Selectors;
    Combo_Vudu, Combo_Drive, Combo_Analog and Combo_Glue name them. The
    parameter is bound to the hidden Model_Box; the control panel polls
    Selected_Id, Model_Changed and Model_Picked in its paint. */
class Model_Selector : public juce::Component,
                       public juce::Button::Listener,
                       public juce::ComboBox::Listener
{
public:
    Model_Selector (QN_Plugin_Template& processor, const SelectorLayout::Selector& table);
    ~Model_Selector() override;

    const SelectorLayout::Selector& Table;

    /** Direction of the next triggerAnimation: true opens, false closes. */
    bool Is_Open = false;
    /** The 1-based model id the badge last showed. */
    int Selected_Id = 1;
    /** The user picked another model; the panel marks the preset edited and clears it. */
    bool Model_Picked = false;
    /** Image_Change1 has run; the panel refreshes its open button and clears it. */
    bool Model_Changed = false;
    /** One item per model, ids 1..n; bound to the parameter, never shown. */
    std::unique_ptr<juce::ComboBox> Model_Box;
    /** The panel's layout shift (0, or 145 in the alternative layout), written before the bounds. */
    int Layout_Shift = 0;
    QN_Plugin_Template& Processor;
    QN_BrowserImage Browser_Images;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> Model_Attachment;
    /** The badge of the selected model; a click closes. */
    std::unique_ptr<On_Off_Push_Image_Button> Current_Button;
    /** The tiles; tile k (1-based) is Model_Buttons[k - 1] and selects model k. */
    std::vector<std::unique_ptr<On_Off_Push_Image_Button>> Model_Buttons;
    std::unique_ptr<juce::ImageComponent> Glow_Image;
    /** Transparent areas around the pop-up: the pointer entering one closes it. */
    std::unique_ptr<juce::Label> Close_Top, Close_Left, Close_Right;
    /** Transparent area under the tiles: a press on it closes. */
    std::unique_ptr<juce::Label> Inner_Area;
    /** The dark band behind the pop-up. */
    std::unique_ptr<juce::Label> Back_Screen;
    /** Runs every fade and move; declared after the children it moves, so it goes first. */
    juce::ComponentAnimator Animator;
    juce::Rectangle<int> Collapsed_Rect;
    std::array<juce::Rectangle<int>, 9> Open_Targets {};
    /** Tile k still wears its small picture and gets its tile back once its move has ended. */
    std::array<bool, 9> Restore_Pending {};
    juce::Point<int> Collapsed_Point;
    bool Repaint_Buttons = false;
    /** The animation option the resting layout was made for. The option is
        shared by every instance in the process, so another instance's menu
        may change it while this selector rests. */
    bool Laid_Out_Anime_Off = false;

    int Count() const noexcept { return Table.count(); }
    On_Off_Push_Image_Button& Tile (int k) const { return *Model_Buttons[(size_t) k - 1]; }

    /** Shows the badge of Selected_Id and raises Model_Changed; the flavour
        selector also pushes the parameter's flavour into the processor. */
    void Image_Change1();
    /** Opens (Is_Open true) or closes the pop-up. */
    void triggerAnimation();
    /** Lays the tiles out at rest for the animation option: parked, transparent,
        at the collapsed square (animations on) or opaque at their places (off). */
    void Set_Anime_OnOff();
    /** What paint runs: each tile gets its full picture back once its own move
        has ended, and the selector hides once a closing has ended. */
    void Finish_Animations();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

private:
    void close();
    /** Shows the opened selector at once: band, glow and every tile at its open place. */
    void showOpenNow();
    /** Band and glow shown, every tile shown opaque at its place. */
    void showEverythingAt (const std::array<juce::Rectangle<int>, 9>& tilePlaces);
    static void show (On_Off_Push_Image_Button& button, const juce::Image& picture);
    const juce::Image& tilePicture (int k) const { return Browser_Images[Table.art.tiles + k - 1]; }
    const juce::Image& litPicture (int k) const { return Browser_Images[Table.art.litTiles + k - 1]; }
    const juce::Image& smallPicture (int k) const { return Browser_Images[Table.art.smallTiles + k - 1]; }
    void fadeIn (juce::Component& c, int ms);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Model_Selector)
};

/** The "Vudu Mode" selector (six compressor models). */
class Combo_Vudu : public Model_Selector
{
public:
    explicit Combo_Vudu (QN_Plugin_Template& p) : Model_Selector (p, SelectorLayout::Selectors[SelectorLayout::Vudu]) {}
};

/** The "Preamp Spice" selector (six saturation models). */
class Combo_Drive : public Model_Selector
{
public:
    explicit Combo_Drive (QN_Plugin_Template& p) : Model_Selector (p, SelectorLayout::Selectors[SelectorLayout::Drive]) {}
};

/** The "Analog Flavor" selector (nine flavours); it also pushes the flavour. */
class Combo_Analog : public Model_Selector
{
public:
    explicit Combo_Analog (QN_Plugin_Template& p) : Model_Selector (p, SelectorLayout::Selectors[SelectorLayout::Analog]) {}
};

/** The "Glue Magic" selector (four glue models). */
class Combo_Glue : public Model_Selector
{
public:
    explicit Combo_Glue (QN_Plugin_Template& p) : Model_Selector (p, SelectorLayout::Selectors[SelectorLayout::Glue]) {}
};
