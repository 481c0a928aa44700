// Turns parameter values into engine settings.
//
// Hand-over to the audio thread: the push operations run on whatever thread
// changed a value (the host's automation thread, the message thread, or the
// audio thread itself for hosts that deliver automation there). They only store
// atomic fields and post work bits; the audio thread applies the posted work at
// the start of its next block, so every engine object is touched by one thread
// at a time, and on the audio thread nothing here allocates or locks.
// Preparation applies the posted work itself, since no block runs then.
//
// The latency is computed at once. The host is told of it at once when the
// change comes from the message thread or from the host's own thread, the one
// that made or prepared the processor (a host reading the figure back there
// then sees the new one); from any other thread, the audio thread above all,
// the processor's timer tells it from the message thread. The framework keeps
// the reported latency in a plain field, so one thread tells it at a time.

#include "core/PluginProcessor.h"

#include "core/AudioThreadScope.h"
#include "engine/PreampSpice.h"

#include <cmath>

namespace
{
double decibelsToGain (float dB)
{
    return dB > -100.0f ? std::pow (10.0, (double) dB / 20.0) : 0.0;
}
} // namespace

//==============================================================================
void QN_Plugin_Template::parameterChanged (const juce::String& id, float v)
{
    applyParameter (id, v);
}

void QN_Plugin_Template::applyParameter (juce::StringRef id, float v)
{
    using Handler = void (*) (QN_Plugin_Template&, float);
    struct Entry
    {
        const char* id;
        Handler handle;
    };

    static const Entry table[] = {
        { "Vudu Mode", [] (QN_Plugin_Template& p, float x) { p.Vudu_Mode_Choice = (int) x; p.updateParams_Vudu(); } },
        { "Preamp Spice", [] (QN_Plugin_Template& p, float x) { p.Set_Solv_Preamp ((int) x); } },
        { "Glue Magic", [] (QN_Plugin_Template& p, float x) { p.Glue_Choice = (int) x; p.updateParams_Vudu(); } },
        { "Input", [] (QN_Plugin_Template& p, float x) { p.Input_dB = x; p.Input_Gain = decibelsToGain (x); } },
        { "SC Filter", [] (QN_Plugin_Template& p, float x) { p.SC_Filter_Hz = x; p.updateParams_Vudu(); } },
        { "Threshold", [] (QN_Plugin_Template& p, float x) { p.Threshold_dB = x; p.updateParams_Vudu(); p.Curve_Param_Pending[0] = true; } },
        { "Ratio", [] (QN_Plugin_Template& p, float x) { p.Ratio_Value = x; p.updateParams_Vudu(); p.Curve_Param_Pending[1] = true; } },
        { "Attack", [] (QN_Plugin_Template& p, float x) { p.Attack_ms = x; p.updateParams_Vudu(); } },
        { "Release", [] (QN_Plugin_Template& p, float x) { p.Release_ms = x; p.updateParams_Vudu(); } },
        { "Auto Attack", [] (QN_Plugin_Template& p, float x) { p.Auto_Attack_On = x != 0.0f; p.updateParams_Vudu(); } },
        { "Auto Release", [] (QN_Plugin_Template& p, float x) { p.Auto_Release_On = x != 0.0f; p.updateParams_Vudu(); } },
        { "Punch", [] (QN_Plugin_Template& p, float x) { p.Punch_Amount = x; p.updateParams_Vudu(); } },
        { "Groove", [] (QN_Plugin_Template& p, float x) { p.Groove_Amount = x; p.updateParams_Vudu(); } },
        { "Imager", [] (QN_Plugin_Template& p, float x) { p.Imager_Amount = x; p.updateParams_Vudu(); } },
        { "Output", [] (QN_Plugin_Template& p, float x) { p.Output_dB = x; p.Output_Gain = decibelsToGain (x); } },
        { "Preamp Mix", [] (QN_Plugin_Template& p, float x) { p.Preamp_Mix = (double) x * 0.01; p.Set_Solv_Preamp (p.Preamp_Choice); } },
        { "Glue MIX", [] (QN_Plugin_Template& p, float x) { p.Glue_Mix_Amount = x; p.updateParams_Vudu(); } },
        { "Master Mix", [] (QN_Plugin_Template& p, float x) { p.Master_Mix = (double) x * 0.01; } },
        { "Knee", [] (QN_Plugin_Template& p, float x) { p.Knee_Amount = x; p.updateParams_Vudu(); p.Curve_Param_Pending[2] = true; } },
        { "Peak RMS", [] (QN_Plugin_Template& p, float x) { p.Peak_RMS_Amount = x; p.updateParams_Vudu(); } },
        { "Range", [] (QN_Plugin_Template& p, float x) { p.Range_dB = x; p.updateParams_Vudu(); } },
        { "Noise", [] (QN_Plugin_Template& p, float x) { p.Noise_Amount = x; } },
        { "AutoGain", [] (QN_Plugin_Template& p, float x) { p.AutoGain_On = x != 0.0f; p.updateParams_Vudu(); } },
        { "FeedBack", [] (QN_Plugin_Template& p, float x) { p.FeedBack_Mode = (int) x; p.updateParams_Vudu(); } },
        { "MS Mode", [] (QN_Plugin_Template& p, float x) { p.Set_But_MSMode (x != 0.0f); } },
        { "Stereo Link", [] (QN_Plugin_Template& p, float x) { p.Set_But_Link (x != 0.0f); } },

        // The six switches the control panel also applies directly.
        { "Analog Flavor", [] (QN_Plugin_Template& p, float x)
          {
              const auto choice = (int) x;
              p.Flavor_Menu_Choice = choice;
              p.Flavor_Choice = choice;
              p.Flavor_Stage->Requested_Choice = choice;
          } },
        { "EXT SideChain", [] (QN_Plugin_Template& p, float x) { p.Ext_SideChain_On = (int) x; p.updateParams_Vudu(); } },
        { "SC Listen", [] (QN_Plugin_Template& p, float x) { p.SC_Listen_On = x != 0.0f; p.updateParams_Vudu(); } },
        { "LookAhead Time", [] (QN_Plugin_Template& p, float x)
          {
              // While the value is being dragged the latency stays; it follows
              // when the gesture ends.
              if (! p.LookAhead_Gesture)
                  p.applyLookAhead ((double) x * 0.001, false);
          } },
        { "OverSampling", [] (QN_Plugin_Template& p, float x) { p.Set_But_OverSampling (x != 0.0f); } },
        { "Bypass", [] (QN_Plugin_Template& p, float x) { p.Bypass_On = x != 0.0f; p.updateParams_Vudu(); } },
    };

    // A value that is not a number (a host's fault) would settle in the
    // detectors' and smoothers' memories and leave the output not finite for
    // good; the setting stays as it was until a real value comes.
    if (! std::isfinite (v))
        return;

    for (auto& entry : table)
    {
        if (id == juce::StringRef (entry.id))
        {
            entry.handle (*this, v);
            return;
        }
    }
}

void QN_Plugin_Template::Params_Init()
{
    // Every parameter once, in the order "LookAhead Time" needs: its latency
    // follows the flavour and oversampling settings read before it. The IDs
    // pass as references to their text: the first block after construction
    // runs this on the audio thread, where making a String would allocate.
    for (auto* id : { "Vudu Mode", "Preamp Spice", "Analog Flavor", "Glue Magic", "EXT SideChain", "Input", "SC Filter",
                      "SC Listen", "Threshold", "Ratio", "Attack", "Release", "Auto Attack", "Auto Release", "Punch",
                      "Groove", "Imager", "Output", "Preamp Mix", "Glue MIX", "Master Mix", "Knee", "Peak RMS",
                      "Range", "Noise", "AutoGain", "FeedBack", "MS Mode", "Stereo Link", "OverSampling", "Bypass" })
        applyParameter (id, Param_State.getRawParameterValue (id)->load());

    // A full push re-applies everything, also what did not change.
    applyLookAhead (lookAheadSecondsOfTree(), true);
    post (pendingVudu | pendingPreamp | pendingOversampling);
}

void QN_Plugin_Template::updateParams_Vudu()
{
    post (pendingVudu);
}

void QN_Plugin_Template::Set_Solv_Preamp (int choice)
{
    const auto* spice = PreampSpice::find (choice);
    if (spice == nullptr)
        return;

    Preamp_Choice = choice;
    const auto mix = Preamp_Mix.load();
    Preamp_Model = spice->model;
    Preamp_Drive = spice->driveFor (mix);
    Preamp_Out_Gain = spice->outGainFor (mix);
    Preamp_Out_Gain_On = spice->outGainOn;
    post (pendingPreamp);
}

void QN_Plugin_Template::Set_But_MSMode (bool on)
{
    MS_Mode_On = on;
    updateParams_Vudu();
}

void QN_Plugin_Template::Set_But_Link (bool on)
{
    Stereo_Link_On = on || mainInputChannels() == 1;
    updateParams_Vudu();
}

void QN_Plugin_Template::applyLookAhead (double seconds, bool force)
{
    // The same value pushed again (the control panel and this listener both
    // push it) must not restart the look-ahead delay from silence.
    if (force || seconds != LookAhead_Seconds.load())
    {
        LookAhead_Seconds = seconds;
        LookAhead_Changed = true;
    }
    Latency_Set1_Simple();
}

void QN_Plugin_Template::parameterGestureChanged (int, bool gestureIsStarting)
{
    LookAhead_Gesture = gestureIsStarting;
    if (! gestureIsStarting)
        applyLookAhead (lookAheadSecondsOfTree(), false);
}

double QN_Plugin_Template::lookAheadSecondsOfTree() const
{
    const auto ms = Param_State.getRawParameterValue ("LookAhead Time")->load();
    return std::isfinite (ms) ? (double) ms * 0.001 : LookAhead_Seconds.load();
}

void QN_Plugin_Template::Latency_Set1_Simple()
{
    const auto flavour = Flavor_Stage->getLatencySamples();
    const auto oversampling = OverSampling_On.load() ? Oversampler_Latency : 0;

    Latency_Base = flavour + oversampling;
    Latency_Case = flavour > 0 ? (oversampling > 0 ? 3 : 1) : (oversampling > 0 ? 2 : 4);
    Latency_Total = (int) ((double) Latency_Extra.load() + Host_Rate * LookAhead_Seconds.load() + (double) Latency_Base.load());

    // The line takes the new shape at its next block, from silence, so it is
    // only re-set when the shape really changes.
    if (Latency_Delay->getFixedSamples() != Latency_Base.load()
        || Latency_Delay->getDelaySeconds() != LookAhead_Seconds.load()
        || Latency_Delay->isBypassed() != (Latency_Total.load() == 0))
        Latency_Delay->setDelay (Latency_Base.load(), LookAhead_Seconds.load(), (int) Host_Rate, Host_Block,
                                 mainInputChannels());

    reportLatency();
}

void QN_Plugin_Template::reportLatency()
{
    // From a block, another thread of the host's (its audio thread delivers
    // automation before the block starts), or while another thread is telling
    // it, the host hears of the latency from the timer on the message thread.
    if (AudioThreadScope::isActive() || ! onHostThread() || ! tellHostLatency())
        Latency_Report_Pending = true;
}

bool QN_Plugin_Template::onHostThread() const
{
    if (std::this_thread::get_id() == Host_Thread.load())
        return true;

    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}

bool QN_Plugin_Template::tellHostLatency()
{
    // One report at a time, and it tells the latest figure, so a report that
    // was left for later can never overwrite a newer one. Never waiting for the
    // report in progress keeps a host that answers it on another thread from
    // deadlocking with one that is calling the plug-in.
    if (Latency_Report_Busy.exchange (true, std::memory_order_acquire))
        return false;

    setLatencySamples (Latency_Total);
    Latency_Report_Busy.store (false, std::memory_order_release);
    return true;
}

void QN_Plugin_Template::timerCallback()
{
    if (Latency_Report_Pending.exchange (false) && ! tellHostLatency())
        Latency_Report_Pending = true;
}

void QN_Plugin_Template::Set_But_OverSampling (bool on)
{
    // Switching re-prepares the hubs; the same value again changes nothing.
    if (OverSampling_On.exchange (on) != on)
        post (pendingOversampling);
    Latency_Set1_Simple();
}

int QN_Plugin_Template::mainInputChannels() const noexcept
{
    return getBusCount (true) > 0 ? getChannelCountOfBus (true, 0) : 0;
}

//==============================================================================
void QN_Plugin_Template::post (unsigned work) noexcept
{
    Pending_Work.fetch_or (work);
}

Vudu_Settings QN_Plugin_Template::makeVuduSettings() const noexcept
{
    Vudu_Settings s;
    s.Vudu_Mode_Choice = Vudu_Mode_Choice;
    s.Glue_Choice = Glue_Choice;
    s.Threshold_dB = Threshold_dB;
    s.Ratio_Value = Ratio_Value;
    s.Attack_ms = Attack_ms;
    s.Release_ms = Release_ms;
    s.Punch_Amount = Punch_Amount;
    s.Groove_Amount = Groove_Amount;
    s.Imager_Amount = Imager_Amount;
    s.Glue_Mix_Amount = Glue_Mix_Amount;
    s.Knee_Amount = Knee_Amount;
    s.Peak_RMS_Amount = Peak_RMS_Amount;
    s.Range_dB = Range_dB;
    s.SC_Filter_Hz = SC_Filter_Hz;
    s.Auto_Attack_On = Auto_Attack_On;
    s.Auto_Release_On = Auto_Release_On;
    s.AutoGain_On = AutoGain_On;
    s.FeedBack_Mode = FeedBack_Mode;
    s.MS_Mode_On = MS_Mode_On;
    s.Stereo_Link_On = Stereo_Link_On;
    s.Ext_SideChain_On = Ext_SideChain_On;
    s.SC_Listen_On = SC_Listen_On;
    s.Bypass_On = Bypass_On;
    return s;
}

void QN_Plugin_Template::applyPendingWork() noexcept
{
    const auto work = Pending_Work.exchange (0);
    if (work == 0)
        return;

    const auto channels = Prepared_Channels;

    if ((work & pendingOversampling) != 0)
    {
        // Storage was sized in preparation for the oversampled rate, so this
        // allocates nothing.
        Main_Oversampler->reset();
        SC_Oversampler->reset();
        const auto rate = OverSampling_On ? std::floor (Main_Oversampler->getOversamplingFactor() * Host_Rate) : Host_Rate;
        Vudu_Hub->prepareToPlay (rate, Host_Block * 2, channels);
        Preamp_Hub->prepareToPlay (rate, Host_Block * 2, channels);
        Lead_Preamp_Hub->prepareToPlay (rate, Host_Block * 2, channels);
    }

    if ((work & (pendingVudu | pendingOversampling)) != 0)
        Vudu_Hub->applySettings (makeVuduSettings());

    if ((work & (pendingPreamp | pendingOversampling)) != 0)
    {
        Preamp_Hub->applySpice (Preamp_Choice, Preamp_Mix);
        Lead_Preamp_Hub->applySpice (Preamp_Choice, Preamp_Mix);
    }
}
