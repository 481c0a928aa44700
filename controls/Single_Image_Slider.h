#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A linear slider drawn from two pictures: a thumb that moves along the track,
    and the track picture shown from its left end up to the thumb, squeezed or
    stretched to the length travelled (nothing of it at the range start, all of
    it at the end). Knob_QN_Slider sets its fields. */
class Single_Image_Slider : public juce::Slider
{
public:
    Single_Image_Slider();
    ~Single_Image_Slider() override;

    juce::Image Thumb_Image;
    /** The filled part of the track. */
    juce::Image Track_Image;
    /** Size of Thumb_Image in image pixels (0 for an invalid picture). */
    int Thumb_Width = 1, Thumb_Height = 1;
    /** Travel of the thumb in base pixels. */
    int Track_Length = 1;
    /** Extra drawing size of thumb and track in base pixels. */
    int Thumb_Bleed = 1, Track_Bleed = 0;
    /** The current UI scale. */
    float Scale = 1.0f;
    /** Offsets of thumb and track inside the slider, in base pixels. */
    float Thumb_Offset_X = 0.0f, Thumb_Offset_Y = 0.0f, Track_Offset_X = 0.0f, Track_Offset_Y = 0.0f;
    /** Image-to-base factors of the track's height and of its vertical centring. */
    float Track_Height_Factor = 0.5f, Track_Centre_Factor = 0.25f;
    int Slider_Width = 1, Slider_Height = 1;
    float Thumb_X = 0.0f, Thumb_Y = 0.0f, Thumb_W = 0.0f, Thumb_H = 0.0f;
    juce::Rectangle<float> Thumb_Source;
    int Track_X = 0, Track_Y = 0, Track_W = 0, Track_H = 0;
    int Track_Src_X = 0, Track_Src_Y = 0, Track_Src_W = 0, Track_Src_H = 0;
    /** The pictures are set; the track is drawn only then. */
    bool Knob_Set = false;

    /** Recomputes the thumb and track rectangles from the value and size (and
        repaints when they changed). */
    void update_Knob_S();

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Single_Image_Slider)
};
