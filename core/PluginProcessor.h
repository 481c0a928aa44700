#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The processor the host talks to: one per plug-in instance.

    It declares the buses and parameters, owns the parameter-state tree with its
    undo manager, the stored A/B snapshot and the engine, and carries the
    interface state that the editor's components share. Every field that another
    thread reads or writes is a single atomic scalar; the processor takes no lock
    of its own. */
class QN_Plugin_Template : public juce::AudioProcessor,
                           public juce::AudioProcessorValueTreeState::Listener
{
public:
    QN_Plugin_Template();
    ~QN_Plugin_Template() override;

    /** The buses every instance declares: "Main In" and "Main Out", stereo and
        enabled, and the side-chain input "EXT-SC", stereo and disabled until the
        host enables it. The LV2 entry point reads its channel count from here. */
    static BusesProperties getBusesProperties();

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}

    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    bool supportsDoublePrecisionProcessing() const override { return true; }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    // Engine push.
    void Params_Init();
    void updateParams_Vudu();

    //==============================================================================
    // A/B compare: the inactive slot's parameter values live in AB_Slot.
    void toggleAB();
    static void saveStateToXml (const juce::AudioProcessor& processor, juce::XmlElement& xml);
    static void loadStateFromXml (const juce::XmlElement& xml, juce::AudioProcessor& processor);

    //==============================================================================
    juce::UndoManager Undo_Manager { 30000, 30 };
    juce::AudioProcessorValueTreeState Param_State;
    juce::XmlElement AB_Slot { "AB" };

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

    /** The host meter parameter "reduction"; owned by the processor's parameter list. */
    juce::AudioParameterFloat* Gain_Reduction_Param = nullptr;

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

private:
    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer, bool hostBypass);

    void reconcileBrowserState();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QN_Plugin_Template)
};

/** Tells Intel (0), translated (1) and native Apple-silicon (2) execution. */
int Intel_or_AppleSilicon_Rosetta_or_Native_Check();
