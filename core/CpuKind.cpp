/*
 * Sorts the running process into kind 0, 1 or 2: queryCpu gathers the system's answers, and
 * cpuKindFrom decides from those alone, without a system call.
 */
#include "core/CpuKind.h"
#include "core/PluginProcessor.h"

#if JUCE_MAC
 #include <sys/sysctl.h>
#endif

int cpuKindFrom (const CpuQueries& q)
{
    // Tested before the brand, so a translated process gives 1 even if its brand contains "Apple".
    if (q.translated.has_value() && *q.translated == 1)
        return 1;

    juce::String brand; // Latin-1 bytes
    if (q.brand.has_value())
        for (auto c : *q.brand)
            brand += (juce::juce_wchar) (unsigned char) c;

    return brand.containsIgnoreCase ("Apple") ? 2 : 0;
}

CpuQueries queryCpu()
{
    CpuQueries q;
#if JUCE_MAC
    int translated = 0;
    size_t size = sizeof (translated);
    if (sysctlbyname ("sysctl.proc_translated", &translated, &size, nullptr, 0) == 0)
        q.translated = translated;

    char brand[64] = {};
    // Holding back one byte keeps the zeroed buffer terminated.
    size = sizeof (brand) - 1;
    if (sysctlbyname ("machdep.cpu.brand_string", brand, &size, nullptr, 0) == 0 && brand[0] != 0)
        q.brand = std::string (brand);
#endif
    return q;
}

int Intel_or_AppleSilicon_Rosetta_or_Native_Check()
{
    return cpuKindFrom (queryCpu());
}
