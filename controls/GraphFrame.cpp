/*
 * Blends up to three layers, an opaque one behind, the history's pieces and one in front, row by
 * row into the window's own pixels, or into a spare image where those can't be reached. setSize
 * must come first, as it makes the layers and row buffers. paint then opens the pixel data that
 * composeRow reads, and closes it again at the end.
 */
#include "controls/GraphFrame.h"

#include "controls/PixelRows.h"
#include "controls/WindowPixels.h"

#include <cstring>

namespace
{
// The cast holds only for images with four-byte ARGB pixels.
juce::PixelARGB* row (const juce::Image::BitmapData& data, int y, int x) noexcept
{
    return reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
}
} // namespace

// True means the layers were made anew and are blank, so their content has to be drawn again;
// false leaves their pixels as they were. Sizes are raised to at least 1 because an image can't be
// empty.
bool GraphFrame::setSize (int width, int height, bool withOpaqueLayerBehind)
{
    width = juce::jmax (1, width);
    height = juce::jmax (1, height);

    if (Front.getWidth() == width && Front.getHeight() == height && Has_Behind == withOpaqueLayerBehind)
        return false;

    Front = juce::Image (juce::Image::ARGB, width, height, true);
    Behind = withOpaqueLayerBehind ? juce::Image (juce::Image::ARGB, width, height, true) : juce::Image();
    // Dropped here and made again by paint only if it is needed.
    Aside = juce::Image();
    Has_Behind = withOpaqueLayerBehind;
    Row.resize ((size_t) width);
    Middle_Row.resize ((size_t) width);
    Transparent_Row.assign ((size_t) width, juce::PixelARGB (0, 0, 0, 0));
    return true;
}

void GraphFrame::composeRow (juce::PixelARGB* out, int y, int x, int width) const
{
    // Without a layer behind, out serves as the background as well, so the caller must have put
    // valid pixels there before the call.
    const auto* behind = Has_Behind ? row (*Behind_Data, y, x) : out;
    const auto* front = row (*Front_Data, y, x);
    const auto historyY = y - History_Y;
    const auto end = x + width;
    const juce::PixelARGB* middle = Transparent_Row.data();

    // The history pieces under the row are gathered into one row first, and
    // the row is blended in one go: blended piece by piece, the last few
    // pixels of every piece went through the vector code one at a time,
    // which cost a quarter of all blending.
    if (historyY >= 0 && historyY < History_Height)
    {
        auto* gathered = Middle_Row.data();
        const auto clear = [gathered, x] (int from, int to)
        { std::memset (gathered + (from - x), 0, sizeof (juce::PixelARGB) * (size_t) (to - from)); };
        auto at = x;

        // Pieces have to come in order from left to right, since at never moves back; where two
        // overlap, the earlier one wins. For a row 0..100 with pieces 10..60 and 60..90, this
        // clears 0..10, copies both pieces, and the step after the loop clears 90..100. The gaps
        // need clearing because Middle_Row still holds the previous row.
        for (int k = 0; k < Source_Count && at < end; ++k)
        {
            const auto& s = Sources[k];
            if (s.x1 <= at || historyY >= s.data->height)
                continue;

            if (s.x0 > at)
            {
                clear (at, juce::jmin (end, s.x0));
                at = juce::jmin (end, s.x0);
            }

            if (at < end)
            {
                const auto to = juce::jmin (end, s.x1);
                std::memcpy (gathered + (at - x), row (*s.data, historyY, at + s.shift),
                             sizeof (juce::PixelARGB) * (size_t) (to - at));
                at = to;
            }
        }

        if (at < end)
            clear (at, end);

        middle = gathered;
    }

    PixelRows::compose (out, behind, middle, front, width);
}

void GraphFrame::paint (juce::Graphics& g, juce::Rectangle<int> area, const HistoryCache& history,
                        juce::Point<int> historyOrigin, int historyHeight)
{
    // Keeps every row and column read from the layers inside them.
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
        // Skipped pieces take no slot, so Sources is filled without gaps up to Source_Count.
        if (piece.image == nullptr || ! piece.image->isValid() || piece.x0 >= piece.x1)
            continue;

        auto& s = Sources[Source_Count++];
        s.data = std::make_unique<juce::Image::BitmapData> (*piece.image, juce::Image::BitmapData::readOnly);
        s.x0 = piece.x0 + historyOrigin.x;
        s.x1 = piece.x1 + historyOrigin.x;
        // Turns an x of this frame into a column of the piece's image. With x0 40, an origin at 10
        // and imageX 5, s.x0 is 50 and shift is -45, so x 50 reads column 5.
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
                // The window's pixels are read into Row first, because composeRow then blends over
                // what Row holds.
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
            // The inner block ends this write access before the image is drawn below.
            const juce::Image::BitmapData aside (Aside, juce::Image::BitmapData::readWrite);
            for (auto y = area.getY(); y < area.getBottom(); ++y)
            {
                auto* out = row (aside, y, area.getX());
                // Clearing removes the last frame, which would otherwise be blended over again.
                if (! Has_Behind)
                    std::memset (out, 0, sizeof (juce::PixelARGB) * (size_t) area.getWidth());
                composeRow (out, y, area.getX(), area.getWidth());
            }
        }

        // drawImageAt uses the opacity of the current colour, so an opaque one is set first.
        g.setColour (juce::Colours::black);
        g.drawImageAt (Aside.getClippedImage (area), area.getX(), area.getY());
    }

    // Ends the access to the images, so nothing keeps pointing into them between paints.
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

    // Counts four bytes a pixel, so a 630 by 281 layer takes 708120 bytes. The rows count by
    // capacity, which is what they occupy even after shrinking; the history's own images are not
    // included.
    return bytes (Behind) + bytes (Front) + bytes (Aside)
           + sizeof (juce::PixelARGB) * (Row.capacity() + Middle_Row.capacity() + Transparent_Row.capacity());
}
