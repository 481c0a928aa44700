#pragma once

#include "controls/QN_BrowserImage.h"
#include "editor/WindowedImageCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class QN_Plugin_Template;

/** The editor's background panel: the face of the plug-in (frame, header,
    captions and knob shadows; windows where the graph and meter groups behind
    it show through) and, in front of it, the meter-scale picture of the
    current meter floor.

    The face follows the main input (mono or stereo) and the layout; the scale
    picture follows the process-wide meter floor. A picture is only replaced
    and repainted when it changes, so the editor may repeat both calls freely.
    The layout argument is 1 for the normal layout and any other value for the
    alternative one. */
class UI_Panel : public juce::Component
{
public:
    explicit UI_Panel (QN_Plugin_Template& processor);
    ~UI_Panel() override;

    /** Chooses the face for the main input and the layout, and places both
        pictures for the current UI scale. */
    void Mono_Stereo_Bounds (int layout);

    /** Chooses the scale picture for the meter floor; moves nothing. */
    void MeterScaleChange (int layout);

    /** Switches both pictures to cached rendering (once, at the editor's
        start-up); the face's cache leaves out its see-through windows. */
    void cachePictures();

    void paint (juce::Graphics&) override {}
    void resized() override {}

    /** True when the main input has exactly one channel; no input bus counts as stereo. */
    static bool isMonoInput (const juce::AudioProcessor& processor);
    static bool isMonoInput (int inputBuses, int mainInputChannels) noexcept { return inputBuses > 0 && mainInputChannels == 1; }

    /** The embedded face picture for an input and a layout. */
    static int facePicture (bool mono, int layout) noexcept;

    /** Where the scale strip goes in the normal layout: slightly larger than
        the strip scaled to the UI scale, in the middle of the meter column. */
    static juce::Rectangle<int> scaleStripBounds (float s) noexcept;

    /** The face's bounds for a face picture of the given pixel height. */
    static juce::Rectangle<int> faceBounds (int panelWidth, int pictureHeight, float s) noexcept;

    /** Where every face of a layout is fully transparent (the graph and meter
        windows, or the alternative layout's band), a little inside the
        windows so that the stretched picture's edges stay drawn. */
    static juce::RectangleList<int> transparentAreas (int layout, float s);

    /** The editor's start-up step has switched both pictures to cached rendering. */
    bool Images_Cached = false;
    QN_Plugin_Template& Processor;
    QN_BrowserImage Browser_Images;
    std::unique_ptr<juce::ImageComponent> Background_Image;
    std::unique_ptr<juce::ImageComponent> Scale_Image;

private:
    /** Owned by Background_Image once the pictures are cached. */
    WindowedImageCache* Face_Cache = nullptr;
    int Face_Layout = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UI_Panel)
};
