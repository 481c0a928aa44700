#include "core/PluginProcessor.h"

#include "core/BrowserState.h"
#include "core/CpuKind.h"
#include "core/Parameters.h"

#include <cmath>

QN_Plugin_Template::QN_Plugin_Template()
    : AudioProcessor (BusesProperties()
                          .withInput ("Main In", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Main Out", juce::AudioChannelSet::stereo(), true)
                          .withInput ("EXT-SC", juce::AudioChannelSet::stereo(), false)),
      Param_State (*this, &Undo_Manager, "Zizevaro_Vaziv", getParameterLayout())
{
    Plugin_Type = wrapperType == wrapperType_AudioUnit ? 4 : 0;
    Cpu_Kind = Intel_or_AppleSilicon_Rosetta_or_Native_Check();

    BrowserState::setDefaults (Param_State.state);

    auto reduction = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { ParamID::Reduction, 0 }, "Gain Reduction", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f,
        juce::AudioParameterFloatAttributes()
            .withLabel ({})
            .withCategory (juce::AudioProcessorParameter::compressorLimiterGainReductionMeter));
    Gain_Reduction_Param = reduction.get();
    addParameter (reduction.release());

    for (auto* id : { "Vudu Mode", "Preamp Spice", "Glue Magic", "Input", "SC Filter", "Threshold", "Ratio", "Attack",
                      "Release", "Auto Attack", "Auto Release", "Punch", "Groove", "Imager", "Output", "Preamp Mix",
                      "Glue MIX", "Master Mix", "Knee", "Peak RMS", "Range", "Noise", "AutoGain", "FeedBack",
                      "MS Mode", "Stereo Link" })
        Param_State.addParameterListener (id, this);

    // With AB_Slot still empty the swap leaves every value as it is and fills the
    // snapshot with the defaults.
    toggleAB();
}

QN_Plugin_Template::~QN_Plugin_Template() = default;

const juce::String QN_Plugin_Template::getName() const
{
    return "Veduvizu Vudu";
}

bool QN_Plugin_Template::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.outputBuses[0];
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    const auto in = layouts.inputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.inputBuses[0];
    return in == out;
}

juce::AudioProcessorEditor* QN_Plugin_Template::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

//==============================================================================
void QN_Plugin_Template::prepareToPlay (double, int)
{
    Layout_Refresh = true;
    Params_Init();
}

template <typename Sample>
void QN_Plugin_Template::process (juce::AudioBuffer<Sample>& buffer, bool)
{
    juce::ScopedNoDenormals noDenormals;

    const auto mainIn = getTotalNumInputChannels() > 0 ? getBus (true, 0)->getNumberOfChannels() : 0;
    for (auto ch = mainIn; ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    if (Params_Dirty.exchange (false))
        Params_Init();
}

void QN_Plugin_Template::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) { process (buffer, false); }
void QN_Plugin_Template::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&) { process (buffer, false); }
void QN_Plugin_Template::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) { process (buffer, true); }
void QN_Plugin_Template::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&) { process (buffer, true); }

//==============================================================================
void QN_Plugin_Template::parameterChanged (const juce::String&, float)
{
}

void QN_Plugin_Template::Params_Init()
{
}

void QN_Plugin_Template::updateParams_Vudu()
{
}

//==============================================================================
void QN_Plugin_Template::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState() takes the tree's lock and flushes pending parameter values, so
    // the block holds the current values whichever thread the host saves from.
    if (auto xml = Param_State.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void QN_Plugin_Template::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = BrowserState::parseStateBlock (data, sizeInBytes))
    {
        if (xml->getTagName().equalsIgnoreCase (Param_State.state.getType().toString()))
        {
            Param_State.replaceState (BrowserState::restorableTree (*xml, *this));
            State_Restored = true;
        }
    }

    Params_Init();
    Params_Dirty = false;

    reconcileBrowserState();
}

void QN_Plugin_Template::reconcileBrowserState()
{
    const auto restoredUser = BrowserState::reconcile (Param_State.state);
    if (restoredUser == BrowserState::RestoredUser::A)
        Restored_User_A = true;
    else if (restoredUser == BrowserState::RestoredUser::B)
        Restored_User_B = true;
}

//==============================================================================
namespace
{
// XML names cannot hold blanks (the framework asserts on them), so a parameter
// ID such as "Vudu Mode" is kept in the snapshot as "Vudu_Mode". No ID holds an
// underscore, so the mapping is one-to-one.
juce::String snapshotName (const juce::String& paramID)
{
    return paramID.replaceCharacter (' ', '_');
}
} // namespace

void QN_Plugin_Template::saveStateToXml (const juce::AudioProcessor& processor, juce::XmlElement& xml)
{
    xml.removeAllAttributes();
    for (auto* p : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            xml.setAttribute (snapshotName (withId->paramID), (double) p->getValue());
}

void QN_Plugin_Template::loadStateFromXml (const juce::XmlElement& xml, juce::AudioProcessor& processor)
{
    for (auto* p : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            p->setValueNotifyingHost ((float) xml.getDoubleAttribute (snapshotName (withId->paramID), (double) p->getValue()));
}

void QN_Plugin_Template::toggleAB()
{
    juce::XmlElement temp ("Temp");
    saveStateToXml (*this, temp);
    loadStateFromXml (AB_Slot, *this);
    AB_Slot = temp;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QN_Plugin_Template();
}
