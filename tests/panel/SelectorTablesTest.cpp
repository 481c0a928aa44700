// Every model selector against the design's own tables, written out here
// rather than read from the code's: which model each tile picks and under which
// name, the badge, tile, lit and small pictures of each model, where each tile
// rests and flies to, how long it takes, and how the tiles are stacked. A
// swap of two entries anywhere in the code's table shows here.

#include "PanelTestSupport.h"

#include <vector>

namespace
{
struct Model
{
    const char* text;
    int badge;
    int x, y;     // resting place, animations off, scale 1
    int dx, dy;   // flight target from the collapsed point
    int openMs, closeMs;
};

struct Selector
{
    const char* parameter;
    size_t index;   // in KnobMaster::Selectors() and Open_Buttons()
    int tiles, litTiles, smallTiles, glowRing;
    int tileSide, badgeX, glowX, collapsedX;
    std::vector<int> stacking;   // bottom to top
    std::vector<Model> models;
};

// clang-format off
const Selector designed[] = {
    { "Vudu Mode", 0, 80, 105, 130, 76, 117, 36, 12, 71, { 1, 2, 3, 6, 5, 4 }, {
        { "Modern",        51,  70, 368,   -1, -142,  50,  42 },
        { "60s FET",       52, 175, 366,  104, -144, 100,  85 },
        { "Luxe VCA",      53, 282, 367,  211, -143, 150, 127 },
        { "Studio Master", 54, 139, 473,   68,  -37, 200, 170 },
        { "OPTO",          55, 245, 473,  174,  -37, 250, 212 },
        { "TUBE",          56, 351, 473,  280,  -37, 300, 255 } } },
    { "Preamp Spice", 1, 86, 111, 136, 77, 118, 212, 181, 234, { 1, 2, 3, 4, 6, 5 }, {
        { "Harmonic",      57, 102, 473, -132,  -37,  50,  42 },
        { "Analog",        58, 146, 368,  -88, -142, 100,  85 },
        { "Smoggy",        59, 255, 368,   21, -142, 150, 127 },
        { "Retro Tape",    62, 364, 368,  130, -142, 200, 170 },
        { "Class A Hot",   60, 315, 473,   81,  -37, 250, 212 },
        { "Class A Cool",  61, 423, 473,  189,  -37, 300, 255 } } },
    { "Analog Flavor", 2, 92, 117, 142, 78, 117, 416, 385, 407, { 7, 6, 5, 3, 4, 8, 9, 2, 1 }, {
        { "Bypass",        63, 305, 474, -102,  -36,  20,  29 },
        { "Rich Buffer",   69, 199, 473, -208,  -37,  40,  59 },
        { "N-Type",        64, 200, 368, -207, -142,  60,  89 },
        { "S-Type",        65, 306, 368, -101, -142,  80, 119 },
        { "USA M Console", 66, 413, 368,    6, -142, 130, 148 },
        { "British Green ", 67, 519, 368,  112, -142, 180, 208 },
        { "Cheep Console", 71, 623, 367,  216, -143, 240, 238 },
        { "60s Surf",      70, 623, 473,  216,  -37, 260, 267 },
        { "Analog+",       68, 518, 473,  111,  -37, 230, 178 } } },
    { "Glue Magic", 3, 101, 126, 151, 79, 118, 590, 559, 593, { 1, 2, 3, 4 }, {
        { "Studio Console", 72, 477, 473, -116,  -37,  80,  68 },
        { "Pumping",        74, 529, 368,  -64, -142, 140, 119 },
        { "Pop Tune",       73, 641, 368,   48, -142, 200, 170 },
        { "Deep Bass",      75, 694, 473,  101,  -37, 260, 221 } } },
};
// clang-format on

constexpr int collapsedY = 510;

const juce::Image& shown (On_Off_Push_Image_Button& b) { return b.Inner_Button->Current_Image; }
} // namespace

TEST_F (PanelFixture, EverySelectorFollowsTheDesignedTables)
{
    auto& p = build();

    for (const auto& d : designed)
    {
        SCOPED_TRACE (d.parameter);
        auto& selector = *p.Selectors()[d.index];
        auto& open = *p.Open_Buttons()[d.index];
        const auto& bank = selector.Browser_Images;
        const auto n = (int) d.models.size();
        ASSERT_EQ (selector.Count(), n);
        ASSERT_EQ (selector.Model_Box->getNumItems(), n);

        // Resting layout with animations off, scale 1: the badge, the glow and
        // every tile at their places, each tile wearing its own picture.
        EXPECT_EQ (selector.Current_Button->getPosition(), juce::Point<int> (d.badgeX, 479));
        EXPECT_EQ (selector.Glow_Image->getPosition(), juce::Point<int> (d.glowX, 446));
        EXPECT_TRUE (selector.Glow_Image->getImage() == bank[d.glowRing]);
        for (int k = 1; k <= n; ++k)
        {
            const auto& m = d.models[(size_t) k - 1];
            SCOPED_TRACE (m.text);
            EXPECT_EQ (selector.Model_Box->getItemText (k - 1), juce::String (m.text));
            EXPECT_EQ (selector.Model_Box->getItemId (k - 1), k);
            EXPECT_EQ (selector.Tile (k).getBounds(), juce::Rectangle<int> (m.x, m.y, d.tileSide, d.tileSide));
            EXPECT_EQ (shown (selector.Tile (k)), bank[d.tiles + k - 1]);
            EXPECT_EQ (selector.Table.models[(size_t) k - 1].openMs, m.openMs);
            EXPECT_EQ (selector.Table.models[(size_t) k - 1].closeMs, m.closeMs);
        }

        // Stacked bottom to top as designed.
        for (size_t i = 1; i < d.stacking.size(); ++i)
            EXPECT_LT (selector.getIndexOfChildComponent (&selector.Tile (d.stacking[i - 1])),
                       selector.getIndexOfChildComponent (&selector.Tile (d.stacking[i])))
                << "tile " << d.stacking[i - 1] << " under tile " << d.stacking[i];

        // Each tile picks its own model, lights under the pointer, and the
        // model's badge shows on the pop-up and on the panel's open button.
        clickToggle (open);
        ASSERT_TRUE (selector.isVisible());
        for (int k = 1; k <= n; ++k)
        {
            const auto& m = d.models[(size_t) k - 1];
            SCOPED_TRACE (m.text);
            auto& tile = selector.Tile (k);

            pointer.pointAt (tile.Inner_Button.get());
            selector.mouseEnter (mouseEventOn (*tile.Inner_Button, {}));
            EXPECT_EQ (shown (tile), bank[d.litTiles + k - 1]);

            clickOn (selector, tile);
            p.Poll_Panel_State();
            EXPECT_EQ (processor->Param_State.getParameter (d.parameter)->getCurrentValueAsText(), juce::String (m.text));
            EXPECT_EQ (shown (*selector.Current_Button), bank[m.badge]);
            EXPECT_EQ (shown (open), p.Browser_Images[m.badge]);
        }
        pointer.pointAt (nullptr);
        clickOn (selector, *selector.Current_Button);
        ASSERT_FALSE (selector.isVisible());

        // With animations on, the tiles wait at the collapsed point and fly to
        // their targets wearing their small pictures.
        QN_Plugin_Template::Def_Anime_Off = false;
        selector.Set_Anime_OnOff();
        const juce::Point<int> collapsed (d.collapsedX, collapsedY);
        for (int k = 1; k <= n; ++k)
        {
            const auto& m = d.models[(size_t) k - 1];
            SCOPED_TRACE (m.text);
            EXPECT_EQ (selector.Tile (k).getPosition(), collapsed);
            EXPECT_EQ (selector.Open_Targets[(size_t) k - 1],
                       juce::Rectangle<int> (collapsed.x + m.dx, collapsed.y + m.dy, d.tileSide, d.tileSide));
            EXPECT_EQ (selector.Open_Targets[(size_t) k - 1].getPosition(), juce::Point<int> (m.x, m.y))
                << "at scale 1 the flight ends where the tile rests";
        }

        clickToggle (open);
        for (int k = 1; k <= n; ++k)
            EXPECT_EQ (shown (selector.Tile (k)), bank[d.smallTiles + k - 1]) << d.models[(size_t) k - 1].text;
        selector.Animator.cancelAllAnimations (true);
        selector.Is_Open = false;
        selector.triggerAnimation();
        selector.Animator.cancelAllAnimations (true);
        selector.setVisible (false);

        QN_Plugin_Template::Def_Anime_Off = true;
        selector.Set_Anime_OnOff();
    }
}
