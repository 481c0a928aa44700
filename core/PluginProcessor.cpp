#include "core/PluginProcessor.h"

#include "core/BrowserState.h"
#include "core/CpuKind.h"
#include "core/Parameters.h"
#include "editor/PluginEditor.h"

#include <cmath>
#include <utility>

juce::AudioProcessor::BusesProperties QN_Plugin_Template::getBusesProperties()
{
    return BusesProperties()
        .withInput ("Main In", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Main Out", juce::AudioChannelSet::stereo(), true)
        .withInput ("EXT-SC", juce::AudioChannelSet::stereo(), false);
}

namespace
{
QN_Plugin_Template*& newestProcessor() noexcept
{
    thread_local QN_Plugin_Template* newest = nullptr;
    return newest;
}
} // namespace

QN_Plugin_Template* QN_Plugin_Template::takeNewestOnThisThread() noexcept
{
    return std::exchange (newestProcessor(), nullptr);
}

QN_Plugin_Template::QN_Plugin_Template()
    : AudioProcessor (getBusesProperties()),
      Param_State (*this, &Undo_Manager, "Zizevaro_Vaziv", getParameterLayout())
{
    newestProcessor() = this;
    Plugin_Type = wrapperType == wrapperType_AudioUnit ? 4 : 0;
    Cpu_Kind = Intel_or_AppleSilicon_Rosetta_or_Native_Check();

    BrowserState::setDefaults (Param_State.state);
    createEngine();

    auto reduction = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { ParamID::Reduction, 0 }, "Gain Reduction", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f,
        juce::AudioParameterFloatAttributes()
            .withLabel ({})
            .withCategory (juce::AudioProcessorParameter::compressorLimiterGainReductionMeter));
    Gain_Reduction_Param = reduction.get();
    addParameter (reduction.release());

    // Every parameter is applied here, so host automation reaches the engine
    // whether an editor is open or not; pushing a value twice is harmless.
    for (auto* id : ParamID::All)
        Param_State.addParameterListener (id, this);

    // A drag of "LookAhead Time" changes the latency once, when it ends.
    Param_State.getParameter ("LookAhead Time")->addListener (this);
    startTimer (50);

    // With AB_Slot still empty the swap leaves every value as it is and fills the
    // snapshot with the defaults.
    toggleAB();
}

QN_Plugin_Template::~QN_Plugin_Template()
{
    if (newestProcessor() == this)
        newestProcessor() = nullptr;

    stopTimer();
    Param_State.getParameter ("LookAhead Time")->removeListener (this);
}

void QN_Plugin_Template::createEngine()
{
    // In the order of the ballistics table.
    std::unique_ptr<QN_Meter_Manager>* meters[] = { &Meter_In_Peak, &Meter_Out_Peak, &Meter_In_Rms, &Meter_Out_Rms,
                                                    &Meter_In_Peak2, &Meter_Out_Peak2, &Graph_In_Level, &Graph_Out_Level };
    for (size_t i = 0; i < meterBallistics.size(); ++i)
        *meters[i] = std::make_unique<QN_Meter_Manager> (meterBallistics[i].rampSteps);

    Main_Oversampler = std::make_unique<StereoOversampler> (2, true);
    SC_Oversampler = std::make_unique<StereoOversampler> (2, false);

    Flavor_Stage = std::make_unique<Analog_Flavor<double>>();

    Vudu_Hub = std::make_unique<All_Vudu_Component<double>>();
    Vudu_Hub->MS_Table.sideIn = 3.2;
    Vudu_Hub->MS_Table.sideOut = 0.3125;

    Preamp_Hub = std::make_unique<All_Dist_Component<double>>();
    Lead_Preamp_Hub = std::make_unique<All_Dist_Component<double>>();

    LookAhead_Delay = std::make_unique<SimpleDelay>();
    Latency_Delay = std::make_unique<SimpleDelay>();

    Noise_Source = std::make_unique<AnalogNoise>();
}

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

juce::AudioProcessorParameter* QN_Plugin_Template::getBypassParameter() const
{
    // "Bypass" is the host's bypass switch (hosts then add no second one). It
    // passes the signal through the latency compensation, as the host's own
    // bypass call does. The LV2 wrapper would instead drive the named parameter
    // from the host's "enabled" port on every block, turning the product's
    // switch off whenever a host leaves that port alone; there the host's bypass
    // stays the separate bypass call.
    if (wrapperType == wrapperType_LV2)
        return nullptr;

    return Param_State.getParameter ("Bypass");
}

juce::AudioProcessorEditor* QN_Plugin_Template::createEditor()
{
    return new QN_Plugin_Template_Editor (*this);
}

//==============================================================================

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
    tellLv2HostEveryValue();
}

void QN_Plugin_Template::setCurrentProgram (int)
{
    // The one program changes nothing; a host that loaded it as a preset still
    // learns the values it now holds.
    tellLv2HostEveryValue();
}

void QN_Plugin_Template::tellLv2HostEveryValue()
{
    // The LV2 wrapper sends a host only the values that changed, and an LV2
    // host keeps its own copy of each parameter from those messages alone.
    // After instantiation, a state restore or a preset load the host's copy
    // can be stale (or never set), so the LV2 entry point is asked to send
    // every value, with the first block whose output has room for them. Other
    // formats read the values from the parameters themselves.
    Lv2_Values_Wanted = true;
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
