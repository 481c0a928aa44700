// The control panel drawn over the editor's faces into build/panel-pictures/,
// to look at: both layouts, mono and stereo, scales 1 and 1.5, with a selector
// or the colour panel open. Every control must sit on its caption and shadow.

#include "PanelTestSupport.h"

#include "controls/PictureLoader.h"

namespace
{
/** The editor's background for a layout, as the editor stacks it: backdrop,
    face, and the meter scale (a strip, or the alternative layout's frames). */
juce::Image editorBackground (juce::Rectangle<int> area, bool alternative, bool mono)
{
    // The image starts cleared to transparent, so whatever the pictures below leave uncovered
    // shows as a gap in the result and not as stray pixels.
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (image);
    const auto full = area.toFloat();
    const auto draw = [&g] (const juce::Image& picture, juce::Rectangle<float> where)
    { g.drawImage (picture, where, juce::RectanglePlacement::stretchToFit); };

    if (alternative)
    {
        draw (Artwork::loadEmbedded (Embedded_Pic::Alt_Backdrop), full);
        draw (Artwork::loadEmbedded (mono ? Embedded_Pic::Alt_Face_Mono : Embedded_Pic::Alt_Face_Stereo), full);
        draw (Artwork::loadEmbedded (Embedded_Pic::Alt_Meters_30), full);
    }
    else
    {
        // The strip's place is kept in base-size units, so it is multiplied by the ratio of the
        // current width to the base width. The other pictures are stretched over the whole area
        // and need no such step.
        const auto s = (float) area.getWidth() / KnobPanelGeometry::Base_Width;
        const auto& strip = KnobPanelGeometry::Scale_Strip_Place;
        draw (Artwork::loadEmbedded (Embedded_Pic::Backdrop_60_30), full);
        draw (Artwork::loadEmbedded (mono ? Embedded_Pic::Face_Mono : Embedded_Pic::Face_Stereo), full);
        draw (Artwork::loadMember (Artwork::Bank::Browser, Browser_Pic::Scale_Strip_30),
              { strip.x * s, strip.y * s, strip.w * s, strip.h * s });
    }
    return image;
}
} // namespace

TEST_F (PanelFixture, PicturesOfThePanelOverTheFaces)
{
    struct View
    {
        const char* name;
        float scale;
        bool alternative;
        int channels;
        int openSelector;   // -1: none, 4: the colour panel
    };

    // An openSelector of 0 to 3 indexes both Open_Buttons() and Selectors(), in the order Vudu
    // Mode, Preamp Spice, Analog Flavor, Glue Magic. The name becomes the file name, so two views
    // with the same name would overwrite each other.
    const View views[] = {
        { "normal-stereo-1", 1.0f, false, 2, 4 },         { "normal-stereo-1.5-vudu", 1.5f, false, 2, 0 },
        { "normal-mono-1-flavor", 1.0f, false, 1, 2 },   { "normal-mono-1.5", 1.5f, false, 1, -1 },
        { "alternative-stereo-1-spice", 1.0f, true, 2, 1 }, { "alternative-stereo-1.5", 1.5f, true, 2, -1 },
        { "alternative-mono-1", 1.0f, true, 1, -1 },      { "alternative-mono-1.5-glue", 1.5f, true, 1, 3 },
    };

    const auto folder = juce::File (VUDU_BUILD_DIR).getChildFile ("panel-pictures");
    folder.createDirectory();

    const std::pair<const char*, float> values[] = {
        { "Threshold", -18.0f }, { "Ratio", 6.0f }, { "Attack", 30.0f }, { "Release", 120.0f }, { "Punch", 40.0f },
        { "Imager", 70.0f }, { "Output", 2.0f }, { "Input", -4.0f }, { "SC Filter", 120.0f }, { "Preamp Mix", 35.0f },
        { "Glue MIX", 60.0f }, { "Master Mix", 80.0f }, { "LookAhead Time", 5.0f }, { "Knee", 40.0f },
        { "Peak RMS", 30.0f }, { "Range", -20.0f }, { "Noise", 10.0f }, { "Auto Release", 1.0f }, { "AutoGain", 1.0f },
        { "MS Mode", 1.0f }, { "Vudu Mode", 4.0f }, { "Preamp Spice", 3.0f }, { "Analog Flavor", 5.0f },
        { "Glue Magic", 1.0f }, { "EXT SideChain", 1.0f },
    };

    for (const auto& view : views)
    {
        // The panel was built on the old processor, so it has to go first: the next line destroys
        // that processor. The channel layout and the values are then set before the new panel is
        // built on top of them.
        panel.reset();
        processor = std::make_unique<QN_Plugin_Template>();
        setMainChannels (*processor, view.channels);
        for (const auto& [id, value] : values)
            setParameter (id, value);

        auto& p = build (view.scale, view.alternative);
        p.Poll_Panel_State();
        // One value label up, at once rather than faded in.
        auto& threshold = *p.Threshold_Knob;
        threshold.Anime = false;
        threshold.Label_MIDI_Attachment (threshold.Inner_Slider, &threshold.Value_Label, &threshold.Label_Background);

        // For the colour panel, its open button and the layout switch are made visible by hand
        // before the click, so both appear in the picture.
        if (view.openSelector == 4)
        {
            p.Colour_Open_Button->setVisible (true);
            p.Layout_Switch->setVisible (true);
            clickToggle (*p.Colour_Open_Button);
        }
        else if (view.openSelector >= 0)
        {
            // The test for 0 or more above keeps -1 away from this cast, which would turn it into
            // a huge index.
            clickToggle (*p.Open_Buttons()[(size_t) view.openSelector]);
            EXPECT_TRUE (p.Selectors()[(size_t) view.openSelector]->isVisible());
        }

        auto picture = editorBackground (p.getLocalBounds(), view.alternative, view.channels == 1);
        {
            // The block ends the graphics context, so its drawing is finished before the image is
            // encoded. The panel is painted onto the background already in the picture.
            juce::Graphics g (picture);
            p.paintEntireComponent (g, false);
        }

        const auto file = folder.getChildFile (juce::String (view.name) + ".png");
        // A juce::FileOutputStream opens an existing file at its end, so without this a second run
        // would append the new picture to the old one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
}
