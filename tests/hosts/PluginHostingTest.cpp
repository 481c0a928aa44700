// Loads the built LV2 and VST3 binaries into JUCE's plug-in hosting, in this
// process, and checks what a host sees of them: the name, the parameters, the
// buses, audio through a few blocks (with the side chain on and off) and the
// state a project stores.
#include "HostedPlugin.h"

#include <cmath>
#include <map>

using HostTest::findParameter;
using HostTest::Format;
using HostTest::pluginParameters;

namespace
{
struct HostParameter
{
    const char* name;
    /** The last part of the parameter's LV2 URI: the ID with each blank escaped.
        Hosts keep automation under these URIs, so they may never change. */
    const char* lv2Name;
};

// The 33 parameters in the plug-in's host order.
const HostParameter hostParameters[] = {
    { "Vudu Mode", "Vudu_20Mode" },
    { "Preamp Spice", "Preamp_20Spice" },
    { "Preamp Mix", "Preamp_20Mix" },
    { "Analog Flavor", "Analog_20Flavor" },
    { "Glue Magic", "Glue_20Magic" },
    { "Glue MIX", "Glue_20MIX" },
    { "Input", "Input" },
    { "Threshold", "Threshold" },
    { "Ratio", "Ratio" },
    { "Attack", "Attack" },
    { "Auto Attack", "Auto_20Attack" },
    { "Release", "Release" },
    { "Auto Release", "Auto_20Release" },
    { "Punch", "Punch" },
    { "Groove", "Groove" },
    { "Imager", "Imager" },
    { "Output", "Output" },
    { "LookAhead Time", "LookAhead_20Time" },
    { "Knee", "Knee" },
    { "Peak RMS", "Peak_20RMS" },
    { "Range", "Range" },
    { "Noise", "Noise" },
    { "EXT SideChain", "EXT_20SideChain" },
    { "SC Filter", "SC_20Filter" },
    { "SC Listen", "SC_20Listen" },
    { "AutoGain", "AutoGain" },
    { "FeedBack", "FeedBack" },
    { "MS Mode", "MS_20Mode" },
    { "Stereo Link", "Stereo_20Link" },
    { "OverSampling", "OverSampling" },
    { "Master Mix", "Master_20Mix" },
    { "Bypass", "Bypass" },
    { "Gain Reduction", "reduction" },
};

/** Runs blocks of a test signal (on the side chain too, when it is on) and
    checks that every output sample is finite. */
void processBlocks (juce::AudioPluginInstance& plugin, int blockSize, int numBlocks)
{
    const auto numChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (7);

    for (int block = 0; block < numBlocks; ++block)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, ch < plugin.getTotalNumInputChannels() ? random.nextFloat() - 0.5f : 0.0f);

        plugin.processBlock (buffer, midi);

        ASSERT_EQ (buffer.getNumChannels(), numChannels);
        ASSERT_EQ (buffer.getNumSamples(), blockSize);
        for (int ch = 0; ch < plugin.getTotalNumOutputChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << "channel " << ch << ", sample " << i << ", block " << block;
    }
}

class PluginHosting : public testing::TestWithParam<Format>
{
protected:
    void SetUp() override { ASSERT_TRUE (host.found()) << "the built plug-in was not found"; }

    HostTest::Instance load() { return host.load(); }

    const juce::PluginDescription& description() const { return host.description(); }

    HostTest::BuiltPlugin host { GetParam() };
};

TEST_P (PluginHosting, DescribesThePlugin)
{
    EXPECT_EQ (description().name, "Veduvizu Vudu");
    EXPECT_EQ (description().manufacturerName, "Ridurer");

    if (GetParam() == Format::lv2)
        EXPECT_EQ (description().fileOrIdentifier, VUDU_LV2_URI);
    else
        EXPECT_EQ (description().version, "1.7.13");

    const auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getName(), "Veduvizu Vudu");
}

TEST_P (PluginHosting, ListsItsParameters)
{
    const auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto parameters = pluginParameters (*plugin);

    if (GetParam() == Format::vst3)
    {
        // The host order is the automation order a project stores.
        ASSERT_EQ (parameters.size(), (int) std::size (hostParameters));
        for (int i = 0; i < parameters.size(); ++i)
            EXPECT_EQ (parameters[i]->getName (100), hostParameters[i].name) << "index " << i;

        // The plug-in's "Bypass" is the host's bypass switch, and the only one.
        EXPECT_EQ (plugin->getBypassParameter(), parameters[31]);
        int bypassSwitches = 0;
        for (auto* p : plugin->getParameters())
            bypassSwitches += p->getName (100) == "Bypass" ? 1 : 0;
        EXPECT_EQ (bypassSwitches, 1);

        // The meter is an output: the host offers no automation for it.
        EXPECT_TRUE (parameters[30]->isAutomatable());
        EXPECT_FALSE (parameters[32]->isAutomatable());
    }
    else
    {
        // LV2 parameters have no order (the host lists them by URI), so each is
        // found by name and checked for its URI. The meter is declared readable
        // only, so the host offers it as no control at all.
        ASSERT_EQ (parameters.size(), (int) std::size (hostParameters) - 1);
        for (const auto& expected : hostParameters)
        {
            auto* p = dynamic_cast<juce::HostedAudioProcessorParameter*> (findParameter (*plugin, expected.name));
            if (juce::String (expected.lv2Name) == "reduction")
            {
                EXPECT_EQ (p, nullptr) << "the meter is offered as a control";
                continue;
            }

            ASSERT_NE (p, nullptr) << expected.name;
            EXPECT_TRUE (p->getParameterID().endsWith (juce::String (VUDU_LV2_URI) + ":" + expected.lv2Name))
                << expected.name << ": " << p->getParameterID();
        }
    }
}

TEST_P (PluginHosting, DeclaresMainAndSideChainBuses)
{
    const auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (plugin->getBusCount (true), 2);
    ASSERT_EQ (plugin->getBusCount (false), 1);

    const auto stereo = juce::AudioChannelSet::stereo();
    const auto* mainIn = plugin->getBus (true, 0);
    const auto* sideChain = plugin->getBus (true, 1);
    const auto* mainOut = plugin->getBus (false, 0);

    EXPECT_EQ (mainIn->getName(), "Main In");
    EXPECT_EQ (mainIn->getCurrentLayout(), stereo);
    EXPECT_EQ (mainOut->getName(), "Main Out");
    EXPECT_EQ (mainOut->getCurrentLayout(), stereo);
    EXPECT_EQ (sideChain->getName(), "EXT-SC");
    EXPECT_FALSE (sideChain->isEnabled());
    EXPECT_EQ (sideChain->getDefaultLayout(), stereo);

    EXPECT_TRUE (plugin->enableAllBuses());
    EXPECT_EQ (sideChain->getCurrentLayout(), stereo);
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 4);
}

// With the side chain off, an LV2 host leaves the optional side-chain ports
// unconnected. The larger block comes after the instance was made for 256
// samples, as when a host changes its buffer size.
TEST_P (PluginHosting, ProcessesAudioWithTheSideChainOnAndOff)
{
    const struct
    {
        bool sideChain;
        int blockSize;
    } cases[] = { { false, 256 }, { true, 256 }, { false, 2048 }, { true, 2048 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "side chain " << (c.sideChain ? "on" : "off") << ", " << c.blockSize << " samples");
        const auto plugin = load();
        ASSERT_NE (plugin, nullptr);

        if (c.sideChain)
        {
            ASSERT_TRUE (plugin->enableAllBuses());
        }

        plugin->prepareToPlay (48000.0, c.blockSize);
        processBlocks (*plugin, c.blockSize, 4);
        plugin->releaseResources();
    }
}

TEST_P (PluginHosting, RestoresItsStateInAFreshInstance)
{
    // Values on the parameters' grids, so that each comes back exactly.
    const struct
    {
        const char* name;
        float value;
    } changes[] = {
        { "Vudu Mode", 1.0f },    { "Analog Flavor", 1.0f }, { "Input", 0.75f },        { "Threshold", 0.0f },
        { "Ratio", 1.0f },        { "Attack", 1.0f },        { "Output", 0.25f },       { "LookAhead Time", 0.5f },
        { "Knee", 1.0f },         { "SC Filter", 1.0f },     { "Stereo Link", 0.0f },   { "OverSampling", 1.0f },
        { "Master Mix", 0.0f },   { "Bypass", 1.0f },
    };

    juce::MemoryBlock state;
    std::map<juce::String, float> saved; // every value the host saw, by name
    {
        const auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, 256);

        for (const auto& c : changes)
        {
            auto* p = findParameter (*plugin, c.name);
            ASSERT_NE (p, nullptr) << c.name;
            p->setValueNotifyingHost (c.value);
        }

        // An LV2 plug-in hears of parameter changes through the next block.
        processBlocks (*plugin, 256, 1);
        plugin->getStateInformation (state);
        for (auto* p : pluginParameters (*plugin))
            saved[p->getName (100)] = p->getValue();
        plugin->releaseResources();
    }
    ASSERT_GT (state.getSize(), 0u);
    for (const auto& c : changes)
        EXPECT_NEAR (saved[c.name], c.value, 1.0e-4f) << c.name;

    // The host sees every value of the restored instance, the changed ones and
    // the others (an LV2 host learns them from the plug-in with the next block).
    const auto restored = load();
    ASSERT_NE (restored, nullptr);
    restored->prepareToPlay (48000.0, 256);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    processBlocks (*restored, 256, 1);

    const auto parameters = pluginParameters (*restored);
    EXPECT_EQ (parameters.size(), (int) saved.size());
    for (auto* p : parameters)
        EXPECT_NEAR (p->getValue(), saved[p->getName (100)], 1.0e-4f) << p->getName (100);
    restored->releaseResources();
}

// The host's own bypass passes the signal through the plug-in's latency
// compensation, so a bypassed track stays in time with the others.
TEST_P (PluginHosting, HostBypassDelaysTheSignalByTheLatency)
{
    constexpr int blockSize = 256;
    constexpr int lookAheadSamples = 480; // 10 ms at 48 kHz

    const auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    auto* lookAhead = findParameter (*plugin, "LookAhead Time");
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (lookAhead, nullptr);
    ASSERT_NE (bypass, nullptr);

    plugin->prepareToPlay (48000.0, blockSize);
    lookAhead->setValueNotifyingHost (0.5f);
    bypass->setValueNotifyingHost (1.0f);

    // The parameters reach the plug-in with a block; the new latency reaches
    // the host through its message loop (VST3) or a block's latency port (LV2).
    const auto numChannels = plugin->getTotalNumOutputChannels();
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;
    for (int attempt = 0; attempt < 200 && (attempt < 8 || plugin->getLatencySamples() != lookAheadSamples); ++attempt)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        buffer.clear();
        plugin->processBlock (buffer, midi);
    }
    ASSERT_EQ (plugin->getLatencySamples(), lookAheadSamples);

    // An impulse on each channel comes out exactly the latency later.
    juce::AudioBuffer<float> output (numChannels, 4 * blockSize);
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        buffer.clear();
        if (start == 0)
            for (int ch = 0; ch < numChannels; ++ch)
                buffer.setSample (ch, ch, 1.0f);
        plugin->processBlock (buffer, midi);
        for (int ch = 0; ch < numChannels; ++ch)
            output.copyFrom (ch, start, buffer, ch, 0, blockSize);
    }

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_NEAR (output.getSample (ch, i), i == lookAheadSamples + ch ? 1.0f : 0.0f, 1.0e-6f)
                << "channel " << ch << ", sample " << i;
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHosting, testing::Values (Format::lv2, Format::vst3), HostTest::formatName);
} // namespace
