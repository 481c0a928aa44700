// The LV2 plug-in's entry point: the framework's LV2 descriptor, except that an
// audio input the host leaves unconnected reads silence, that the host hears
// every parameter's value whenever its copy may be stale (see run below), and
// that the written plug-in description is mended where the framework's misleads
// hosts (further below).
//
// The side-chain ports are optional (the "EXT-SC" bus stays off until the host
// turns it on), so a host may connect them to null, or never connect them. The
// framework's wrapper copies every audio input into its own buffer without
// looking, and would read through the null pointer on the first block. The build
// renames the framework's entry point for the LV2 binary (cmake/Plugin.cmake);
// this one hands hosts a copy of its descriptor that connects a block of zeros
// wherever an audio input is missing, and that takes an instance apart while the
// plug-in's message thread is held off (see cleanup below). This file is
// compiled into the LV2 binary only.
#if ! defined (lv2_descriptor)
 #error "The LV2 binary renames the framework's lv2_descriptor: see cmake/Plugin.cmake"
#endif

#include "core/ParameterSpecs.h"
#include "core/PluginProcessor.h"
#include "core/lv2/Lv2InstanceTable.h"
#include "core/lv2/Lv2ValueReport.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The framework's message thread for plug-ins starts the X11 window system,
// which is declared with the X11 headers. They come last: their macros would
// clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <juce_gui_basics/native/x11/juce_linux_XWindowSystem.h>
#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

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

/** The data of the host's feature `uri`, or null. */
template <typename Data>
const Data* feature (const LV2_Feature* const* features, const char* uri)
{
    for (auto* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp ((*f)->URI, uri) == 0)
            return static_cast<const Data*> ((*f)->data);

    return nullptr;
}

/** The largest block the host will run, from the options it passes at
    instantiation (0 when it names none: the framework then refuses to start). */
size_t maxBlockLength (const LV2_Feature* const* features)
{
    const auto* map = feature<LV2_URID_Map> (features, LV2_URID__map);
    const auto* options = feature<LV2_Options_Option> (features, LV2_OPTIONS__options);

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
    inputs first, from 0, with every bus enabled, then the audio outputs, then
    its control input and output sequences. */
struct Framework
{
    Framework()
        : descriptor (*vudu_framework_lv2_descriptor (0))
    {
        const auto buses = QN_Plugin_Template::getBusesProperties();
        for (const auto& bus : buses.inputLayouts)
            numAudioInputs += (uint32_t) bus.defaultLayout.size();

        uint32_t numAudioOutputs = 0;
        for (const auto& bus : buses.outputLayouts)
            numAudioOutputs += (uint32_t) bus.defaultLayout.size();

        controlInput = numAudioInputs + numAudioOutputs;
        controlOutput = controlInput + 1;
    }

    const LV2_Descriptor descriptor;
    uint32_t numAudioInputs = 0, controlInput = 0, controlOutput = 0;
};

const Framework& framework()
{
    static const Framework f;
    return f;
}

/** Each live instance's value report, by the framework's handle. */
Lv2InstanceTable<Lv2ValueReport>& reports()
{
    static Lv2InstanceTable<Lv2ValueReport> table;
    return table;
}

LV2_Handle instantiate (const LV2_Descriptor* d, double rate, const char* bundle, const LV2_Feature* const* features)
{
    Silence::reserve (maxBlockLength (features));
    QN_Plugin_Template::takeNewestOnThisThread();
    auto* handle = framework().descriptor.instantiate (d, rate, bundle, features);

    if (handle == nullptr)
        return nullptr;

    // A host need not connect an optional port at all, so every audio input
    // starts out reading silence.
    if (Silence::block() != nullptr)
        for (uint32_t port = 0; port < framework().numAudioInputs; ++port)
            framework().descriptor.connect_port (handle, port, Silence::block());

    // The framework made the instance's processor on this thread just now, and
    // refuses to start without the host's URID map.
    auto* processor = QN_Plugin_Template::takeNewestOnThisThread();
    const auto* map = feature<LV2_URID_Map> (features, LV2_URID__map);
    jassert (processor != nullptr && map != nullptr);
    if (processor != nullptr && map != nullptr)
        reports().add (handle, std::make_unique<Lv2ValueReport> (*processor, *map));

    return handle;
}

void connectPort (LV2_Handle handle, uint32_t port, void* data)
{
    if (data == nullptr && port < framework().numAudioInputs)
        data = Silence::block();

    if (auto* report = reports().find (handle))
    {
        if (port == framework().controlInput)
            report->connectInput (data);
        else if (port == framework().controlOutput)
            report->connectOutput (data);
    }

    framework().descriptor.connect_port (handle, port, data);
}

/** The framework's block, with every value added to its messages when the
    host's copy may be stale. The framework itself sends the changed values
    with whatever block comes next, and forgets them when the host's output has
    no room: hosts run a first block with a scratch output too small for any
    message, at insertion to measure the latency and around a state restore at
    project load. */
void run (LV2_Handle handle, uint32_t numSamples)
{
    auto* report = reports().find (handle);

    if (report != nullptr)
        report->beforeBlock();

    framework().descriptor.run (handle, numSamples);

    if (report != nullptr)
        report->afterBlock();
}

/** The framework's instance takes itself apart on the host's thread: it first
    removes its listeners from the processor and then destroys the processor,
    while the plug-in's own message thread may be running the processor's timers
    and its parameter tree's, which call those listeners and read those members.
    So the message thread is held off for the whole teardown. The instance also
    lets go of the message thread and of the framework, and the last instance
    would stop the message thread while it is held off and wait for it for ever:
    both are kept here until the hold is released. */
void cleanup (LV2_Handle handle)
{
    const juce::ScopedJuceInitialiser_GUI keepFramework;
    const juce::SharedResourcePointer<juce::MessageThread> keepMessageThread;

    std::optional<juce::MessageManagerLock> holdMessageThread;
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
        holdMessageThread.emplace();

    reports().remove (handle);
    framework().descriptor.cleanup (handle);
}

//==============================================================================
// The build writes the plug-in's description (manifest.ttl, dsp.ttl) through the
// framework's "turtle recall" extension. After the framework has written the
// files, they are mended where the framework's text misleads hosts:
//
// - The framework gives each choice's scale points normalised values (0, 0.2,
//   ... 1) while the parameter's range runs over the choice numbers (0 .. 5), so
//   a host menu picking "OPTO" would send 0.8, which plays "60s FET". Every
//   scale point is moved onto its place in the parameter's own range.
// - The framework declares every parameter writable, the gain-reduction meter
//   too, so hosts would offer the meter as a control to set and automate. It
//   stays readable only, the output it is (as the other formats show it).
// - The framework calls every effect just a plug-in; hosts file this one under
//   the compressors.
// - The framework offers each program as a preset. The one program has no
//   name, and a host would list it as a preset without one, so presets without
//   a name are left out.
struct RecallFeature
{
    int (*doRecall) (const char* libraryPath);
};

constexpr auto recallUri = "https://lv2-extensions.juce.com/turtle_recall";
const RecallFeature* frameworkRecall = nullptr;

/** The meter parameters: readable, never writable. */
const juce::StringArray readOnlyProperties { juce::String ("plug:") + ParamID::Reduction };

constexpr auto pluginClassLine = "\ta lv2:Plugin ;";
constexpr auto compressorClassLine = "\ta lv2:CompressorPlugin , lv2:Plugin ;";

juce::String placeScalePoints (const juce::StringArray& ttl)
{
    auto lines = ttl;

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
    return lines.joinIntoString ("\n");
}

/** The plug-in's "patch:writable" list without the read-only properties. The
    framework writes the list one property a line, each but the last followed
    by " ,", the last by " ;". */
juce::StringArray withoutWritableMeters (const juce::StringArray& ttl)
{
    juce::StringArray lines;
    juce::StringArray writable;
    bool inWritable = false;

    for (const auto& line : ttl)
    {
        if (! inWritable)
        {
            lines.add (line);
            inWritable = line.trim() == "patch:writable";
            continue;
        }

        const auto trimmed = line.trim();
        const auto last = trimmed.endsWith (";");
        const auto property = trimmed.upToLastOccurrenceOf (last ? ";" : ",", false, false).trim();

        if (! readOnlyProperties.contains (property))
            writable.add (property);

        if (last)
        {
            for (int i = 0; i < writable.size(); ++i)
                lines.add ("\t\t" + writable[i] + (i + 1 < writable.size() ? " ," : " ;"));
            inWritable = false;
        }
    }
    return lines;
}

/** The description's statements (separated by blank lines), but for presets
    without a name. */
juce::StringArray withoutUnnamedPresets (const juce::StringArray& ttl)
{
    juce::StringArray lines, statement;

    const auto flush = [&]
    {
        const auto isPreset = statement.contains ("\ta pset:Preset ;");
        const auto isUnnamed = statement.contains ("\trdfs:label \"\" ;");

        if (! (isPreset && isUnnamed))
            lines.addArray (statement);
        statement.clear();
    };

    for (const auto& line : ttl)
    {
        statement.add (line);
        if (line.trim().isEmpty())
            flush();
    }
    flush();
    return lines;
}

juce::StringArray linesOf (const juce::File& file)
{
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    return lines;
}

juce::StringArray asCompressor (juce::StringArray ttl)
{
    for (auto& line : ttl)
        if (line == pluginClassLine)
            line = compressorClassLine;
    return ttl;
}

bool mendDescription (const juce::File& libraryFile)
{
    const auto manifest = libraryFile.getSiblingFile ("manifest.ttl");
    const auto dsp = libraryFile.getSiblingFile ("dsp.ttl");
    if (! manifest.existsAsFile() || ! dsp.existsAsFile())
        return false;

    const auto manifestText = asCompressor (withoutUnnamedPresets (linesOf (manifest))).joinIntoString ("\n") + "\n";
    const auto dspText = placeScalePoints (asCompressor (withoutWritableMeters (linesOf (dsp)))) + "\n";

    return manifest.replaceWithText (manifestText, false, false, "\n")
        && dsp.replaceWithText (dspText, false, false, "\n");
}

int recallAndMend (const char* libraryPath)
{
    const auto result = frameworkRecall->doRecall (libraryPath);
    if (result != 0)
        return result;

    return mendDescription (juce::File (juce::CharPointer_UTF8 (libraryPath))) ? 0 : 1;
}

const void* extensionData (const char* uri)
{
    const auto* data = framework().descriptor.extension_data (uri);
    if (data == nullptr || std::strcmp (uri, recallUri) != 0)
        return data;

    frameworkRecall = static_cast<const RecallFeature*> (data);
    static const RecallFeature ours { recallAndMend };
    return &ours;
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
        d.run = run;
        d.cleanup = cleanup;
        d.extension_data = extensionData;
        return d;
    }();

    return &guarded;
}
