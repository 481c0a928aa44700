// Preparation: brings every engine object to the host rate and block size,
// sizes all storage the audio thread will use, pushes every parameter and
// reports the latency.

#include "core/PluginProcessor.h"

#include "engine/EmbeddedAudio.h"

#include <cmath>

void QN_Plugin_Template::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const auto fs = sampleRate;
    const auto B = juce::jmax (1, samplesPerBlock);
    const auto M = mainInputChannels();
    const auto T = getTotalNumOutputChannels();
    const auto channels = juce::jlimit (1, 2, M);

    Host_Rate = fs;
    Host_Block = B;
    Prepared_Channels = channels;

    // 1-2. Meter ballistics, and the graph's smoothing for this block size.
    QN_Meter_Manager* meters[] = { Meter_In_Peak.get(), Meter_Out_Peak.get(), Meter_In_Rms.get(), Meter_Out_Rms.get(),
                                   Meter_In_Peak2.get(), Meter_Out_Peak2.get(), Graph_In_Level.get(), Graph_Out_Level.get() };
    for (size_t i = 0; i < meterBallistics.size(); ++i)
        meters[i]->prepare (meterBallistics[i], fs);
    for (auto* graph : { Graph_In_Level.get(), Graph_Out_Level.get() })
        graph->RAMP_TIME_Edit (1.0f, QN_Meter_Manager::graphRampSeconds (fs, B));

    // 3. Oversamplers, for the channels the road gives them (the main one's
    // latency line expects blocks of exactly its channel count).
    if (Main_Oversampler->numChannels != (size_t) channels)
    {
        Main_Oversampler = std::make_unique<StereoOversampler> ((size_t) channels, true);
        SC_Oversampler = std::make_unique<StereoOversampler> ((size_t) channels, false);
    }
    Main_Oversampler->reset();
    SC_Oversampler->reset();
    Main_Oversampler->initProcessing ((size_t) B);
    SC_Oversampler->initProcessing ((size_t) B);
    Oversampler_Latency = juce::roundToInt (Main_Oversampler->getLatencyInSamples());

    // 4-6. Flavour stage: the response set of this rate and its convolution.
    Flavor_Stage->Out_Channels = T;
    Flavor_Stage->prepare (fs, B, juce::jlimit (1, 2, juce::jmin (M, T)));

    // 7. Noise loop of this rate.
    Noise_Source->Num_Channels = M;
    Noise_Source->loadLoop (EmbeddedAudio::noiseLoop (fs));

    // 8. Delay lines, with room for the largest look-ahead and latency.
    LookAhead_Delay->prepare (fs, B, channels, 0);
    LookAhead_Delay->setDelay (0.0, LookAhead_Seconds, (int) fs, B, channels);
    Latency_Delay->prepare (fs, B, channels, 128 + Oversampler_Latency);

    // Work buffers, for the largest block (twice it where they hold the
    // oversampled signal), so that no block allocates.
    const auto hostChannels = juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels(), 4);
    Double_Block.setSize (hostChannels, B, false, true, false);
    SC_Copy.setSize (2, B, false, true, false);
    Dry_Buffer.setSize (2, 2 * B, false, true, false);
    Lead_Copy.setSize (2, 2 * B, false, true, false);
    Float_Copy.setSize (2, B, false, true, false);

    // 9. Hubs, at the working rate.
    // A value that is not a number leaves the switch as it was.
    const auto oversamplingValue = Param_State.getRawParameterValue ("OverSampling")->load();
    const auto oversampling = std::isfinite (oversamplingValue) ? oversamplingValue != 0.0f : OverSampling_On.load();
    const auto workingRate = oversampling ? std::floor (Main_Oversampler->getOversamplingFactor() * fs) : fs;
    // Room for what the compressor's cores heard at the oversampled rate too,
    // which a switch of oversampling on the audio thread may bring.
    Vudu_Hub->reserveHistory (Main_Oversampler->getOversamplingFactor() * fs);
    Vudu_Hub->prepareToPlay (workingRate, 2 * B, channels);
    Preamp_Hub->prepareToPlay (workingRate, 2 * B, channels);
    Lead_Preamp_Hub->prepareToPlay (workingRate, 2 * B, channels);

    // 10-11.
    Layout_Refresh = true;
    Flavor_Stage->Current_Choice = Flavor_Choice.load();
    OverSampling_On = oversampling;
    Flavor_Stage->Reload_Pending = true;

    // 12. Every parameter into the engine; no block runs now, so the posted
    // work is applied at once, and the chosen flavour is installed before the
    // first block.
    Params_Init();
    applyPendingWork();
    installFlavourNow();

    // 13. The first block starts without a ramp.
    seedRamps();
    First_Block_Pending = true;
    Ever_Prepared = true;

    // 14. Hosts read the latency as soon as preparation returns, on whatever
    // thread prepared; no block runs now, so it is told at once, and that
    // thread is the host's own from now on. (A change that comes up inside a
    // block reaches the host from the message thread.)
    Host_Thread = std::this_thread::get_id();
    reportLatency();

    tellLv2HostEveryValue();
}

void QN_Plugin_Template::seedRamps() noexcept
{
    Input_Gain_Prev = Input_Gain;
    Output_Gain_Prev = Output_Gain;
    Master_Mix_Prev = Master_Mix;
    Vudu_Hub->seedRamps();
    Preamp_Hub->seedRamps();
    Lead_Preamp_Hub->seedRamps();
}

void QN_Plugin_Template::installFlavourNow()
{
    Flavor_Stage->installRequestedResponse();
    Flavor_Stage->Latency_Changed = false;
    Latency_Set1_Simple();
}
