/*
 * Turns the host type that JUCE reports into a small kind number by searching a constant table
 * from the top, and hands back the caller's current kind when no row matches.
 */
#include "editor/HostKind.h"

namespace HostKind
{
namespace
{
using Host = juce::PluginHostType;

struct Mapping
{
    Host::HostType type;
    int kind;
};

// Types may share a kind, but each has a single row, as the search stops at the first match. A
// host version without its own row counts as unlisted, even when its siblings are here.
constexpr Mapping mappings[] = {
    { Host::AppleLogic, 1 },
    { Host::AvidProTools, 2 },
    { Host::AbletonLive6, 3 },
    { Host::AbletonLive7, 3 },
    { Host::AbletonLive8, 3 },
    { Host::AbletonLive9, 3 },
    { Host::AbletonLive10, 3 },
    { Host::AbletonLive11, 3 },
    { Host::AbletonLiveGeneric, 3 },
    { Host::StudioOne, 4 },
    { Host::SteinbergCubase4, 5 },
    { Host::SteinbergCubase5, 5 },
    { Host::SteinbergCubase5Bridged, 5 },
    { Host::SteinbergCubase6, 5 },
    { Host::SteinbergCubase7, 5 },
    { Host::SteinbergCubase8, 5 },
    { Host::SteinbergCubase8_5, 5 },
    { Host::SteinbergCubase9, 5 },
    { Host::SteinbergCubase9_5, 5 },
    { Host::SteinbergCubase10, 5 },
    { Host::SteinbergCubase10_5, 5 },
    { Host::SteinbergCubaseGeneric, 5 },
    { Host::SteinbergNuendo3, 5 },
    { Host::SteinbergNuendo4, 5 },
    { Host::SteinbergNuendo5, 5 },
    { Host::SteinbergNuendoGeneric, 5 },
};
} // namespace

// For example, AbletonLive9 with current 0 gives 3, while an unlisted type with current 5 stays 5.
int fromHostType (juce::PluginHostType::HostType type, int current) noexcept
{
    for (const auto& m : mappings)
        if (m.type == type)
            return m.kind;

    return current;
}

int detect (int current)
{
    return fromHostType (juce::PluginHostType().type, current);
}
} // namespace HostKind
