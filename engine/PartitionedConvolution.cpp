/*
 * Convolves a stream with long responses by multiplying spectra of equal partitions.
 * PartitionSpectra::build() turns a response into spectra once; PartitionedConvolution then pairs
 * them with the spectra of past input blocks. Work is split in time: when a block completes,
 * completeBlock() stores its spectrum in the ring and sums every partition but the first for each
 * voice in use, and processChunk() adds the first partition against the block still being filled.
 * prepare() has to come first, then setVoice(), because prepare() detaches the voices from their
 * spectra.
 */
#include "engine/PartitionedConvolution.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace
{
/** acc += x * h, bin by bin, on split complex spectra. A plain loop the
    compiler turns into vector code; where the processor has them, in vectors
    twice as wide (chosen when the program loads; the same arithmetic, so the
    same results). Not in sanitizer builds: the chooser runs while the library
    is being loaded, before the sanitizer's own hooks are reachable. */
#if defined(__x86_64__) && defined(__GNUC__) && ! defined(__SANITIZE_THREAD__) && ! defined(__SANITIZE_ADDRESS__)
__attribute__ ((target_clones ("avx", "default")))
#endif
void multiplyAdd (const float* __restrict xr, const float* __restrict xi, const float* __restrict hr,
                  const float* __restrict hi, float* __restrict accR, float* __restrict accI, int n) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        // Complex product: (1 + 2i)(3 + 4i) adds 3 - 8 = -5 to the real sum and 4 + 6 = 10 to the
        // imaginary one. The sums must not overlap the inputs, as __restrict promises.
        accR[k] += xr[k] * hr[k] - xi[k] * hi[k];
        accI[k] += xr[k] * hi[k] + xi[k] * hr[k];
    }
}

int log2Of (int powerOfTwo) noexcept
{
    // Counts doublings: 512 gives 9. A value between two powers would round up.
    int order = 0;
    while ((1 << order) < powerOfTwo)
        ++order;
    return order;
}
} // namespace

//==============================================================================
void PartitionSpectra::build (RealFft& fft, const float* response, int start, int end, int partitionSize)
{
    assert (fft.getSize() == 2 * partitionSize);
    Num_Bins = partitionSize + 1;
    First_Partition = Num_Partitions = 0;
    Re.clear();
    Im.clear();

    // Only the stretch from its first to its last non-zero sample costs anything.
    auto first = start;
    while (first < end && response[first] == 0.0f)
        ++first;

    auto last = end - 1;
    while (last >= first && response[last] == 0.0f)
        --last;

    // A response of zeros, or an empty range, leaves both partition counts at 0, which isSilent()
    // reports.
    if (last < first)
        return;

    // With partitions of 4 and non-zero samples from 5 to 9, this gives 1 and 3: partitions 1 and
    // 2 are held, partition 0 is not.
    First_Partition = first / partitionSize;
    Num_Partitions = last / partitionSize + 1;
    const auto count = (size_t) (Num_Partitions - First_Partition);
    Re.resize (count * (size_t) Num_Bins);
    Im.resize (count * (size_t) Num_Bins);

    // The inverse transform's scale is folded into the spectra.
    const auto scale = 1.0f / (float) fft.getSize();
    std::vector<float> buffer ((size_t) fft.getSize());

    for (int k = First_Partition; k < Num_Partitions; ++k)
    {
        // The second half stays zero. This padding leaves room for the products, so that the
        // second half of each inverse transform is free of wrapped samples.
        std::fill (buffer.begin(), buffer.end(), 0.0f);

        for (int i = 0; i < partitionSize; ++i)
        {
            // Partitions are counted from sample 0 of the response, not from start, which is what
            // keeps the delay of a later stretch.
            const auto n = k * partitionSize + i;
            if (n >= start && n < end)
                buffer[(size_t) i] = response[n] * scale;
        }

        fft.forward (buffer.data(), Re.data() + (size_t) ((k - First_Partition) * Num_Bins),
                     Im.data() + (size_t) ((k - First_Partition) * Num_Bins));
    }
}

//==============================================================================
void PartitionedConvolution::prepare (int size, int maxPartitions)
{
    assert (size >= 4 && (size & (size - 1)) == 0);
    partitionSize = size;
    numBins = size + 1;
    // At least one slot, since the ring index is taken modulo this size.
    ringSize = std::max (1, maxPartitions);
    fft = std::make_unique<RealFft> (log2Of (2 * size));

    history.assign ((size_t) (2 * size), 0.0f);
    ringRe_.assign ((size_t) (ringSize * numBins), 0.0f);
    ringIm_.assign ((size_t) (ringSize * numBins), 0.0f);
    for (auto* v : { &inputRe, &inputIm, &sumRe, &sumIm })
        v->assign ((size_t) numBins, 0.0f);
    time.assign ((size_t) (2 * size), 0.0f);

    for (auto& voice : voices)
    {
        // The old spectra may have another bin count, so each voice stays silent until setVoice()
        // is called again.
        voice.spectra = nullptr;
        voice.olderRe.assign ((size_t) numBins, 0.0f);
        voice.olderIm.assign ((size_t) numBins, 0.0f);
        voice.olderTime.assign ((size_t) size, 0.0f);
    }

    reset();
}

void PartitionedConvolution::reset() noexcept
{
    std::fill (history.begin(), history.end(), 0.0f);
    std::fill (ringRe_.begin(), ringRe_.end(), 0.0f);
    std::fill (ringIm_.begin(), ringIm_.end(), 0.0f);
    ringHead = 0;
    position = 0;

    // The voices keep their spectra; zero sums are what those spectra give against an empty
    // history.
    for (auto& voice : voices)
    {
        std::fill (voice.olderRe.begin(), voice.olderRe.end(), 0.0f);
        std::fill (voice.olderIm.begin(), voice.olderIm.end(), 0.0f);
        std::fill (voice.olderTime.begin(), voice.olderTime.end(), 0.0f);
    }
}

const float* PartitionedConvolution::ringRe (int age) const noexcept
{
    // Age 0 is the block completed last. Adding ringSize keeps the index from going negative: head
    // 1, age 3 and 4 slots give slot 2.
    return ringRe_.data() + (size_t) (((ringHead - age + ringSize) % ringSize) * numBins);
}

const float* PartitionedConvolution::ringIm (int age) const noexcept
{
    return ringIm_.data() + (size_t) (((ringHead - age + ringSize) % ringSize) * numBins);
}

void PartitionedConvolution::setVoice (int v, const PartitionSpectra* spectra) noexcept
{
    // Spectra of another partition size count as silence, as their bins would not line up. Only
    // the pointer is kept, so the spectra must stay alive and unchanged while the voice uses them.
    voices[(size_t) v].spectra = spectra != nullptr && ! spectra->isSilent() && spectra->Num_Bins == numBins ? spectra : nullptr;
    sumOlderPartitions (v);
}

void PartitionedConvolution::copyVoiceZeroToOne() noexcept
{
    auto& from = voices[0];
    auto& to = voices[1];
    to.spectra = from.spectra;
    // Copying the sums avoids going through all partitions again; both voices then continue alike,
    // even in the middle of a block.
    std::copy (from.olderRe.begin(), from.olderRe.end(), to.olderRe.begin());
    std::copy (from.olderIm.begin(), from.olderIm.end(), to.olderIm.begin());
    std::copy (from.olderTime.begin(), from.olderTime.end(), to.olderTime.begin());
}

void PartitionedConvolution::sumOlderPartitions (int v) noexcept
{
    auto& voice = voices[(size_t) v];
    std::fill (voice.olderRe.begin(), voice.olderRe.end(), 0.0f);
    std::fill (voice.olderIm.begin(), voice.olderIm.end(), 0.0f);

    const auto* spectra = voice.spectra;
    if (spectra == nullptr)
    {
        std::fill (voice.olderTime.begin(), voice.olderTime.end(), 0.0f);
        return;
    }

    // Partition k meets the block completed k - 1 blocks before the last one.
    const auto last = std::min (spectra->Num_Partitions, ringSize + 1);
    // Partition 0 is skipped here because it needs the block still being filled.
    for (int k = std::max (1, spectra->First_Partition); k < last; ++k)
        multiplyAdd (ringRe (k - 1), ringIm (k - 1), spectra->re (k), spectra->im (k), voice.olderRe.data(),
                     voice.olderIm.data(), numBins);

    if (spectra->First_Partition > 0)
    {
        // Without a first partition the sum is final for the whole block, so one inverse now
        // serves every chunk of it. The first half holds wrapped samples and is dropped.
        fft->inverse (voice.olderRe.data(), voice.olderIm.data(), time.data());
        std::copy (time.begin() + partitionSize, time.end(), voice.olderTime.begin());
    }
}

void PartitionedConvolution::process (const float* input, float* const* outputs, int numVoices, int n) noexcept
{
    numVoices = std::min (numVoices, maxVoices);
    float* chunkOutputs[maxVoices] {};

    for (int done = 0; done < n;)
    {
        // No chunk crosses a block boundary: with partitions of 4 and position 3, a call of 6
        // samples runs as 1, 4 and 1.
        const auto chunk = std::min (n - done, partitionSize - position);

        for (int v = 0; v < numVoices; ++v)
            chunkOutputs[v] = outputs[v] + done;

        processChunk (input + done, chunkOutputs, numVoices, chunk);
        done += chunk;
    }
}

void PartitionedConvolution::processChunk (const float* input, float* const* outputs, int numVoices, int n) noexcept
{
    std::copy (input, input + n, history.begin() + partitionSize + position);

    // The partly filled block meets the first partition now; everything older
    // was summed when the last block completed.
    auto needsInput = false;
    for (int v = 0; v < numVoices; ++v)
        needsInput = needsInput || (voices[(size_t) v].spectra != nullptr && voices[(size_t) v].spectra->First_Partition == 0);

    // One forward transform serves all voices, as they share the input.
    if (needsInput)
        fft->forward (history.data(), inputRe.data(), inputIm.data());

    for (int v = 0; v < numVoices; ++v)
    {
        const auto& voice = voices[(size_t) v];
        auto* out = outputs[v];

        if (voice.spectra == nullptr)
            continue;

        if (voice.spectra->First_Partition == 0)
        {
            // Works on a copy, because later chunks of the same block need the older sum without
            // this chunk's first partition.
            std::copy (voice.olderRe.begin(), voice.olderRe.end(), sumRe.begin());
            std::copy (voice.olderIm.begin(), voice.olderIm.end(), sumIm.begin());
            multiplyAdd (inputRe.data(), inputIm.data(), voice.spectra->re (0), voice.spectra->im (0), sumRe.data(),
                         sumIm.data(), numBins);
            fft->inverse (sumRe.data(), sumIm.data(), time.data());

            // Only the samples that arrived with this chunk are added; those before position went
            // out with earlier chunks.
            const auto* y = time.data() + partitionSize + position;
            for (int i = 0; i < n; ++i)
                out[i] += y[i];
        }
        else
        {
            const auto* y = voice.olderTime.data() + position;
            for (int i = 0; i < n; ++i)
                out[i] += y[i];
        }
    }

    // Moves on only after the loop above, which reads from the old position.
    position += n;

    if (position == partitionSize)
        completeBlock (numVoices, needsInput);
}

void PartitionedConvolution::completeBlock (int numVoices, bool spectrumReady) noexcept
{
    // When a voice has already needed it, the last chunk's transform covers the full block and is
    // used again.
    if (! spectrumReady)
        fft->forward (history.data(), inputRe.data(), inputIm.data());

    // The head moves first, so the new spectrum replaces the oldest one and becomes age 0.
    ringHead = (ringHead + 1) % ringSize;
    std::copy (inputRe.begin(), inputRe.end(), ringRe_.begin() + (ptrdiff_t) (ringHead * numBins));
    std::copy (inputIm.begin(), inputIm.end(), ringIm_.begin() + (ptrdiff_t) (ringHead * numBins));

    // The finished block becomes the previous block that the next transforms need in their first
    // half.
    std::copy (history.begin() + partitionSize, history.end(), history.begin());
    std::fill (history.begin() + partitionSize, history.end(), 0.0f);
    position = 0;

    // Has to follow the ring update, since the sums are for the next block. A voice at or above
    // numVoices keeps its old sum and needs setVoice() or copyVoiceZeroToOne() before it is used
    // again.
    for (int v = 0; v < numVoices; ++v)
        sumOlderPartitions (v);
}
