// The background panel: which face and scale pictures it shows for the input,
// the layout and the meter floor, and where it puts them.
#include "controls/PictureLoader.h"
#include "core/PluginProcessor.h"
#include "editor/UI_Panel.h"
#include "editor/WindowedImageCache.h"

#include <gtest/gtest.h>

namespace
{
// Restores the static meter floor when a test ends, also after a failed ASSERT. All processors in
// the process share the value, so a floor left behind would change the scale pictures of later
// tests.
struct FloorGuard
{
    float saved = QN_Plugin_Template::Meter_Scale_Change.load();
    ~FloorGuard() { QN_Plugin_Template::Meter_Scale_Change = saved; }
};

/** A panel over the whole editor at scale s, laid out as the editor does. */
struct PanelAt
{
    PanelAt (QN_Plugin_Template& p, float s, int layout) : panel (p)
    {
        // The panel already exists here, and the two layout calls below receive only the layout
        // number, so the scale has to be in the processor before they run.
        p.Current_UI_Scale = s;
        // Sizes are truncated, not rounded: layout 3 at scale 1.5 gives 445 * 1.5 = 667.5, so the
        // height is 667.
        panel.setBounds (0, 0, (int) (870.0f * s), (int) ((layout == 1 ? 590.0f : 445.0f) * s));
        panel.MeterScaleChange (layout);
        panel.Mono_Stereo_Bounds (layout);
    }

    UI_Panel panel;
};

// Compares identity, not content: juce::Image equality holds when both share the same pixel data,
// so an equal-looking copy fails. Two null images would compare equal too, hence the isValid
// check.
bool samePicture (const juce::Image& a, const juce::Image& b)
{
    return a.isValid() && a == b;
}

// Makes the first input and output bus mono together. ASSERT_TRUE needs a void function and leaves
// only this one, so after a refused layout the calling test goes on, marked as failed.
void useMonoInput (QN_Plugin_Template& p)
{
    auto layout = p.getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (p.setBusesLayout (layout));
}

TEST (BackgroundPanel, FaceAndPlacesFollowInputLayoutAndScale)
{
    FloorGuard floor;
    QN_Plugin_Template::Meter_Scale_Change = -30.0f;

    // The scale areas are listed for each scale because they are not plain multiples of the first
    // row: 23 * 1.5 truncates to 34, yet the width at 1.5 is 33. In layout 3 the scale picture
    // covers the whole panel, so both areas are equal.
    const struct
    {
        bool mono;
        int layout;
        float s;
        int face;
        juce::Rectangle<int> faceArea, scaleArea;
    } cases[] = {
        { false, 1, 1.0f, Embedded_Pic::Face_Stereo, { 0, 0, 870, 590 }, { 805, 61, 23, 266 } },
        { false, 1, 1.5f, Embedded_Pic::Face_Stereo, { 0, 0, 1305, 885 }, { 1207, 91, 33, 398 } },
        { false, 1, 2.0f, Embedded_Pic::Face_Stereo, { 0, 0, 1740, 1180 }, { 1610, 122, 44, 531 } },
        { true, 1, 1.0f, Embedded_Pic::Face_Mono, { 0, 0, 870, 590 }, { 805, 61, 23, 266 } },
        { false, 3, 1.0f, Embedded_Pic::Alt_Face_Stereo, { 0, 0, 870, 445 }, { 0, 0, 870, 445 } },
        { true, 3, 1.5f, Embedded_Pic::Alt_Face_Mono, { 0, 0, 1305, 667 }, { 0, 0, 1305, 667 } },
        { false, 3, 2.0f, Embedded_Pic::Alt_Face_Stereo, { 0, 0, 1740, 890 }, { 0, 0, 1740, 890 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.mono ? "mono" : "stereo") << ", layout " << c.layout << ", scale " << c.s);
        QN_Plugin_Template processor;
        if (c.mono)
            useMonoInput (processor);

        // The bus layout has to be set before this, because the face is picked while PanelAt
        // builds and lays out the panel.
        PanelAt at (processor, c.s, c.layout);
        EXPECT_TRUE (samePicture (at.panel.Background_Image->getImage(), Artwork::loadEmbedded (c.face)));
        EXPECT_EQ (at.panel.Background_Image->getBounds(), c.faceArea);
        EXPECT_EQ (at.panel.Scale_Image->getBounds(), c.scaleArea);
        EXPECT_EQ (at.panel.Background_Image->getImagePlacement(), juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit));
    }
}

TEST (BackgroundPanel, ScalePictureFollowsTheFloorWithoutMoving)
{
    FloorGuard floor;
    QN_Plugin_Template processor;

    // The last two rows hold floors without a picture of their own. They fall back to the 30 dB
    // picture rather than the nearest one: -5 lies closer to -10 and still gets 30.
    const struct
    {
        float floorDb;
        int strip, frame;
    } cases[] = {
        { -60.0f, Browser_Pic::Scale_Strip_60, Embedded_Pic::Alt_Meters_60 },
        { -50.0f, Browser_Pic::Scale_Strip_50, Embedded_Pic::Alt_Meters_50 },
        { -40.0f, Browser_Pic::Scale_Strip_40, Embedded_Pic::Alt_Meters_40 },
        { -30.0f, Browser_Pic::Scale_Strip_30, Embedded_Pic::Alt_Meters_30 },
        { -20.0f, Browser_Pic::Scale_Strip_20, Embedded_Pic::Alt_Meters_20 },
        { -10.0f, Browser_Pic::Scale_Strip_10, Embedded_Pic::Alt_Meters_10 },
        { -35.0f, Browser_Pic::Scale_Strip_30, Embedded_Pic::Alt_Meters_30 },
        { -5.0f, Browser_Pic::Scale_Strip_30, Embedded_Pic::Alt_Meters_30 },
    };

    QN_Plugin_Template::Meter_Scale_Change = -30.0f;
    PanelAt normal (processor, 1.0f, 1);
    PanelAt alternative (processor, 1.0f, 3);
    const auto normalPlace = normal.panel.Scale_Image->getBounds();
    const auto alternativePlace = alternative.panel.Scale_Image->getBounds();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.floorDb);
        QN_Plugin_Template::Meter_Scale_Change = c.floorDb;
        normal.panel.MeterScaleChange (1);
        alternative.panel.MeterScaleChange (3);

        EXPECT_TRUE (samePicture (normal.panel.Scale_Image->getImage(), normal.panel.Browser_Images[c.strip]));
        EXPECT_TRUE (samePicture (alternative.panel.Scale_Image->getImage(), Artwork::loadEmbedded (c.frame)));
        EXPECT_EQ (normal.panel.Scale_Image->getBounds(), normalPlace);
        EXPECT_EQ (alternative.panel.Scale_Image->getBounds(), alternativePlace);
    }
}

TEST (BackgroundPanel, InputWithoutBusOrManyChannelsCountsAsStereo)
{
    QN_Plugin_Template stereo;
    EXPECT_FALSE (UI_Panel::isMonoInput (stereo));

    QN_Plugin_Template mono;
    useMonoInput (mono);
    EXPECT_TRUE (UI_Panel::isMonoInput (mono));

    // Mono takes at least one bus and exactly one channel: one channel without a bus is not mono,
    // while two buses with one channel are.
    const struct
    {
        int buses, channels;
        bool mono;
    } cases[] = { { 0, 0, false }, { 0, 1, false }, { 1, 1, true }, { 2, 1, true }, { 1, 2, false }, { 1, 6, false } };
    for (const auto& c : cases)
        EXPECT_EQ (UI_Panel::isMonoInput (c.buses, c.channels), c.mono) << c.buses << " buses, " << c.channels << " channels";
}
} // namespace

namespace
{
TEST (BackgroundPanel, SeeThroughWindowsAreTransparentInEveryFace)
{
    // The face's cache leaves these areas out: nothing of any face may lie there.
    for (const auto mono : { false, true })
        for (const auto layout : { 1, 3 })
            for (const auto s : { 0.75f, 1.0f, 1.5f, 2.0f })
            {
                SCOPED_TRACE (testing::Message() << (mono ? "mono" : "stereo") << ", layout " << layout << ", scale " << s);
                QN_Plugin_Template processor;
                if (mono)
                    useMonoInput (processor);

                PanelAt at (processor, s, layout);
                auto& face = *at.panel.Background_Image;
                juce::Image drawn (juce::Image::ARGB, face.getWidth(), face.getHeight(), true);
                {
                    juce::Graphics g (drawn);
                    // Painting the face directly bypasses any cached image set on it, since JUCE
                    // uses that only when a parent paints its child. The test therefore sees what
                    // the face itself draws, not what a cache left out.
                    face.paintEntireComponent (g, true);
                }

                // Without this check a face that drew nothing would pass, because an empty image
                // has no opaque pixels either.
                ASSERT_EQ (drawn.getPixelAt (5, 5).getAlpha(), 255) << "the face was drawn";

                int opaque = 0;
                for (const auto& area : UI_Panel::transparentAreas (layout, s))
                    for (int y = area.getY(); y < area.getBottom(); ++y)
                        for (int x = area.getX(); x < area.getRight(); ++x)
                            opaque += drawn.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

                EXPECT_EQ (opaque, 0);
            }
}

TEST (WindowedImageCache, DrawsTheCachedPictureExceptInItsTransparentAreas)
{
    struct Filled : juce::Component
    {
        juce::Colour colour = juce::Colours::red;
        int paints = 0;
        void paint (juce::Graphics& g) override
        {
            ++paints;
            g.fillAll (colour);
        }
    };

    juce::Component parent;
    parent.setSize (60, 40);
    Filled filled;
    filled.setBounds (0, 0, 60, 40);
    parent.addAndMakeVisible (filled);

    // The component takes ownership of the cache, so the raw pointer stays usable only while
    // filled keeps this cache.
    auto* cache = new WindowedImageCache (filled);
    filled.setCachedComponentImage (cache);
    cache->setTransparentAreas (juce::RectangleList<int> (juce::Rectangle<int> (10, 10, 20, 20)));

    // Drawing starts at the parent because JUCE consults a child's cached image only on that path.
    // Each call uses a new transparent image, so alpha 0 means nothing was drawn there.
    const auto draw = [&parent]
    {
        juce::Image image (juce::Image::ARGB, 60, 40, true);
        juce::Graphics g (image);
        parent.paintEntireComponent (g, true);
        return image;
    };

    auto image = draw();
    EXPECT_EQ (image.getPixelAt (15, 15).getAlpha(), 0) << "left out";
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (45, 30), juce::Colours::red);

    draw();
    EXPECT_EQ (filled.paints, 1) << "drawn from the cache";

    // Changing the colour alone leaves the cached picture as it was; repaint() invalidates it, and
    // the rendering waits for the next draw.
    filled.colour = juce::Colours::blue;
    filled.repaint();
    image = draw();
    EXPECT_EQ (filled.paints, 2) << "a repaint renders the picture again";
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::blue);
}
} // namespace

namespace
{
TEST (WindowedImageCache, CopiesThePictureWhereverItIsRepainted)
{
    // A picture with detail everywhere, copied through the cache in squares
    // and parts of squares, for an opaque component (kept without alpha) and
    // a see-through one (a window left out of it).
    struct Detailed : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            // Leaves a hole at x 120 to 219 and y 30 to 129, where the marker colour behind the
            // picture must stay visible.
            if (! isOpaque())
                g.excludeClipRegion ({ 120, 30, 100, 100 });

            g.setGradientFill (juce::ColourGradient (juce::Colours::darkblue, 0.0f, 0.0f, juce::Colours::orange, 300.0f,
                                                     200.0f, false));
            g.fillAll();
            // Thin lines at x = 1, 10, 19 and so on make a copy that is shifted by a pixel stand
            // out, where the gradient alone changes little.
            g.setColour (juce::Colours::white);
            for (int x = 1; x < getWidth(); x += 9)
                g.fillRect (x, 0, 1, getHeight());
        }
    };

    // At scale 2 the window's pixels are not written directly: the framework
    // copies the picture, in bands.
    for (const auto opaque : { true, false })
    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (std::string (opaque ? "opaque" : "see-through") + " at scale " + std::to_string (scale));
        juce::Component parent;
        parent.setSize (300, 200);
        Detailed picture;
        picture.setOpaque (opaque);
        picture.setBounds (parent.getLocalBounds());
        parent.addAndMakeVisible (picture);

        const juce::Colour marker (0xff00ff00);
        const auto draw = [&] (const juce::RectangleList<int>& clip)
        {
            juce::Image image (juce::Image::ARGB, (int) (300 * scale), (int) (200 * scale), true);
            image.clear (image.getBounds(), marker);
            juce::Graphics g (image);
            // The transform comes before the clip, so the clip is given in base units: at scale 2,
            // { 3, 5, 100, 70 } covers { 6, 10, 200, 140 } in the image.
            g.addTransform (juce::AffineTransform::scale (scale));
            g.reduceClipRegion (clip);
            parent.paintEntireComponent (g, true);
            return image;
        };

        juce::RectangleList<int> clip;
        // The three parts differ in how they meet the picture: the first lies clear of the hole,
        // the second runs through it and out below, and the third reaches the right and bottom
        // edges.
        clip.add ({ 3, 5, 100, 70 });
        clip.add ({ 150, 60, 20, 130 });
        clip.add ({ 250, 0, 50, 200 });

        // The reference has to be drawn before the cache is installed, so that it comes straight
        // from paint().
        const auto straight = draw (clip);
        picture.setCachedComponentImage (new WindowedImageCache (picture));
        // Drawing the whole area first fills the cache, so the clipped draw after it copies from a
        // finished picture.
        draw (parent.getLocalBounds());
        const auto cached = draw (clip);

        int different = 0;
        for (int y = 0; y < cached.getHeight(); ++y)
            for (int x = 0; x < cached.getWidth(); ++x)
                different += cached.getPixelAt (x, y) == straight.getPixelAt (x, y) ? 0 : 1;
        EXPECT_EQ (different, 0);
        // Base point (200, 20) lies between the second part, which ends at x 170, and the third,
        // which starts at 250. Comparing the two images alone would miss a spill that both share.
        EXPECT_EQ (cached.getPixelAt ((int) (200 * scale), (int) (20 * scale)), marker) << "nothing drawn outside the repainted parts";
    }
}
} // namespace
