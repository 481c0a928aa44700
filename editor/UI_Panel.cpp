/*
 * Chooses the panel's two pictures from the main input, the layout and the meter floor, and works
 * out their places. Mono_Stereo_Bounds picks the face and sets the bounds of both pictures, while
 * MeterScaleChange picks only the scale picture, so a new layout needs both calls with the same
 * argument. The geometry helpers turn the UI scale into whole pixels; the scale itself is read
 * from the processor at each call.
 */
#include "editor/UI_Panel.h"

#include "core/PluginProcessor.h"
#include "editor/EditorGeometry.h"
#include "panel/KnobPanelGeometry.h"

namespace
{
constexpr auto stretched = juce::RectanglePlacement::stretchToFit;

/** The pictures of a meter floor: the six floors exactly, any other value as -30 dB. */
const Artwork::MeterFloor& pictureFloor (float floorDb) noexcept
{
    for (const auto& f : Artwork::MeterFloors)
        if (floorDb == (float) f.floorDb)
            return f;

    for (const auto& f : Artwork::MeterFloors)
        if (f.floorDb == -30)
            return f;

    // Reached only when the table holds no -30 dB entry; the table must not be empty.
    return Artwork::MeterFloors.front();
}
} // namespace

UI_Panel::UI_Panel (QN_Plugin_Template& processor)
    : Processor (processor)
{
    // Children are painted in the order they are added, so the face has to come first or it would
    // lie over the scale picture.
    Background_Image = std::make_unique<juce::ImageComponent>();
    addAndMakeVisible (*Background_Image);
    Scale_Image = std::make_unique<juce::ImageComponent>();
    addAndMakeVisible (*Scale_Image);
}

UI_Panel::~UI_Panel()
{
    Scale_Image.reset();
    Background_Image.reset();
}

bool UI_Panel::isMonoInput (const juce::AudioProcessor& processor)
{
    const auto buses = processor.getBusCount (true);
    return isMonoInput (buses, buses > 0 ? processor.getChannelCountOfBus (true, 0) : 0);
}

int UI_Panel::facePicture (bool mono, int layout) noexcept
{
    if (layout == 1)
        return mono ? Embedded_Pic::Face_Mono : Embedded_Pic::Face_Stereo;

    return mono ? Embedded_Pic::Alt_Face_Mono : Embedded_Pic::Alt_Face_Stereo;
}

juce::Rectangle<int> UI_Panel::scaleStripBounds (float s) noexcept
{
    // Every strip is 42 x 530 pixels; the place is two pixels wider and one
    // taller than the strip at the UI scale, and the strip is stretched to it.
    const auto h = s * 0.5f;
    // The casts drop fractions: at s = 1.5, h is 0.75 and the strip lands at x 1207, y 91 with a
    // width of 33 (from 33.5) and a height of 398 (from 398.5).
    return { (int) (805.0f * s), (int) (61.0f * s), (int) (42.0f * h + 2.0f), (int) (530.0f * h + 1.0f) };
}

juce::Rectangle<int> UI_Panel::faceBounds (int panelWidth, int pictureHeight, float s) noexcept
{
    const auto h = s * 0.5f;
    // Only the height follows the picture, at two picture pixels per unit: a face 1180 pixels high
    // becomes 590 high at s = 1.0.
    return { 0, 0, panelWidth, (int) ((float) pictureHeight * h) };
}

juce::RectangleList<int> UI_Panel::transparentAreas (int layout, float s)
{
    using KnobPanelGeometry::Box;

    const auto inside = [s] (const Box& b) { return EditorGeometry::box (b.x, b.y, b.w, b.h, s).reduced (2); };

    juce::RectangleList<int> areas;
    if (layout == 1)
    {
        areas.add (inside (KnobPanelGeometry::Graph_Window));
        areas.add (inside (KnobPanelGeometry::Meter_Column));
    }
    else
    {
        areas.add (inside (KnobPanelGeometry::Alt_Band));
    }

    return areas;
}

void UI_Panel::cachePictures()
{
    Face_Cache = new WindowedImageCache (*Background_Image);
    Background_Image->setCachedComponentImage (Face_Cache);
    // Calls to Mono_Stereo_Bounds made before the cache existed could not pass on the areas, so
    // they are set here from the layout it remembered.
    Face_Cache->setTransparentAreas (transparentAreas (Face_Layout, Processor.Current_UI_Scale.load()));
    Scale_Image->setCachedComponentImage (new WindowedImageCache (*Scale_Image));
    Images_Cached = true;
}

void UI_Panel::Mono_Stereo_Bounds (int layout)
{
    Face_Layout = layout;

    const auto s = Processor.Current_UI_Scale.load();
    const auto face = Artwork::loadEmbedded (facePicture (isMonoInput (Processor), layout));

    // The image component stores and repaints only a picture it does not hold yet.
    Background_Image->setImage (face, stretched);

    const auto faceArea = faceBounds (getWidth(), face.getHeight(), s);
    Background_Image->setBounds (faceArea);
    Scale_Image->setBounds (layout == 1 ? scaleStripBounds (s) : faceArea);

    if (Face_Cache != nullptr)
        Face_Cache->setTransparentAreas (transparentAreas (layout, s));
}

void UI_Panel::MeterScaleChange (int layout)
{
    const auto& floor = pictureFloor (QN_Plugin_Template::Meter_Scale_Change.load());

    if (layout == 1)
        Scale_Image->setImage (Browser_Images[floor.strip], stretched);
    else
        Scale_Image->setImage (Artwork::loadEmbedded (floor.frame), stretched);

    Scale_Image->repaint();
}
