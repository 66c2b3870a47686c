#include "properties/states/phase_state.h"

#include <algorithm>
#include <cmath>

namespace quarzel::properties {

std::optional<Fault> check_range(const PrimaryVariables& x) {
    if (!std::all_of(x.begin(), x.end(), [](double value) { return std::isfinite(value); })) {
        return Fault{Fault::Kind::not_finite};
    }
    const double p = x[variable::pressure];
    const double t = x[variable::temperature];
    if (p <= 0 || p > 1e8) return Fault{Fault::Kind::pressure_range};
    if (t < 0.2 || t > 110) return Fault{Fault::Kind::temperature_range};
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
