#pragma once

#include "controls/On_Off_Push_Image_Button.h"
#include "controls/QN_BrowserImage.h"

#include <array>
#include <memory>

class QN_Plugin_Template;

/** The column of the seven preset-load locks beside the preset lists. Each
    lock names one parameter that loading a preset leaves alone while the lock
    is on. The panel keeps no state of its own: a click flips the processor's
    Lock_State entry, shows the lock lit or dark and raises Lock_Changed, so
    the editor writes the options file. The main content places, shows and
    hides the panel. Message thread only. */
class Browser_Lock : public juce::Component,
                     public juce::Button::Listener
{
public:
    static constexpr int Num_Lock_Buttons = 7;

    /** The base-unit top edge of lock k (index k - 1) inside the panel. */
    static constexpr std::array<int, Num_Lock_Buttons> Lock_Base_Y { 61, 89, 117, 145, 173, 201, 229 };

    explicit Browser_Lock (QN_Plugin_Template& processor);
    ~Browser_Lock() override;

    /** Shows each lock as its Lock_State entry is, listens to the locks, and
        lays them out for the processor's Current_UI_Scale. */
    void All_setTransform();

    /** Puts the seven locks into the panel, visible (while the lock column shows). */
    void Add_Component();

    /** Takes the seven locks out of the panel (it keeps owning them). */
    void Remove_Component();

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** Lock k is Lock_Buttons[k - 1]. */
    std::array<std::unique_ptr<On_Off_Push_Image_Button>, Num_Lock_Buttons> Lock_Buttons;
    /** Raised by every lock click; the editor clears it when it has noted the change. */
    bool Lock_Changed = false;
    QN_Plugin_Template& processor;
    QN_BrowserImage images;

private:
    void showState (int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Browser_Lock)
};
