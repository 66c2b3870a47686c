/*
 * Rejects primary variables that are not finite or lie outside the range of pressure and
 * temperature, and serves the CO2 cell and the partition at the setting's own temperature, so that
 * callers give only a pressure and a salt fraction.
 */
#include "properties/states/phase_state.h"

#include <algorithm>
#include <cmath>

namespace quarzel::properties {

std::optional<Fault> check_range(const PrimaryVariables& x) {
    constexpr double highest_pressure = 1e8;  // Pa
    constexpr double coldest = 0.2;           // degrees C
    constexpr double hottest = 110;

    // Comes before the range tests, because a NaN compares false with both bounds and would pass
    // them.
    if (!std::all_of(x.begin(), x.end(), [](double value) { return std::isfinite(value); })) {
        return Fault{Fault::Kind::not_finite};
    }
    const double p = x[variable::pressure];
    const double t = x[variable::temperature];
    if (p <= 0 || p > highest_pressure) return Fault{Fault::Kind::pressure_range};
    if (t < coldest || t > hottest) return Fault{Fault::Kind::temperature_range};
    return std::nullopt;
}

Co2Cell Setting::cell_at(double p) const {
    const Co2Cell cell = table.cell(thermal.t, p);
    if (cell.shape == Co2Cell::Shape::outside_table) usage.outside_table = true;
    return cell;
}

Partition Setting::partition_at(double p, double salt_fraction) const {
    return thermal.partitioning.at(p, salt_fraction, cell_at(p));
}

}  // namespace quarzel::properties
