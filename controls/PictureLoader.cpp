/*
 * Turns table entries into decoded images. A picture's name leads to its embedded bytes, decode
 * checks them before their first decoding and hands them to the framework's image cache, and the
 * loaders and fillBank go through decode. While a KeepDecoded lives, decode also stores each valid
 * image in a shared map, whose references keep it from being dropped.
 */
#include "PictureLoader.h"

#include "ArtworkData.h"

#include <array>
#include <cstring>
#include <map>

namespace Artwork
{
Data dataOf (const Picture& picture)
{
    // A member that shares data resolves to its owner's name: knob members 76 and 77 both give
    // "knob_076_png", hence one address and one cached image.
    const auto resource = fileStem (picture) + "_png";
    int size = 0;
    const auto* data = ArtworkData::getNamedResource (resource.c_str(), size);
    return { data, size };
}

namespace
{
uint32_t crcOf (const uint8_t* bytes, size_t size)
{
    // Entry n is the result of eight one-bit CRC steps on n, so the loop below handles a whole
    // byte per lookup.
    static const auto table = []
    {
        std::array<uint32_t, 256> t {};
        for (uint32_t n = 0; n < 256; ++n)
        {
            auto c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();

    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ bytes[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

uint32_t bigEndian (const uint8_t* p)
{
    return (uint32_t) p[0] << 24 | (uint32_t) p[1] << 16 | (uint32_t) p[2] << 8 | (uint32_t) p[3];
}
} // namespace

bool isWellFormedPng (Data data)
{
    static const uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // The smallest size accepted: 8 bytes of signature, a 25-byte header chunk (12 of framing, 13
    // of data) and a 12-byte end chunk.
    if (data.data == nullptr || data.size < 8 + 25 + 12)
        return false;

    const auto* bytes = static_cast<const uint8_t*> (data.data);
    const auto size = (size_t) data.size;
    if (std::memcmp (bytes, signature, sizeof (signature)) != 0)
        return false;

    bool first = true, sawData = false;
    for (size_t at = 8; at + 12 <= size;)
    {
        const auto length = (size_t) bigEndian (bytes + at);
        // Compared by subtraction because at + length + 12 could wrap where size_t has 32 bits;
        // the loop condition keeps the right side from going below zero.
        if (length > size - at - 12)
            return false;

        const auto* type = bytes + at + 4;
        if (crcOf (type, length + 4) != bigEndian (type + 4 + length))
            return false;

        const bool header = std::memcmp (type, "IHDR", 4) == 0;
        // The first test also rejects a second header chunk, so exactly one passes, at the start.
        if (first != header || (header && (length != 13 || bigEndian (type + 4) == 0 || bigEndian (type + 8) == 0)))
            return false;

        first = false;
        sawData = sawData || std::memcmp (type, "IDAT", 4) == 0;
        at += length + 12;

        if (std::memcmp (type, "IEND", 4) == 0)
            return sawData && at == size;
    }

    return false;
}

namespace
{
struct Kept
{
    int holders = 0;
    std::map<const void*, juce::Image> pictures;
};

Kept& kept()
{
    static Kept k;
    return k;
}
} // namespace

KeepDecoded::KeepDecoded()
{
    ++kept().holders;
}

KeepDecoded::~KeepDecoded()
{
    if (--kept().holders == 0)
        kept().pictures.clear();
}

size_t KeepDecoded::keptCount()
{
    return kept().pictures.size();
}

// The address is the cache key, so other bytes must not take the place of data while its image is
// cached.
juce::Image decode (Data data)
{
    if (data.data == nullptr || data.size <= 0)
        return {};

    // The cache knows a picture by the address of its data; check a picture only
    // the first time it is decoded.
    auto picture = juce::ImageCache::getFromHashCode ((juce::int64) (juce::pointer_sized_int) data.data);

    if (! picture.isValid())
    {
        if (! isWellFormedPng (data))
            return {};

        picture = juce::ImageCache::getFromMemory (data.data, data.size);
    }

    if (kept().holders > 0 && picture.isValid())
        kept().pictures.emplace (data.data, picture);

    return picture;
}

juce::Image loadMember (Bank bank, int member)
{
    const auto* picture = findMember (bank, member);
    return picture == nullptr ? juce::Image() : decode (dataOf (*picture));
}

juce::Image loadEmbedded (int number)
{
    const auto* picture = findEmbedded (number);
    return picture == nullptr ? juce::Image() : decode (dataOf (*picture));
}

BankSource embeddedSource (Bank bank)
{
    return [bank] (int member)
    {
        const auto* picture = findMember (bank, member);
        return picture == nullptr ? Data() : dataOf (*picture);
    };
}

void fillBank (juce::Image* members, int count, const BankSource& source)
{
    // A member whose data is missing or malformed becomes an invalid image, and the rest are still
    // filled.
    for (int k = 0; k < count; ++k)
        members[k] = decode (source (k));
}
} // namespace Artwork
