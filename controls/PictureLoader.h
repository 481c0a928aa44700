#pragma once

#include "controls/PictureTable.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Access to the embedded artwork: the PNG data of every picture of the table and
// its decoded image, shared through the framework's image cache (one decoded copy
// per picture, however many banks and panels hold it).

namespace Artwork
{
/** A picture's embedded PNG data; data is nullptr when none is embedded. */
struct Data
{
    const void* data = nullptr;
    int size = 0;
};

/** The embedded data of a picture (members that share data give the same bytes). */
Data dataOf (const Picture& picture);

/** Decodes data through the image cache: the same data gives the same decoded
    image while the cache keeps it. Missing data, or data that is not a well-formed
    PNG, gives an invalid image. */
juce::Image decode (Data data);

/** True when data is a whole PNG stream: its signature, then chunks whose lengths
    fit and whose checksums match, from the header to the end chunk. The
    framework's PNG reader must only see such data: a damaged stream makes it
    jump into a stack frame that has already returned. */
bool isWellFormedPng (Data data);

/** A bank member's picture, or an invalid image when the member does not exist. */
juce::Image loadMember (Bank bank, int member);

/** A picture the panels name by its embedded number (the faces, backdrops, meter
    frames, list backgrounds and options panel, and the bank members they name by
    number), or an invalid image when no picture has that number. */
juce::Image loadEmbedded (int number);

/** Where a bank takes member k's data from: the embedded artwork, or a test's own. */
using BankSource = std::function<Data (int member)>;
BankSource embeddedSource (Bank bank);

/** Fills members 0 .. count - 1 in member order, member k from source (k). */
void fillBank (juce::Image* members, int count, const BankSource& source);

/** While one of these lives, every picture decoded stays decoded: the image
    cache lets a picture go some seconds after its last user does, and an
    editor shows some pictures only now and then (a meter floor's backdrop, a
    list's background with the lock column, the other layout's face), which
    it would decode again each time. An editor holds one for its life; when
    the last one goes, the pictures are left to the cache again. Message
    thread only. */
class KeepDecoded
{
public:
    KeepDecoded();
    ~KeepDecoded();

    KeepDecoded (const KeepDecoded&) = delete;
    KeepDecoded& operator= (const KeepDecoded&) = delete;

    /** How many pictures are kept now. */
    static size_t keptCount();
};
} // namespace Artwork
