#pragma once

#include "engine/RealFft.h"

#include <array>
#include <memory>
#include <vector>

/** The spectra of one impulse response (or one stretch of it) cut into
    partitions of one size, ready for PartitionedConvolution. Partitions before
    First_Partition are zero and not held; trailing zero partitions are dropped.
    The spectra carry the inverse transform's scale. */
struct PartitionSpectra
{
    /** Cuts samples [start, end) of the response (positions in the response,
        so a stretch that starts later is delayed by its start) into partitions
        of partitionSize samples. fft must be of twice partitionSize. */
    void build (RealFft& fft, const float* response, int start, int end, int partitionSize);

    int First_Partition = 0;
    int Num_Partitions = 0; // one past the last partition held
    int Num_Bins = 0;
    std::vector<float> Re, Im; // partition k at (k - First_Partition) * Num_Bins

    bool isSilent() const noexcept { return Num_Partitions <= First_Partition; }
    const float* re (int k) const noexcept { return Re.data() + (size_t) ((k - First_Partition) * Num_Bins); }
    const float* im (int k) const noexcept { return Im.data() + (size_t) ((k - First_Partition) * Num_Bins); }
};

/** Uniformly partitioned overlap-save convolution of one channel, without
    latency, for calls of any length.

    The input's spectra of the last blocks are kept in a ring; the responses
    (voices) are applied to that shared history, so a second response can
    start at any moment with a full history behind it (for a crossfade). Each
    voice keeps the sum of its older partitions for the block being filled;
    a call transforms the partly filled block only when a voice has a first
    partition (the partitions of a stretch that starts at least one partition
    late cost one transform per block).

    prepare allocates; everything else allocates nothing and takes no lock. */
class PartitionedConvolution
{
public:
    static constexpr int maxVoices = 2;

    /** Partitions of partitionSize (a power of two, at least 4) samples, for
        responses of up to maxPartitions partitions. */
    void prepare (int partitionSize, int maxPartitions);

    /** Silence in the history; the voices start over. */
    void reset() noexcept;

    /** Gives voice v the response spectra (nullptr: silent), with its sum of
        older partitions for the block being filled, taken from the history. */
    void setVoice (int v, const PartitionSpectra* spectra) noexcept;

    /** Voice 1 takes over voice 0's response and running sums. */
    void copyVoiceZeroToOne() noexcept;

    /** Convolves n samples of input, adding the output of each voice below
        numVoices to outputs[v]. */
    void process (const float* input, float* const* outputs, int numVoices, int n) noexcept;

    int getPartitionSize() const noexcept { return partitionSize; }

private:
    void processChunk (const float* input, float* const* outputs, int numVoices, int n) noexcept;
    void completeBlock (int numVoices, bool spectrumReady) noexcept;
    void sumOlderPartitions (int v) noexcept;
    const float* ringRe (int age) const noexcept;
    const float* ringIm (int age) const noexcept;

    std::unique_ptr<RealFft> fft;
    int partitionSize = 0, numBins = 0, ringSize = 0, ringHead = 0, position = 0;
    std::vector<float> history; // previous block, then the block being filled
    std::vector<float> ringRe_, ringIm_;
    std::vector<float> inputRe, inputIm, sumRe, sumIm, time;

    struct Voice
    {
        const PartitionSpectra* spectra = nullptr;
        std::vector<float> olderRe, olderIm; // older partitions' sum for the block being filled
        std::vector<float> olderTime;        // its output, when the voice has no first partition
    };

    std::array<Voice, maxVoices> voices;
};
