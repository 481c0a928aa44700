// A bare LV2 host on lilv, sharing no code with JUCE. It does only what the LV2
// specification asks of a host, and holds no parameter value but the ones the
// plug-in sends it (as hosts such as Ardour do).
//
//   vudu-lv2-bare-host LV2_FOLDER PLUGIN_URI MODE
//
// untouched:     the optional audio ports are never connected; the plug-in runs
//                for a while and each output sample must be finite.
// disconnected:  the same, but they carry a signal first, then the host
//                connects them to null (the side chain turned off during a
//                session).
// values:        the host must learn every parameter's value from the plug-in:
//                after instantiation, and after a state restore in a fresh
//                instance (as when a project or a preset is loaded). The
//                description must declare the meter readable only.
// insertion:     as a DAW inserts the plug-in: one block before activation
//                with a scratch output of 8 bytes (to measure the latency),
//                then normal blocks. The first normal block must bring every
//                value.
// load:          as a DAW loads a project: a state restore between two such
//                scratch blocks, then normal blocks. The first normal block
//                must bring every restored value.
// request:       the host asks for every value with a patch:Get (without a
//                subject, and with the plug-in as the subject); the same block
//                must bring them all. A patch:Get for another subject brings
//                none.
// several:       as a DAW with several tracks: instances made one after the
//                other, each on another thread than the one it runs on, and
//                run side by side, each set to values of its own in its
//                scratch block. Each one's first normal block must bring its
//                own values; after one is freed and made again while the others
//                run, a patch:Get must bring each its own (the new one its
//                defaults).
//
// Exit code 0 when every check held.
#include "support/Lv2Patch.h"

#include <dlfcn.h>
#include <lilv/lilv.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int32_t maxBlock = 512;
constexpr size_t atomCapacity = 1 << 16;

/** The room a DAW's scratch output sequence offers in the block it runs
    before activation: enough for no message at all. */
constexpr uint32_t scratchRoom = 8;

/** Where the plug-in's messages go in a block. */
enum class Output
{
    full,   // the whole output buffer
    scratch // a scratch sequence of scratchRoom bytes
};

using Lv2Patch::Get;

enum class Kind
{
    audioIn,
    optionalAudioIn,
    audioOut,
    controlIn,
    controlOut,
    atomIn,
    atomOut,
    unused
};

struct Port
{
    Kind kind = Kind::unused;
    std::vector<float> audio;
    float control = 0.0f;
    std::vector<uint64_t> atom; // 64-bit words keep the atom aligned
};

int fail (const std::string& message)
{
    std::fprintf (stderr, "bare LV2 host: %s\n", message.c_str());
    return 1;
}

/** A property's URI and the value its description gives as the default. */
struct Property
{
    std::string uri, label;
    float defaultValue = 0.0f, minimum = 0.0f, maximum = 1.0f;
};

/** The host: the plug-in found under the folder, and one instance at a time. */
class Host
{
public:
    ~Host()
    {
        close();
        if (world != nullptr)
            lilv_world_free (world);
    }

    /** Loads the folder's descriptions; an error text when the plug-in is missing. */
    std::string open (const char* folder, const char* pluginUri)
    {
        folderPath = folder;
        world = lilv_world_new();
        auto* path = lilv_new_string (world, folder);
        lilv_world_set_option (world, LILV_OPTION_LV2_PATH, path);
        lilv_node_free (path);
        lilv_world_load_all (world);

        auto* uri = lilv_new_uri (world, pluginUri);
        plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
        lilv_node_free (uri);
        if (plugin == nullptr)
            return std::string ("no plug-in ") + pluginUri + " under " + folder;

        // The plug-in's own description (dsp.ttl), which lilv loads on demand.
        lilv_world_load_resource (world, lilv_plugin_get_uri (plugin));

        // The plug-in's library stays loaded until the end, as in a host that
        // keeps it for the session, although each instance here is freed.
        // Unloaded and loaded again between instances, it would leave this
        // thread a stale entry for its thread-local storage, which
        // LeakSanitizer's final scan of the threads reads and crashes on.
        if (auto* library = lilv_file_uri_parse (lilv_node_as_uri (lilv_plugin_get_library_uri (plugin)), nullptr))
        {
            dlopen (library, RTLD_NOW);
            lilv_free (library);
        }
        return {};
    }

    /** The plug-in's properties that the description lists under `relation`
        (LV2_PATCH__readable or LV2_PATCH__writable). */
    std::vector<Property> properties (const char* relation) const
    {
        std::vector<Property> result;
        auto* relationNode = lilv_new_uri (world, relation);
        auto* nodes = lilv_world_find_nodes (world, lilv_plugin_get_uri (plugin), relationNode, nullptr);

        const auto number = [this] (const LilvNode* subject, const char* predicate, float fallback)
        {
            auto* p = lilv_new_uri (world, predicate);
            auto* value = lilv_world_get (world, subject, p, nullptr);
            const auto found = value != nullptr && lilv_node_is_float (value) ? lilv_node_as_float (value)
                             : value != nullptr && lilv_node_is_int (value)   ? (float) lilv_node_as_int (value)
                                                                               : fallback;
            lilv_node_free (value);
            lilv_node_free (p);
            return found;
        };

        LILV_FOREACH (nodes, i, nodes)
        {
            const auto* node = lilv_nodes_get (nodes, i);
            Property property;
            property.uri = lilv_node_as_uri (node);
            property.defaultValue = number (node, LV2_CORE__default, NAN);
            property.minimum = number (node, LV2_CORE__minimum, 0.0f);
            property.maximum = number (node, LV2_CORE__maximum, 1.0f);

            auto* labelPredicate = lilv_new_uri (world, "http://www.w3.org/2000/01/rdf-schema#label");
            if (auto* label = lilv_world_get (world, node, labelPredicate, nullptr))
            {
                property.label = lilv_node_as_string (label);
                lilv_node_free (label);
            }
            lilv_node_free (labelPredicate);
            result.push_back (property);
        }

        lilv_nodes_free (nodes);
        lilv_node_free (relationNode);
        return result;
    }

    /** Makes an instance and connects its ports (the optional audio inputs only
        when `connectOptional`), and activates it unless told to wait; an error
        text when that fails. */
    std::string instantiate (bool connectOptional, bool activateNow = true)
    {
        close();
        instance = lilv_plugin_instantiate (plugin, sampleRate, features);
        if (instance == nullptr)
            return "the plug-in did not instantiate";

        auto* audioClass = lilv_new_uri (world, LV2_CORE__AudioPort);
        auto* controlClass = lilv_new_uri (world, LV2_CORE__ControlPort);
        auto* atomClass = lilv_new_uri (world, LV2_ATOM__AtomPort);
        auto* inputClass = lilv_new_uri (world, LV2_CORE__InputPort);
        auto* optional = lilv_new_uri (world, LV2_CORE__connectionOptional);

        const auto numPorts = lilv_plugin_get_num_ports (plugin);
        std::vector<float> defaults (numPorts);
        lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());
        ports.assign (numPorts, {});
        numOptionalAudioIns = 0;
        std::string error;

        for (uint32_t i = 0; i < numPorts; ++i)
        {
            const auto* lp = lilv_plugin_get_port_by_index (plugin, i);
            const bool isInput = lilv_port_is_a (plugin, lp, inputClass);
            const bool isOptional = lilv_port_has_property (plugin, lp, optional);
            auto& port = ports[i];

            if (lilv_port_is_a (plugin, lp, audioClass))
                port.kind = ! isInput ? Kind::audioOut : isOptional ? Kind::optionalAudioIn : Kind::audioIn;
            else if (lilv_port_is_a (plugin, lp, controlClass))
                port.kind = isInput ? Kind::controlIn : Kind::controlOut;
            else if (lilv_port_is_a (plugin, lp, atomClass))
                port.kind = isInput ? Kind::atomIn : Kind::atomOut;
            else if (! isOptional)
                error = "port " + std::to_string (i) + " is of a kind this host does not know";

            switch (port.kind)
            {
                case Kind::audioIn:
                case Kind::optionalAudioIn:
                case Kind::audioOut:
                    port.audio.assign ((size_t) maxBlock, 0.0f);
                    break;
                case Kind::controlIn:
                    port.control = std::isnan (defaults[i]) ? 0.0f : defaults[i];
                    break;
                case Kind::atomIn:
                case Kind::atomOut:
                    port.atom.assign (atomCapacity / sizeof (uint64_t), 0);
                    break;
                case Kind::controlOut:
                case Kind::unused:
                    break;
            }

            numOptionalAudioIns += port.kind == Kind::optionalAudioIn ? 1 : 0;

            void* data = nullptr;
            if (! port.audio.empty())
                data = port.audio.data();
            else if (! port.atom.empty())
                data = port.atom.data();
            else if (port.kind == Kind::controlIn || port.kind == Kind::controlOut)
                data = &port.control;

            if (port.kind != Kind::optionalAudioIn || connectOptional)
                lilv_instance_connect_port (instance, i, data);
        }

        for (auto* n : { audioClass, controlClass, atomClass, inputClass, optional })
            lilv_node_free (n);

        if (error.empty() && activateNow)
            activate();
        return error;
    }

    void activate()
    {
        lilv_instance_activate (instance);
        active = true;
    }

    /** Runs one block of `n` samples of a sine on every audio input, sending the
        plug-in `changes` (property URI, value) as patch:Set messages and `get`,
        and keeps each value the plug-in sends back in `received`. An error text
        when an output sample is not finite, or when the plug-in writes past the
        room its output offers. */
    std::string run (int n, const std::map<std::string, float>& changes = {}, Output output = Output::full,
                     Get get = Get::none)
    {
        outputPeak = 0.0f;

        for (uint32_t i = 0; i < ports.size(); ++i)
        {
            auto& port = ports[i];
            if (port.kind == Kind::audioIn || port.kind == Kind::optionalAudioIn)
                for (int s = 0; s < n; ++s)
                    port.audio[(size_t) s] = 0.5f * (float) std::sin (0.03 * (double) (sampleCount + s));

            if (port.kind == Kind::atomIn)
                writeMessages (port, changes, get);
            else if (port.kind == Kind::atomOut)
                offerOutput (i, output);
        }

        lilv_instance_run (instance, (uint32_t) n);
        sampleCount += n;

        for (uint32_t i = 0; i < ports.size(); ++i)
        {
            if (ports[i].kind == Kind::atomOut)
            {
                if (const auto error = takeOutput (i, output); ! error.empty())
                    return error;
            }

            if (ports[i].kind == Kind::audioOut)
            {
                for (int s = 0; s < n; ++s)
                {
                    if (! std::isfinite (ports[i].audio[(size_t) s]))
                        return "output port " + std::to_string (i) + " is not finite";
                    outputPeak = std::max (outputPeak, std::abs (ports[i].audio[(size_t) s]));
                }
            }
        }
        return {};
    }

    /** Connects the optional audio inputs to null. */
    void disconnectOptionalInputs()
    {
        for (uint32_t i = 0; i < ports.size(); ++i)
            if (ports[i].kind == Kind::optionalAudioIn)
                lilv_instance_connect_port (instance, i, nullptr);
    }

    LilvState* saveState()
    {
        return lilv_state_new_from_instance (plugin, instance, &urids.mapFeature, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, 0, features);
    }

    void restoreState (const LilvState* state) { lilv_state_restore (state, instance, nullptr, nullptr, 0, features); }

    void close()
    {
        if (instance == nullptr)
            return;
        if (active)
            lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
        instance = nullptr;
        active = false;
    }

    const std::string& folder() const { return folderPath; }

    int numOptionalAudioIns = 0;
    long long sampleCount = 0;
    /** The last value the plug-in sent for each property, by URI. */
    std::map<std::string, float> received;
    /** The largest output sample of the last block. */
    float outputPeak = 0.0f;

private:
    /** Sets the output sequence up for the plug-in's messages, as LV2 hosts
        do before every block: its size is the room offered. The scratch
        sequence is connected for this block only, with marked words after it
        that must stay as they are. */
    void offerOutput (uint32_t index, Output output)
    {
        const auto chunk = urids.map (LV2_ATOM__Chunk);
        if (output == Output::full)
        {
            *reinterpret_cast<LV2_Atom*> (ports[index].atom.data()) = { (uint32_t) (atomCapacity - sizeof (LV2_Atom)), chunk };
            return;
        }

        scratch.fill (scratchMark);
        *reinterpret_cast<LV2_Atom*> (scratch.data()) = { scratchRoom, chunk };
        lilv_instance_connect_port (instance, index, scratch.data());
    }

    /** Reads the plug-in's messages, and puts the output buffer back after a
        scratch block. */
    std::string takeOutput (uint32_t index, Output output)
    {
        if (output == Output::full)
        {
            readValues (ports[index].atom.data());
            return {};
        }

        lilv_instance_connect_port (instance, index, ports[index].atom.data());

        constexpr auto firstMarked = (sizeof (LV2_Atom) + scratchRoom) / sizeof (uint64_t);
        if (std::any_of (scratch.begin() + firstMarked, scratch.end(), [] (uint64_t w) { return w != scratchMark; }))
            return "the plug-in wrote past the " + std::to_string (scratchRoom) + " bytes its output offered";

        if (reinterpret_cast<const LV2_Atom*> (scratch.data())->size <= scratchRoom)
            readValues (scratch.data());
        return {};
    }

    void writeMessages (Port& port, const std::map<std::string, float>& changes, Get get)
    {
        LV2_Atom_Forge forge;
        lv2_atom_forge_init (&forge, &urids.mapFeature);
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (port.atom.data()), atomCapacity);

        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head (&forge, &sequence, 0);
        Lv2Patch::writeGet (forge, urids, get, lilv_node_as_uri (lilv_plugin_get_uri (plugin)));
        for (const auto& [uri, value] : changes)
            Lv2Patch::writeSet (forge, urids, uri.c_str(), value);
        lv2_atom_forge_pop (&forge, &sequence);
    }

    void readValues (const uint64_t* buffer)
    {
        for (const auto& [uri, value] : Lv2Patch::readSets (*reinterpret_cast<const LV2_Atom_Sequence*> (buffer), urids))
            received[uri] = value;
    }

    std::string folderPath;
    LilvWorld* world = nullptr;
    const LilvPlugin* plugin = nullptr;
    LilvInstance* instance = nullptr;
    bool active = false;
    std::vector<Port> ports;

    static constexpr uint64_t scratchMark = 0xa5a5a5a5a5a5a5a5ull;
    std::array<uint64_t, 8> scratch {};

    Lv2Patch::UridMap urids;
    const LV2_Options_Option options[2] = {
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), urids.map (LV2_ATOM__Int), &maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    const LV2_Feature mapFeature { LV2_URID__map, &urids.mapFeature };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &urids.unmapFeature };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (options) };
    const LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[5] = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };
};

int runSideChain (Host& host, bool disconnectLater)
{
    if (const auto error = host.instantiate (disconnectLater); ! error.empty())
        return fail (error);
    if (host.numOptionalAudioIns == 0)
        return fail ("the plug-in has no optional audio input to leave unconnected");

    const int blockLengths[] = { maxBlock, 100, 1, maxBlock };
    for (int block = 0; block < 200; ++block)
    {
        if (disconnectLater && block == 100)
            host.disconnectOptionalInputs();

        if (const auto error = host.run (blockLengths[block % std::size (blockLengths)]); ! error.empty())
            return fail (error + " in block " + std::to_string (block));
    }

    std::printf ("ran %lld samples with %d optional audio input(s) %s\n", host.sampleCount, host.numOptionalAudioIns,
                 disconnectLater ? "connected, then disconnected" : "never connected");
    return 0;
}

/** The properties whose values the host holds differently from `expected`
    (by URI, the default where `expected` names none), or never received. */
std::string wrongValues (const Host& host, const std::vector<Property>& properties, const std::map<std::string, float>& expected)
{
    std::string wrong;
    for (const auto& p : properties)
    {
        const auto it = expected.find (p.uri);
        const auto want = it != expected.end() ? it->second : p.defaultValue;
        const auto got = host.received.find (p.uri);

        if (got == host.received.end())
            wrong += "\n  " + p.label + ": no value";
        else if (! (std::abs (got->second - want) <= 1.0e-4f * (p.maximum - p.minimum)))
            wrong += "\n  " + p.label + ": " + std::to_string (got->second) + ", expected " + std::to_string (want);
    }
    return wrong;
}

/** A project's values, which the host sets. */
std::map<std::string, float> projectValues (const std::string& pluginUri)
{
    return { { pluginUri + ":Vudu_20Mode", 4.0f },    { pluginUri + ":Ratio", 8.0f },
             { pluginUri + ":Threshold", -20.0f },    { pluginUri + ":Stereo_20Link", 0.0f },
             { pluginUri + ":Master_20Mix", 50.0f }, { pluginUri + ":Bypass", 1.0f } };
}

int runValues (Host& host, const std::string& pluginUri)
{
    const auto readable = host.properties (LV2_PATCH__readable);
    const auto writable = host.properties (LV2_PATCH__writable);
    const auto reduction = pluginUri + ":reduction";

    // The meter is an output: readable, not writable, under the name the other
    // formats show. Every other property is both.
    if (readable.size() != 33)
        return fail ("the plug-in declares " + std::to_string (readable.size()) + " readable properties, expected 33");
    if (writable.size() != 32)
        return fail ("the plug-in declares " + std::to_string (writable.size()) + " writable properties, expected 32");
    for (const auto& p : readable)
    {
        const auto isWritable = std::any_of (writable.begin(), writable.end(), [&] (const Property& w) { return w.uri == p.uri; });
        if (isWritable == (p.uri == reduction))
            return fail (p.uri + (isWritable ? " is writable" : " is not writable"));
        if (p.uri == reduction && p.label != "Gain Reduction")
            return fail ("the meter is labelled \"" + p.label + "\"");
        if (std::isnan (p.defaultValue))
            return fail (p.uri + " has no default");
    }

    // After instantiation: every value, without the host asking.
    if (const auto error = host.instantiate (true); ! error.empty())
        return fail (error);
    for (int block = 0; block < 2; ++block)
        host.run (maxBlock);
    if (const auto wrong = wrongValues (host, readable, {}); ! wrong.empty())
        return fail ("after instantiation the host holds:" + wrong);

    // A project's values, set by the host, saved...
    const auto changes = projectValues (pluginUri);
    host.run (maxBlock, changes);
    host.run (maxBlock);
    auto* state = host.saveState();
    if (state == nullptr)
        return fail ("the plug-in's state could not be saved");

    // ...and restored into a fresh instance, whose host side has heard its
    // start values and forgets them here: the restore must bring every value.
    if (const auto error = host.instantiate (true); ! error.empty())
        return fail (error);
    host.run (maxBlock);
    host.received.clear();
    host.restoreState (state);
    lilv_state_free (state);
    host.run (maxBlock);

    if (const auto wrong = wrongValues (host, readable, changes); ! wrong.empty())
        return fail ("after a state restore the host holds:" + wrong);

    std::printf ("the host learnt all %zu values after instantiation and after a state restore\n", readable.size());
    return 0;
}

/** A block before activation with the scratch output a DAW offers then; the
    plug-in must process its audio all the same. */
std::string runScratchBlock (Host& host)
{
    if (auto error = host.run (maxBlock, {}, Output::scratch); ! error.empty())
        return error + " in a scratch block";
    if (! (host.outputPeak > 0.0f))
        return "a scratch block's output is silent";
    return {};
}

/** Activates and runs the first normal block: it must bring every value,
    `expected` where it names one, the default elsewhere. */
int expectEveryValueInFirstBlock (Host& host, const std::map<std::string, float>& expected, const char* when)
{
    const auto readable = host.properties (LV2_PATCH__readable);
    host.activate();
    host.received.clear();
    if (const auto error = host.run (maxBlock); ! error.empty())
        return fail (error);

    if (const auto wrong = wrongValues (host, readable, expected); ! wrong.empty())
        return fail (std::string ("after the first normal block ") + when + " the host holds:" + wrong);

    std::printf ("the host learnt all %zu values in the first normal block %s\n", readable.size(), when);
    return 0;
}

int runInsertion (Host& host)
{
    if (const auto error = host.instantiate (true, false); ! error.empty())
        return fail (error);
    if (const auto error = runScratchBlock (host); ! error.empty())
        return fail (error);

    return expectEveryValueInFirstBlock (host, {}, "after insertion");
}

int runLoad (Host& host, const std::string& pluginUri)
{
    // The project, saved from an instance of its own.
    const auto values = projectValues (pluginUri);
    if (const auto error = host.instantiate (true); ! error.empty())
        return fail (error);
    host.run (maxBlock, values);
    auto* state = host.saveState();
    if (state == nullptr)
        return fail ("the plug-in's state could not be saved");

    // Loaded into a fresh one: a scratch block before the restore and one after.
    if (const auto error = host.instantiate (true, false); ! error.empty())
        return fail (error);
    auto error = runScratchBlock (host);
    host.restoreState (state);
    lilv_state_free (state);
    if (error.empty())
        error = runScratchBlock (host);
    if (! error.empty())
        return fail (error);

    return expectEveryValueInFirstBlock (host, values, "after a project load");
}

int runRequest (Host& host, const std::string& pluginUri)
{
    const auto readable = host.properties (LV2_PATCH__readable);
    const auto values = projectValues (pluginUri);

    if (const auto error = host.instantiate (true); ! error.empty())
        return fail (error);
    host.run (maxBlock, values);
    host.run (maxBlock);

    for (const auto& request : Lv2Patch::requests)
    {
        host.received.clear();
        if (const auto error = host.run (maxBlock, {}, Output::full, request.get); ! error.empty())
            return fail (error);

        if (! request.answered && ! host.received.empty())
            return fail (std::string ("the plug-in answered ") + request.name + " with "
                         + std::to_string (host.received.size()) + " values");

        if (request.answered)
            if (const auto wrong = wrongValues (host, readable, values); ! wrong.empty())
                return fail (std::string ("in answer to ") + request.name + " the host holds:" + wrong);
    }

    std::printf ("the plug-in answered each patch:Get for it with all %zu values in the same block\n", readable.size());
    return 0;
}

int runSeveral (Host& first, const std::string& pluginUri)
{
    // One host a track; they share the plug-in's library.
    constexpr size_t numTracks = 4;
    std::vector<std::unique_ptr<Host>> tracks;
    for (size_t i = 0; i < numTracks; ++i)
    {
        tracks.push_back (std::make_unique<Host>());
        if (const auto error = tracks.back()->open (first.folder().c_str(), pluginUri.c_str()); ! error.empty())
            return fail (error);
    }

    const auto readable = first.properties (LV2_PATCH__readable);
    const auto valuesOf = [&pluginUri] (size_t i)
    {
        return std::map<std::string, float> { { pluginUri + ":Threshold", -10.0f - (float) i },
                                              { pluginUri + ":Ratio", 2.0f + (float) i },
                                              { pluginUri + ":Vudu_20Mode", (float) i } };
    };

    std::vector<std::string> errors (numTracks);
    const auto failed = [&errors] (const char* when)
    {
        for (size_t i = 0; i < errors.size(); ++i)
            if (! errors[i].empty())
                return fail ("track " + std::to_string (i) + " " + when + ": " + errors[i]);
        return 0;
    };

    // Each track's work on a thread of its own, all side by side (LV2 lets a
    // host run different instances at once, and make one while others run).
    const auto onTheirThreads = [&] (auto&& work)
    {
        std::vector<std::thread> threads;
        for (size_t i = 0; i < numTracks; ++i)
            threads.emplace_back ([&work, i] { work (i); });
        for (auto& t : threads)
            t.join();
    };

    // Made here, then on threads of their own (one at a time, as LV2 has it).
    const auto instantiate = [&] (size_t i) { errors[i] = tracks[i]->instantiate (true, false); };
    instantiate (0);
    instantiate (1);
    for (size_t i = 2; i < numTracks; ++i)
        std::thread (instantiate, i).join();
    if (const auto result = failed ("made"))
        return result;

    // A scratch block that sets each track's values, then the first normal block.
    onTheirThreads ([&] (size_t i) { errors[i] = tracks[i]->run (maxBlock, valuesOf (i), Output::scratch); });
    if (const auto result = failed ("in its scratch block"))
        return result;

    for (auto& track : tracks)
    {
        track->activate();
        track->received.clear();
    }
    onTheirThreads ([&] (size_t i)
    {
        errors[i] = tracks[i]->run (maxBlock);
        if (errors[i].empty())
            if (const auto wrong = wrongValues (*tracks[i], readable, valuesOf (i)); ! wrong.empty())
                errors[i] = "after the first normal block holds:" + wrong;
    });
    if (const auto result = failed ("activated"))
        return result;

    // Track 1's instance freed and made again on a thread of its own while the
    // others run; then every track asks for its values.
    std::atomic<bool> remade { false };
    onTheirThreads ([&] (size_t i)
    {
        auto& track = *tracks[i];
        if (i == 1)
        {
            track.close();
            instantiate (1);
            if (errors[1].empty())
                track.activate();
            remade = true;
            return;
        }

        while (! remade.load() && errors[i].empty())
            errors[i] = track.run (maxBlock);
    });
    if (const auto result = failed ("while track 1 was made again"))
        return result;

    onTheirThreads ([&] (size_t i)
    {
        auto& track = *tracks[i];
        track.received.clear();
        errors[i] = track.run (maxBlock, {}, Output::full, Get::forPlugin);
        if (errors[i].empty())
            if (const auto wrong = wrongValues (track, readable, i == 1 ? std::map<std::string, float> {} : valuesOf (i));
                ! wrong.empty())
                errors[i] = "asked for its values holds:" + wrong;
    });
    if (const auto result = failed ("asked"))
        return result;

    std::printf ("%zu instances, each made on another thread than it runs on, told the host their own values\n",
                 numTracks);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    const std::string mode = argc == 4 ? argv[3] : "";
    const std::map<std::string, int (*) (Host&, const std::string&)> modes {
        { "untouched", [] (Host& host, const std::string&) { return runSideChain (host, false); } },
        { "disconnected", [] (Host& host, const std::string&) { return runSideChain (host, true); } },
        { "values", runValues },
        { "insertion", [] (Host& host, const std::string&) { return runInsertion (host); } },
        { "load", runLoad },
        { "request", runRequest },
        { "several", runSeveral },
    };

    const auto found = modes.find (mode);
    if (found == modes.end())
        return fail ("usage: vudu-lv2-bare-host LV2_FOLDER PLUGIN_URI untouched|disconnected|values|insertion|load|request|several");

    Host host;
    if (const auto error = host.open (argv[1], argv[2]); ! error.empty())
        return fail (error);

    return found->second (host, argv[2]);
}
