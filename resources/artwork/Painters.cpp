/*
 * Routes a picture to its family's painter, first by bank and then by id ranges that rely on the
 * order of the ids.
 */
#include "Painters.h"

namespace Art
{
juce::Image paintPicture (const Artwork::Picture& p)
{
    using Artwork::Bank;

    if (p.bank == Bank::Knob)
    {
        const int m = p.member;
        // The second test has no upper end: from the first thumb on, the knob painter draws
        // single-frame pictures at even offsets as thumbs, odd ones as tracks.
        if ((m >= Knob_Pic::Threshold_Strip && m <= Knob_Pic::SC_Filter_Strip) || m >= Knob_Pic::LookAhead_Thumb)
            return paintKnobArt (p);
        if (m == Knob_Pic::Colour_Backdrop || (m >= Knob_Pic::Spare_Plate_A && m <= Knob_Pic::Spare_Plate_C))
            return paintPanelArt (p);
        return paintButtonArt (p);
    }

    if (p.bank == Bank::Browser)
    {
        const int m = p.member;
        if (m == Browser_Pic::Save_Dialog || m == Browser_Pic::Delete_Dialog)
            return paintPanelArt (p);
        if (m >= Browser_Pic::Scale_Strip_10 && m <= Browser_Pic::Scale_Strip_60)
            return paintMeterArt (p);
        if (m == Browser_Pic::Ring_Knob)
            return paintKnobArt (p);
        if (m >= Browser_Pic::Badge_Modern)
            return paintSelectorArt (p);
        return paintButtonArt (p);
    }

    if (p.embedded >= Embedded_Pic::Alt_Meters_10 && p.embedded <= Embedded_Pic::Alt_Meters_60)
        return paintMeterArt (p);

    // The panel painter matches faces, backdrops and the options panel by id; any other id
    // reaching it here becomes a list background.
    return paintPanelArt (p);
}
} // namespace Art
