#include "controls/GraphFrame.h"

#include "controls/WindowPixels.h"

#include <cstring>

#if defined(__SSE2__)
 #include <immintrin.h>
#endif


namespace
{
juce::PixelARGB* row (const juce::Image::BitmapData& data, int y, int x) noexcept
{
    return reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
}

// Each blend in the framework's rounding: a channel becomes the upper pixel's
// plus the lower one's times 256 less the upper one's alpha, over 256, at most
// 255. In vectors each channel takes 16 bits: the products stay below 65536,
// and packing with saturation clamps the sums at 255 as the framework does.
// A transparent upper pixel changes nothing and is passed over.

#if defined(__SSE2__)
inline __m128i blendFour (__m128i lower, __m128i upper) noexcept
{
    const auto zero = _mm_setzero_si128();
    auto inverse = _mm_sub_epi32 (_mm_set1_epi32 (0x100), _mm_srli_epi32 (upper, 24));
    inverse = _mm_or_si128 (inverse, _mm_slli_epi32 (inverse, 16));

    const auto half = [] (__m128i lower16, __m128i upper16, __m128i inverse16)
    { return _mm_add_epi16 (upper16, _mm_srli_epi16 (_mm_mullo_epi16 (lower16, inverse16), 8)); };

    return _mm_packus_epi16 (half (_mm_unpacklo_epi8 (lower, zero), _mm_unpacklo_epi8 (upper, zero), _mm_unpacklo_epi32 (inverse, inverse)),
                             half (_mm_unpackhi_epi8 (lower, zero), _mm_unpackhi_epi8 (upper, zero), _mm_unpackhi_epi32 (inverse, inverse)));
}

inline __m128i overFour (__m128i lower, const juce::PixelARGB* upper) noexcept
{
    const auto u = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (upper));
    return _mm_movemask_epi8 (_mm_cmpeq_epi32 (u, _mm_setzero_si128())) == 0xffff ? lower : blendFour (lower, u);
}

int composeFours (juce::PixelARGB* out, const juce::PixelARGB* behind, const juce::PixelARGB* middle,
                  const juce::PixelARGB* front, int count) noexcept
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        auto p = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (behind + i));
        p = overFour (overFour (p, middle + i), front + i);
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (out + i), p);
    }
    return i;
}
#endif

// Eight pixels at a time where the processor has AVX2 (asked once); each half
// of a 256-bit vector works as the four-pixel form does. Not in sanitizer
// builds, as the rest of the product's wider vector code.
#if defined(__x86_64__) && defined(__GNUC__) && ! defined(__SANITIZE_THREAD__) && ! defined(__SANITIZE_ADDRESS__)
 #define VUDU_GRAPH_AVX2 1

__attribute__ ((target ("avx2"))) inline __m256i blendHalves (__m256i lower16, __m256i upper16, __m256i inverse16) noexcept
{
    return _mm256_add_epi16 (upper16, _mm256_srli_epi16 (_mm256_mullo_epi16 (lower16, inverse16), 8));
}

__attribute__ ((target ("avx2"))) inline __m256i overEight (__m256i lower, const juce::PixelARGB* upper) noexcept
{
    const auto u = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (upper));
    if (_mm256_testz_si256 (u, u))
        return lower;

    const auto zero = _mm256_setzero_si256();
    auto inverse = _mm256_sub_epi32 (_mm256_set1_epi32 (0x100), _mm256_srli_epi32 (u, 24));
    inverse = _mm256_or_si256 (inverse, _mm256_slli_epi32 (inverse, 16));
    return _mm256_packus_epi16 (blendHalves (_mm256_unpacklo_epi8 (lower, zero), _mm256_unpacklo_epi8 (u, zero), _mm256_unpacklo_epi32 (inverse, inverse)),
                                blendHalves (_mm256_unpackhi_epi8 (lower, zero), _mm256_unpackhi_epi8 (u, zero), _mm256_unpackhi_epi32 (inverse, inverse)));
}

__attribute__ ((target ("avx2"))) int composeEights (juce::PixelARGB* out, const juce::PixelARGB* behind,
                                                      const juce::PixelARGB* middle, const juce::PixelARGB* front,
                                                      int count) noexcept
{
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        auto p = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (behind + i));
        p = overEight (overEight (p, middle + i), front + i);
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (out + i), p);
    }
    return i;
}

bool hasAvx2() noexcept
{
    static const bool has = __builtin_cpu_supports ("avx2");
    return has;
}
#endif
} // namespace

void GraphFrame::compose (juce::PixelARGB* out, const juce::PixelARGB* behind, const juce::PixelARGB* middle,
                          const juce::PixelARGB* front, int count) noexcept
{
    int i = 0;

#if VUDU_GRAPH_AVX2
    if (hasAvx2())
        i = composeEights (out, behind, middle, front, count);
#endif
#if defined(__SSE2__)
    i += composeFours (out + i, behind + i, middle + i, front + i, count - i);
#endif

    for (; i < count; ++i)
    {
        auto p = behind[i];
        p.blend (middle[i]);
        p.blend (front[i]);
        out[i] = p;
    }
}

bool GraphFrame::setSize (int width, int height, bool withOpaqueLayerBehind)
{
    width = juce::jmax (1, width);
    height = juce::jmax (1, height);

    if (Front.getWidth() == width && Front.getHeight() == height && Has_Behind == withOpaqueLayerBehind)
        return false;

    Front = juce::Image (juce::Image::ARGB, width, height, true);
    Behind = withOpaqueLayerBehind ? juce::Image (juce::Image::ARGB, width, height, true) : juce::Image();
    Aside = juce::Image();
    Has_Behind = withOpaqueLayerBehind;
    Row.resize ((size_t) width);
    Transparent_Row.assign ((size_t) width, juce::PixelARGB (0, 0, 0, 0));
    return true;
}

void GraphFrame::composeRow (juce::PixelARGB* out, int y, int x, int width) const
{
    const auto* behind = Has_Behind ? row (*Behind_Data, y, x) : out;
    const auto* front = row (*Front_Data, y, x);
    const auto* none = Transparent_Row.data();
    const auto historyY = y - History_Y;
    const auto end = x + width;
    auto at = x;

    // Span by span, each with the history piece that lies under it, if any.
    const auto span = [&] (int to, const juce::PixelARGB* middle)
    {
        compose (out + (at - x), behind + (at - x), middle, front + (at - x), to - at);
        at = to;
    };

    if (historyY >= 0 && historyY < History_Height)
    {
        for (int k = 0; k < Source_Count && at < end; ++k)
        {
            const auto& s = Sources[k];
            if (s.x1 <= at || historyY >= s.data->height)
                continue;

            if (s.x0 > at)
                span (juce::jmin (end, s.x0), none);

            if (at < end)
                span (juce::jmin (end, s.x1), row (*s.data, historyY, at + s.shift));
        }
    }

    if (at < end)
        span (end, none);
}

void GraphFrame::paint (juce::Graphics& g, juce::Rectangle<int> area, const HistoryCache& history,
                        juce::Point<int> historyOrigin, int historyHeight)
{
    area = area.getIntersection (Front.getBounds());
    if (area.isEmpty())
        return;

    Front_Data = std::make_unique<juce::Image::BitmapData> (Front, juce::Image::BitmapData::readOnly);
    Behind_Data = Has_Behind ? std::make_unique<juce::Image::BitmapData> (Behind, juce::Image::BitmapData::readOnly)
                             : nullptr;
    History_Y = historyOrigin.y;
    History_Height = historyHeight;
    Source_Count = 0;

    for (const auto& piece : history)
    {
        if (piece.image == nullptr || ! piece.image->isValid() || piece.x0 >= piece.x1)
            continue;

        auto& s = Sources[Source_Count++];
        s.data = std::make_unique<juce::Image::BitmapData> (*piece.image, juce::Image::BitmapData::readOnly);
        s.x0 = piece.x0 + historyOrigin.x;
        s.x1 = piece.x1 + historyOrigin.x;
        s.shift = piece.imageX - s.x0;
    }

    const WindowPixels window (g, area);

    if (window.isValid())
    {
        for (const auto& part : window.rectangles())
        {
            for (auto y = part.getY(); y < part.getBottom(); ++y)
            {
                auto* target = window.pixel (part.getX(), y);

                if (window.format() == juce::Image::ARGB)
                {
                    composeRow (reinterpret_cast<juce::PixelARGB*> (target), y, part.getX(), part.getWidth());
                    continue;
                }

                // A target without alpha: composed aside, a row at a time.
                auto* pixel = target;
                if (! Has_Behind)
                    for (int i = 0; i < part.getWidth(); ++i, pixel += window.pixelStride())
                        Row[(size_t) i].set (*reinterpret_cast<const juce::PixelRGB*> (pixel));

                composeRow (Row.data(), y, part.getX(), part.getWidth());

                pixel = target;
                for (int i = 0; i < part.getWidth(); ++i, pixel += window.pixelStride())
                    reinterpret_cast<juce::PixelRGB*> (pixel)->set (Row[(size_t) i]);
            }
        }
    }
    else
    {
        if (Aside.getBounds() != Front.getBounds())
            Aside = juce::Image (juce::Image::ARGB, Front.getWidth(), Front.getHeight(), true);

        {
            const juce::Image::BitmapData aside (Aside, juce::Image::BitmapData::readWrite);
            for (auto y = area.getY(); y < area.getBottom(); ++y)
            {
                auto* out = row (aside, y, area.getX());
                if (! Has_Behind)
                    std::memset (out, 0, sizeof (juce::PixelARGB) * (size_t) area.getWidth());
                composeRow (out, y, area.getX(), area.getWidth());
            }
        }

        g.setColour (juce::Colours::black);
        g.drawImageAt (Aside.getClippedImage (area), area.getX(), area.getY());
    }

    for (int k = 0; k < Source_Count; ++k)
        Sources[k].data.reset();
    Front_Data.reset();
    Behind_Data.reset();
}

size_t GraphFrame::memoryBytes() const noexcept
{
    const auto bytes = [] (const juce::Image& i)
    {
        return i.isValid() ? (size_t) i.getWidth() * (size_t) i.getHeight() * 4 : (size_t) 0;
    };

    return bytes (Behind) + bytes (Front) + bytes (Aside)
           + sizeof (juce::PixelARGB) * (Row.capacity() + Transparent_Row.capacity());
}
