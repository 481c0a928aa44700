/*
 * Computes bounds, fonts and colours for the displays from base-pixel numbers times the UI scale,
 * then applies them. meters describes one whole layout without touching a component, and the first
 * apply copies that into the meter group's children; the second sets up the graph holder's two
 * views. The bounds of the group and the holder themselves are left to the caller.
 */
#include "controls/DisplayLayout.h"

#include "controls/GR_Graph_Master.h"
#include "controls/Meter_Master.h"

namespace DisplayLayout
{
namespace
{
int at (float base, float s)
{
    return (int) (base * s);
}

// Each number is truncated by itself, so edges can fall a pixel short: y 55 and height 97 at scale
// 1.5 give 82 + 145 = 227, not 228.
juce::Rectangle<int> box (float x, float y, float w, float h, float s)
{
    return { at (x, s), at (y, s), at (w, s), at (h, s) };
}

const auto levelPositive = juce::Colours::deeppink.withAlpha ((juce::uint8) 0x8c);
} // namespace

juce::Rectangle<int> meterGroup (float s, bool alternative)
{
    return alternative ? box (375, 55, 470, 97, s) : box (770, 35, 90, 320, s);
}

Meters meters (float s, bool alternative, int modernOS)
{
    if (alternative)
    {
        const juce::Colour level (0xffd6d6ec), reduction (0xffd15695);
        const auto centred = juce::Justification::centred;
        return { 3,
                 box (106, 6, 352, 23, s),
                 box (106, 51, 352, 10, s),
                 box (106, 72, 352, 23, s),
                 { box (10, 9, 50, 15, s), level, levelPositive, centred, 15.0f * s },
                 { Meter_Master::reductionTextPlacement (s, 3, modernOS, true), reduction, reduction, centred, 15.0f * s },
                 { box (10, 77, 50, 15, s), level, levelPositive, centred, 15.0f * s } };
    }

    const juce::Colour level (0xcf34909b), reduction (0xffb43b79);
    // Rounded, not truncated like the boxes: at scale 1 the text starts at 285 or 284, about where
    // the bars end (2 + 283).
    const auto y = juce::roundToInt ((modernOS == 1 ? 284.8f : 284.0f) * s);
    const auto font = (modernOS == 1 ? 12.0f : 11.0f) * s;
    return { 1,
             box (11, 2, 18, 283, s),
             box (36, 2, 19, 283, s),
             box (64, 2, 18, 283, s),
             { { at (-7, s), y, at (33, s), at (30, s) }, level, levelPositive, juce::Justification::centredRight, font },
             { Meter_Master::reductionTextPlacement (s, 1, modernOS, true), reduction, reduction, juce::Justification::centred, font },
             { { at (62.5f, s), y, at (33, s), at (30, s) }, level, levelPositive, juce::Justification::centredLeft, font } };
}

juce::Rectangle<int> graphHolder (float s)
{
    return box (100, 36, 655, 282, s);
}

juce::Rectangle<int> historyCurve (float s)
{
    return { at (10, s), 0, at (640, s), at (281, s) };
}

void apply (Meter_Master& group, float s, bool alternative)
{
    const auto m = meters (s, alternative, group.Modern_OS);

    group.Meter_Mode = m.meterMode;
    group.In_Meter->Meter_Mode = m.meterMode;
    group.GR_Meter->Meter_Mode = m.meterMode;
    group.Out_Meter->Meter_Mode = m.meterMode;

    group.In_Meter->setBounds (m.inMeter);
    group.GR_Meter->setBounds (m.grMeter);
    group.Out_Meter->setBounds (m.outMeter);

    // The fields are plain data and setting unchanged bounds repaints nothing, so new colours or
    // fonts need the explicit repaint.
    const auto dress = [] (DecibelText& text, const ReadOut& r)
    {
        text.Colour_Normal = r.normal;
        text.Colour_Positive = r.positive;
        text.Text_Justification = r.justification;
        text.Font_Height = r.fontHeight;
        text.setBounds (r.bounds);
        text.repaint();
    };
    // This puts the gain-reduction text at the placement for a last argument of true; the
    // setBounds at the end replaces it, so it has to come after.
    dress (*group.In_Text, m.inText);
    dress (*group.GR_Text, m.grText);
    dress (*group.Out_Text, m.outText);

    // The gain-reduction read-out keeps the placement of its current reading.
    group.GR_Text->setBounds (Meter_Master::reductionTextPlacement (s, m.meterMode, group.Modern_OS,
                                                                    group.GR_Value_Place_Due));
}

void apply (GR_Graph_Master& holder, float s, double floorDb)
{
    // Vudu_View takes the holder's size, so the holder needs its bounds first. Graph_Width stays
    // in base pixels, unlike the bounds.
    holder.Curve_View->Graph_Width = 640.0f;
    holder.Curve_View->setBounds (historyCurve (s));
    holder.Vudu_View->setBounds (holder.getLocalBounds());
    holder.Set_Mater_Scale (floorDb);
}
} // namespace DisplayLayout
