#pragma once

#include "controls/PictureLoader.h"

#include <array>

/** The knob image bank: the 117 pictures of the parameter controls and the top-bar
    buttons (knob bank members, Knob_Pic). Member k is decoded from the k-th
    picture through the framework's image cache when the bank is built, so every
    bank shares one decoded copy of each picture; a member whose data does not
    decode stays an invalid image, which draws nothing. Owners read members by
    number: Knob_Images[Knob_Pic::Threshold_Strip]. Message thread only. */
class QN_Knob_Image
{
public:
    static constexpr int Count = Knob_Pic::Count;

    QN_Knob_Image();

    /** Fills the members from another source of data (tests). */
    explicit QN_Knob_Image (const Artwork::BankSource& source);

    /** Releases the members in reverse order. */
    ~QN_Knob_Image() = default;

    const juce::Image& operator[] (int member) const { return Members[(size_t) member]; }

    std::array<juce::Image, Count> Members;
};
