#pragma once

#include "core/PluginProcessor.h"
#include "tools/bench/processor/BenchSettings.h"
#include "tools/bench/processor/HostFeed.h"

#include <memory>

namespace VuduBench
{
/** One processor, stereo, prepared for a setting, a model and a host setup, fed
    with the looped demo signal in host-sized float blocks the way a host feeds
    it. */
class BenchProcessor
{
public:
    /** Fails with a message when a setting's text is not a value of its parameter. */
    static juce::Result create (const BenchSetting& setting, const char* model, HostSetup setup,
                                const juce::AudioBuffer<float>& signal, std::unique_ptr<BenchProcessor>& result);

    /** Opens or closes the editor as far as the audio thread can tell. */
    void setEditorOpen (bool open) noexcept;

    /** Processes at least the given length of audio; gives the CPU seconds this
        thread spent doing it, and the audio seconds processed. */
    double run (double seconds, double& audioSeconds);

private:
    BenchProcessor() = default;

    QN_Plugin_Template processor;
    std::unique_ptr<HostFeed> feed;
};
} // namespace VuduBench
