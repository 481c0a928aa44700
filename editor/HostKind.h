#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The host kinds the knobs' drag behaviour tells apart: 1 Logic Pro, 2 Pro
    Tools, 3 Ableton Live, 4 Studio One, 5 Cubase or Nuendo. Every other host
    keeps the kind it had (0 in a new processor). */
namespace HostKind
{
/** The kind for a host type the framework reports, or current when the host
    is none of the five. */
int fromHostType (juce::PluginHostType::HostType type, int current) noexcept;

/** The kind of the host this process runs in. */
int detect (int current);
} // namespace HostKind
