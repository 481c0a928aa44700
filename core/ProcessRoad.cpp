// The per-block road of the audio thread: routing, gains, look-ahead, preamp,
// compressor, mix, oversampling, noise bed, flavour and output gain, and the
// meter feed while an editor is open.

#include "core/PluginProcessor.h"

#include "core/AudioThreadScope.h"
#include "engine/VectorOps.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace
{
/** Multiplies the first numChannels channels by a gain ramped linearly across
    the block from previous to target (or by the steady gain), and leaves
    previous at the target. */
void applyRampedGain (juce::AudioBuffer<double>& buffer, int numChannels, int numSamples, double& previous,
                      double target) noexcept
{
    if (target == previous)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            VectorOps::scale (buffer.getWritePointer (ch), target, numSamples);
        return;
    }

    const auto step = (target - previous) / (double) numSamples;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* x = buffer.getWritePointer (ch);
        for (int i = 0; i < numSamples; ++i)
            x[i] *= previous + (double) i * step;
    }
    previous = target;
}

struct Levels
{
    std::array<double, 2> peak {}, rms {};
};

Levels measure (const juce::AudioBuffer<double>& buffer, int numChannels, int numSamples) noexcept
{
    Levels levels;
    if (numSamples <= 0 || numChannels <= 0)
        return levels;

    // With one channel, left and right are both that channel.
    for (int c = 0; c < juce::jmin (numChannels, 2); ++c)
    {
        const auto channel = VectorOps::peakAndSquares (buffer.getReadPointer (c), numSamples);
        levels.peak[(size_t) c] = channel.peak;
        levels.rms[(size_t) c] = std::sqrt (channel.sumOfSquares / (double) numSamples);
    }
    if (numChannels == 1)
    {
        levels.peak[1] = levels.peak[0];
        levels.rms[1] = levels.rms[0];
    }
    return levels;
}

/** Copies numSamples samples of the first numChannels channels between buffers
    of either precision, from srcStart in the source to dstStart in the target. */
template <typename Dst, typename Src>
void copyConverting (juce::AudioBuffer<Dst>& dst, int dstStart, const juce::AudioBuffer<Src>& src, int srcStart,
                     int numChannels, int numSamples) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* in = src.getReadPointer (ch) + srcStart;
        auto* out = dst.getWritePointer (ch) + dstStart;
        for (int i = 0; i < numSamples; ++i)
            out[i] = (Dst) in[i];
    }
}

/** Sets every sample that is not a finite number to 0. A first pass only
    looks, in integer steps the compiler turns into vector code: a double is
    infinite or not a number exactly when its exponent bits are all set, and
    then adding one to the exponent carries into the sign bit. */
void silenceNonFinite (double* x, int numSamples) noexcept
{
    constexpr std::uint64_t exponent = 0x7ff0000000000000ull, exponentOne = 1ull << 52;
    std::uint64_t seen = 0;
    for (int i = 0; i < numSamples; ++i)
    {
        std::uint64_t bits;
        std::memcpy (&bits, x + i, sizeof bits);
        seen |= (bits & exponent) + exponentOne;
    }

    if ((seen >> 63) == 0)
        return;

    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (x[i]))
            x[i] = 0.0;
}

/** Points a buffer at channels of another memory without copying. */
template <typename Sample>
void view (juce::AudioBuffer<Sample>& target, Sample* const* channels, int numChannels, int numSamples) noexcept
{
    target.setDataToReferTo (const_cast<Sample**> (channels), numChannels, numSamples);
}
} // namespace

//==============================================================================
void QN_Plugin_Template::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    if (! Ever_Prepared.load())
        return;

    // Blocks longer than the prepared size run in pieces of that size: every
    // delay, oversampler and work buffer is sized for it.
    const auto total = buffer.getNumSamples();
    std::array<double*, 32> channels {};
    const auto numChannels = juce::jmin ((int) channels.size(), buffer.getNumChannels());

    int start = 0;
    do
    {
        const auto n = juce::jmin (Host_Block, total - start);
        for (int ch = 0; ch < numChannels; ++ch)
            channels[(size_t) ch] = buffer.getWritePointer (ch) + start;

        juce::AudioBuffer<double> piece (channels.data(), numChannels, n);
        processChunk (piece);
        start += n;
    } while (start < total);
}

void QN_Plugin_Template::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (! Ever_Prepared.load())
        return;

    const auto total = buffer.getNumSamples();
    const auto numChannels = buffer.getNumChannels();

    int start = 0;
    do
    {
        const auto n = juce::jmin (Host_Block, total - start);
        Double_Block.setSize (numChannels, n, false, false, true);
        copyConverting (Double_Block, 0, buffer, start, numChannels, n);
        processChunk (Double_Block);
        copyConverting (buffer, start, Double_Block, 0, numChannels, n);
        start += n;
    } while (start < total);
}

//==============================================================================
void QN_Plugin_Template::routeSideChain (juce::AudioBuffer<double>& block, int M, int N)
{
    auto* bus = getBusCount (true) > 1 ? getBus (true, 1) : nullptr;
    const auto sideChannels = bus != nullptr && bus->isEnabled()
                                  ? juce::jmin (bus->getNumberOfChannels(), block.getNumChannels() - M)
                                  : 0;
    const auto external = Ext_SideChain_On.load() != 0;
    const auto side = [&] (int index) { return block.getWritePointer (M + index); };
    std::array<double*, 2> ptrs {};

    SC_Is_Internal = ! external || sideChannels == 0;
    if (SC_Is_Internal)
    {
        // Filled from the main signal after the input gain. With the external
        // side chain chosen but the bus disabled, the detector falls back to
        // the main signal the same way, in storage of its own, so that limits
        // applied to the side chain never touch the main signal.
        Buffer_Check = external ? (M == 1 ? 6 : 66)
                                : (M == 1 ? (sideChannels == 1 ? 1 : 4) : (sideChannels == 2 ? 11 : 44));
        ptrs = { SC_Copy.getWritePointer (0), SC_Copy.getWritePointer (1) };
    }
    else if (M == 1)
    {
        if (sideChannels == 1)
        {
            Buffer_Check = 2;
            ptrs[0] = side (0);
        }
        else
        {
            // One main channel with a wider side chain: the side chain's second channel.
            Buffer_Check = 5;
            VectorOps::scale (SC_Copy.getWritePointer (0), side (1), 1.0, N);
            ptrs[0] = SC_Copy.getWritePointer (0);
        }
    }
    else if (sideChannels == 2)
    {
        Buffer_Check = 22;
        ptrs = { side (0), side (1) };
    }
    else
    {
        // A mono (or other) side chain for a stereo main: both detector
        // channels hear its first channel; nothing reads a channel that is not there.
        Buffer_Check = 55;
        VectorOps::scale (SC_Copy.getWritePointer (0), side (0), 1.0, N);
        VectorOps::scale (SC_Copy.getWritePointer (1), side (sideChannels > 1 ? 1 : 0), 1.0, N);
        ptrs = { SC_Copy.getWritePointer (0), SC_Copy.getWritePointer (1) };
    }

    view (SC_Buffer, ptrs.data(), M, N);
}

void QN_Plugin_Template::feedInputMeters (int N)
{
    const auto levels = measure (Main_Buffer, Main_Buffer.getNumChannels(), N);
    Block_In_Peak = levels.peak;
    Block_In_Rms = levels.rms;

    Meter_In_Peak->process_Meter (Block_In_Peak[0], Block_In_Peak[1], N);
    Meter_In_Rms->process_Meter (Block_In_Rms[0], Block_In_Rms[1], N);
    Meter_In_Peak2->process_Meter (Block_In_Peak[0], Block_In_Peak[1], N);
    Graph_In_Level->process_Meter (Block_In_Peak[0], Block_In_Peak[1], N);
}

void QN_Plugin_Template::feedOutputMeters (int N)
{
    const auto levels = measure (Out_Buffer, Out_Buffer.getNumChannels(), N);
    Block_Out_Peak = levels.peak;
    Block_Out_Rms = levels.rms;
    Graph_Out_Level->Gain_L = Vudu_Hub->Meter_Gain[0];
    Graph_Out_Level->Gain_R = Out_Buffer.getNumChannels() > 1 ? Vudu_Hub->Meter_Gain[1] : Vudu_Hub->Meter_Gain[0];

    Meter_Out_Peak->process_Meter (Block_Out_Peak[0], Block_Out_Peak[1], N);
    Meter_Out_Rms->process_Meter (Block_Out_Rms[0], Block_Out_Rms[1], N);
    Meter_Out_Peak2->process_Meter (Block_Out_Peak[0], Block_Out_Peak[1], N);
    Graph_Out_Level->process_Meter (Block_Out_Peak[0], Block_Out_Peak[1], N);
}

void QN_Plugin_Template::processChunk (juce::AudioBuffer<double>& block)
{
    const AudioThreadScope audioThread;
    const juce::ScopedNoDenormals noDenormals;

    const auto N = block.getNumSamples();
    const auto M = juce::jlimit (0, juce::jmin (2, block.getNumChannels()), mainInputChannels());

    // 2. Surplus outputs.
    for (auto ch = M; ch < juce::jmin (getTotalNumOutputChannels(), block.getNumChannels()); ++ch)
        block.clear (ch, 0, N);

    if (M == 0)
        return;

    // 3. First block after construction, then whatever the other threads posted.
    if (Params_Dirty.exchange (false))
        Params_Init();
    applyPendingWork();

    // A block without samples (some hosts send one to deliver parameter
    // changes) only takes up the posted work.
    if (N == 0)
        return;

    // A sample from the host that is not a finite number (a fault upstream)
    // is heard as silence: the oversampler's and the imager's filters would
    // otherwise keep it in their memories, and the output with it, for good.
    for (int ch = 0; ch < juce::jmin (block.getNumChannels(), getTotalNumInputChannels()); ++ch)
        silenceNonFinite (block.getWritePointer (ch), N);

    // Values that arrived between preparation and the first block (some hosts
    // prepare before they restore the settings) start without a ramp too.
    if (First_Block_Pending.exchange (false))
        seedRamps();

    const auto bypass = Bypass_On.load();
    const auto listen = SC_Listen_On.load();
    const auto editorOpen = Editor_Open.load() == 1;

    // 4. Routing.
    std::array<double*, 2> mainPtrs { block.getWritePointer (0), block.getWritePointer (M > 1 ? 1 : 0) };
    view (Main_Buffer, mainPtrs.data(), M, N);
    routeSideChain (block, M, N);

    // 5. Bypass: the main signal only passes the latency compensation. Each
    // delay line is fed the input also while its output is not wanted, so that
    // it comes back into use holding the recent input, never a fragment of
    // what it played when it last ran: the compensation line while processing,
    // the look-ahead line (at the input gain it would have had) while
    // bypassed or listening.
    if (bypass || listen)
        LookAhead_Delay->feed (Main_Buffer, Input_Gain_Prev);
    if (bypass)
        Latency_Delay->process (Main_Buffer);
    else
        Latency_Delay->feed (Main_Buffer);

    // 6. Input gain.
    if (! bypass && ! listen)
        applyRampedGain (Main_Buffer, M, N, Input_Gain_Prev, Input_Gain);

    // 7. Internal side chain: after the input gain, before the look-ahead.
    if (SC_Is_Internal)
        for (int ch = 0; ch < M; ++ch)
            VectorOps::scale (SC_Buffer.getWritePointer (ch), Main_Buffer.getReadPointer (ch), 1.0, N);

    // 8. Look-ahead on the main path only, so the detector runs ahead.
    if (! bypass && ! listen)
    {
        if (LookAhead_Changed.exchange (false))
            LookAhead_Delay->setDelay (0.0, LookAhead_Seconds, (int) Host_Rate, Host_Block, Prepared_Channels);
        LookAhead_Delay->process (Main_Buffer);
    }

    // 9. Input meters.
    Vudu_Hub->Display_Active = editorOpen;
    if (editorOpen)
        feedInputMeters (N);

    // The look-ahead: the main signal is delayed, so with the internal side
    // chain the detector hears the undelayed copy instead, through a twin of
    // the preamp, and the gain reduction leads the signal by the look-ahead
    // time at the level it would have without look-ahead.
    const auto leading = SC_Is_Internal && ! bypass && ! listen && ! LookAhead_Delay->isBypassed()
                         && LookAhead_Delay->getDelaySamples() > 0;

    // 10-11. Working signals, upsampled while oversampling.
    Right_Channel = M == 1 ? 0 : 1;
    const auto oversampled = OverSampling_On.load() && ! bypass;
    if (oversampled)
    {
        // Back in use after a rest: from silence, as after preparation.
        if (std::exchange (Main_Oversampler_Idle, false))
            Main_Oversampler->reset();

        auto up = Main_Oversampler->processSamplesUp (juce::dsp::AudioBlock<const double> (Main_Buffer));
        std::array<double*, 2> w { up.getChannelPointer (0), up.getChannelPointer ((size_t) (M - 1)) };
        view (Work_Main, w.data(), M, (int) up.getNumSamples());

        if (SC_Is_Internal && ! leading)
        {
            // The side chain is the main signal itself: it is not upsampled a
            // second time. The hub reads it only for the automatic times, which
            // get a copy of the upsampled main signal before the preamp.
            SC_Oversampler_Idle = true;
            if (Vudu_Hub->Auto_Attack || Vudu_Hub->Auto_Release)
            {
                std::array<double*, 2> s { Lead_Copy.getWritePointer (0), Lead_Copy.getWritePointer (M - 1) };
                for (int ch = 0; ch < M; ++ch)
                    VectorOps::scale (s[(size_t) ch], w[(size_t) ch], 1.0, (int) up.getNumSamples());
                view (Work_SC, s.data(), M, (int) up.getNumSamples());
            }
            else
            {
                view (Work_SC, w.data(), M, (int) up.getNumSamples());
            }
        }
        else
        {
            if (std::exchange (SC_Oversampler_Idle, false))
                SC_Oversampler->reset();

            auto upSide = SC_Oversampler->processSamplesUp (juce::dsp::AudioBlock<const double> (SC_Buffer));
            std::array<double*, 2> s { upSide.getChannelPointer (0), upSide.getChannelPointer ((size_t) (M - 1)) };
            view (Work_SC, s.data(), M, (int) upSide.getNumSamples());
        }
    }
    else
    {
        Main_Oversampler_Idle = SC_Oversampler_Idle = true;
        view (Work_Main, mainPtrs.data(), M, N);
        std::array<double*, 2> s { SC_Buffer.getWritePointer (0), SC_Buffer.getWritePointer (M - 1) };
        view (Work_SC, s.data(), M, N);
    }
    const auto L = Work_Main.getNumSamples();

    // 12. Dry copy for the mix. A steady, fully wet mix takes nothing of it.
    const auto mix = Master_Mix.load();
    const auto fullyWet = mix == 1.0 && Master_Mix_Prev == 1.0;
    if (! fullyWet)
        for (int ch = 0; ch < M; ++ch)
            VectorOps::scale (Dry_Buffer.getWritePointer (ch), Work_Main.getReadPointer (ch), 1.0, L);

    // 13. Preamp, only while "Preamp Mix" is above zero.
    if (! bypass)
        Preamp_Hub->processStage (Work_Main, Preamp_Choice, Preamp_Mix);

    // 14. A listened external side chain is limited to full scale.
    if (! SC_Is_Internal && listen)
        for (int ch = 0; ch < M; ++ch)
        {
            auto* x = Work_SC.getWritePointer (ch);
            for (int i = 0; i < L; ++i)
                x[i] = juce::jlimit (-1.0, 1.0, x[i]);
        }

    // The look-ahead detector, at the working rate.
    if (leading)
    {
        std::array<double*, 2> lead { Lead_Copy.getWritePointer (0), Lead_Copy.getWritePointer (M - 1) };
        for (int ch = 0; ch < M; ++ch)
            VectorOps::scale (lead[(size_t) ch], Work_SC.getReadPointer (ch), 1.0, L);
        view (Work_Lead, lead.data(), M, L);
        Lead_Preamp_Hub->processStage (Work_Lead, Preamp_Choice, Preamp_Mix);
    }

    // 15. Compressor.
    Vudu_Hub->processAudio (Work_Main, Work_SC, leading ? &Work_Lead : nullptr);

    // 16. "Master Mix" against the dry copy.
    if (! listen && ! fullyWet)
    {
        const auto m = mix;

        if (m == Master_Mix_Prev)
        {
            for (int ch = 0; ch < M; ++ch)
            {
                VectorOps::scale (Work_Main.getWritePointer (ch), m, L);
                VectorOps::scaleAndAdd (Work_Main.getWritePointer (ch), Dry_Buffer.getReadPointer (ch), 1.0 - m, L);
            }
        }
        else
        {
            const auto p = Master_Mix_Prev;
            for (int ch = 0; ch < M; ++ch)
            {
                auto* wet = Work_Main.getWritePointer (ch);
                const auto* dry = Dry_Buffer.getReadPointer (ch);
                for (int i = 0; i < L; ++i)
                    wet[i] = wet[i] * (p + (double) i * (m - p) / (double) L)
                           + dry[i] * ((1.0 - p) + (double) i * (p - m) / (double) L);
            }
            Master_Mix_Prev = m;
        }
    }

    // 17. Back to the host rate, with the fixed trim of the oversampled path.
    if (oversampled)
    {
        juce::dsp::AudioBlock<double> out (Main_Buffer);
        Main_Oversampler->processSamplesDown (out);
        for (int ch = 0; ch < M; ++ch)
            VectorOps::scale (Main_Buffer.getWritePointer (ch), Output_Trim, N);
    }

    // 18.
    view (Out_Buffer, mainPtrs.data(), M, N);

    // 19-23. Noise bed and flavour on a single-precision copy.
    const auto flavour = Flavor_Choice.load();
    const auto noise = Noise_Amount.load();
    const auto singlePrecision = ! bypass && (flavour > 0 || noise > 0.0);
    if (singlePrecision)
    {
        Float_Copy.setSize (M, N, false, false, true);
        copyConverting (Float_Copy, 0, Out_Buffer, 0, M, N);
        if (! listen)
            Noise_Source->play (Float_Copy, (float) (noise * 0.0005 * Master_Mix.load()));
    }

    Flavor_Stage->reloadIfRequested();
    if (singlePrecision && flavour > 0 && ! listen)
    {
        // Back in use after a rest: its history is silence, not the audio
        // it last convolved (a change of flavour meanwhile ends at once).
        if (std::exchange (Convolution_Idle, false))
            Flavor_Stage->Convolver->reset();
        Flavor_Stage->process (Float_Copy);
    }
    else
    {
        Convolution_Idle = true;
    }

    if (Flavor_Stage->Latency_Changed)
    {
        Flavor_Stage->Latency_Changed = false;
        Latency_Set1_Simple();
    }

    if (singlePrecision)
        copyConverting (Out_Buffer, 0, Float_Copy, 0, M, N);

    // 24. Output gain.
    if (! bypass && ! listen)
        applyRampedGain (Out_Buffer, M, N, Output_Gain_Prev, Output_Gain);

    // 25. Output meters.
    if (editorOpen)
        feedOutputMeters (N);
}

//==============================================================================
template <typename Sample>
void QN_Plugin_Template::processHostBypass (juce::AudioBuffer<Sample>& buffer)
{
    const auto N = buffer.getNumSamples();
    const auto M = juce::jlimit (0, juce::jmin (2, buffer.getNumChannels()), mainInputChannels());

    if (Editor_Open.load() == 1)
    {
        Graph_Out_Level->Gain_L = 1.0;
        Graph_Out_Level->Gain_R = 1.0;
        for (auto* meter : { Meter_In_Peak.get(), Meter_In_Rms.get(), Meter_In_Peak2.get(), Graph_In_Level.get(),
                             Meter_Out_Peak.get(), Meter_Out_Rms.get(), Meter_Out_Peak2.get(), Graph_Out_Level.get() })
            meter->process_Meter (0.0, 0.0, N);
    }

    // Only the main channels pass the latency compensation; a side chain the
    // host gave is left as it is. The look-ahead line is fed as while
    // bypassed, and what cannot be kept up cheaply starts from silence when
    // the processing road runs again. A sample that is not a finite number is
    // heard as silence here too, so that none can reach the processing road
    // through the look-ahead line.
    for (int start = 0; start < N; start += Host_Block)
    {
        const auto n = juce::jmin (Host_Block, N - start);
        Double_Block.setSize (M, n, false, false, true);
        copyConverting (Double_Block, 0, buffer, start, M, n);
        for (int ch = 0; ch < M; ++ch)
            silenceNonFinite (Double_Block.getWritePointer (ch), n);
        LookAhead_Delay->feed (Double_Block, Input_Gain_Prev);
        Latency_Delay->process (Double_Block);
        copyConverting (buffer, start, Double_Block, 0, M, n);
    }
    Main_Oversampler_Idle = SC_Oversampler_Idle = Convolution_Idle = true;
}

void QN_Plugin_Template::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processHostBypass (buffer);
}

void QN_Plugin_Template::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    processHostBypass (buffer);
}
