#pragma once

// What the LV2 tests share as hosts: a URID map, and the patch messages they
// send to the plug-in and read from it. Standard C++ and the LV2 headers only,
// so that the bare host shares no code with the framework.

// The framework's copy of the LV2 headers, first on the include path of the
// programs that link it, declares the loop variables of its macros in
// parentheses.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#pragma GCC diagnostic pop
#include <lv2/patch/patch.h>
#include <lv2/urid/urid.h>

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Lv2Patch
{
/** A host's URID map and unmap; the plug-in may call them from any thread.
    What unmap answers stays valid as long as the map. */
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
    std::deque<std::string> uris;
};

/** A patch:Get a host sends. */
enum class Get
{
    none,
    withoutSubject,
    forPlugin,
    forOther
};

/** The patch:Get messages the tests send, and whether the plug-in answers
    each with every value: a request without a subject is for the plug-in. */
struct Request
{
    Get get;
    const char* name;
    bool answered;
};

inline constexpr Request requests[] = {
    { Get::withoutSubject, "a patch:Get without a subject", true },
    { Get::forPlugin, "a patch:Get for the plug-in", true },
    { Get::forOther, "a patch:Get for another subject", false },
};

/** Writes `get` into the forge's open sequence, at the block's start. */
inline void writeGet (LV2_Atom_Forge& forge, UridMap& urids, Get get, const char* pluginUri)
{
    if (get == Get::none)
        return;

    LV2_Atom_Forge_Frame object;
    lv2_atom_forge_frame_time (&forge, 0);
    lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Get));
    if (get != Get::withoutSubject)
    {
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__subject));
        lv2_atom_forge_urid (&forge, urids.map (get == Get::forPlugin ? pluginUri : "urn:example:other"));
    }
    lv2_atom_forge_pop (&forge, &object);
}

/** Writes a patch:Set of `property` into the forge's open sequence, at the
    block's start; false when it did not fit. */
inline bool writeSet (LV2_Atom_Forge& forge, UridMap& urids, const char* property, float value)
{
    LV2_Atom_Forge_Frame object;
    if (lv2_atom_forge_frame_time (&forge, 0) == 0 || lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Set)) == 0)
        return false;

    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
    lv2_atom_forge_urid (&forge, urids.map (property));
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
    lv2_atom_forge_float (&forge, value);
    lv2_atom_forge_pop (&forge, &object);
    return true;
}

/** The patch:Set messages of a sequence with a float value, as (property URI,
    value), in order. */
inline std::vector<std::pair<std::string, float>> readSets (const LV2_Atom_Sequence& sequence, UridMap& urids)
{
    std::vector<std::pair<std::string, float>> sets;
    if (sequence.atom.type != urids.map (LV2_ATOM__Sequence))
        return sets;

    for (auto* event = lv2_atom_sequence_begin (&sequence.body);
         ! lv2_atom_sequence_is_end (&sequence.body, sequence.atom.size, event);
         event = lv2_atom_sequence_next (event))
    {
        if (event->body.type != urids.map (LV2_ATOM__Object))
            continue;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        if (object->body.otype != urids.map (LV2_PATCH__Set))
            continue;

        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        lv2_atom_object_get (object, urids.map (LV2_PATCH__property), &property, urids.map (LV2_PATCH__value), &value, 0);

        if (property != nullptr && property->type == urids.map (LV2_ATOM__URID) && value != nullptr
            && value->type == urids.map (LV2_ATOM__Float))
            if (const auto* uri = urids.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body))
                sets.emplace_back (uri, reinterpret_cast<const LV2_Atom_Float*> (value)->body);
    }
    return sets;
}
} // namespace Lv2Patch
