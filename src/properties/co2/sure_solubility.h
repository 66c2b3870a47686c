#pragma once

#include "properties/co2/table.h"

namespace quarzel::properties {

/// Knows without the partitioning that a little CO2 stays dissolved, which is all that most
/// elements of a reservoir need to know.
class SureSolubility {
public:
    /// Under CO2 of a density within these bounds, in kg/m3, every brine in the module's range of
    /// pressure, temperature and salinity dissolves more than this mass fraction.
    static constexpr double least_density = 30;
    static constexpr double most_density = 1200;
    static constexpr double co2_fraction = 1e-3;

    SureSolubility() = default;
    /// Finds the part of the table that keeps to those densities.
    explicit SureSolubility(const Co2Table& table);

    /// False means only that the partitioning has to tell.
    bool dissolves(double fraction, double t, double p) const {
        return fraction < co2_fraction && p > p_low_ && p <= p_high_ && t >= t_low_ && t <= t_high_;
    }

private:
    double p_low_ = 0;
    double p_high_ = 0;
    double t_low_ = 0;
    double t_high_ = 0;
};

}  // namespace quarzel::properties
