#pragma once

#include "panel/KnobPanelGeometry.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The four model selectors as data: per selector the pictures (from the picture
    table), the areas around the pop-up, the collapsed square and the stacking of
    its tiles; per model the tile's resting place, its offset from the collapsed
    square when it flies out, and how long it takes to open and to close. And the
    selector's rectangles as a pure function of the UI scale and the layout shift.

    Base units throughout; a selector truncates every scaled value (it never adds
    0.5), and subtracts the layout shift from every y except the top close area's,
    which starts at the shift itself. */
namespace SelectorLayout
{
/** One model of a selector. */
struct Model
{
    KnobPanelGeometry::Spot rest;   // where the tile rests while the selector is open
    KnobPanelGeometry::Spot flight; // its open place as an offset from the collapsed square
    int openMs, closeMs;
};

/** One selector. */
struct Selector
{
    const Artwork::Selector& art;   // parameter, model names and pictures
    int index;                      // 0..3: its open button and glow in KnobPanelGeometry
    float closeLeftWidth;
    float closeRightX, closeRightWidth;
    float innerX, innerWidth;
    float collapsedX;
    int referenceTile;              // 1-based: the tile whose place tells that a closing has ended
    float referenceX;
    std::array<int, 9> stacking;    // 1-based tiles, bottom to top
    bool writesFlavour;             // the flavour selector also pushes the chosen flavour
    std::array<Model, 9> models;

    int count() const noexcept { return art.models; }
};

inline constexpr float Top_Height = 342.0f;
inline constexpr float Side_Top = 330.0f, Side_Height = 260.0f;
inline constexpr float Inner_Top = 342.0f, Inner_Height = 255.0f;
inline constexpr float Band_Top = 342.0f, Band_Height = 250.0f;
inline constexpr float Collapsed_Y = 510.0f, Collapsed_Side = 90.0f;
inline constexpr int Band_Fade_In_Ms = 70, Glow_Fade_In_Ms = 50, Fade_Out_Ms = 120;

// clang-format off
inline const std::array<Selector, 4> Selectors {{
    { Artwork::Selectors[0], 0, 10, 450, 380, 10, 460, 71, 6, 74, { 1, 2, 3, 6, 5, 4 }, false,
      {{ { { 70, 368 }, { -1, -142 }, 50, 42 },    { { 175, 366 }, { 104, -144 }, 100, 85 },
         { { 282, 367 }, { 211, -143 }, 150, 127 }, { { 139, 473 }, { 68, -37 }, 200, 170 },
         { { 245, 473 }, { 174, -37 }, 250, 212 },  { { 351, 473 }, { 280, -37 }, 300, 255 } }} },
    { Artwork::Selectors[1], 1, 70, 530, 310, 60, 490, 234, 6, 237, { 1, 2, 3, 4, 6, 5 }, false,
      {{ { { 102, 473 }, { -132, -37 }, 50, 42 },  { { 146, 368 }, { -88, -142 }, 100, 85 },
         { { 255, 368 }, { 21, -142 }, 150, 127 }, { { 364, 368 }, { 130, -142 }, 200, 170 },
         { { 315, 473 }, { 81, -37 }, 250, 212 },  { { 423, 473 }, { 189, -37 }, 300, 255 } }} },
    { Artwork::Selectors[2], 2, 170, 748, 120, 160, 600, 407, 7, 410, { 7, 6, 5, 3, 4, 8, 9, 2, 1 }, true,
      {{ { { 305, 474 }, { -102, -36 }, 20, 29 },  { { 199, 473 }, { -208, -37 }, 40, 59 },
         { { 200, 368 }, { -207, -142 }, 60, 89 }, { { 306, 368 }, { -101, -142 }, 80, 119 },
         { { 413, 368 }, { 6, -142 }, 130, 148 },  { { 519, 368 }, { 112, -142 }, 180, 208 },
         { { 623, 367 }, { 216, -143 }, 240, 238 }, { { 623, 473 }, { 216, -37 }, 260, 267 },
         { { 518, 473 }, { 111, -37 }, 230, 178 } }} },
    { Artwork::Selectors[3], 3, 445, 800, 135, 440, 375, 593, 4, 596, { 1, 2, 3, 4 }, false,
      {{ { { 477, 473 }, { -116, -37 }, 80, 68 },  { { 529, 368 }, { -64, -142 }, 140, 119 },
         { { 641, 368 }, { 48, -142 }, 200, 170 }, { { 694, 473 }, { 101, -37 }, 260, 221 } }} },
}};
// clang-format on

enum Index
{
    Vudu = 0,
    Drive,
    Analog,
    Glue
};

/** Every rectangle of one selector at one scale and shift, in pixels. */
struct Places
{
    juce::Rectangle<int> closeTop, closeLeft, closeRight, inner, band, glow, badge;
    juce::Point<int> collapsedPoint;
    juce::Rectangle<int> collapsedRect;
    /** Per model (index k - 1): the tile's side, its resting place with animations
        off, and its target when it flies out with animations on. */
    std::array<int, 9> tileSides {};
    std::array<juce::Rectangle<int>, 9> rest {}, targets {};
    /** The reference tile's x below which a closing counts as ended. */
    float referenceX = 0.0f;
};

/** The selector's rectangles; width is the selector's own width in pixels (the band spans it). */
Places compute (const Selector& selector, float scale, int shift, int width);
} // namespace SelectorLayout
