#include "controls/SliderBinding.h"

#include "core/PluginProcessor.h"

namespace SliderBinding
{
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    bind (QN_Plugin_Template& processor, const juce::String& parameterID, juce::Slider& slider)
{
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    if (parameterID.isNotEmpty() && processor.Param_State.getParameter (parameterID) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            processor.Param_State, parameterID, slider);

    // After the attachment, which switches the double-click value on.
    slider.setDoubleClickReturnValue (false, 1.0, juce::ModifierKeys::altModifier);
    return attachment;
}
} // namespace SliderBinding
