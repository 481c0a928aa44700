/*
 * Both ways of building the bank end in one fill.
 */
#include "QN_Knob_Image.h"

QN_Knob_Image::QN_Knob_Image() : QN_Knob_Image (Artwork::embeddedSource (Artwork::Bank::Knob)) {}

QN_Knob_Image::QN_Knob_Image (const Artwork::BankSource& source)
{
    Artwork::fillBank (Members.data(), Count, source);
}
