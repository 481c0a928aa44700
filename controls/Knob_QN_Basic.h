#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of the controls that carry a value label (the filmstrip knob and the
    image slider): the label configuration the control panel writes, and the
    value-label operations that show, refresh, hide and open the label.

    The label shows the control's value as text in one of three modes:
    1 the number (times Label_Multiplier) with Label_Decimals places and
    Label_Suffix; 2 the number after the linear remap from
    Remap_Value_Low..High to Remap_Shown_Low..High; 3 as 1, but Low_Text at or
    below Low_Limit and High_Text at or above High_Limit (an empty text switches
    its replacement off). With any other mode no operation shows a label.

    The operations take the control's slider, value label and label background;
    the controls decide when each runs. Pointer questions go through PointerSeam. */
class Knob_QN_Basic : public juce::Component
{
public:
    ~Knob_QN_Basic() override;

    /** Set while the label was shown by a user action (drag, typed value,
        wheel, reset); the hover show then holds back. */
    bool Label_Held = false;
    /** The controls' sliders draw over what lies behind them. */
    bool Transparent_Strip = true;
    /** The control's artwork, written by the control panel. */
    juce::Image Knob_Image;
    /** The value label's background picture (the control's setLabel). */
    juce::Image Label_Image;

    int Label_Mode = 0;
    int Label_Decimals = 0;
    float Label_Multiplier = 1.0f;
    juce::String Label_Suffix;
    /** What a modifier click that does not move the control sets. */
    float Reset_Value = 1.0f;
    float Remap_Value_Low = 0.0f;
    float Remap_Value_High = 1.0f;
    float Remap_Shown_Low = 0.0f;
    float Remap_Shown_High = 1.0f;
    juce::String Low_Text;
    double Low_Limit = 0.0;
    juce::String High_Text;
    double High_Limit = 1.0;
    /** The parameter the control is bound to. */
    juce::String Param_ID;
    /** Milliseconds the pointer rests on the control before its label shows; 0: never. */
    int Hover_Delay = 0;
    /** The control's setLabel has run. */
    bool Label_Placed = false;
    /** Base drag distance for the whole range, before drag factor and knob weight. */
    int Drag_Pixels = 250;
    /** In mode 2, a typed number is mapped back through the remap. */
    bool Remap_Typed = false;
    /** No drag has moved the value or the pointer during the current press; a modifier click then resets. */
    bool Reset_Armed = false;
    /** The label fades in (50 ms) and out (60 ms) instead of appearing at once. */
    bool Anime = false;
    juce::ComponentAnimator Label_Animator;

    //==============================================================================
    /** The label text of the value v in the current mode. A value just below 0
        (or a negative zero) that would read as a minus zero with 0 to 3 decimals
        reads "0", "0.0", "0.00" or "0.000" with the suffix. */
    juce::String Label_Text (double v) const;

    /** The value a committed label text stands for: its leading number, mapped
        back through the remap in mode 2 with Remap_Typed. In mode 3 the words
        the label shows at its ends (any case) give those ends. Another text
        without a number gives 0 and one that spells infinity gives that
        infinity; never not-a-number. */
    double Typed_Value (const juce::String& text) const;

    /** The number a text starts with (leading blanks, a sign, digits with a
        point and an exponent; the rest ignored). "inf"/"infinity" of either sign
        give an infinity; no number, or "nan", gives 0. */
    static double Leading_Number (const juce::String& text);

    //==============================================================================
    // Value-label operations. Each does nothing unless the label mode is 1, 2 or 3.

    /** Hover: shows the value while the pointer rests on the slider, with no
        button down, off the label and with no edit open. */
    void Enter_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background);
    /** Drag: shows the value while a button is down on the slider; holds the label. */
    void Label_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background);
    /** A change from outside the editor: shows the value. */
    void Label_MIDI_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background);
    /** Wheel: shows the value while the pointer is over the slider; holds the label. */
    void M_Wheel_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background);
    /** Double-click: shows the value and opens the label's editor while the
        pointer is over the slider or dragging it. */
    void M_DBL_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background);
    /** Modifier click that did not move the value: shows the label and sets
        Reset_Value, unless the pointer is over the label or an edit is open. */
    void Def_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background);
    /** After a typed value, with the pointer over the slider: shows the value
        the slider now holds, or takes the label away while an edit is open. */
    void Label_OK_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background);

    /** Hides the label and its background (a 60 ms fade with Anime) and clears the text. */
    void M_Exit_Attachment (juce::Label* label, juce::ImageComponent* background);

private:
    bool labelModeValid() const noexcept { return Label_Mode >= 1 && Label_Mode <= 3; }
    juce::String numberText (double v) const;
    void showLabel (juce::Label* label, juce::ImageComponent* background);
    void writeText (juce::Slider* slider, juce::Label* label);
    void showValue (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background);
};
