// The LV2 plug-in's entry point: the framework's LV2 descriptor, except that an
// audio input the host leaves unconnected reads silence, and that the choices of
// the written plug-in description sit at the values the plug-in reads.
//
// The side-chain ports are optional (the "EXT-SC" bus stays off until the host
// turns it on), so a host may connect them to null, or never connect them. The
// framework's wrapper copies every audio input into its own buffer without
// looking, and would read through the null pointer on the first block. The build
// renames the framework's entry point for the LV2 binary (cmake/Plugin.cmake);
// this one hands hosts a copy of its descriptor that connects a block of zeros
// wherever an audio input is missing. This file is compiled into the LV2 binary
// only.
#if ! defined (lv2_descriptor)
 #error "The LV2 binary renames the framework's lv2_descriptor: see cmake/Plugin.cmake"
#endif

#include "core/PluginProcessor.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

// Declared by lv2.h under the framework's name; from here on the name is ours.
#undef lv2_descriptor

namespace
{
/** Zeros for the unconnected inputs of every instance in the process. The block
    only grows (at instantiation, never on the audio thread), and every block
    handed out stays valid until the library is unloaded. */
class Silence
{
public:
    static void reserve (size_t numSamples)
    {
        const std::lock_guard<std::mutex> lock (get().growing);
        auto& s = get();

        if (numSamples <= s.size)
            return;

        s.blocks.push_back (std::make_unique<float[]> (numSamples)); // value-initialised: zeros
        s.size = numSamples;
        s.latest.store (s.blocks.back().get());
    }

    static float* block() noexcept { return get().latest.load(); }

private:
    static Silence& get()
    {
        static Silence instance;
        return instance;
    }

    std::mutex growing;
    std::vector<std::unique_ptr<float[]>> blocks;
    size_t size = 0;
    std::atomic<float*> latest { nullptr };
};

/** The largest block the host will run, from the options it passes at
    instantiation (0 when it names none: the framework then refuses to start). */
size_t maxBlockLength (const LV2_Feature* const* features)
{
    const LV2_URID_Map* map = nullptr;
    const LV2_Options_Option* options = nullptr;

    for (auto* f = features; f != nullptr && *f != nullptr; ++f)
    {
        if (std::strcmp ((*f)->URI, LV2_URID__map) == 0)
            map = static_cast<const LV2_URID_Map*> ((*f)->data);
        else if (std::strcmp ((*f)->URI, LV2_OPTIONS__options) == 0)
            options = static_cast<const LV2_Options_Option*> ((*f)->data);
    }

    if (map == nullptr || options == nullptr)
        return 0;

    const auto urid = [map] (const char* uri) { return map->map (map->handle, uri); };
    const auto key = urid (LV2_BUF_SIZE__maxBlockLength);

    for (auto* o = options; o->key != 0; ++o)
    {
        if (o->key != key || o->value == nullptr)
            continue;

        double length = 0.0;
        if (o->type == urid (LV2_ATOM__Int))
            length = *static_cast<const int32_t*> (o->value);
        else if (o->type == urid (LV2_ATOM__Long))
            length = (double) *static_cast<const int64_t*> (o->value);
        else if (o->type == urid (LV2_ATOM__Float))
            length = *static_cast<const float*> (o->value);
        else if (o->type == urid (LV2_ATOM__Double))
            length = *static_cast<const double*> (o->value);

        return length > 0.0 ? (size_t) length : 0;
    }

    return 0;
}

/** What the guarded descriptor forwards to. The framework numbers the audio
    inputs first, from 0, with every bus enabled. */
struct Framework
{
    Framework()
        : descriptor (*vudu_framework_lv2_descriptor (0))
    {
        for (const auto& bus : QN_Plugin_Template::getBusesProperties().inputLayouts)
            numAudioInputs += (uint32_t) bus.defaultLayout.size();
    }

    const LV2_Descriptor descriptor;
    uint32_t numAudioInputs = 0;
};

const Framework& framework()
{
    static const Framework f;
    return f;
}

LV2_Handle instantiate (const LV2_Descriptor* d, double rate, const char* bundle, const LV2_Feature* const* features)
{
    Silence::reserve (maxBlockLength (features));
    auto* handle = framework().descriptor.instantiate (d, rate, bundle, features);

    // A host need not connect an optional port at all, so every audio input
    // starts out reading silence.
    if (handle != nullptr && Silence::block() != nullptr)
        for (uint32_t port = 0; port < framework().numAudioInputs; ++port)
            framework().descriptor.connect_port (handle, port, Silence::block());

    return handle;
}

//==============================================================================
// The build writes the plug-in's description (dsp.ttl) through the framework's
// "turtle recall" extension. The framework gives each choice's scale points
// normalised values (0, 0.2, ... 1) while the parameter's range runs over the
// choice numbers (0 .. 5), so a host menu picking "OPTO" would send 0.8, which
// plays "60s FET". After the framework has written the file, every scale point
// is moved onto its place in the parameter's own range.
struct RecallFeature
{
    int (*doRecall) (const char* libraryPath);
};

constexpr auto recallUri = "https://lv2-extensions.juce.com/turtle_recall";
const RecallFeature* frameworkRecall = nullptr;

juce::String placeScalePoints (const juce::String& ttl)
{
    juce::StringArray lines;
    lines.addLines (ttl);

    double minimum = 0.0, maximum = 1.0;
    for (auto& line : lines)
    {
        const auto trimmed = line.trim();
        if (trimmed.startsWith ("lv2:minimum "))
            minimum = trimmed.fromFirstOccurrenceOf (" ", false, false).getDoubleValue();
        else if (trimmed.startsWith ("lv2:maximum "))
            maximum = trimmed.fromFirstOccurrenceOf (" ", false, false).getDoubleValue();
        else if (trimmed.startsWith ("rdf:value "))
        {
            const auto normalised = trimmed.fromFirstOccurrenceOf (" ", false, false).getDoubleValue();
            const auto plain = minimum + normalised * (maximum - minimum);
            line = line.upToFirstOccurrenceOf ("rdf:value ", true, false)
                 + juce::String (juce::roundToInt (plain)) + " ;";
        }
    }
    return lines.joinIntoString ("\n") + "\n";
}

int recallAndPlaceScalePoints (const char* libraryPath)
{
    const auto result = frameworkRecall->doRecall (libraryPath);
    if (result == 0)
    {
        const auto dsp = juce::File (juce::CharPointer_UTF8 (libraryPath)).getSiblingFile ("dsp.ttl");
        if (dsp.existsAsFile() && ! dsp.replaceWithText (placeScalePoints (dsp.loadFileAsString()), false, false, "\n"))
            return 1;
    }
    return result;
}

const void* extensionData (const char* uri)
{
    const auto* data = framework().descriptor.extension_data (uri);
    if (data == nullptr || std::strcmp (uri, recallUri) != 0)
        return data;

    frameworkRecall = static_cast<const RecallFeature*> (data);
    static const RecallFeature ours { recallAndPlaceScalePoints };
    return &ours;
}

void connectPort (LV2_Handle handle, uint32_t port, void* data)
{
    if (data == nullptr && port < framework().numAudioInputs)
        data = Silence::block();

    framework().descriptor.connect_port (handle, port, data);
}
} // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    if (index != 0)
        return nullptr;

    static const LV2_Descriptor guarded = []
    {
        auto d = framework().descriptor;
        d.instantiate = instantiate;
        d.connect_port = connectPort;
        d.extension_data = extensionData;
        return d;
    }();

    return &guarded;
}
