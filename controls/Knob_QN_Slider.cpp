/*
 * Fits an image slider to the labelled base, with a thumb picture that travels along a track.
 * setKnob stores the pictures and geometry both here, for the layout, and in the slider, for its
 * drawing. Resize then needs those values, so setKnob comes first.
 */
#include "controls/Knob_QN_Slider.h"

#include "controls/ControlGeometry.h"

Knob_QN_Slider::Knob_QN_Slider (QN_Plugin_Template& processor, const juce::String& parameterID, int dragPixels,
                                float labelFontSize, int hoverDelayMs, int, int, bool)
    : Knob_QN_Labelled (processor, parameterID, dragPixels, labelFontSize, hoverDelayMs,
                        std::make_unique<Single_Image_Slider>(),
                        false, true, false),
      Inner_Slider (static_cast<Single_Image_Slider*> (Owned_Slider.get()))
{
    Inner_Slider->setOpaque (! Transparent_Strip);
}

Knob_QN_Slider::~Knob_QN_Slider() = default;

void Knob_QN_Slider::setKnob (const juce::Image& thumb, const juce::Image& track, const int& x, const int& y,
                              const float& imageScale, const int& trackLength, const bool& vertical, const bool&,
                              const bool&)
{
    Knob_Image = thumb;
    Strip_X = x;
    Strip_Y = y;
    Image_Scale = imageScale;
    Track_Length = (float) trackLength;
    Vertical = vertical;

    auto& slider = *Inner_Slider;
    slider.Thumb_Image = thumb;
    slider.Thumb_Width = thumb.isValid() ? thumb.getWidth() : 0;
    slider.Thumb_Height = thumb.isValid() ? thumb.getHeight() : 0;
    slider.Track_Image = track;
    slider.Track_Length = trackLength;
    slider.setSliderStyle (vertical ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal);

    // A zero image scale selects the full-height factors. In both cases the centre factor is half
    // the height factor: 0.25 for 0.5, and 0.5 for 1.0.
    const auto scaled = imageScale != 0.0f;
    slider.Track_Height_Factor = scaled ? 0.5f : 1.0f;
    slider.Track_Centre_Factor = scaled ? 0.25f : 0.5f;
    slider.Knob_Set = true;
}

void Knob_QN_Slider::Resize (const float& uiScale)
{
    // The travel is already in base pixels, so only the thumb is multiplied by Image_Scale: a
    // 40-pixel thumb at 0.5 with a travel of 60 gives a width of 80.
    const auto width = Knob_Image.isValid() ? (float) Knob_Image.getWidth() * Image_Scale + Track_Length : 0.0f;
    const auto height = Knob_Image.isValid() ? (float) Knob_Image.getHeight() * Image_Scale : 0.0f;

    Inner_Slider->setBounds (ControlGeometry::scaled ((float) Strip_X, (float) Strip_Y, width, height, uiScale));
    // Set before the update, so that the drawing is recomputed with the new scale.
    Inner_Slider->Scale = uiScale;
    Inner_Slider->update_Knob_S();
}

void Knob_QN_Slider::Refresh_Drawing()
{
    Inner_Slider->update_Knob_S();
}
