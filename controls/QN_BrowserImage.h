#pragma once

#include "controls/PictureLoader.h"

#include <array>

/** The general image bank: the 155 pictures of the panels, the preset lists, the
    lock panel, the options menu and the model selectors (general bank members,
    Browser_Pic). Member k is decoded from the k-th picture through the
    framework's image cache when the bank is built, so every bank shares one
    decoded copy of each picture; a member whose data does not decode stays an
    invalid image, which draws nothing. Owners read members by number: Browser_Images[Browser_Pic::Badge_Modern]. Message thread only. */
class QN_BrowserImage
{
public:
    static constexpr int Count = Browser_Pic::Count;

    QN_BrowserImage();

    /** Fills the members from another source of data (tests). */
    explicit QN_BrowserImage (const Artwork::BankSource& source);

    /** Releases the members in reverse order. */
    ~QN_BrowserImage() = default;

    const juce::Image& operator[] (int member) const { return Members[(size_t) member]; }

    std::array<juce::Image, Count> Members;
};
