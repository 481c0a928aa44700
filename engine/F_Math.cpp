/*
 * Fills the gain table once at static initialisation, so dbtovol needs no std::pow; entry 128 is
 * gain 1.
 */
#include "engine/F_Math.h"

#include <cmath>

namespace F_Math
{
static std::array<double, 257> makeDbToVolTable()
{
    std::array<double, 257> table {};

    for (size_t i = 0; i < table.size(); ++i)
        table[i] = std::pow (10.0, (static_cast<double> (i) - 128.0) / 20.0);

    return table;
}

const std::array<double, 257> dbtovolTable = makeDbToVolTable();
} // namespace F_Math
