/*
 * Pure layout arithmetic for the preset list, its lock column and the dialogs, with no components
 * involved. The list functions return unscaled base units, while dialog and lockButton take the UI
 * scale and return final positions. Picture sizes are halved on the way, and conversions to int
 * cut off the fraction instead of rounding.
 */
#include "presets/PresetPanelGeometry.h"

namespace PresetPanelGeometry
{
namespace
{
    juce::Rectangle<int> halfOf (juce::Point<int> picture)
    {
        return { (int) (picture.x * 0.5), (int) (picture.y * 0.5) };
    }
} // namespace

ListLayout list (int uiType, int listShift, int imageShift, juce::Point<int> actionBarPicture, juce::Point<int> tabPicture)
{
    const bool tall = uiType == 1;

    ListLayout l;
    l.listHover = { 280, 7, 325, tall ? 450 : 388 };
    l.topHover = { 259, -41, 360, 55 };
    l.lockHover = lockHover (false);
    l.rowHeight = tall ? 21 : 20;
    l.searchBox = { 315, 37, 257, 20 };

    // The list starts at 37 + 20 + 2 = 59. The tall layout is 377 - 20 = 357 high and so ends at
    // 416, above the action bar at 422. The two shifts apply only to the other layout.
    const auto listY = l.searchBox.getBottom() + 2;
    const auto listHeight = (tall ? 377 : 391 + listShift) - l.searchBox.getHeight();
    l.patchList = { 306, listY, 281, listHeight };

    l.actionBar = halfOf (actionBarPicture).withPosition (301, tall ? 422 : 422 + imageShift);
    const auto tabHalf = halfOf (tabPicture);
    l.tab = { l.patchList.getX() + 40, 11, tabHalf.getWidth() + 3, tabHalf.getHeight() + 3 };
    return l;
}

juce::Rectangle<int> listBackground (bool lockOpen, juce::Point<int> picture)
{
    // The picture with the lock column is drawn one unit narrower, so its right
    // edge meets the lock panel's.
    return { 271, -2, (int) (picture.x * 0.5 - (lockOpen ? 1.0 : 0.0)), (int) (picture.y * 0.5) };
}

juce::Rectangle<int> lockHover (bool lockOpen)
{
    // Both areas share the corner at (590, 7); when closed, only a 10 by 10 patch remains.
    return lockOpen ? juce::Rectangle<int> (590, 7, 170, 450) : juce::Rectangle<int> (590, 7, 10, 10);
}

juce::Rectangle<int> magnifier (juce::Rectangle<int> searchBox, juce::Point<int> picture)
{
    return { searchBox.getX(), searchBox.getY() + 5, (int) (picture.x * 0.5 + 1.0), (int) (picture.y * 0.5 + 1.0) };
}

DialogLayout dialog (float scale, juce::Point<int> panel, int nameX, juce::Point<int> background,
                     juce::Point<int> cancel, juce::Point<int> action)
{
    // The dialogs are drawn at 0.9 of the base size, and their pictures at
    // twice the base resolution.
    const double p = (double) 0.9f;
    // Because 0.9f is slightly below 0.9, products that look whole can be cut one lower: a
    // background 840 wide at scale 1 becomes 377, not 378.
    const double k = 0.5 * p;
    const double s = scale;

    // Centres the picture, then moves it one unit right and 88 units up, both scaled. With a panel
    // 800 wide and that background, x is 212; rounding through float absorbs the tiny excess.
    const auto x = (double) (float) ((panel.x - background.x * k * s) / 2.0 + s);
    const auto y = (double) (float) ((panel.y - background.y * k * s) / 2.0 - 88.0 * s);

    auto rect = [] (double rx, double ry, double rw, double rh) { return juce::Rectangle<int> ((int) rx, (int) ry, (int) rw, (int) rh); };

    DialogLayout d;
    d.back = rect (x, y, background.x * k * s, background.y * k * s);
    // Offsets are from the picture's top left corner in base units: the name covers 44 to 68, the
    // message 69 to 86, and the buttons start at 87, so none of the rows overlap.
    d.name = rect (x + nameX * p * s, y + 44.0 * p * s, 250.0 * p * s, 24.0 * p * s);
    d.message = rect (x + 20.0 * p * s, y + 69.0 * p * s, 380.0 * p * s, 17.0 * p * s);
    d.cancel = rect (x + 41.0 * p * s, y + 87.0 * p * s, cancel.x * k * s, cancel.y * k * s);
    d.action = rect (x + 235.0 * p * s, y + 87.0 * p * s, action.x * k * s, action.y * k * s);
    d.fontHeight = 14.4f * scale;
    d.messageFontHeight = 12.0f * scale;
    return d;
}

juce::Rectangle<int> lockButton (float scale, int baseY, juce::Point<int> picture)
{
    const float h = 0.5f * scale;

    // An image that is not loaded has size 0. The result equals the formula below for a 0 by 0
    // picture, 13 by 2 at scale 2.
    if (picture.x <= 0 || picture.y <= 0)
        return { (int) (18.0f * scale), (int) ((float) baseY * scale), (int) (6.5f * scale), (int) (2.0f * h) };

    // The picture is padded by 13 and 2 of its own pixels before halving: 20 by 10 at scale 2
    // gives 33 by 12.
    return { (int) (18.0f * scale), (int) ((float) baseY * scale), (int) ((float) (picture.x + 13) * h),
             (int) ((float) (picture.y + 2) * h) };
}
} // namespace PresetPanelGeometry
