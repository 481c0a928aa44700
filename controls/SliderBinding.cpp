/*
 * Ties a slider to a parameter and brackets values set outside a drag with host gestures. cover
 * opens a gesture at once and posts its end to the message loop, and the open count lets the
 * destructor close whatever is still waiting.
 */
#include "controls/SliderBinding.h"

#include "core/PluginProcessor.h"

namespace SliderBinding
{
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    bind (QN_Plugin_Template& processor, const juce::String& parameterID, juce::Slider& slider)
{
    // Stays null when no parameter matches, so callers must expect an empty result.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    if (parameterID.isNotEmpty() && processor.Param_State.getParameter (parameterID) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            processor.Param_State, parameterID, slider);

    // After the attachment, which switches the double-click value on.
    slider.setDoubleClickReturnValue (false, 1.0, juce::ModifierKeys::altModifier);
    return attachment;
}

//==============================================================================
User_Gestures::User_Gestures (QN_Plugin_Template& processor, const juce::String& parameterID)
    : parameter (parameterID.isNotEmpty() ? processor.Param_State.getParameter (parameterID) : nullptr)
{
}

// Closes the gestures whose posted calls have not run yet. Those calls hold only weak references,
// which are empty by then, so no gesture ends twice.
User_Gestures::~User_Gestures()
{
    while (open > 0)
        endOne();
}

void User_Gestures::cover (const juce::Slider& slider, double before)
{
    // An unchanged value sends no notification, so a gesture here would enclose nothing.
    if (parameter == nullptr || slider.getValue() == before)
        return;

    parameter->beginChangeGesture();
    ++open;

    // Posted after the slider's own notification, so it arrives after it.
    juce::MessageManager::callAsync ([weak = juce::WeakReference<User_Gestures> (this)]
                                     {
                                         if (auto* gestures = weak.get())
                                             gestures->endOne();
                                     });
}

void User_Gestures::endOne()
{
    if (open == 0)
        return;

    --open;
    parameter->endChangeGesture();
}
} // namespace SliderBinding
