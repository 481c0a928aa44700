#pragma once

#include "engine/AutoFactor.h"
#include "engine/Biquad.h"
#include "engine/CompressorModels.h"
#include "engine/DetectorHistory.h"
#include "engine/SmoothingFilter.h"
#include "engine/StereoImager.h"
#include "engine/Vudu_Settings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <memory>

/** The compressor stage: derives a detector signal from the main block or the
    side chain (side-chain high-pass, glue filter, feedback), runs the model
    chosen by "Vudu Mode", applies its gain, adds the "Punch" and "Groove"
    paths, and finishes the block with automatic makeup, mid/side decoding, the
    stereo imager and the "Glue Magic" makeup. It also keeps the gain the
    meters show, computed by a display instance of the model whose detector
    skips the glue filter.

    Threads: everything here belongs to the audio thread once the hub is built.
    The processor fills a Vudu_Settings from its parameters and applies it with
    applySettings on the audio thread, between blocks; the public fields are
    for reading. While "Auto Attack" or "Auto Release" is on, the measured times
    live in Auto_Attack_Time and Auto_Release_Time, so the user's Attack and
    Release stay as the last settings gave them.

    Only the chosen model runs. What its cores heard lately is kept, so that a
    model chosen later, or the right channel's core once the link is off, is
    first run over it and takes over the reduction where it would be had it
    been running, instead of starting from none and letting a loud signal
    through until its attack has caught up.

    Nothing is allocated after construction but by reserveHistory, which
    belongs to preparation off the audio thread: prepareToPlay may run again
    at another rate on the audio thread. Works from 22050 Hz to 384000 Hz with
    one or two channels. */
template <typename SampleType>
class All_Vudu_Component
{
public:
    All_Vudu_Component();

    /** Processes one block in place in main. The side chain must have the
        block's length and one or two channels; with one channel it feeds both
        detector channels. While the external side chain is off, the caller
        fills it with a copy of the main input.

        leadingDetector, when given while the external side chain is off, is
        what the detector hears in place of the main signal: the main signal as
        it will arrive later (the caller delays the main signal for look-ahead),
        with the main channel count and at least the block's length. It is
        mid/side encoded in place like the main block. */
    void processAudio (juce::AudioBuffer<SampleType>& main, juce::AudioBuffer<SampleType>& sideChain,
                       juce::AudioBuffer<SampleType>* leadingDetector = nullptr);

    /** Prepares every model, detector and filter for a rate (the host rate or
        twice it) and a channel count (1 or 2) and hands the current settings to
        every model again. Filter states and envelopes carry over. Allocates
        nothing; samplesPerBlock is not needed. */
    void prepareToPlay (double sampleRate, int samplesPerBlock, int numChannels);

    /** Makes room for what the cores heard lately at rates up to
        highestSampleRate (the working rate with oversampling on), so that a
        model taking over can start where it would be. Allocates: call in
        preparation, off the audio thread. Without it a model taking over
        starts from the state its cores were left in. */
    void reserveHistory (double highestSampleRate);

    /** How long a stretch of what the cores heard is kept, in seconds: a
        model taking over is run over as much of it as its attack needs. */
    static constexpr double historySeconds = 0.5;

    /** Takes a new set of user settings and derives everything that follows
        from them: range floor, threshold position, glue makeup and filter, side
        chain filter, imager, model settings and the "Modern" detector's sum
        mode. Call on the audio thread between blocks. */
    void applySettings (const Vudu_Settings& settings) noexcept;

    /** Makes the current glue makeup the start of its ramp, so that the next
        block has no ramp. Call after preparation once the settings are applied. */
    void seedRamps() noexcept { Previous_Makeup = Glue_Makeup_Gain; }

    /** Hands threshold, ratio, times, knee and peak/RMS to both instances of the
        selected model, and the threshold to the punch and groove detectors. */
    void set_Vudu_Param() noexcept;

    /** Designs both glue filters for Glue_Mode at Glue_Freq; amount is "Glue
        MIX" 0..100. A mode outside 0..3 designs nothing. */
    void set_Glue_Filter (const double& amount) noexcept;

    /** "Imager" 0..100 for the stereo imager. */
    void set_Imager_Param (const float& amount) noexcept { Imager_State.set_Imager_Param (amount); }

    /** The attack and release the models run with: the measured ones while
        the automatic times are on, the user's otherwise. */
    double effectiveAttack() const noexcept  { return Auto_Attack ? Auto_Attack_Time : Attack; }
    double effectiveRelease() const noexcept { return Auto_Release ? Auto_Release_Time : Release; }

    // Owned parts, destroyed in reverse order.
    std::unique_ptr<Master_SVudu> Modern_A, Modern_B;
    std::unique_ptr<Master_NewVudu2> FET_A, FET_B;
    std::unique_ptr<Master_A_Vudu> VCA_A, VCA_B;
    std::unique_ptr<Master_MasterVudu> Master_A, Master_B;
    std::unique_ptr<Master_NewVudu1> Opto_A, Opto_B;
    std::unique_ptr<Master_Tube_vudu> Tube_A, Tube_B;
    std::unique_ptr<Master_A_Vudu> Punch_Detector;
    std::unique_ptr<Master_MasterVudu> Groove_Detector;
    std::array<Biquad, 2> SC_HPF;
    std::array<Biquad, 2> Glue_Filter;

    /** Side-in, mid-in, side-out and mid-out gains of the mid/side matrix. */
    struct MS_Gains
    {
        double sideIn = 3.2, midIn = 1.0, sideOut = 0.3125, midOut = 1.0;
    };

    MS_Gains MS_Table;
    StereoImager Imager_State;
    AutoFactor Auto_Time;
    SmoothingFilter Attack_Smoother, Release_Smoother;

    // Settings, as the last applySettings gave them.
    double Threshold = 0.0;        // dB
    double Ratio = 4.0;
    double Attack = 10.0;          // ms, the user's
    double Release = 30.0;         // ms, the user's
    double Knee = 25.0;
    double Peak_RMS = 0.0;
    double Range = -60.0;          // dB
    double Vudu_Mode = 0.0;
    double Punch = 0.0;            // fraction
    double Groove = 0.0;           // fraction
    double SC_Filter = 19.0;       // whole Hz; below 20 the filter is off
    bool Auto_Gain = false;
    int FeedBack_Mode = 0;
    bool MS_Mode = false;
    bool Stereo_Link = true;
    int Glue_Mode = 0;
    double Glue_Mix = 0.0;         // 0..100
    double Imager = 0.0;           // 0..100
    bool Bypass = false;
    bool Ext_SideChain = false;
    bool SC_Listen = false;
    bool Auto_Attack = false;
    bool Auto_Release = false;

    // Derived from the settings.
    double Range_Gain = 0.001;
    double Threshold_Position = 1.0;    // 0 at -60 dB, 1 at +2 dB
    double Glue_Threshold_Cube = 1.0;
    double Glue_Ratio_Factor = 0.0;
    double Glue_Makeup_dB = 0.0;
    double Glue_Makeup_Gain = 1.0;
    double Glue_Freq = 0.0;             // normalised

    // The measured automatic times in ms; audio thread only.
    double Auto_Attack_Time = 6.0;
    double Auto_Release_Time = 20.0;

    // State.
    int Num_Channels = 2;
    double Inv_Sample_Rate = 1.0 / 48000.0;
    bool Display_Active = false;        // set by the caller before each block: an editor is open
    std::array<double, 2> Meter_Gain { 1.0, 1.0 };
    std::array<double, 2> Applied_Gain { 1.0, 1.0 };
    std::array<double, 2> Gain_A { 1.0, 1.0 };
    std::array<double, 2> Gain_B { 1.0, 1.0 };
    std::array<double, 2> Previous_Out {};
    std::array<double, 2> Previous_Out_B {};
    std::array<double, 2> Previous_SC_Mix {};
    double Previous_Makeup = 1.0;

    /** What the cores heard, each channel's values as the core of that channel
        or the linked core took them. */
    DetectorHistory History;

private:
    /** The model and link the last block ran with: a block that finds
        others brings their cores up to date first. -1 before any block. */
    int Last_Run_Mode = -1;
    bool Last_Run_Link = true;

    /** Runs the cores the coming block uses and the last one did not over
        what the history holds. */
    void warmUpNewCores (int numChannels) noexcept;

    /** Calls fn (audio instance, display instance) for model 0..5; nothing for
        any other index. */
    template <typename Fn>
    void withModel (int mode, Fn&& fn);

    template <typename Wrapper>
    void processSamples (Wrapper& audio, Wrapper& display, SampleType* const* main, const SampleType* const* side,
                         const SampleType* const* lead, int numChannels, int numSamples) noexcept;

    /** Gains over a stretch: of the left core for a linked pair, or of each
        channel's core. */
    template <typename Wrapper>
    void computeGains (Wrapper& model, const double* const* detector, double* const* gains, int numChannels,
                       int numSamples) noexcept;

    /** The gains of a stretch in feedback, from sample to sample: each
        detector value hears half of what the sample before fed back
        (previous, which is left at the stretch's last) and half its own;
        fedBack (channel, index, gain) gives what a sample feeds back for its
        gain after the range floor. */
    template <typename Wrapper, typename FedBack>
    void feedbackGains (Wrapper& model, const double* const* detector, double* const* gains, int numChannels, int numSamples,
                        std::array<double, 2>& previous, FedBack&& fedBack) noexcept;

    void runAutomaticTimes (const SampleType* const* side, int numSideChannels, int numSamples) noexcept;
    double automaticMakeupDb() const noexcept;
    void designSideChainFilter() noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (All_Vudu_Component)
};
