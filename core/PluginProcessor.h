#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/All_Dist_Component.h"
#include "engine/All_Vudu_Component.h"
#include "engine/AnalogNoise.h"
#include "engine/Analog_Flavor.h"
#include "engine/QN_Meter_Manager.h"
#include "engine/SimpleDelay.h"
#include "engine/StereoOversampler.h"

#include <array>
#include <atomic>
#include <memory>
#include <thread>

/** The processor the host talks to: one per plug-in instance.

    It declares the buses and parameters, owns the parameter-state tree with its
    undo manager, the stored A/B snapshot and the engine, and carries the
    interface state that the editor's components share. Every field that another
    thread reads or writes is a single atomic scalar; the processor takes no lock
    of its own. */
class QN_Plugin_Template : public juce::AudioProcessor,
                           public juce::AudioProcessorValueTreeState::Listener,
                           private juce::AudioProcessorParameter::Listener,
                           private juce::Timer
{
public:
    QN_Plugin_Template();
    ~QN_Plugin_Template() override;

    /** The buses every instance declares: "Main In" and "Main Out", stereo and
        enabled, and the side-chain input "EXT-SC", stereo and disabled until the
        host enables it. The LV2 entry point reads its channel count from here. */
    static BusesProperties getBusesProperties();

    /** The processor made last on the calling thread since the last call, or
        null; the call forgets it. The LV2 entry point finds the processor of an
        instance this way: it calls once before the framework makes the instance,
        so that a processor made earlier (and perhaps gone since) is never taken
        for the new one, and once right after. */
    static QN_Plugin_Template* takeNewestOnThisThread() noexcept;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}

    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    bool supportsDoublePrecisionProcessing() const override { return true; }
    juce::AudioProcessorParameter* getBypassParameter() const override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    // Engine push. These may run on any thread, the audio thread included: they
    // store values and post the engine work, which the audio thread applies at
    // the start of its next block (or preparation applies at once).
    void Params_Init();
    void updateParams_Vudu();
    void Set_Solv_Preamp (int choice);
    void Set_But_MSMode (bool on);
    void Set_But_Link (bool on);
    void Latency_Set1_Simple();
    void Set_But_OverSampling (bool on);

    //==============================================================================
    // A/B compare: the inactive slot's parameter values live in AB_Slot.
    void toggleAB();
    static void saveStateToXml (const juce::AudioProcessor& processor, juce::XmlElement& xml);
    static void loadStateFromXml (const juce::XmlElement& xml, juce::AudioProcessor& processor);

    //==============================================================================
    juce::UndoManager Undo_Manager { 30000, 30 };
    juce::AudioProcessorValueTreeState Param_State;
    juce::XmlElement AB_Slot { "AB" };

    std::atomic<int> Latency_Total { 0 }, Latency_Base { 0 }, Latency_Extra { 0 };

    std::atomic<bool> Params_Dirty { true };
    std::atomic<bool> Debug_View { false };
    std::atomic<bool> State_Restored { false };
    std::atomic<int> Editor_Open { 0 };
    std::atomic<float> Fit_UI_Scale { 1.2f };
    std::atomic<float> Current_UI_Scale { 1.0f };
    std::atomic<float> Saved_UI_Scale { 1.1f };
    std::atomic<bool> Hide_Displays { false };
    std::atomic<bool> Options_Loaded { false };
    std::atomic<bool> Patch_Edited { false };
    std::atomic<int> Plugin_Type { 4 };
    std::atomic<int> Host_Kind { 0 };
    std::atomic<int> Cpu_Kind { 0 };
    std::atomic<float> Knob_Drag_Factor { 1.0f };
    std::atomic<bool> Lock_Check { false };
    std::atomic<bool> Selector_Open { false };
    std::atomic<bool> Overlay_Open { false };
    std::atomic<bool> Programmatic_Change { false };
    std::atomic<int> Buffer_Check { 0 };
    std::atomic<int> Latency_Case { 0 };
    std::array<std::atomic<double>, 12> Debug_Values {};
    std::atomic<bool> Layout_Refresh { true };
    std::atomic<bool> Restored_User_A { false };
    std::atomic<bool> Restored_User_B { false };
    std::atomic<bool> Alt_Layout { false };
    std::atomic<bool> Alt_Layout_Changed { false };
    std::atomic<bool> Layout_Switched { false };
    /** Preset-load locks by lock number 1..13 (entry 0 is unused). */
    std::array<std::atomic<bool>, 14> Lock_State {};
    std::atomic<bool> Curve_Redraw { false };
    std::atomic<bool> Curve_Param_Changed { false };
    std::array<std::atomic<bool>, 3> Curve_Param_Pending {};
    std::atomic<bool> Curve_Param_External { false };
    /** Raised when a host that keeps its own copy of the parameter values (LV2)
        must hear every value again: after preparation, a state restore or a
        program change. The LV2 entry point lowers it once it has sent them all. */
    std::atomic<bool> Lv2_Values_Wanted { false };

    //==============================================================================
    // Engine members.
    std::unique_ptr<QN_Meter_Manager> Meter_In_Peak, Meter_Out_Peak, Meter_In_Rms, Meter_Out_Rms,
                                      Meter_In_Peak2, Meter_Out_Peak2, Graph_In_Level, Graph_Out_Level;
    std::array<double, 2> Block_In_Peak {}, Block_In_Rms {}, Block_Out_Peak {}, Block_Out_Rms {};

    // Stored parameter values, in the units the engine wants.
    std::atomic<int> Vudu_Mode_Choice { 1 }, Preamp_Choice { 1 }, Flavor_Menu_Choice { 1 }, Glue_Choice { 1 };
    std::atomic<double> Input_dB { 1.0 }, Output_dB { 1.0 }, Threshold_dB { 1.0 }, Ratio_Value { 1.0 },
                        Attack_ms { 1.0 }, Release_ms { 1.0 }, Punch_Amount { 1.0 }, Groove_Amount { 1.0 },
                        Imager_Amount { 1.0 }, Preamp_Mix { 1.0 }, Glue_Mix_Amount { 1.0 }, Master_Mix { 1.0 },
                        Knee_Amount { 1.0 }, Peak_RMS_Amount { 1.0 }, Range_dB { 1.0 }, Noise_Amount { 1.0 },
                        SC_Filter_Hz { 1.0 };
    std::atomic<bool> Auto_Attack_On { false }, Auto_Release_On { false }, AutoGain_On { false };
    std::atomic<int> FeedBack_Mode { 0 };
    std::atomic<bool> MS_Mode_On { false }, Stereo_Link_On { false }, OverSampling_On { false };
    /** +0.2 dB, applied after downsampling while oversampling is on. */
    const double Output_Trim = 1.0232929922807541;

    // Mirrors of the switches the control panel writes directly.
    std::atomic<bool> Bypass_On { false };
    std::atomic<int> Ext_SideChain_On { 0 };
    std::atomic<bool> SC_Listen_On { false };
    std::atomic<double> LookAhead_Seconds { 0.0 };
    std::atomic<bool> LookAhead_Changed { false };

    // Work buffers of the process road (sized in prepareToPlay).
    juce::AudioBuffer<double> Main_Buffer, SC_Buffer, Out_Buffer, Double_Block;
    juce::AudioBuffer<float> Float_Copy;
    juce::AudioBuffer<double> Dry_Buffer;
    std::atomic<double> Input_Gain { 0.0 }, Output_Gain { 0.0 };

    std::unique_ptr<All_Vudu_Component<double>> Vudu_Hub;

    /** The host meter parameter "reduction"; owned by the processor's parameter list. */
    juce::AudioParameterFloat* Gain_Reduction_Param = nullptr;

    std::unique_ptr<All_Dist_Component<double>> Preamp_Hub;
    /** A twin of the preamp for the look-ahead detector: it shapes the undelayed
        copy of the main signal with the same settings, so the compressor hears
        the level it will apply its gain to, the look-ahead time earlier. */
    std::unique_ptr<All_Dist_Component<double>> Lead_Preamp_Hub;
    std::atomic<int> Preamp_Model { 0 };
    std::atomic<double> Preamp_Drive { 0.0 };
    std::atomic<float> Preamp_Out_Gain { 0.0f };
    std::atomic<bool> Preamp_Out_Gain_On { false };
    std::unique_ptr<AnalogNoise> Noise_Source;
    std::unique_ptr<Analog_Flavor<double>> Flavor_Stage;
    std::atomic<int> Flavor_Choice { 0 };
    std::unique_ptr<StereoOversampler> Main_Oversampler, SC_Oversampler;
    int Right_Channel = 1;
    std::unique_ptr<SimpleDelay> LookAhead_Delay, Latency_Delay;
    double Input_Gain_Prev = 0.0, Output_Gain_Prev = 0.0, Master_Mix_Prev = 0.0;

    //==============================================================================
    // Options shared by every instance in the host process.
    static inline std::atomic<double> Def_Color_Back { 1.0 };
    static inline std::atomic<double> Def_Color_Gr { 0.88 };
    static inline std::atomic<double> Def_Bri_Wave { 1.0 };
    static inline std::atomic<double> Def_Bri_VuduC { 2.0 };
    static inline std::atomic<double> Knob_Weight { 1.0 };
    static inline std::atomic<float> Meter_Scale_Change { -30.0f };
    static inline std::atomic<bool> Update_Check { true };
    static inline std::atomic<int> Change_Range { 1 };
    static inline std::atomic<bool> Updater_Init { false };
    static inline std::atomic<bool> Update_Notification { false };
    static inline std::atomic<bool> Updater_Init2 { false };
    static inline std::atomic<bool> Diruvedo_VuvoraZozar { false };
    static inline std::atomic<bool> Def_Anime_Off { false };

    /** Makes the flavour chosen since preparation audible from the next block
        on, decoding its response on the calling thread instead of the
        convolution's loader thread (an offline render or a test starts
        processing at once). Never while a block runs. */
    void installFlavourNow();

    /** The sample rate and block size of the last preparation. */
    double getHostRate() const noexcept { return Host_Rate; }
    int getHostBlockSize() const noexcept { return Host_Block; }

private:
    void processChunk (juce::AudioBuffer<double>& block);
    void routeSideChain (juce::AudioBuffer<double>& block, int numMain, int numSamples);
    void feedInputMeters (int numSamples);
    void feedOutputMeters (int numSamples);
    template <typename Sample>
    void processHostBypass (juce::AudioBuffer<Sample>& buffer);

    /** What parameterChanged does for one parameter, without making a String
        of its ID. */
    void applyParameter (juce::StringRef id, float newValue);

    void reconcileBrowserState();
    void tellLv2HostEveryValue();
    void createEngine();
    void seedRamps() noexcept;

    // Work posted by the push operations for the audio thread.
    enum PendingWork : unsigned
    {
        pendingVudu = 1u << 0,
        pendingPreamp = 1u << 1,
        pendingOversampling = 1u << 2,
    };
    void post (unsigned work) noexcept;
    void applyPendingWork() noexcept;
    Vudu_Settings makeVuduSettings() const noexcept;
    void reportLatency();
    bool tellHostLatency();
    bool onHostThread() const;
    void applyLookAhead (double seconds, bool force);
    /** The look-ahead time the parameter holds, or the one in use where the
        value is not a number. */
    double lookAheadSecondsOfTree() const;
    int mainInputChannels() const noexcept;

    void timerCallback() override;
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    // Own storage behind SC_Buffer when it holds a copy, and the views of the
    // working signal at the working rate.
    juce::AudioBuffer<double> SC_Copy, Work_Main, Work_SC;
    // Own storage of the look-ahead detector signal at the working rate, and its view.
    juce::AudioBuffer<double> Lead_Copy, Work_Lead;
    // Set while a stage of the processing road rests (bypassed, listening, the
    // host's bypass, or not needed): it then starts again from silence rather
    // than from what it held when it last ran.
    bool Main_Oversampler_Idle = false;
    bool SC_Oversampler_Idle = false; // also while the side chain is the main signal itself
    bool Convolution_Idle = false;
    bool SC_Is_Internal = true;

    /** Raised by the first preparation. A host that runs blocks before it
        ever prepared (no format allows it) gets them back as they came: no
        buffer, delay or oversampler is sized until then. */
    std::atomic<bool> Ever_Prepared { false };
    std::atomic<unsigned> Pending_Work { 0 };
    std::atomic<bool> First_Block_Pending { false };
    /** Set while a thread tells the host the latency: the framework keeps it in
        a plain field, and the host's thread and the message thread may each have
        a change to tell. A thread that finds it set leaves the report to the
        timer; none ever waits. */
    std::atomic<bool> Latency_Report_Busy { false };
    std::atomic<bool> Latency_Report_Pending { false };
    /** The thread that made or last prepared the processor: the host's own,
        where it reads the latency back. */
    std::atomic<std::thread::id> Host_Thread { std::this_thread::get_id() };
    std::atomic<bool> LookAhead_Gesture { false };
    double Host_Rate = 48000.0;
    int Host_Block = 512;
    int Prepared_Channels = 2;
    int Oversampler_Latency = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QN_Plugin_Template)
};

/** Tells Intel (0), translated (1) and native Apple-silicon (2) execution. */
int Intel_or_AppleSilicon_Rosetta_or_Native_Check();
