/*
 * The bounds start as the full extent of the CO2 table, and only the lower pressure is then
 * raised, past densities outside the accepted range.
 */
#include "properties/co2/sure_solubility.h"

#include <algorithm>
#include <cmath>

namespace quarzel::properties {

// An interpolated density lies between those of its cell's corners.
SureSolubility::SureSolubility(const Co2Table& table)
    : p_low_(table.pressures.front()),
      p_high_(table.pressures.back()),
      t_low_(table.temperatures.front()),
      t_high_(table.temperatures.back()) {
    const auto out_of_bounds = [](const Co2Properties& co2) {
        return std::abs(co2.density) < least_density || std::abs(co2.density) > most_density;
    };
    const std::size_t last = table.pressures.size() - 1;
    // With ascending pressures the last offending row decides: faults in rows 0 and 3 give the
    // pressure of row 4.
    for (std::size_t i = 0; i <= last; ++i) {
        for (std::size_t j = 0; j < table.temperatures.size(); ++j) {
            if (out_of_bounds(table.node(i, j))) p_low_ = table.pressures[std::min(i + 1, last)];
        }
    }
    for (const SaturationSegment::Point& point : table.saturation_line) {
        if (out_of_bounds(point.gas)) {
            // One bad gas point rules out pressures up to the line's last point; the maximum
            // preserves a higher bound from the nodes.
            p_low_ = std::max(p_low_, table.saturation_line.back().pressure);
        }
    }
}

}  // namespace quarzel::properties
