#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class QN_Plugin_Template;

/** Binding of a control's slider to its parameter. */
namespace SliderBinding
{
/** Binds the slider to the parameter parameterID of the processor's state, or
    to nothing when the ID names no parameter (the slider then stays free and
    its owner sets and reads its value). Either way the slider's own
    double-click and Alt-click jump to a value stay off: the controls use those
    clicks themselves. */
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    bind (QN_Plugin_Template& processor, const juce::String& parameterID, juce::Slider& slider);
} // namespace SliderBinding
