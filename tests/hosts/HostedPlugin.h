#pragma once

// The built plug-in as a host meets it: found through its format's own
// scanning and loaded into this process through JUCE's plug-in hosting.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <string>

namespace HostTest
{
enum class Format
{
    lv2,
    vst3
};

inline std::string formatName (const testing::TestParamInfo<Format>& info)
{
    return info.param == Format::lv2 ? "LV2" : "VST3";
}

/** The plug-in's own parameters as the host lists them, without the bypass
    switch that an LV2 host makes of the plug-in's "enabled" port. (A VST3 host
    takes the plug-in's own "Bypass" as its bypass switch.) */
inline juce::Array<juce::AudioProcessorParameter*> pluginParameters (const juce::AudioPluginInstance& plugin)
{
    auto list = plugin.getParameters();
    if (plugin.getPluginDescription().pluginFormatName == "LV2")
        list.removeFirstMatchingValue (plugin.getBypassParameter());
    return list;
}

inline juce::AudioProcessorParameter* findParameter (const juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : pluginParameters (plugin))
        if (p->getName (100) == name)
            return p;
    return nullptr;
}

/** Lets go of a hosted instance as a host with a running message loop would:
    once what the plug-in last told the host has arrived. JUCE's VST3 hosting
    hears a restart request (a new latency) on the plug-in's message thread and
    answers it later on its own; the plug-in's factory keeps the last instance's
    host context alive, so an answer still on its way when the instance goes
    would reach an instance that is gone, in whichever test runs the message
    loop next. The loop runs until a round brings the host no news. */
struct LetGo
{
    void operator() (juce::AudioPluginInstance* instance) const
    {
        if (instance->getPluginDescription().pluginFormatName == "VST3")
        {
            struct News : juce::AudioProcessorListener
            {
                std::atomic<int> count { 0 };
                void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
                void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++count; }
            } news;

            instance->addListener (&news);
            for (int round = 0, before = -1; round < 100 && (round < 3 || news.count != before); ++round)
            {
                before = news.count;
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            }
            instance->removeListener (&news);
        }
        delete instance;
    }
};

using Instance = std::unique_ptr<juce::AudioPluginInstance, LetGo>;

/** One host: a format manager with the format under test and the description
    of the built plug-in, from which it makes instances. */
class BuiltPlugin
{
public:
    explicit BuiltPlugin (Format formatToUse) : format (formatToUse)
    {
        if (format == Format::lv2)
        {
            auto* lv2 = new juce::LV2PluginFormat();
            formats.addFormat (lv2);
            lv2->searchPathsForPlugins (juce::FileSearchPath (VUDU_LV2_FOLDER), false, false);
            lv2->findAllTypesForFile (descriptions, VUDU_LV2_URI);
        }
        else
        {
            auto* vst3 = new juce::VST3PluginFormat();
            formats.addFormat (vst3);
            vst3->findAllTypesForFile (descriptions, VUDU_VST3_BUNDLE);
        }
    }

    /** Exactly one description: the built plug-in was found. */
    bool found() const { return descriptions.size() == 1; }

    const juce::PluginDescription& description() const { return *descriptions[0]; }

    /** A fresh instance, made for 48 kHz and 256-sample blocks. */
    Instance load()
    {
        juce::String error;
        Instance instance { formats.createPluginInstance (description(), 48000.0, 256, error).release() };
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    const Format format;

private:
    juce::AudioPluginFormatManager formats;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};
} // namespace HostTest
