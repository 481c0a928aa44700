/*
 * Turns one selector's base-unit numbers into pixel rectangles for a given scale and shift,
 * writing to nothing but the result it returns. Picture sizes come from the artwork table and are
 * halved before scaling, while positions come from the selector's own data and from the shared
 * panel geometry. The collapsed square is worked out before the tiles because each flight target
 * is measured from it. A new scale, shift or width therefore needs a fresh call, since no result
 * is kept here.
 */
#include "panel/SelectorLayout.h"

namespace SelectorLayout
{
namespace
{
juce::Point<int> pictureSize (int member)
{
    const auto* p = Artwork::findMember (Artwork::Bank::Browser, member);
    // A member with no entry in the table measures 0 by 0, so callers get empty sizes instead of
    // having to test for null.
    return p == nullptr ? juce::Point<int>() : juce::Point<int> { p->width, p->height };
}
} // namespace

// The selector's index must fit the glow and button tables, and its model count must not exceed
// nine, the length of the arrays filled below; slots past the count stay zero. The width is
// already in pixels and is not scaled again.
Places compute (const Selector& selector, float s, int shift, int width)
{
    namespace G = KnobPanelGeometry;
    const auto L = (float) shift;
    const auto t = [s] (float v) { return (int) (v * s); };
    // The shift comes off in base units, before scaling: y 510 with shift 20 at scale 0.75 gives
    // 490 * 0.75 = 367.5, cut to 367.
    const auto ty = [s, L] (float y) { return (int) ((y - L) * s); };

    Places p;
    p.closeTop = { 0, shift, t (G::Base_Width), t (Top_Height) };
    p.closeLeft = { 0, ty (Side_Top), t (selector.closeLeftWidth), t (Side_Height) };
    p.closeRight = { t (selector.closeRightX), ty (Side_Top), t (selector.closeRightWidth), t (Side_Height) };
    p.inner = { t (selector.innerX), ty (Inner_Top), t (selector.innerWidth), t (Inner_Height) };
    p.band = { 0, ty (Band_Top), width, t (Band_Height) };

    const auto glow = pictureSize (selector.art.glowRing);
    const auto& glowPlace = G::Selector_Glows[(size_t) selector.index];
    const auto sd = (double) s;
    // Adding 1.0 before the cut leaves room for a fraction: a picture 101 wide at scale 1 gives
    // 50.5 + 1.0, so 51 pixels.
    p.glow = { t (glowPlace.x), ty (glowPlace.y), (int) (0.5 * sd * glow.x + 1.0), (int) (sd * (glow.y * 0.5) + 1.0) };
    // A glow of zero width, which is what a missing picture measures, gets a 1 by 1 box rather
    // than an empty one.
    if (glow.x == 0)
        p.glow.setSize (1, 1);

    // The first badge picture sets the size for the selector's whole badge area, so the others are
    // expected to share its dimensions.
    const auto badge = pictureSize (selector.art.badges[0]);
    const auto& badgePlace = G::Selector_Buttons[(size_t) selector.index];
    p.badge = { t (badgePlace.x), ty (badgePlace.y), (int) (badge.x * 0.5 * sd), (int) (badge.y * 0.5 * sd) };

    p.collapsedPoint = { t (selector.collapsedX), ty (Collapsed_Y) };
    p.collapsedRect = { p.collapsedPoint.x, p.collapsedPoint.y, t (Collapsed_Side), t (Collapsed_Side) };

    for (int k = 0; k < selector.count(); ++k)
    {
        const auto& m = selector.models[(size_t) k];
        // Tiles are square: only the picture's width is read, and model k uses the k-th table
        // member after the selector's first tile.
        const auto side = (int) ((float) pictureSize (selector.art.tiles + k).x * (0.5f * s));
        p.tileSides[(size_t) k] = side;
        p.rest[(size_t) k] = { t (m.rest.x), ty (m.rest.y), side, side };
        // Position and offset are cut separately, and a negative offset is cut towards zero, so a
        // target can differ from the resting place by a pixel. For the first selector's first tile
        // at scale 0.75, x is 53 + 0 = 53 here, while its resting x of 70 becomes 52.
        p.targets[(size_t) k] = { p.collapsedPoint.x + t (m.flight.x), p.collapsedPoint.y + t (m.flight.y), side, side };
    }

    // Kept as a fraction, unlike the rectangles, so the closing threshold is not moved by
    // truncation.
    p.referenceX = selector.referenceX * s;
    return p;
}
} // namespace SelectorLayout
