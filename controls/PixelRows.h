#pragma once

#include <juce_graphics/juce_graphics.h>

/** Rows of premultiplied pixels blended one over another with the framework's
    own rounding, so that the result is the framework's to the bit: a channel
    becomes the upper pixel's plus the lower one's times 256 less the upper
    one's alpha, over 256, at most 255. In vector registers (AVX2 where the
    processor has it, chosen once), for code that writes finished pixels
    itself (GraphFrame, WindowedImageCache). */
namespace PixelRows
{
/** out = front over (middle over behind), count pixels; behind may be out. */
void compose (juce::PixelARGB* out, const juce::PixelARGB* behind, const juce::PixelARGB* middle,
              const juce::PixelARGB* front, int count) noexcept;

/** out = upper over out, count pixels. */
void blend (juce::PixelARGB* out, const juce::PixelARGB* upper, int count) noexcept;
} // namespace PixelRows
