#pragma once

#include <optional>
#include <string>

/** The two answers the CPU-kind check asks the system for. A failed query is
    an empty optional. */
struct CpuQueries
{
    std::optional<int> translated;
    std::optional<std::string> brand;
};

/** 1 for a translated process, 2 for a native one whose brand names "Apple"
    (any letter case), else 0. */
int cpuKindFrom (const CpuQueries& q);

/** Asks this system. Where it has no such queries both fail. */
CpuQueries queryCpu();
