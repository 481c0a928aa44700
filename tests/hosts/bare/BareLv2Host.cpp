// A bare LV2 host on lilv that leaves optional ports alone, as the LV2
// specification lets a host do: it connects every required port, runs the
// plug-in for a while and checks that each output sample is finite.
//
//   vudu-lv2-bare-host LV2_FOLDER PLUGIN_URI untouched|disconnected
//
// untouched:     the optional audio ports are never connected.
// disconnected:  they carry a signal first, then the host connects them to null
//                (the side chain turned off during a session).
//
// Exit code 0 when the plug-in ran and its output stayed finite.
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int32_t maxBlock = 512;
constexpr size_t atomCapacity = 1 << 16;

/** URID map and unmap; the plug-in may call them from any thread. */
class UridMap
{
public:
    LV2_URID map (const char* uri)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return (LV2_URID) i + 1;
        uris.emplace_back (uri);
        return (LV2_URID) uris.size();
    }

    const char* unmap (LV2_URID urid)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
    }

    LV2_URID_Map mapFeature { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*> (h)->map (uri); } };
    LV2_URID_Unmap unmapFeature { this, [] (LV2_URID_Unmap_Handle h, LV2_URID u) { return static_cast<UridMap*> (h)->unmap (u); } };

private:
    std::mutex mutex;
    std::vector<std::string> uris;
};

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
} // namespace

int main (int argc, char** argv)
{
    if (argc != 4 || (std::strcmp (argv[3], "untouched") != 0 && std::strcmp (argv[3], "disconnected") != 0))
        return fail ("usage: vudu-lv2-bare-host LV2_FOLDER PLUGIN_URI untouched|disconnected");

    const bool disconnectLater = std::strcmp (argv[3], "disconnected") == 0;

    auto* world = lilv_world_new();
    auto* path = lilv_new_string (world, argv[1]);
    lilv_world_set_option (world, LILV_OPTION_LV2_PATH, path);
    lilv_node_free (path);
    lilv_world_load_all (world);

    auto* uri = lilv_new_uri (world, argv[2]);
    const auto* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
    lilv_node_free (uri);
    if (plugin == nullptr)
        return fail (std::string ("no plug-in ") + argv[2] + " under " + argv[1]);

    UridMap urids;
    const LV2_Options_Option options[] = {
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), urids.map (LV2_ATOM__Int), &maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    const LV2_Feature mapFeature { LV2_URID__map, &urids.mapFeature };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &urids.unmapFeature };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (options) };
    const LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[] = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    auto* instance = lilv_plugin_instantiate (plugin, sampleRate, features);
    if (instance == nullptr)
        return fail ("the plug-in did not instantiate");

    auto* audioClass = lilv_new_uri (world, LV2_CORE__AudioPort);
    auto* controlClass = lilv_new_uri (world, LV2_CORE__ControlPort);
    auto* atomClass = lilv_new_uri (world, LV2_ATOM__AtomPort);
    auto* inputClass = lilv_new_uri (world, LV2_CORE__InputPort);
    auto* optional = lilv_new_uri (world, LV2_CORE__connectionOptional);

    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    std::vector<float> defaults (numPorts);
    lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());
    std::vector<Port> ports (numPorts);
    int numOptionalAudioIns = 0;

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
            return fail ("port " + std::to_string (i) + " is of a kind this host does not know");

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

        if (port.kind != Kind::optionalAudioIn || disconnectLater)
            lilv_instance_connect_port (instance, i, data);
    }

    for (auto* n : { audioClass, controlClass, atomClass, inputClass, optional })
        lilv_node_free (n);

    if (numOptionalAudioIns == 0)
        return fail ("the plug-in has no optional audio input to leave unconnected");

    lilv_instance_activate (instance);

    const auto sequence = urids.map (LV2_ATOM__Sequence);
    const auto chunk = urids.map (LV2_ATOM__Chunk);
    const int blockLengths[] = { maxBlock, 100, 1, maxBlock };
    long long sampleCount = 0;

    for (int block = 0; block < 200; ++block)
    {
        if (disconnectLater && block == 100)
            for (uint32_t i = 0; i < numPorts; ++i)
                if (ports[i].kind == Kind::optionalAudioIn)
                    lilv_instance_connect_port (instance, i, nullptr);

        const auto n = blockLengths[block % std::size (blockLengths)];

        for (auto& port : ports)
        {
            if (port.kind == Kind::audioIn || port.kind == Kind::optionalAudioIn)
                for (int s = 0; s < n; ++s)
                    port.audio[(size_t) s] = 0.5f * (float) std::sin (0.03 * (double) (sampleCount + s));

            if (port.kind == Kind::atomIn)
            {
                auto* seq = reinterpret_cast<LV2_Atom_Sequence*> (port.atom.data());
                seq->atom = { sizeof (LV2_Atom_Sequence_Body), sequence };
                seq->body = { 0, 0 };
            }
            else if (port.kind == Kind::atomOut)
            {
                auto* atom = reinterpret_cast<LV2_Atom*> (port.atom.data());
                *atom = { (uint32_t) (atomCapacity - sizeof (LV2_Atom)), chunk };
            }
        }

        lilv_instance_run (instance, (uint32_t) n);
        sampleCount += n;

        for (uint32_t i = 0; i < numPorts; ++i)
            if (ports[i].kind == Kind::audioOut)
                for (int s = 0; s < n; ++s)
                    if (! std::isfinite (ports[i].audio[(size_t) s]))
                        return fail ("output port " + std::to_string (i) + " is not finite in block " + std::to_string (block));
    }

    lilv_instance_deactivate (instance);
    lilv_instance_free (instance);
    lilv_world_free (world);

    std::printf ("ran %lld samples with %d optional audio input(s) %s\n", sampleCount, numOptionalAudioIns,
                 disconnectLater ? "connected, then disconnected" : "never connected");
    return 0;
}
