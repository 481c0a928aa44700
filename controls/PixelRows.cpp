/*
 * Composites rows of premultiplied ARGB pixels, laying a middle and then a front layer over the
 * one behind. A row is worked through from the left in the widest groups the build and processor
 * allow, and each narrower stage takes up at the index where the wider one stopped, down to single
 * pixels. Blending one layer in place goes through the same path with a transparent front row.
 */
#include "controls/PixelRows.h"

#include <vector>

#if defined(__SSE2__)
 #include <immintrin.h>
#endif

namespace
{
// In vectors each channel takes 16 bits: the products stay below 65536, and
// packing with saturation clamps the sums at 255 as the framework does. A
// transparent upper pixel changes nothing and is passed over.

#if defined(__SSE2__)
inline __m128i blendFour (__m128i lower, __m128i upper) noexcept
{
    const auto zero = _mm_setzero_si128();
    // The weight for the lower pixel is 256 minus the upper alpha, so alpha 0 gives 256 and keeps
    // the lower value exactly. With alpha 128, a lower channel of 200 and an upper of 100 give 200
    // * 128 / 256 + 100 = 200.
    auto inverse = _mm_sub_epi32 (_mm_set1_epi32 (0x100), _mm_srli_epi32 (upper, 24));
    // Copies the weight into both 16-bit halves; the 32-bit unpacking below then doubles it again,
    // one copy for each of a pixel's four channels.
    inverse = _mm_or_si128 (inverse, _mm_slli_epi32 (inverse, 16));

    const auto half = [] (__m128i lower16, __m128i upper16, __m128i inverse16)
    { return _mm_add_epi16 (upper16, _mm_srli_epi16 (_mm_mullo_epi16 (lower16, inverse16), 8)); };

    return _mm_packus_epi16 (half (_mm_unpacklo_epi8 (lower, zero), _mm_unpacklo_epi8 (upper, zero), _mm_unpacklo_epi32 (inverse, inverse)),
                             half (_mm_unpackhi_epi8 (lower, zero), _mm_unpackhi_epi8 (upper, zero), _mm_unpackhi_epi32 (inverse, inverse)));
}

inline __m128i overFour (__m128i lower, const juce::PixelARGB* upper) noexcept
{
    const auto u = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (upper));
    // The shortcut needs all 128 bits to be zero. In a mixed group, the empty pixels still come
    // through blendFour unchanged.
    return _mm_movemask_epi8 (_mm_cmpeq_epi32 (u, _mm_setzero_si128())) == 0xffff ? lower : blendFour (lower, u);
}

int composeFours (juce::PixelARGB* out, const juce::PixelARGB* behind, const juce::PixelARGB* middle,
                  const juce::PixelARGB* front, int count) noexcept
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        auto p = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (behind + i));
        // Both layers are blended before the store, so out may be the same row as behind.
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
 #define VUDU_PIXEL_ROWS_AVX2 1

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
    // Unpacking and packing both stay within 128-bit halves: the low unpack holds pixels 0, 1, 4,
    // 5 and the high one 2, 3, 6, 7, so packing restores the order.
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

/** A row of transparent pixels to stand in for a missing layer. */
constexpr int Transparent_Length = 1024;
const juce::PixelARGB* transparentRow() noexcept
{
    static const std::vector<juce::PixelARGB> row (Transparent_Length, juce::PixelARGB (0, 0, 0, 0));
    return row.data();
}
} // namespace

namespace PixelRows
{
void compose (juce::PixelARGB* out, const juce::PixelARGB* behind, const juce::PixelARGB* middle,
              const juce::PixelARGB* front, int count) noexcept
{
    int i = 0;

#if VUDU_PIXEL_ROWS_AVX2
    // The AVX2 functions are compiled for that target regardless of the build's baseline, so they
    // must run only after this check.
    if (hasAvx2())
        i = composeEights (out, behind, middle, front, count);
#endif
#if defined(__SSE2__)
    // For 23 pixels with AVX2, i is 16 here, becomes 20, and the loop below finishes three.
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

void blend (juce::PixelARGB* out, const juce::PixelARGB* upper, int count) noexcept
{
    for (int done = 0; done < count; done += Transparent_Length)
    {
        // The transparent row limits each pass to its length: 2500 pixels go as 1024, 1024 and
        // 452.
        const auto n = juce::jmin (Transparent_Length, count - done);
        compose (out + done, out + done, upper + done, transparentRow(), n);
    }
}
} // namespace PixelRows
