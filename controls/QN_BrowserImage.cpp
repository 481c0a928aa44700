/*
 * Fills the whole member array in one pass, from embedded or supplied data.
 */
#include "QN_BrowserImage.h"

QN_BrowserImage::QN_BrowserImage() : QN_BrowserImage (Artwork::embeddedSource (Artwork::Bank::Browser)) {}

QN_BrowserImage::QN_BrowserImage (const Artwork::BankSource& source)
{
    Artwork::fillBank (Members.data(), Count, source);
}
