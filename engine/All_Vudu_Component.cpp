#include "engine/All_Vudu_Component.h"
#include "engine/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace
{
/** One "Glue Magic" mode: the filter on the detector (gain per percent of
    "Glue MIX") and the makeup it earns at full mix, deep threshold and
    ratio 20. */
struct GlueDesign
{
    const char* name;
    int type;               // Biquad type
    double q;
    double gainDbPerPercent;
    double frequencyHz;
    double makeupDb;
};

constexpr GlueDesign glueDesigns[] {
    { "Studio Console", 5, 7.15, 0.14, 2756.0, 14.5 },    // low shelf
    { "Pumping",        6, 3.59, 0.17,  868.0, 12.5 },    // high shelf
    { "Pop Tune",       4, 0.2,  0.17,  566.0, 15.5 },    // peak
    { "Deep Bass",      4, 1.49, 0.11,  101.0,  5.5 },    // peak
};

const GlueDesign* findGlue (int mode) noexcept
{
    return mode >= 0 && mode < (int) std::size (glueDesigns) ? &glueDesigns[mode] : nullptr;
}

/** How much automatic makeup each "Vudu Mode" earns: the weight of the attack
    time against it and the scale in dB. */
struct MakeupScale
{
    const char* name;
    float attackWeight;
    float scaleDb;
};

constexpr MakeupScale makeupScales[] {
    { "Modern",        0.8f, 25.0f },
    { "60s FET",       0.2f, 40.0f },
    { "Luxe VCA",      0.8f, 16.0f },
    { "Studio Master", 0.8f, 16.0f },
    { "OPTO",          0.8f, 15.0f },
    { "TUBE",          0.8f, 19.0f },
};

/** Mid/side in linked stereo runs 2.5 dB hotter into the models and back. */
const double linkedMidSideIn = juce::Decibels::decibelsToGain (2.5);
const double linkedMidSideOut = juce::Decibels::decibelsToGain (-2.5);

void applyGain (juce::AudioBuffer<double>& block, int numChannels, double gain) noexcept
{
    for (int c = 0; c < numChannels; ++c)
        block.applyGain (c, 0, block.getNumSamples(), gain);
}

/** The "TUBE" output stage: an asymmetric soft clip that saturates at 2.4. */
inline double tubeClip (double out) noexcept
{
    const auto v = juce::jlimit (-1.2, 1.2, out * 0.5);
    return 2.0 * (v - 0.15 * v * v * v - 0.15 * v * v);
}

/** Runs each channel's section over its signal in place. Both channels go
    through the same loop, so the processor overlaps their two chains from one
    sample to the next instead of waiting on one at a time. */
template <size_t stretch>
void filterChannels (std::array<Biquad, 2>& filters, double (&signal)[2][stretch], int numChannels, int num) noexcept
{
    if (numChannels < 2)
    {
        for (int i = 0; i < num; ++i)
            signal[0][i] = filters[0].processSample (signal[0][i]);

        return;
    }

    for (int i = 0; i < num; ++i)
    {
        signal[0][i] = filters[0].processSample (signal[0][i]);
        signal[1][i] = filters[1].processSample (signal[1][i]);
    }
}

/** The values of what the cores heard kept at a rate. */
int historyLength (double sampleRate) noexcept
{
    return (int) std::ceil (All_Vudu_Component<double>::historySeconds * sampleRate);
}

/** 1 above 0.99, 0.01 at or below 0: the meters show no reduction for the
    last hundredth and never a dead zero. */
inline double meterValue (double gain) noexcept
{
    if (gain > 0.99)
        return 1.0;

    return gain <= 0.0 ? 0.01 : gain;
}
} // namespace

template <typename SampleType>
All_Vudu_Component<SampleType>::All_Vudu_Component()
    : Modern_A (std::make_unique<Master_SVudu>()),
      Modern_B (std::make_unique<Master_SVudu>()),
      FET_A (std::make_unique<Master_NewVudu2>()),
      FET_B (std::make_unique<Master_NewVudu2> (true)),
      VCA_A (std::make_unique<Master_A_Vudu>()),
      VCA_B (std::make_unique<Master_A_Vudu>()),
      Master_A (std::make_unique<Master_MasterVudu>()),
      Master_B (std::make_unique<Master_MasterVudu> (true)),
      Opto_A (std::make_unique<Master_NewVudu1>()),
      Opto_B (std::make_unique<Master_NewVudu1> (true)),
      Tube_A (std::make_unique<Master_Tube_vudu>()),
      Tube_B (std::make_unique<Master_Tube_vudu>()),
      Punch_Detector (std::make_unique<Master_A_Vudu>()),
      Groove_Detector (std::make_unique<Master_MasterVudu>())
{
    // Placeholders until the first preparation and settings.
    applySettings (Vudu_Settings {});
    seedRamps();
}

template <typename SampleType>
template <typename Fn>
void All_Vudu_Component<SampleType>::withModel (int mode, Fn&& fn)
{
    switch (mode)
    {
        case 0:  fn (*Modern_A, *Modern_B); break;
        case 1:  fn (*FET_A, *FET_B); break;
        case 2:  fn (*VCA_A, *VCA_B); break;
        case 3:  fn (*Master_A, *Master_B); break;
        case 4:  fn (*Opto_A, *Opto_B); break;
        case 5:  fn (*Tube_A, *Tube_B); break;
        default: break;
    }
}

template <typename SampleType>
void All_Vudu_Component<SampleType>::prepareToPlay (double sampleRate, int, int numChannels)
{
    jassert (sampleRate > 0.0);
    jassert (numChannels >= 0 && numChannels <= 2);

    Num_Channels = numChannels;
    Previous_Out = Previous_Out_B = Previous_SC_Mix = {};
    Gain_A = Gain_B = Applied_Gain = { 1.0, 1.0 };

    // Every model, not only the selected one, so that switching models later
    // finds them ready for this rate.
    for (int mode = 0; mode < (int) std::size (makeupScales); ++mode)
        withModel (mode, [this, sampleRate] (auto& audio, auto& display)
        {
            for (auto* model : { &audio, &display })
            {
                model->prepare (sampleRate);
                CompressorModels::setParameters (*model, Threshold, Ratio, effectiveAttack(), effectiveRelease(), Knee, Peak_RMS);
            }
        });

    Punch_Detector->preparePunchDetector (sampleRate);
    Groove_Detector->prepareGrooveDetector (sampleRate);
    Auto_Time.prepare (sampleRate);
    Attack_Smoother.prepare (sampleRate);
    Release_Smoother.prepare (sampleRate);
    Imager_State.prepare (sampleRate, numChannels);

    Inv_Sample_Rate = 1.0 / sampleRate;

    if (const auto* glue = findGlue (Glue_Mode))
        Glue_Freq = glue->frequencyHz * Inv_Sample_Rate;

    set_Glue_Filter (Glue_Mix);
    designSideChainFilter();

    // What the cores heard at another rate would mislead them at this one.
    History.setLength (historyLength (sampleRate));
}

template <typename SampleType>
void All_Vudu_Component<SampleType>::reserveHistory (double highestSampleRate)
{
    History.reserve (historyLength (highestSampleRate));
    History.setLength (historyLength (1.0 / Inv_Sample_Rate));
}

template <typename SampleType>
void All_Vudu_Component<SampleType>::applySettings (const Vudu_Settings& s) noexcept
{
    jassert (s.Vudu_Mode_Choice >= 0 && s.Vudu_Mode_Choice < (int) std::size (makeupScales));

    Threshold = s.Threshold_dB;
    Ratio = s.Ratio_Value;
    Attack = s.Attack_ms;
    Release = s.Release_ms;
    Knee = s.Knee_Amount;
    Peak_RMS = s.Peak_RMS_Amount;
    Range = s.Range_dB;
    Vudu_Mode = (double) s.Vudu_Mode_Choice;
    Punch = s.Punch_Amount * 0.01;
    Groove = s.Groove_Amount * 0.01;
    SC_Listen = s.SC_Listen_On;
    SC_Filter = std::trunc (s.SC_Filter_Hz);
    Auto_Gain = s.AutoGain_On;
    FeedBack_Mode = s.FeedBack_Mode;
    MS_Mode = s.MS_Mode_On;
    Stereo_Link = s.Stereo_Link_On;
    Glue_Mode = s.Glue_Choice;
    Glue_Mix = s.Glue_Mix_Amount;
    Imager = s.Imager_Amount;

    set_Imager_Param ((float) Imager);

    Bypass = s.Bypass_On;
    Auto_Attack = s.Auto_Attack_On;
    Auto_Release = s.Auto_Release_On;
    Ext_SideChain = s.Ext_SideChain_On != 0;

    Range_Gain = juce::Decibels::decibelsToGain (Range, -100.0);
    Threshold_Position = (double) ((float) Threshold * (1.0f / 62.0f) + 60.0f / 62.0f);

    // Glue makeup: the deeper the threshold and the higher the ratio, the more
    // the glue filter's compression is made up for.
    const auto position = juce::jlimit (-60.0f, 2.0f, (float) Threshold) * (1.0f / 62.0f) + 60.0f / 62.0f;
    Glue_Threshold_Cube = (double) (position * position * position);
    Glue_Ratio_Factor = (double) std::pow ((float) ((Ratio - 1.0) / 19.0), 0.35f);

    if (const auto* glue = findGlue (Glue_Mode))
    {
        Glue_Makeup_dB = Glue_Mix > 0.0 ? glue->makeupDb : 0.0;
        const auto makeup = Glue_Ratio_Factor * 0.01 * Glue_Mix * (1.0 - Glue_Threshold_Cube) * Glue_Makeup_dB;
        Glue_Makeup_Gain = juce::Decibels::decibelsToGain (makeup, -100.0);
        Glue_Freq = glue->frequencyHz * Inv_Sample_Rate;
    }

    set_Glue_Filter (Glue_Mix);
    designSideChainFilter();

    // Linked "Modern" detection sums the channels in plain stereo; in mid/side,
    // where the two are not alike, it takes the mean of their magnitudes.
    Modern_A->setSumDetection (! MS_Mode);
    Modern_B->setSumDetection (! MS_Mode);

    set_Vudu_Param();
}

template <typename SampleType>
void All_Vudu_Component<SampleType>::set_Vudu_Param() noexcept
{
    withModel ((int) Vudu_Mode, [this] (auto& audio, auto& display)
    {
        for (auto* model : { &audio, &display })
            CompressorModels::setParameters (*model, Threshold, Ratio, effectiveAttack(), effectiveRelease(), Knee, Peak_RMS);
    });

    Punch_Detector->setPunchThreshold (Threshold);
    Groove_Detector->setGrooveThreshold (Threshold);
}

template <typename SampleType>
void All_Vudu_Component<SampleType>::set_Glue_Filter (const double& amount) noexcept
{
    if (const auto* glue = findGlue (Glue_Mode))
        for (auto& filter : Glue_Filter)
            filter.setBiquad (glue->type, Glue_Freq, glue->q, glue->gainDbPerPercent * amount);
}

template <typename SampleType>
void All_Vudu_Component<SampleType>::designSideChainFilter() noexcept
{
    for (auto& filter : SC_HPF)
        filter.setBiquad (1, SC_Filter * Inv_Sample_Rate, 1.0, 0.0);
}

template <typename SampleType>
void All_Vudu_Component<SampleType>::processAudio (juce::AudioBuffer<SampleType>& main, juce::AudioBuffer<SampleType>& sideChain,
                                                  juce::AudioBuffer<SampleType>* leadingDetector)
{
    static_assert (std::is_same_v<SampleType, double>, "the compressor works in double precision");

    if (Bypass)
    {
        Meter_Gain = { 1.0, 1.0 };
        return;
    }

    jassert (main.getNumSamples() == sideChain.getNumSamples());

    const auto numChannels = juce::jmin (Num_Channels, main.getNumChannels(), 2);
    const auto numSideChannels = juce::jmin (sideChain.getNumChannels(), 2);
    const auto numSamples = juce::jmin (main.getNumSamples(), sideChain.getNumSamples());

    if (numChannels < 1 || numSideChannels < 1 || numSamples < 1)
        return;

    // With one main channel, "left" and "right" are both channel 0. A mono side
    // chain feeds both detector channels: there is no second one to read.
    SampleType* const mainChannels[2] { main.getWritePointer (0), main.getWritePointer (numChannels - 1) };
    const SampleType* const sideChannels[2] { sideChain.getReadPointer (0), sideChain.getReadPointer (numSideChannels - 1) };
    const auto stereo = numChannels == 2;

    // The leading detector stands in for the main signal only where the
    // detector would hear the main signal.
    const auto lead = ! Ext_SideChain && leadingDetector != nullptr && leadingDetector->getNumChannels() >= numChannels
                      && leadingDetector->getNumSamples() >= numSamples
                          ? leadingDetector
                          : nullptr;

    if (MS_Mode && stereo && ! SC_Listen)
    {
        // The leading detector is encoded like the main signal, so that it
        // hears the same levels, only earlier.
        for (auto* block : { &main, lead })
        {
            if (block == nullptr)
                continue;

            if (Stereo_Link)
                applyGain (*block, 2, linkedMidSideIn);

            auto* l = block->getWritePointer (0);
            auto* r = block->getWritePointer (1);

            for (int i = 0; i < numSamples; ++i)
            {
                const auto mid = (l[i] + r[i]) * 0.5 * MS_Table.midIn;
                const auto side = (l[i] - r[i]) * 0.5 * MS_Table.sideIn;
                l[i] = mid;
                r[i] = side;
            }
        }
    }

    const SampleType* const leadChannels[2] { lead != nullptr ? lead->getReadPointer (0) : nullptr,
                                              lead != nullptr ? lead->getReadPointer (numChannels - 1) : nullptr };

    if (Auto_Attack || Auto_Release)
        runAutomaticTimes (sideChannels, stereo && sideChannels[1] != sideChannels[0] ? 2 : 1, numSamples);

    warmUpNewCores (numChannels);

    withModel ((int) Vudu_Mode, [&] (auto& audio, auto& display)
    {
        processSamples (audio, display, mainChannels, sideChannels, lead != nullptr ? leadChannels : nullptr,
                        numChannels, numSamples);
    });

    if (SC_Listen)
        return;

    if (Auto_Gain)
    {
        applyGain (main, numChannels, juce::Decibels::decibelsToGain (automaticMakeupDb(), -100.0));
    }

    if (MS_Mode && stereo)
    {
        auto* l = mainChannels[0];
        auto* r = mainChannels[1];

        for (int i = 0; i < numSamples; ++i)
        {
            const auto mid = l[i] * MS_Table.midOut;
            const auto side = r[i] * MS_Table.sideOut;
            l[i] = mid + side;
            r[i] = mid - side;
        }

        if (Stereo_Link)
            applyGain (main, 2, linkedMidSideOut);
    }

    if (stereo && Imager > 0.0)
        Imager_State.process (main);

    VectorOps::scaleRamped (main, numChannels, Previous_Makeup, Glue_Makeup_Gain);
    Previous_Makeup = Glue_Makeup_Gain;
}

template <typename SampleType>
void All_Vudu_Component<SampleType>::warmUpNewCores (int numChannels) noexcept
{
    const auto mode = (int) Vudu_Mode;
    const auto newModel = mode != Last_Run_Mode;
    // Linked, the right channel's core stands idle; it takes over its channel
    // once the link is off.
    const auto rightJoins = numChannels == 2 && ! Stereo_Link && Last_Run_Link;
    Last_Run_Mode = mode;
    Last_Run_Link = Stereo_Link;

    if (! newModel && ! rightJoins)
        return;

    // The cores are run as the coming block will run them, over what the
    // model before heard; their gains are not wanted. Every model's attack
    // time constant is at most the attack setting, and its detector's RMS
    // time at most "Peak RMS" + 25 ms: four times their sum leaves less than
    // 2 % of a reduction to build up, and spares a fast setting the cost of
    // the whole history.
    const auto seconds = 0.004 * (effectiveAttack() + Peak_RMS + 25.0);
    const auto latest = (int) std::ceil (seconds / Inv_Sample_Rate);

    withModel (mode, [&] (auto& audio, auto&)
    {
        History.replay (latest, DynamicsMath::stretchLength, [&] (const double* left, const double* right, int n)
        {
            double unused[2][DynamicsMath::stretchLength];
            const double* const detector[2] { left, right };
            double* const gains[2] { unused[0], unused[1] };

            if (newModel)
                computeGains (audio, detector, gains, numChannels, n);
            else
                CompressorModels::monoGains (*audio.right, right, gains[1], n);
        });
    });
}

template <typename SampleType>
void All_Vudu_Component<SampleType>::runAutomaticTimes (const SampleType* const* side, int numSideChannels, int numSamples) noexcept
{
    for (int c = 0; c < numSideChannels; ++c)
    {
        Auto_Time.process (side[c], numSamples);

        if (Auto_Attack)
            Auto_Attack_Time = Auto_Time.attackTime (Attack_Smoother);

        if (Auto_Release)
            Auto_Release_Time = Auto_Time.releaseTime (Release_Smoother);
    }

    set_Vudu_Param();
}

template <typename SampleType>
double All_Vudu_Component<SampleType>::automaticMakeupDb() const noexcept
{
    const auto mode = (int) Vudu_Mode;

    if (mode < 0 || mode >= (int) std::size (makeupScales))
        return 0.0;

    const auto& scale = makeupScales[mode];
    const auto t = std::min ((float) Threshold / 60.0f + 1.0f, 1.0f);
    const auto r = std::pow ((float) ((Ratio - 1.0) / 19.0), 0.35f);
    const auto a = (float) effectiveAttack() * 0.0040016007f - 0.00040016006f;
    const auto g = (float) Range * 0.016949153f + 1.0169492f;
    const auto f = 1.0f - scale.attackWeight * a;

    return (double) ((1.0f - g) * r * (1.0f - t) * f * scale.scaleDb) - 2.0 * (Punch + Groove);
}

template <typename SampleType>
template <typename Wrapper>
void All_Vudu_Component<SampleType>::computeGains (Wrapper& model, const double* const* detector, double* const* gains,
                                                   int numChannels, int numSamples) noexcept
{
    if (numChannels == 1)
    {
        CompressorModels::monoGains (*model.left, detector[0], gains[0], numSamples);
    }
    else if (Stereo_Link)
    {
        CompressorModels::linkedGains (*model.left, detector[0], detector[1], gains[0], numSamples);
        std::copy (gains[0], gains[0] + numSamples, gains[1]);
    }
    else
    {
        CompressorModels::monoGains (*model.left, detector[0], gains[0], numSamples);
        CompressorModels::monoGains (*model.right, detector[1], gains[1], numSamples);
    }
}

template <typename SampleType>
template <typename Wrapper, typename FedBack>
void All_Vudu_Component<SampleType>::feedbackGains (Wrapper& model, const double* const* detector, double* const* gains,
                                                    int numChannels, int numSamples, std::array<double, 2>& previous,
                                                    FedBack&& fedBack) noexcept
{
    // One loop for each channel layout, with what was fed back in locals,
    // which the models' state cannot share memory with.
    auto fedLeft = previous[0], fedRight = previous[1];
    const auto fromDetector = [] (double fed, double detectorValue) { return 0.5 * fed + 0.5 * detectorValue; };

    if (numChannels == 1)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto g = CompressorModels::monoGain (*model.left, fromDetector (fedLeft, detector[0][i]));
            gains[0][i] = g;
            fedLeft = fedBack (0, i, std::max (g, Range_Gain));
        }
    }
    else if (Stereo_Link)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto g = CompressorModels::linkedGain (*model.left, fromDetector (fedLeft, detector[0][i]),
                                                         fromDetector (fedRight, detector[1][i]));
            gains[0][i] = gains[1][i] = g;
            const auto floored = std::max (g, Range_Gain);
            fedLeft = fedBack (0, i, floored);
            fedRight = fedBack (1, i, floored);
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto l = CompressorModels::monoGain (*model.left, fromDetector (fedLeft, detector[0][i]));
            const auto r = CompressorModels::monoGain (*model.right, fromDetector (fedRight, detector[1][i]));
            gains[0][i] = l;
            gains[1][i] = r;
            fedLeft = fedBack (0, i, std::max (l, Range_Gain));
            fedRight = fedBack (1, i, std::max (r, Range_Gain));
        }
    }

    previous = { fedLeft, fedRight };
}

template <typename SampleType>
template <typename Wrapper>
void All_Vudu_Component<SampleType>::processSamples (Wrapper& audio, Wrapper& display, SampleType* const* main,
                                                     const SampleType* const* side, const SampleType* const* lead,
                                                     int numChannels, int numSamples) noexcept
{
    constexpr auto isTube = std::is_same_v<Wrapper, Master_Tube_vudu>;

    const auto external = Ext_SideChain;
    const auto filterSideChain = SC_Filter >= 20.0;
    const auto glue = Glue_Mix > 0.0;
    const auto feedback = FeedBack_Mode == 1;
    const auto showing = Display_Active;
    const auto runDisplay = showing && glue;
    const auto punchOn = Punch > 0.0;
    const auto grooveOn = Groove > 0.0;
    const auto punchWeight = 4.0 * Punch * (1.0 - Threshold_Position);
    const auto grooveWeight = 15.0 * Groove * (1.0 - Threshold_Position);
    auto& punchCore = *Punch_Detector->left;
    auto& grooveCore = *Groove_Detector->left;
    const auto right = numChannels - 1;

    // The block goes through in stretches, one stage at a time: the detector
    // signals of each channel, punch and groove, the gains, then the output
    // of each channel. Every value is computed exactly as in a
    // sample-by-sample loop; only independent work is reordered, which keeps
    // the flag tests out of the inner loops. Feedback feeds each sample's
    // output into the next sample's detector: there the gains alone go from
    // sample to sample, through the models' single-sample calls, and the
    // rest of the stretch is worked out around them.
    constexpr int stretch = 64;

    // x main, s side chain, d audio detector, h filtered side chain, e display
    // detector; gains after the range floor; p the punch and groove source and
    // their contributions.
    double d[2][stretch], h[2][stretch], e[2][stretch];
    double gainA[2][stretch], gainB[2][stretch];
    double p[2][stretch], punch[2][stretch] {}, groove[2][stretch] {}, envelope[stretch];

    for (int start = 0; start < numSamples; start += stretch)
    {
        const auto n = juce::jmin (stretch, numSamples - start);

        for (int c = 0; c < numChannels; ++c)
        {
            // The detector's source: the side chain, the leading copy of the
            // main signal, or the main signal itself.
            const auto* source = (external ? side[c] : (lead != nullptr ? lead[c] : main[c])) + start;

            for (int i = 0; i < n; ++i)
                d[c][i] = h[c][i] = e[c][i] = source[i];
        }

        if (filterSideChain)
        {
            filterChannels (SC_HPF, h, numChannels, n);

            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < n; ++i)
                    d[c][i] = e[c][i] = h[c][i];
        }

        if (glue)
            filterChannels (Glue_Filter, d, numChannels, n);

        // Punch and groove shape a copy of the main signal, the groove after
        // the punch; each runs over the whole stretch in turn.
        if (punchOn || grooveOn)
        {
            for (int c = 0; c < numChannels; ++c)
                std::copy (main[c] + start, main[c] + start + n, p[c]);

            // The envelopes first, then their gains: the logarithms and
            // exponentials run over the whole stretch together.
            if (punchOn)
            {
                for (int i = 0; i < n; ++i)
                    envelope[i] = std::max (std::abs (50.0 * p[0][i]), std::abs (50.0 * p[right][i]));

                punchCore.gainsForLevels (envelope, envelope, n);

                for (int c = 0; c < numChannels; ++c)
                    for (int i = 0; i < n; ++i)
                    {
                        p[c][i] *= envelope[i];
                        punch[c][i] = punchWeight * p[c][i];
                    }
            }

            if (grooveOn)
            {
                // With one channel the pair is that channel twice.
                grooveCore.linkedGains (p[0], p[right], envelope, n);

                for (int c = 0; c < numChannels; ++c)
                    for (int i = 0; i < n; ++i)
                    {
                        p[c][i] *= envelope[i];
                        groove[c][i] = grooveWeight * p[c][i];
                    }
            }
        }

        // What sample i of channel c puts out for a gain, what it feeds back
        // with the external side chain, and what the display's copy of it is.
        const auto outputOf = [&] (int c, int i, double gain)
        {
            auto out = main[c][start + i] * gain + punch[c][i] + groove[c][i];

            if constexpr (isTube)
                out = tubeClip (out);

            return out;
        };
        const auto sideChainMix = [&] (int c, int i) { return punch[c][i] + groove[c][i] + h[c][i]; };
        const auto displayOutputOf = [&] (int c, int i, double gain)
        {
            return punch[c][i] + groove[c][i] + (external ? side[c][start + i] : main[c][start + i]) * gain;
        };

        // The models' gains; the display's copy the audio's without the glue
        // filter, and are 1 while it does not run.
        const double* const detector[2] { d[0], d[right] };
        double* const modelGain[2] { gainA[0], gainA[1] };
        const double* const displayDetector[2] { e[0], e[right] };
        double* const displayGain[2] { gainB[0], gainB[1] };

        const auto fedBefore = Previous_Out;

        if (feedback && ! external)
        {
            feedbackGains (audio, detector, modelGain, numChannels, n, Previous_Out, outputOf);
        }
        else
        {
            // What the external side chain feeds back takes no gain, so the
            // whole stretch's detector is known before its gains.
            if (feedback)
            {
                for (int c = 0; c < numChannels; ++c)
                {
                    auto previous = Previous_SC_Mix[(size_t) c];

                    for (int i = 0; i < n; ++i)
                    {
                        d[c][i] = 0.5 * previous + 0.5 * d[c][i];
                        previous = sideChainMix (c, i);
                    }
                }
            }

            computeGains (audio, detector, modelGain, numChannels, n);
        }

        if (runDisplay)
        {
            if (feedback)
                feedbackGains (display, displayDetector, displayGain, numChannels, n, Previous_Out_B, displayOutputOf);
            else
                computeGains (display, displayDetector, displayGain, numChannels, n);
        }

        for (int c = 0; c < numChannels; ++c)
        {
            for (int i = 0; i < n; ++i)
            {
                const auto b = runDisplay ? gainB[c][i] : (glue ? 1.0 : gainA[c][i]);
                gainA[c][i] = std::max (gainA[c][i], Range_Gain);
                gainB[c][i] = std::max (b, Range_Gain);
            }

            Gain_A[(size_t) c] = gainA[c][n - 1];
            Gain_B[(size_t) c] = gainB[c][n - 1];
        }

        for (int c = 0; c < numChannels; ++c)
        {
            auto* x = main[c] + start;
            auto out = 0.0;

            // The display's copy of the output, wanted for the stretch's last
            // sample only, from the input before the loop overwrites it.
            if (showing)
                Previous_Out_B[(size_t) c] = displayOutputOf (c, n - 1, gainB[c][n - 1]);

            for (int i = 0; i < n; ++i)
            {
                out = outputOf (c, i, gainA[c][i]);
                x[i] = SC_Listen ? h[c][i] : out;
            }

            Previous_Out[(size_t) c] = out;
            Previous_SC_Mix[(size_t) c] = sideChainMix (c, n - 1);
        }

        // What the cores heard, for the history. In feedback each sample
        // heard half the output before it, worked out here from the outputs
        // rather than stored on the way, which would slow the chain from
        // sample to sample. (While the side chain is listened to, the
        // outputs are not at hand; the detector alone is kept.)
        if (feedback && ! external && ! SC_Listen && History.capacity() > 0)
        {
            for (int c = 0; c < numChannels; ++c)
            {
                const auto* x = main[c] + start;

                for (int i = n; --i > 0;)
                    d[c][i] = 0.5 * x[i - 1] + 0.5 * d[c][i];

                d[c][0] = 0.5 * fedBefore[(size_t) c] + 0.5 * d[c][0];
            }
        }

        History.push (d[0], d[right], n);
    }

    Applied_Gain = Gain_A;

    if (showing)
        for (int c = 0; c < numChannels; ++c)
            Meter_Gain[(size_t) c] = meterValue (Gain_B[(size_t) c]);

    if (numChannels == 1)
        for (auto* pair : { &Gain_A, &Gain_B, &Applied_Gain, &Meter_Gain })
            (*pair)[1] = (*pair)[0];
}

template class All_Vudu_Component<double>;
