#include "editor/EditorGeometry.h"

#include <algorithm>

namespace EditorGeometry
{
namespace
{
/** The options file keeps a scale to six significant digits, which can put the
    product a thousandth below the width it came from; this much is given back
    before truncating. */
constexpr double storedScaleSlack = 0.01;

int windowPixels (float base, float s) noexcept
{
    return (int) ((double) base * (double) s + storedScaleSlack);
}
} // namespace

int scaled (float base, float s) noexcept
{
    return (int) (base * s);
}

juce::Rectangle<int> box (float x, float y, float w, float h, float s) noexcept
{
    return { scaled (x, s), scaled (y, s), scaled (w, s), scaled (h, s) };
}

float baseHeight (bool alternative) noexcept
{
    return alternative ? Alt_Height : Normal_Height;
}

double aspectRatio (bool alternative) noexcept
{
    return (double) Base_Width / (double) baseHeight (alternative);
}

juce::Rectangle<int> windowArea (float s, bool alternative) noexcept
{
    return { windowPixels (Base_Width, s), windowPixels (baseHeight (alternative), s) };
}

float scaleForWidth (int width, float current) noexcept
{
    if (width == windowPixels (Base_Width, current))
        return current;

    const auto s = (float) width / Base_Width;
    return s < 0.1f ? 1.0f : s;
}

juce::Rectangle<int> repaintSquare (float s) noexcept
{
    const auto side = juce::jmax (1, scaled (2.0f, s));
    return { scaled (114.0f, s), scaled (40.0f, s), side, side };
}

MonitorFit fitMonitor (int width, int height, bool alternative)
{
    const auto w = (double) width;
    const auto h = (double) height;

    struct Row
    {
        const char* name;
        double scale, minWidth, minHeight, maxWidth;
    };

    const auto row = [&]() -> Row
    {
        if (height > width)
            return { "Vertical", 0.7 * w / 870.0, 0.52 * w, 0.18 * h, 0.97 * w };
        if (width >= 1850 && w * 0.5 >= h)
            return { "Wide", 0.57 * h / 870.0, 0.18 * w, 0.26 * h, 0.5 * w };
        if (width >= 2101)
            return { "WQHD Over", 0.645 * h / 870.0, 0.18 * w, 0.22 * h, 0.7 * w };
        if (width >= 1850)
            return { "Full HD", 0.75 * h / 870.0, 0.18 * w, 0.22 * h, 0.7 * w };
        if (height >= 1001)
            return { "Note x1000", 0.76 * h / 870.0, 0.45 * w, 0.3 * h, 0.75 * w };
        if (height >= 821)
            return { "Note x820", 0.75 * h / 870.0, 0.45 * w, 0.3 * h, 0.75 * w };
        // Small notebook screens divide by 820: the window may take a larger share.
        return { "Note Small", 0.7 * h / 820.0, 0.45 * w, 0.3 * h, 0.75 * w };
    }();

    MonitorFit fit;
    fit.monitorClass = row.name;
    fit.minWidth = (float) row.minWidth;
    fit.minHeight = (float) row.minHeight;
    fit.maxWidth = (float) row.maxWidth;
    fit.topMargin = height < 1101 ? 140 : (int) (0.15 * h);
    fit.maxHeight = (float) (height - fit.topMargin);

    // The class's scale, unless the window it gives falls outside the limits
    // (on wide notebook screens it is narrower than the minimum, a size the
    // window could never be dragged back to): then the nearest scale within
    // them, taken in whole pixels as the window applies them. Where the limits
    // contradict each other, staying on the screen wins.
    const auto baseH = (double) baseHeight (alternative);
    const auto lowest = std::max ((int) fit.minWidth / (double) Base_Width, (int) fit.minHeight / baseH);
    const auto highest = std::min ((int) fit.maxWidth / (double) Base_Width, (int) fit.maxHeight / baseH);
    fit.scale = (float) std::min (std::max (row.scale, lowest), highest);
    return fit;
}

juce::Rectangle<int> openingMaximum (const juce::Array<juce::Rectangle<int>>& workAreas)
{
    auto most = juce::Rectangle<int> (3000, 2000);

    for (const auto& area : workAreas)
    {
        const auto fit = fitMonitor (area.getWidth(), area.getHeight());
        most.setSize (std::max (most.getWidth(), (int) fit.maxWidth), std::max (most.getHeight(), (int) fit.maxHeight));
    }

    return most;
}
} // namespace EditorGeometry
