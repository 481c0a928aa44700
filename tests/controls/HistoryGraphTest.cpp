#include "controls/DisplayTestSupport.h"
#include "controls/GR_Graph_Master.h"

#include <cstring>
#include <functional>

using namespace DisplayTest;

namespace
{
/** A graph holder placed as the editor places it at UI scale s. */
struct Graph
{
    Graph (QN_Plugin_Template& p, float s = 1.0f, float floorDb = -30.0f)
    {
        p.Current_UI_Scale = s;
        QN_Plugin_Template::Meter_Scale_Change = floorDb;
        holder = std::make_unique<GR_Graph_Master> (p);
        holder->setBounds (0, 0, (int) (655 * s), (int) (282 * s));
        curve().Graph_Width = 640.0f;
        curve().setBounds ((int) (10 * s), 0, (int) (640 * s), (int) (281 * s));
        holder->Vudu_View->setBounds (holder->getLocalBounds());
        holder->Set_Mater_Scale (floorDb);
    }

    GainReduction_Curve& curve() { return *holder->Curve_View; }

    /** The history alone, without the transfer curve over it. */
    juce::Image paintHistory() { return paintImage (curve()); }

    std::unique_ptr<GR_Graph_Master> holder;
};

/** Rows of a column where something is drawn in the colour's hue family. */
bool drawnNear (const juce::Image& image, int x, int y, juce::Colour colour)
{
    for (int dy = -1; dy <= 1; ++dy)
    {
        const auto c = image.getPixelAt (x, y + dy);
        if (c.getAlpha() > 60 && std::abs (c.getRed() - colour.getRed()) < 12
            && std::abs (c.getGreen() - colour.getGreen()) < 12 && std::abs (c.getBlue() - colour.getBlue()) < 12)
            return true;
    }
    return false;
}
} // namespace

TEST (HistoryGraph, ScaleSetUpForWidthAndUiScale)
{
    PreparedProcessor proc;
    struct Case { float graphWidth; float scale; float columns; float spacing; };
    const Case cases[] = {
        { 640.0f, 1.0f, 533.0f, 1.2f },
        { 630.0f, 1.0f, 525.0f, 1.2f },
        { 640.0f, 2.0f, 533.0f, 2.4f },
        { 640.0f, 0.75f, 533.0f, 1.2f }, // below scale 1 the columns keep 1.2 pixels
    };
    for (const auto& c : cases)
    {
        Graph graph (*proc, c.scale);
        graph.curve().Graph_Width = c.graphWidth;
        graph.holder->Set_Mater_Scale (-30.0);
        EXPECT_EQ (graph.curve().Columns, c.columns) << c.graphWidth << " at " << c.scale;
        EXPECT_FLOAT_EQ (graph.curve().Col_Spacing, c.spacing) << c.graphWidth << " at " << c.scale;
        EXPECT_FLOAT_EQ (graph.curve().Width_GR, 1.8f * c.scale);
        EXPECT_FLOAT_EQ (graph.curve().Y_Offset, c.scale);
    }
}

TEST (HistoryGraph, RingsStepBackAndWrap)
{
    std::array<float, GainReduction_Curve::Ring_Size> ring {};
    int index = 0;
    GainReduction_Curve::pushColumn (ring, index, 5.0f);
    EXPECT_EQ (index, 535);
    EXPECT_EQ (ring[535], 5.0f);
    GainReduction_Curve::pushColumn (ring, index, 6.0f);
    EXPECT_EQ (index, 534);
    EXPECT_EQ (ring[534], 6.0f);
}

TEST (HistoryGraph, NewestColumnsAtTheRight)
{
    PreparedProcessor proc;
    Graph graph (*proc);
    auto& curve = graph.curve();
    auto& out = *proc->Graph_Out_Level;

    // 530 columns without reduction, then 10 at -15 dB: more columns than the
    // ring holds, so the drawing walk crosses the ring's end.
    for (int i = 0; i < 530; ++i)
        graph.holder->addColumn();
    out.Gain_L = gain (-15.0);
    out.Gain_R = gain (-9.0);
    for (int i = 0; i < 10; ++i)
        graph.holder->addColumn();
    EXPECT_EQ (curve.GR_Index, 532);

    // Half way down the 281-pixel graph (floor -30 dB), plus the one-pixel offset.
    EXPECT_NEAR (curve.GR_Ring[(size_t) curve.GR_Index], 140.5f, 0.01f);

    const auto image = graph.paintHistory();
    for (const auto column : { 0, 3, 5, 8 }) // 4 to 9 lie past the ring's end
        EXPECT_TRUE (drawnNear (image, 639 - (int) (column * 1.2f), 141, curve.Col_GR)) << "column " << column;
    EXPECT_FALSE (drawnNear (image, 400, 141, curve.Col_GR));
    EXPECT_TRUE (drawnNear (image, 400, 1, curve.Col_GR)) << "no reduction lies along the top";
}

TEST (HistoryGraph, SeriesComeFromTheGraphSources)
{
    PreparedProcessor proc;
    Graph graph (*proc);
    auto& curve = graph.curve();

    // The graph sources ramp over one poll at 48 kHz with 512-sample blocks:
    // the first column already shows the new values.
    publish (*proc->Graph_In_Level, gain (-6.0), gain (-12.0));
    publish (*proc->Graph_Out_Level, gain (-9.0), gain (-24.0));
    proc->Graph_Out_Level->Gain_L = gain (-3.0);
    proc->Graph_Out_Level->Gain_R = gain (-4.5);
    graph.holder->addColumn();

    const auto h = 281.0f;
    EXPECT_NEAR (curve.In_Ring[(size_t) curve.In_Index], h * 6.0f / 30.0f, 0.01f) << "the louder channel";
    EXPECT_NEAR (curve.Out_Ring[(size_t) curve.Out_Index], h * 9.0f / 30.0f, 0.01f);
    EXPECT_NEAR (curve.GR_Ring[(size_t) curve.GR_Index], h * 4.5f / 30.0f, 0.01f) << "the deeper reduction";

    // A floor change applies to new columns; stored ones keep their heights.
    graph.holder->Set_Mater_Scale (-60.0);
    graph.holder->addColumn();
    EXPECT_NEAR (curve.In_Ring[(size_t) curve.In_Index], h * 6.0f / 60.0f, 0.01f);
    EXPECT_NEAR (curve.In_Ring[(size_t) (curve.In_Index + 1)], h * 6.0f / 30.0f, 0.01f);

    // Nothing is added under a pop-up panel.
    proc->Overlay_Open = true;
    const auto indices = std::tuple (curve.In_Index, curve.Out_Index, curve.GR_Index);
    paintImage (*graph.holder);
    EXPECT_EQ (std::tuple (curve.In_Index, curve.Out_Index, curve.GR_Index), indices);

    // Each paint of the holder adds one column.
    proc->Overlay_Open = false;
    paintImage (*graph.holder);
    EXPECT_EQ (curve.In_Index, std::get<0> (indices) - 1);
}

TEST (HistoryGraph, RehueKeepsSaturationAndBrightness)
{
    PreparedProcessor proc;
    Graph graph (*proc);
    auto& curve = graph.curve();

    const auto check = [] (juce::Colour before, juce::Colour after, double hue, const char* name)
    {
        const auto sb = [] (juce::Colour c)
        {
            const auto hi = juce::jmax (c.getRed(), c.getGreen(), c.getBlue());
            const auto lo = juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
            return std::pair { hi == 0 ? 0.0f : (float) (hi - lo) / (float) hi, (float) hi / 255.0f };
        };
        const auto [s0, b0] = sb (before);
        const auto [s1, b1] = sb (after);
        EXPECT_NEAR (s1, s0, 0.03f) << name << " hue " << hue;
        EXPECT_NEAR (b1, b0, 1.0f / 255.0f) << name << " hue " << hue;
        EXPECT_EQ (after.getAlpha(), before.getAlpha()) << name;
        EXPECT_NEAR (std::fmod (after.getHue() - (float) hue + 1.5f, 1.0f) - 0.5f, 0.0f, 0.02f) << name << " hue " << hue;
    };

    for (const auto hue : { 0.0, 0.25, 0.5, 0.88 })
    {
        const auto back = curve.Col_Back_Base;
        curve.BackColorHue (hue);
        check (back, curve.Col_Back_Base, hue, "background");

        const auto reduction = curve.Col_GR_Base;
        curve.GRColorHue (hue);
        check (reduction, curve.Col_GR_Base, hue, "reduction");
        EXPECT_EQ (curve.Col_GR.getARGB() & 0xffffff, curve.Col_GR_Base.getARGB() & 0xffffff) << "drawing colour remade";
    }
}

TEST (HistoryGraph, BrightnessScalesEveryColour)
{
    PreparedProcessor proc;
    Graph graph (*proc);
    auto& curve = graph.curve();
    auto& out = *proc->Graph_Out_Level;
    out.Gain_L = out.Gain_R = gain (-10.0);
    publish (*proc->Graph_In_Level, gain (-6.0), gain (-6.0));
    publish (out, gain (-8.0), gain (-8.0));
    for (int i = 0; i < 20; ++i)
        graph.holder->addColumn();

    const auto drawnPixels = [&]
    {
        const auto image = graph.paintHistory();
        int count = 0;
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 600; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    };

    QN_Plugin_Template::Def_Bri_Wave = 1.0;
    EXPECT_GT (drawnPixels(), 100);
    EXPECT_EQ (curve.Col_GR.getAlpha(), juce::roundToInt (255 * 0.82));

    // Brightness 2 pushes every alpha past 1: opaque, not out of range.
    QN_Plugin_Template::Def_Bri_Wave = 2.0;
    EXPECT_GT (drawnPixels(), 100);
    EXPECT_EQ (curve.Col_GR.getAlpha(), 255);
    EXPECT_EQ (curve.Col_In.getAlpha(), 255);

    QN_Plugin_Template::Def_Bri_Wave = 0.0;
    EXPECT_EQ (drawnPixels(), 0);
}

namespace
{
/** Column heights with what makes drawing hard: jumps of the whole height
    between neighbours, flat runs, silence below the graph, the top edge. */
void feedColumns (GainReduction_Curve& curve, int count, juce::Random& random)
{
    const auto h = (float) curve.getHeight();
    for (int i = 0; i < count; ++i)
    {
        const auto pick = [&]
        {
            switch (random.nextInt (6))
            {
                case 0: return 2000.0f;
                case 1: return 0.0f;
                case 2: return h * random.nextFloat();
                default: return h * (0.3f + 0.1f * random.nextFloat());
            }
        };
        GainReduction_Curve::pushColumn (curve.In_Ring, curve.In_Index, pick());
        GainReduction_Curve::pushColumn (curve.Out_Ring, curve.Out_Index, pick());
        GainReduction_Curve::pushColumn (curve.GR_Ring, curve.GR_Index, pick() * 0.5f);
    }
}

/** The whole history drawn in one go over a background, with as many
    columns as the graph shows, the newest at x = at (its place or near it). */
juce::Image drawnWhole (GainReduction_Curve& curve, float at, juce::Colour background)
{
    juce::Image image (juce::Image::ARGB, curve.getWidth(), curve.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (background);
    const auto columns = curve.visibleColumns (curve.processor.Current_UI_Scale.load() * curve.Graph_Width);
    curve.drawColumns (g, at, 0, columns - 1, columns);
    return image;
}

/** The history as the graph paints it, over a background. */
juce::Image painted (GainReduction_Curve& curve, juce::Colour background)
{
    juce::Image image (juce::Image::ARGB, curve.getWidth(), curve.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (background);
    curve.paintEntireComponent (g, true);
    return image;
}

/** How two pictures differ, compared as stored (premultiplied, so that a
    faint pixel's colour counts as little as it shows): the largest difference
    of any channel, and the share of pixels that differ by more than one step. */
struct Difference
{
    int largest = 0;
    double shareAboveOne = 0.0;
};

Difference differenceOf (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pixelsA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pixelsB (b, juce::Image::BitmapData::readOnly);
    Difference d;
    int above = 0;
    for (int y = 0; y < a.getHeight(); ++y)
    {
        const auto* rowA = pixelsA.getLinePointer (y);
        const auto* rowB = pixelsB.getLinePointer (y);
        for (int x = 0; x < a.getWidth(); ++x)
        {
            auto c = 0;
            for (int k = 0; k < 4; ++k)
                c = juce::jmax (c, std::abs ((int) rowA[4 * x + k] - (int) rowB[4 * x + k]));
            d.largest = juce::jmax (d.largest, c);
            above += c > 1 ? 1 : 0;
        }
    }
    d.shareAboveOne = above / (double) (a.getWidth() * a.getHeight());
    return d;
}

/** The same picture up to rounding: vertices that land a fraction of a
    step differently, and layers blended in another order over a background. */
void expectSamePicture (const juce::Image& shown, const juce::Image& wanted, const std::string& where)
{
    const auto d = differenceOf (shown, wanted);
    EXPECT_LE (d.largest, 3) << where;
    EXPECT_LT (d.shareAboveOne, 0.005) << where;
}

const juce::Colour panel { 0xff181818 };
} // namespace

TEST (HistoryGraph, ScrollingPictureMatchesTheWholeDrawing)
{
    PreparedProcessor proc;
    QN_Plugin_Template::Def_Bri_Wave = 1.6; // strong colours show every difference

    for (const auto scale : { 1.0f, 1.5f, 2.0f, 0.75f })
    {
        Graph graph (*proc, scale);
        auto& curve = graph.curve();
        juce::Random random (7);
        feedColumns (curve, 600, random);
        const auto right = scale * curve.Graph_Width;

        // Frames of one, two and several new columns take the history through
        // every sub-pixel place of the columns and round the kept image.
        for (int frame = 0; frame < 25; ++frame)
        {
            feedColumns (curve, frame % 7 == 6 ? 5 : 1 + frame % 2, random);
            const auto shown = painted (curve, juce::Colours::transparentBlack);

            if (frame % 5 != 4)
                continue;

            // The whole drawing, moved by less than half a pixel.
            const auto& kept = curve.historyCache();
            const auto where = "scale " + std::to_string (scale) + " frame " + std::to_string (frame);
            EXPECT_LE (std::abs (kept.drawnRight() - right), 0.5f) << where;
            expectSamePicture (shown, drawnWhole (curve, kept.drawnRight(), juce::Colours::transparentBlack), where);
            expectSamePicture (painted (curve, panel), drawnWhole (curve, kept.drawnRight(), panel), "over the panel, " + where);
        }

        EXPECT_EQ (curve.historyCache().fullRedraws(), 1) << "scrolling draws only the new columns, scale " << scale;
    }
}

TEST (HistoryGraph, ColumnsDrawnAsideAreTheWholeDrawingToTheBit)
{
    // The pixels next to the newest and the oldest columns are drawn aside
    // each frame, each line and the shading only from the columns that reach
    // them: there the picture is the whole drawing's at the same place, not
    // merely close to it.
    PreparedProcessor proc;
    QN_Plugin_Template::Def_Bri_Wave = 1.6;

    for (const auto scale : { 1.0f, 1.5f, 2.0f, 0.75f })
    {
        Graph graph (*proc, scale);
        auto& curve = graph.curve();
        juce::Random random (41);
        feedColumns (curve, 600, random);

        // Frames of one, two and several new columns, as a window that
        // falls behind the display takes them.
        for (int frame = 0; frame < 14; ++frame)
        {
            feedColumns (curve, frame % 7 == 6 ? 5 : 1 + frame % 2, random);
            painted (curve, juce::Colours::transparentBlack);

            const auto& kept = curve.historyCache();
            const auto whole = drawnWhole (curve, kept.drawnRight(), juce::Colours::transparentBlack);
            const juce::Image::BitmapData wanted (whole, juce::Image::BitmapData::readOnly);

            int aside = 0, differing = 0;
            for (const auto& piece : kept)
            {
                if (piece.image == &kept.keptImage())
                    continue;

                const juce::Image::BitmapData shown (*piece.image, juce::Image::BitmapData::readOnly);
                for (int y = 0; y < whole.getHeight(); ++y)
                    for (auto x = piece.x0; x < piece.x1; ++x, ++aside)
                        differing += std::memcmp (shown.getPixelPointer (x - piece.x0 + piece.imageX, y),
                                                  wanted.getPixelPointer (x, y), 4) != 0 ? 1 : 0;
            }

            const auto where = "scale " + std::to_string (scale) + " frame " + std::to_string (frame);
            EXPECT_GT (aside, 0) << where;
            EXPECT_EQ (differing, 0) << where;
        }
    }
}

TEST (HistoryGraph, KeptPictureFollowsEveryChange)
{
    PreparedProcessor proc;
    QN_Plugin_Template::Def_Bri_Wave = 1.6;

    struct Case
    {
        const char* name;
        std::function<void (Graph&, juce::Random&)> change;
    };

    const auto rescale = [] (Graph& graph, float s)
    {
        graph.holder->processor.Current_UI_Scale = s;
        graph.holder->setBounds (0, 0, (int) (655 * s), (int) (282 * s));
        graph.curve().setBounds ((int) (10 * s), 0, (int) (640 * s), (int) (281 * s));
        graph.holder->Set_Mater_Scale (-30.0);
    };

    const Case cases[] = {
        { "narrower", [] (Graph& g, juce::Random&) { g.curve().setSize (600, 281); } },
        { "taller", [] (Graph& g, juce::Random&) { g.curve().setSize (640, 300); } },
        { "floor -60", [] (Graph& g, juce::Random&) { g.holder->Set_Mater_Scale (-60.0); } },
        { "background hue", [] (Graph& g, juce::Random&) { g.curve().BackColorHue (0.3); } },
        { "reduction hue", [] (Graph& g, juce::Random&) { g.curve().GRColorHue (0.6); } },
        { "brightness", [] (Graph&, juce::Random&) { QN_Plugin_Template::Def_Bri_Wave = 0.7; } },
        { "UI scale 1.5", [&] (Graph& g, juce::Random&) { rescale (g, 1.5f); } },
        { "UI scale 2", [&] (Graph& g, juce::Random&) { rescale (g, 2.0f); } },
        { "graph width 630", [] (Graph& g, juce::Random&) { g.curve().Graph_Width = 630.0f; } },
        { "a stored height rewritten",
          [] (Graph& g, juce::Random&)
          {
              auto& c = g.curve();
              c.In_Ring[(size_t) ((c.In_Index + 100) % GainReduction_Curve::Ring_Size)] = 10.0f;
          } },
        { "one series moved on", [] (Graph& g, juce::Random&) { g.curve().add_Input_Post_Audio (0.5); } },
        { "more columns than half the width", [] (Graph& g, juce::Random& r) { feedColumns (g.curve(), 300, r); } },
        { "a whole ring of columns", [] (Graph& g, juce::Random& r) { feedColumns (g.curve(), GainReduction_Curve::Ring_Size, r); } },
    };

    for (const auto& c : cases)
    {
        proc->Current_UI_Scale = 1.0f;
        QN_Plugin_Template::Def_Bri_Wave = 1.6;
        Graph graph (*proc);
        auto& curve = graph.curve();
        juce::Random random (11);
        feedColumns (curve, 560, random);
        painted (curve, juce::Colours::transparentBlack);
        feedColumns (curve, 1, random);
        painted (curve, juce::Colours::transparentBlack);

        c.change (graph, random);
        feedColumns (curve, 1, random);
        const auto shown = painted (curve, juce::Colours::transparentBlack);

        const auto right = proc->Current_UI_Scale.load() * curve.Graph_Width;
        EXPECT_LE (std::abs (curve.historyCache().drawnRight() - right), 0.5f) << c.name;
        expectSamePicture (shown, drawnWhole (curve, curve.historyCache().drawnRight(), juce::Colours::transparentBlack),
                           c.name);
    }
}

TEST (HistoryGraph, ScaledDrawingIsDrawnWhole)
{
    // Where the window system scales the drawing, a kept image would blur.
    PreparedProcessor proc;
    Graph graph (*proc);
    auto& curve = graph.curve();
    juce::Random random (3);
    feedColumns (curve, 300, random);

    const auto drawScaled = [&] (bool whole)
    {
        juce::Image image (juce::Image::ARGB, 2 * curve.getWidth(), 2 * curve.getHeight(), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        if (whole)
            curve.drawColumns (g, 640.0f, 0, curve.visibleColumns (640.0f) - 1, curve.visibleColumns (640.0f));
        else
            curve.paint (g);
        return image;
    };

    EXPECT_EQ (differenceOf (drawScaled (false), drawScaled (true)).largest, 0);
    EXPECT_EQ (curve.historyCache().fullRedraws(), 0);
}

namespace
{
/** A picture for behind the graph with what a composed frame must keep in
    place: a gradient, lines in both directions and sharp single pixels. */
juce::Image backdropPicture (int width, int height)
{
    juce::Image picture (juce::Image::RGB, width, height, true);
    juce::Graphics g (picture);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0e1518), 0.0f, 0.0f, juce::Colour (0xff30203a), 0.0f,
                                             (float) height, false));
    g.fillAll();
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    for (int x = 5; x < width; x += 37)
        g.fillRect (x, 0, 1, height);
    for (int y = 3; y < height; y += 29)
        g.fillRect (0, y, width, 1);
    return picture;
}

/** An editor-like window at UI scale s: a backdrop picture over it all, the
    graph holder where the editor puts it, the holder drawing its part of the
    backdrop itself or not. */
struct Window
{
    Window (QN_Plugin_Template& p, float s, bool holderDrawsBackdrop, int seed)
        : random (seed), graph (p, s)
    {
        QN_Plugin_Template::Def_Bri_Wave = 1.6; // strong colours show every difference
        parent.setSize ((int) (870 * s), (int) (590 * s));
        backdrop.setImage (backdropPicture (1740, 1180), juce::RectanglePlacement::stretchToFit);
        backdrop.setOpaque (true);
        backdrop.setBounds (parent.getLocalBounds());
        parent.addAndMakeVisible (backdrop);
        parent.addAndMakeVisible (*graph.holder);
        graph.holder->setTopLeftPosition ((int) (100 * s), (int) (36 * s));
        if (holderDrawsBackdrop)
            graph.holder->setBackdrop (&backdrop);

        feedColumns (graph.curve(), 600, random);
    }

    /** The window drawn by the framework into a picture of its size, through
        a clip (empty: all of it) and a scale, over a marker colour. */
    juce::Image paint (const juce::RectangleList<int>& clip = {}, float scale = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, (int) (parent.getWidth() * scale), (int) (parent.getHeight() * scale), true);
        image.clear (image.getBounds(), marker);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        if (! clip.isEmpty())
            g.reduceClipRegion (clip);
        parent.paintEntireComponent (g, true);
        return image;
    }

    /** The same from each layer drawn one over another, with the history as
        the graph last drew it. */
    juce::Image layered (float scale = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, (int) (parent.getWidth() * scale), (int) (parent.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        backdrop.paintEntireComponent (g, true);

        auto& holder = *graph.holder;
        auto& curve = graph.curve();
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (holder.getPosition() + curve.getPosition());
            g.reduceClipRegion (curve.getLocalBounds());
            const auto columns = curve.visibleColumns (curve.processor.Current_UI_Scale.load() * curve.Graph_Width);
            const auto right = scale == 1.0f ? curve.historyCache().drawnRight()
                                             : curve.processor.Current_UI_Scale.load() * curve.Graph_Width;
            curve.drawColumns (g, right, 0, columns - 1, columns);
        }
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (holder.getPosition() + holder.Vudu_View->getPosition());
            g.reduceClipRegion (holder.Vudu_View->getLocalBounds());
            holder.Vudu_View->paintEntireComponent (g, true);
        }
        return image;
    }

    juce::Rectangle<int> holderArea (float scale = 1.0f) const { return (graph.holder->getBounds().toFloat() * scale).toNearestInt(); }

    const juce::Colour marker { 0xff00ff00 };
    juce::Random random;
    juce::Component parent;
    juce::ImageComponent backdrop;
    Graph graph;
};

/** Each paint of the holder takes a column from the graph sources: new levels each time. */
void publishColumn (QN_Plugin_Template& p, juce::Random& random)
{
    publish (*p.Graph_In_Level, gain (-30.0 * random.nextDouble()), gain (-30.0 * random.nextDouble()));
    publish (*p.Graph_Out_Level, gain (-30.0 * random.nextDouble()), gain (-30.0 * random.nextDouble()));
    p.Graph_Out_Level->Gain_L = gain (-20.0 * random.nextDouble());
    p.Graph_Out_Level->Gain_R = gain (-20.0 * random.nextDouble());
}
} // namespace

TEST (HistoryGraph, TheHolderShowsTheLayersAsTheyAreDrawnOneOverAnother)
{
    PreparedProcessor proc;
    proc->Threshold_dB = -12.0;
    proc->Ratio_Value = 4.0;
    proc->Knee_Amount = 60.0;

    for (const auto scale : { 1.0f, 1.5f, 2.0f })
        for (const auto holderDrawsBackdrop : { true, false })
        {
            const auto where = std::string (holderDrawsBackdrop ? "backdrop drawn by the graph" : "backdrop drawn behind it")
                               + ", scale " + std::to_string (scale);
            Window window (*proc, scale, holderDrawsBackdrop, 17);
            EXPECT_EQ (window.graph.holder->isOpaque(), holderDrawsBackdrop) << where;
            auto& random = window.random;

            // Frames that scroll the history on, each with a new column.
            for (int frame = 0; frame < 4; ++frame)
            {
                publishColumn (*proc, random);
                const auto shown = window.paint().getClippedImage (window.holderArea());
                expectSamePicture (shown, window.layered().getClippedImage (window.holderArea()),
                                   where + ", frame " + std::to_string (frame));
            }

            // The curve moved on to a new threshold, one easing step after another.
            proc->Threshold_dB = -20.0;
            proc->Curve_Param_Changed = true;
            publishColumn (*proc, random);
            window.paint();
            for (int tick = 0; tick < 3; ++tick)
                window.graph.holder->Vudu_View->timerCallback();
            publishColumn (*proc, random);
            auto shown = window.paint().getClippedImage (window.holderArea());
            expectSamePicture (shown, window.layered().getClippedImage (window.holderArea()), where + ", curve moving");

            // A curve brightness set elsewhere (another instance's editor).
            QN_Plugin_Template::Def_Bri_VuduC = 1.3;
            publishColumn (*proc, random);
            shown = window.paint().getClippedImage (window.holderArea());
            expectSamePicture (shown, window.layered().getClippedImage (window.holderArea()), where + ", curve brightness");
            QN_Plugin_Template::Def_Bri_VuduC = 2.0;
            proc->Threshold_dB = -12.0;
        }
}

TEST (HistoryGraph, TheHolderDrawsOnlyWhereItIsRepainted)
{
    PreparedProcessor proc;
    Window window (*proc, 1.0f, true, 23);
    window.paint();

    // Parts of the holder, one reaching past it.
    juce::RectangleList<int> clip;
    clip.add ({ 120, 40, 50, 30 });
    clip.add ({ 300, 100, 7, 200 });
    clip.add ({ 700, 300, 120, 40 });

    publishColumn (*proc, window.random);
    const auto shown = window.paint (clip);
    const auto wanted = window.layered();

    int outside = 0, inside = 0, wrong = 0;
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
        {
            if (! clip.containsPoint ({ x, y }))
            {
                outside += shown.getPixelAt (x, y) == window.marker ? 0 : 1;
                continue;
            }
            ++inside;
            const auto a = shown.getPixelAt (x, y), b = wanted.getPixelAt (x, y);
            wrong += std::abs (a.getRed() - b.getRed()) > 3 || std::abs (a.getGreen() - b.getGreen()) > 3
                             || std::abs (a.getBlue() - b.getBlue()) > 3
                         ? 1
                         : 0;
        }

    EXPECT_EQ (outside, 0) << "nothing drawn outside the repainted parts";
    EXPECT_LT (wrong, inside / 200) << "the repainted parts show the graph";
}

TEST (HistoryGraph, TheHolderDrawsLayerOverLayerWhereTheDrawingIsScaled)
{
    // Where the window system scales the drawing, the layers are drawn one
    // over another at the window's resolution, not composed and stretched.
    PreparedProcessor proc;
    Window window (*proc, 1.0f, true, 29);

    publishColumn (*proc, window.random);
    const auto shown = window.paint ({}, 2.0f).getClippedImage (window.holderArea (2.0f));
    expectSamePicture (shown, window.layered (2.0f).getClippedImage (window.holderArea (2.0f)), "at twice the size");
}

TEST (HistoryGraph, AFlatHistoryMovedOnIsNotDrawnAgain)
{
    // Silence or a held tone: the picture does not change as the history
    // moves on, and nothing is drawn for it; a column that differs is drawn
    // at once, and the picture matches the whole drawing on the way in and
    // out of the flat stretch.
    PreparedProcessor proc;
    QN_Plugin_Template::Def_Bri_Wave = 1.6;
    Graph graph (*proc);
    auto& curve = graph.curve();

    const auto push = [&] (float in, float out, float reduction)
    {
        GainReduction_Curve::pushColumn (curve.In_Ring, curve.In_Index, in);
        GainReduction_Curve::pushColumn (curve.Out_Ring, curve.Out_Index, out);
        GainReduction_Curve::pushColumn (curve.GR_Ring, curve.GR_Index, reduction);
    };
    const auto shownAsWhole = [&] (const std::string& where)
    {
        const auto shown = painted (curve, panel);
        expectSamePicture (shown, drawnWhole (curve, curve.historyCache().drawnRight(), panel), where);
    };

    for (int i = 0; i < GainReduction_Curve::Ring_Size; ++i)
        push (150.0f, 170.0f, 20.0f);
    shownAsWhole ("flat");

    const auto drawn = curve.historyCache().framesDrawn();
    for (int i = 0; i < 5; ++i)
    {
        push (150.0f, 170.0f, 20.0f);
        shownAsWhole ("flat, moved on");
    }
    EXPECT_EQ (curve.historyCache().framesDrawn(), drawn) << "a flat history moved on is not drawn again";

    push (60.0f, 200.0f, 90.0f);
    shownAsWhole ("a column that differs");
    EXPECT_GT (curve.historyCache().framesDrawn(), drawn);

    // Until that column has left the graph, each frame is drawn; then the
    // history is flat again.
    const auto visible = curve.visibleColumns (curve.Graph_Width);
    for (int i = 0; i < visible + 3; ++i)
    {
        push (150.0f, 170.0f, 20.0f);
        if (i % 50 == 0 || i >= visible - 3)
            shownAsWhole ("moving out, frame " + std::to_string (i));
        else
            painted (curve, panel);
    }

    const auto settled = curve.historyCache().framesDrawn();
    push (150.0f, 170.0f, 20.0f);
    shownAsWhole ("flat again");
    EXPECT_EQ (curve.historyCache().framesDrawn(), settled);
}
