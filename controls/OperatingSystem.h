#pragma once

#include <juce_core/juce_core.h>

namespace OperatingSystem
{
/** True on a current system: macOS 10.14 or later, and every other system.
    The framework ranks Linux above every macOS version, so the macOS bit is
    tested first rather than relying on that order. */
inline bool isModern() noexcept
{
    const auto os = juce::SystemStats::getOperatingSystemType();

    if ((os & juce::SystemStats::MacOSX) != 0)
        return os >= juce::SystemStats::MacOSX_10_14;

    return true;
}
} // namespace OperatingSystem
