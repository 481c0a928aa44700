#pragma once

#include <array>
#include <cstddef>

/** Fast dB-to-gain conversion for the display instances of the compressor
    models, which compute a gain per sample only to draw it. */
namespace F_Math
{
/** Entry i holds 10^((i - 128) / 20): -128 dB to +128 dB in 1 dB steps. */
extern const std::array<double, 257> dbtovolTable;

/** Linear gain of gainDb, interpolated between the 1 dB steps of dbtovolTable.
    Positions outside the table (and NaN) read the nearest end of the table
    instead of memory around it. */
inline double dbtovol (double gainDb) noexcept
{
    auto position = gainDb + 128.0;

    if (! (position > 0.0))          // also catches NaN
        return dbtovolTable[0];

    if (position >= 256.0)
        return dbtovolTable[256];

    const auto index = static_cast<std::size_t> (position);
    const auto fraction = position - static_cast<double> (index);
    return dbtovolTable[index] + fraction * (dbtovolTable[index + 1] - dbtovolTable[index]);
}
} // namespace F_Math
