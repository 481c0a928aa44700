/*
 * Turns a slider value into label text and typed text back into a value, and runs the showing and
 * hiding of the label. The show operations check the mode, and mostly the pointer, then go through
 * showLabel and writeText. The background's visibility is the shared sign that the label is up.
 * Label_Held records a show caused by the user; nothing here clears it, which is left to the
 * control.
 */
#include "controls/Knob_QN_Basic.h"

#include "controls/PointerSeam.h"
#include "core/NumberText.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int fadeInMs = 50;
constexpr int fadeOutMs = 60;
} // namespace

Knob_QN_Basic::~Knob_QN_Basic() = default;

//==============================================================================
juce::String Knob_QN_Basic::numberText (double v) const
{
    return NumberText::format (v, Label_Decimals) + Label_Suffix;
}

juce::String Knob_QN_Basic::Label_Text (double v) const
{
    juce::String text;

    // With values 0..1 shown as 0..100, a value of 0.25 reads as 25.
    if (Label_Mode == 2)
    {
        // Single precision, as the remap's numbers are stored.
        const auto shown = Remap_Shown_Low + (Remap_Shown_High - Remap_Shown_Low) * ((float) v - Remap_Value_Low)
                                                 / (Remap_Value_High - Remap_Value_Low);
        text = numberText ((double) shown);
    }
    else if (Label_Mode == 3 && v <= Low_Limit && Low_Text.isNotEmpty())
    {
        // The limits are compared with v before Label_Multiplier applies; where both ends match,
        // the low word wins.
        text = Low_Text;
    }
    else if (Label_Mode == 3 && v >= High_Limit && High_Text.isNotEmpty())
    {
        text = High_Text;
    }
    else
    {
        // Mode 3 lands here between its ends, or at an end whose word is empty. With a multiplier
        // of 100, 0.5 becomes 50 before decimals and suffix.
        text = numberText (v * (double) Label_Multiplier);
    }

    if (NumberText::isNegativeZero (v, Label_Decimals))
        text = NumberText::zero (Label_Decimals) + Label_Suffix;

    return text;
}

double Knob_QN_Basic::Leading_Number (const juce::String& text)
{
    const auto t = text.trimStart();
    const auto length = t.length();
    // The length test comes first, so the scans below stop at the end of the text.
    const auto isDigit = [&t, length] (int i) { return i < length && juce::CharacterFunctions::isDigit (t[i]); };

    int i = 0;
    const bool negative = length > 0 && t[0] == '-';
    if (length > 0 && (t[0] == '-' || t[0] == '+'))
        ++i;

    if (t.substring (i).startsWithIgnoreCase ("inf"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    bool anyDigit = false;
    while (isDigit (i)) { ++i; anyDigit = true; }

    if (i < length && t[i] == '.')
        for (++i; isDigit (i); ++i)
            anyDigit = true;

    // A lone sign or point, a word or an empty text ends here.
    if (! anyDigit)
        return 0.0;

    // The exponent counts if a digit follows it: "2e3 Hz" keeps "2e3" and gives 2000, while "2em"
    // keeps "2", because i has not moved past the e.
    if (i < length && (t[i] == 'e' || t[i] == 'E'))
    {
        auto e = i + 1;
        if (e < length && (t[e] == '-' || t[e] == '+'))
            ++e;
        if (isDigit (e))
        {
            while (isDigit (e))
                ++e;
            i = e;
        }
    }

    // Only the number itself is read, by the framework's reading, which does
    // not depend on the system's locale.
    const auto v = t.substring (0, i).getDoubleValue();
    return std::isnan (v) ? 0.0 : v;
}

double Knob_QN_Basic::Typed_Value (const juce::String& text) const
{
    // What the label reads at either end stands for that end: "Soft" read
    // as a number would be 0, the other end.
    if (Label_Mode == 3)
    {
        const auto word = text.trim();
        if (Low_Text.isNotEmpty() && word.equalsIgnoreCase (Low_Text))
            return Low_Limit;
        if (High_Text.isNotEmpty() && word.equalsIgnoreCase (High_Text))
            return High_Limit;
    }

    const auto t = Leading_Number (text);
    auto v = t;

    // Inverse of the remap in Label_Text: with 0..1 shown as 0..100, "25" gives 0.25. The result
    // is not limited to the remap's range, so the caller has to limit it.
    if (Remap_Typed && Label_Mode == 2)
        v = (double) (Remap_Value_Low + (Remap_Value_High - Remap_Value_Low) * ((float) t - Remap_Shown_Low)
                                           / (Remap_Shown_High - Remap_Shown_Low));

    // A remap without extent can still make not-a-number of an infinity.
    return std::isnan (v) ? 0.0 : v;
}

//==============================================================================
void Knob_QN_Basic::showLabel (juce::Label* label, juce::ImageComponent* background)
{
    // Returning early keeps a repeated show, as on a drag refresh, from restarting the fade.
    if (background->isVisible())
        return;

    // In front of everything else, the label in front of its background; a
    // component that is already a child keeps its place.
    if (background->getParentComponent() != this)
        addChildComponent (background);
    if (label->getParentComponent() != this)
        addChildComponent (label);

    if (Anime)
    {
        Label_Animator.fadeIn (background, fadeInMs);
        Label_Animator.fadeIn (label, fadeInMs);
    }
    else
    {
        for (auto* c : { (juce::Component*) background, (juce::Component*) label })
        {
            // A fade passes through partial alpha, so full opacity is set here rather than
            // assumed.
            c->setAlpha (1.0f);
            c->setVisible (true);
        }
    }
}

void Knob_QN_Basic::writeText (juce::Slider* slider, juce::Label* label)
{
    // Silent, because a label listener takes a text change for a typed value and would set the
    // slider from the rounded text.
    label->setText (Label_Text (slider->getValue()), juce::dontSendNotification);
}

void Knob_QN_Basic::showValue (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background)
{
    showLabel (label, background);
    writeText (slider, label);
}

void Knob_QN_Basic::Enter_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background)
{
    auto& pointer = PointerSeam::get();
    if (! labelModeValid() || ! pointer.isOver (*slider) || pointer.isButtonDown (*slider)
        || pointer.isOver (*label) || label->isBeingEdited())
        return;

    showValue (slider, label, background);
}

void Knob_QN_Basic::Label_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background)
{
    if (! labelModeValid() || ! PointerSeam::get().isButtonDown (*slider))
        return;

    showValue (slider, label, background);
    Label_Held = true;
}

void Knob_QN_Basic::Label_MIDI_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background)
{
    if (! labelModeValid())
        return;

    // Label_Held stays as it was, so an outside change does not by itself hold back the hover
    // show.
    showValue (slider, label, background);
}

void Knob_QN_Basic::M_Wheel_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background)
{
    if (! labelModeValid() || ! PointerSeam::get().isOver (*slider))
        return;

    showValue (slider, label, background);
    Label_Held = true;
}

void Knob_QN_Basic::M_DBL_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background)
{
    auto& pointer = PointerSeam::get();
    if (! labelModeValid() || ! (pointer.isOver (*slider) || pointer.isButtonDown (*slider)))
        return;

    // The editor opens on the label's current text, so the value has to be written first.
    showValue (slider, label, background);
    label->showEditor();
}

void Knob_QN_Basic::Def_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background)
{
    if (! labelModeValid() || PointerSeam::get().isOver (*label) || label->isBeingEdited())
        return;

    // The text is left for later, since the value to write exists after setValue below.
    showLabel (label, background);
    // Asynchronous, so that the attachment and the control hear of it after
    // the release has been handled; the slider holds the limited value at once.
    slider->setValue ((double) Reset_Value, juce::sendNotificationAsync);
    // getValue already gives the new value while the listeners still wait; a Reset_Value of 2 on a
    // range ending at 1 comes back as 1.
    writeText (slider, label);
    Label_Held = true;
}

void Knob_QN_Basic::Label_OK_Attachment (juce::Slider* slider, juce::Label* label, juce::ImageComponent* background)
{
    if (! labelModeValid())
        return;

    auto& pointer = PointerSeam::get();
    const auto overLabel = pointer.isOver (*label);
    const auto editing = label->isBeingEdited();

    // The pointer on the label without an edit, or an edit with the pointer on the slider, matches
    // neither branch and leaves the label as it is.
    if (! overLabel && ! editing)
    {
        writeText (slider, label);
        Label_Held = true;
    }
    else if (editing && ! pointer.isOver (*slider))
    {
        // Taken away until the next show adds it again; hidden too, or that
        // show would take it for a label already showing.
        removeChildComponent (background);
        removeChildComponent (label);
        background->setVisible (false);
        label->setVisible (false);
        label->setText ({}, juce::dontSendNotification);
    }
}

void Knob_QN_Basic::M_Exit_Attachment (juce::Label* label, juce::ImageComponent* background)
{
    if (! background->isVisible())
        return;

    // The fades start while both parts still show, as the animator does not fade a component that
    // is not showing. It fades a snapshot, so hiding the parts and clearing the text below do not
    // cut the fade short.
    if (Anime)
    {
        Label_Animator.fadeOut (background, fadeOutMs);
        Label_Animator.fadeOut (label, fadeOutMs);
    }

    background->setVisible (false);
    label->setVisible (false);
    label->setText ({}, juce::dontSendNotification);
}
